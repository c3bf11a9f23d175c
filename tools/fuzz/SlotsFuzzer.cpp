// Replies of the slot service, as the slot module reads them: under the call's key of either machine, and read back
// unchanged once written out again.
#include "slots/SlotStructureClass.h"
#include "slots/SlotsAPIManager.h"
#include "tools/fuzz/FuzzSupport.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace {

using namespace zuviva::slots;

/// What the game reads of a reply must survive being written and read again: a reader that keeps a value it
/// cannot write, or writes one it reads otherwise, would show the player one thing and keep another.
template <typename Reply>
void CheckRoundTrip(const Reply& reply, std::string_view key) {
    const auto again = Reply::Parse(reply.ToJson().Dump(), key);
    if (!again || again->ToJson() != reply.ToJson())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static constexpr std::array<std::string_view, 4> keys{"initThreeReelsSlot", "initFiveReelsSlot",
                                                          "spinThreeReelsSlot", "spinFiveReelsSlot"};
    // The first byte picks the call and the machine; the rest is the reply's body.
    const auto key = keys[data[0] & 3];
    const auto body = zuviva::fuzz::Text(data + 1, size - 1);
    zuviva::fuzz::AsTheAppDoes("Reading a slot reply", [&] {
        if (key.starts_with("init")) {
            if (const auto reply = InitThreeReelsSlotClass::Parse(body, key)) {
                (void)SlotErrorText(reply->initThreeReelsSlot.eNr);
                CheckRoundTrip(*reply, "initThreeReelsSlot");
            }
        } else if (const auto reply = SpinThreeReelsSlotClass::Parse(body, key)) {
            (void)SlotErrorText(reply->spinThreeReelsSlot.eNr);
            CheckRoundTrip(*reply, "spinThreeReelsSlot");
        }
    });
    return 0;
}
