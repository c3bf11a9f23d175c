// Replies of the in-app message service (its events with their zones and decisions, the cashier that comes with
// them, and a claimed bonus), read by the app's own client while a player of a level that opens every feature sits
// in the lobby against the in-process sandbox; the events a reply loads are then fired, as the app's flows fire them.
#include "comms/models/parsing/BgModelParser.h"
#include "ims/IMSController.h"
#include "ims/service/BgIMSController.h"
#include "tools/fuzz/LobbyApp.h"

#include <charconv>

namespace {

/// The trigger number of an event's key, when it is one.
std::optional<int> TriggerOf(std::string_view key) {
    int id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    if (error != std::errc{} || end != key.data() + key.size())
        return std::nullopt;
    return id;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zuviva::fuzz::StartInLobby(20);
    if (!zuviva::Bg::C().ims) {
        std::fputs("The app has no in-app message client\n", stderr);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuviva;
    if (size == 0)
        return 0;
    // The first byte picks the reader, and whether the events loaded are fired; the rest is the reply's body.
    const std::uint8_t choice = data[0];
    const auto parsed = engine::Json::TryParse(fuzz::Text(data + 1, size - 1));
    // The client refuses a body that is not a JSON object before any reader sees it.
    if (!parsed || !parsed->IsObject())
        return 0;
    const auto ims = Bg::C().ims;
    if (choice & 1) {
        fuzz::AsTheAppDoes("Reading a claimed bonus", [&] {
            BgModelParser parser;
            (void)BgIMSController::ParseClaimBonusResponse(*parsed, parser);
        });
    } else {
        fuzz::AsTheAppDoes("Reading in-app messages", [&] { ims->ParseImsResponse(*parsed); });
        if (choice & 2) {
            const auto& events = (*parsed)["ims"]["ims"]["evs"];
            if (events.IsObject())
                for (const auto& [key, event] : events.Members())
                    if (const auto trigger = TriggerOf(key))
                        fuzz::AsTheAppDoes("Firing an in-app message",
                                           [&] { (void)ims->TriggerEvent(*trigger, (choice & 4) != 0); });
        }
    }
    fuzz::EndInput();
    return 0;
}
