#include "comms/dispatch/LogMask.h"

#include <initializer_list>
#include <memory>
#include <span>

namespace zuviva {
namespace {

constexpr const char* Mask = "***";

/// One masked position: a top-level item, or a child of the block there.
struct MaskedItem {
    int index;
    int child = -1;
};

// The login request carries the social network's user block at 3 (the e-mail address is its seventh text) and the
// login token at 5; the login reply carries the token at 2. The push token goes out at 1 of "LG"; its reply is a
// status.
constexpr MaskedItem SentLogin[] = {{3, 6}, {5}};
constexpr MaskedItem ReceivedLogin[] = {{2}};
constexpr MaskedItem SentPushToken[] = {{1}};

ParamPtr MaskAll(const ParamPtr& param) {
    if (auto block = std::dynamic_pointer_cast<CompositeParam>(param)) {
        auto copy = std::make_shared<CompositeParam>();
        for (const auto& child : block->Params())
            copy->AddParam(MaskAll(child));
        return copy;
    }
    return std::make_shared<SimpleParam>(Mask);
}

/// Masks in a copy of the list, so the message that goes on the wire is untouched.
void MaskItem(ParamList& params, MaskedItem item) {
    if (item.index >= static_cast<int>(params.size()))
        return;
    auto& param = params[static_cast<std::size_t>(item.index)];
    if (item.child < 0) {
        param = MaskAll(param);
        return;
    }
    auto block = std::dynamic_pointer_cast<CompositeParam>(param);
    if (!block || item.child >= static_cast<int>(block->Params().size()))
        return;
    auto copy = std::make_shared<CompositeParam>();
    copy->SetParams(block->Params());
    copy->Params()[static_cast<std::size_t>(item.child)] =
        MaskAll(copy->Params()[static_cast<std::size_t>(item.child)]);
    param = copy;
}

} // namespace

std::string MaskedText(const MMessage& message, MessageDirection direction) {
    std::string text;
    AppendMaskedText(text, message, direction);
    return text;
}

void AppendMaskedText(std::string& text, const MMessage& message, MessageDirection direction) {
    const auto& code = message.Code();
    const bool sent = direction == MessageDirection::Sent;
    std::span<const MaskedItem> items;
    if (code == "L1")
        items = sent ? std::span<const MaskedItem>(SentLogin) : std::span<const MaskedItem>(ReceivedLogin);
    else if (code == "LG" && sent)
        items = SentPushToken;
    if (items.empty()) {
        message.AppendTo(text);
        return;
    }

    MMessage masked(code);
    masked.Params() = message.Params();
    for (auto item : items)
        MaskItem(masked.Params(), item);
    masked.AppendTo(text);
}

} // namespace zuviva
