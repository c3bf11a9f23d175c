/*
 * Keeps small labels up to date: running dots, a coin balance, a frame rate and a count badge,
 * each writing to a text only if it can still be reached. The badge's count name passes through
 * three stages. A feature declares it, the field codec checks the name in the content against the
 * declared ones, and the enabled badge looks it up in the root's counts and follows it until it is
 * disabled. Names must therefore be declared before content that uses them is parsed.
 */
#include "ui/widgets/SmallTexts.h"

#include "common/format/FormatUtils.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace zuviva {
namespace {

// Looks for the text on the component's own node and gives an empty reference when the node is
// gone, so callers need just one check.
engine::Ref<engine::ui::Text> TextOf(const engine::Component& component) {
    auto node = component.GetNode().Lock();
    return node ? node->GetComponent<engine::ui::Text>() : engine::Ref<engine::ui::Text>();
}

} // namespace

void AnimatedLoadingText::OnStart() {
    if (auto text = TextOf(*this).Lock())
        _text = text->Value();
    // Starting with a full step waited makes the first update show a dot at once.
    _waited = STEP_SECONDS;
}

void AnimatedLoadingText::OnUpdate(float deltaSeconds) {
    _waited += deltaSeconds;
    if (_waited < STEP_SECONDS)
        return;
    // Taking off one step instead of zeroing keeps the remainder, so the pace does not drift: 0.21
    // s waited leaves 0.01 s. An update makes one step at most, so a long frame is caught up over
    // the following ones.
    _waited -= STEP_SECONDS;
    _numOfDots = _numOfDots >= 3 ? 0 : _numOfDots + 1;
    if (auto text = TextOf(*this).Lock())
        text->SetText(_text + std::string(static_cast<std::size_t>(_numOfDots), '.'));
}

void BalanceCoinTextbox::SetAmount(std::int64_t amount) {
    _amount = amount;
    if (auto text = TextOf(*this).Lock())
        text->SetText(FormatUtils::FormatBalance(amount));
}

void FPS_Counter::OnUpdate(float deltaSeconds) {
    // Every frame feeds the average, though the text changes only at the end of a cycle. One 0.05
    // s frame after a steady 1/60 s gives 0.0167 * 0.8 + 0.05 * 0.2 = 0.0233 s, which would read
    // as 43.
    _smoothed = Smooth(_smoothed, deltaSeconds);
    if (++_frames < CYCLE_FRAMES)
        return;
    _frames = 0;
    if (auto text = TextOf(*this).Lock())
        text->SetText(std::to_string(static_cast<int>(std::lround(1 / _smoothed))));
}

namespace {

/// The count names that features declared, read by templates that may load on another thread.
struct DeclaredCounts {
    std::mutex lock;
    std::set<std::string, std::less<>> names;
};

// The local static is built on first use, and the language makes that safe across threads, so
// features can declare names without any set-up order.
DeclaredCounts& Declared() {
    static DeclaredCounts declared;
    return declared;
}

} // namespace

void DeclareBadgeCounts(std::initializer_list<std::string_view> names) {
    auto& declared = Declared();
    const std::scoped_lock hold(declared.lock);
    // Each name is copied into the set, so the caller's text need not outlive the call, and
    // declaring a name twice changes nothing.
    for (const auto name : names)
        declared.names.emplace(name);
}

bool IsBadgeCountName(std::string_view name) {
    // These are the same two cases that FollowsACount turns down: a valid badge that follows
    // nothing.
    if (name.empty() || name == "Other")
        return true;
    auto& declared = Declared();
    const std::scoped_lock hold(declared.lock);
    return declared.names.contains(name);
}

void CounterIndicationView::Describe(engine::ComponentDescription<CounterIndicationView>& description) {
    // The key "_indicationInfoType" fills a BadgeCountName, so its text goes through the codec
    // below and an undeclared name throws.
    description.Field("numberText", &CounterIndicationView::_numberText)
        .Field("backgroundImage", &CounterIndicationView::_backgroundImage)
        .Field("_indicationInfoType", &CounterIndicationView::_countName);
}

namespace {

/// The running root's counts of the badges; none without a root or when no feature counts.
std::shared_ptr<IBadgeCounts> RootCounts() {
    return Bg::HasC() ? Bg::C().Find<IBadgeCounts>() : nullptr;
}

} // namespace

void CounterIndicationView::OnEnabled() {
    if (!FollowsACount() || !Bg::HasC() || !Bg::instance().HasM())
        return;
    int number = 0;
    const auto counts = RootCounts();
    auto* changed = counts ? counts->Count(_countName.name, number) : nullptr;
    // Shows the present number before following, as the callback brings only later changes. With
    // no counts the number stays 0 and the badge hides.
    SetNotificationNumberText(number);
    if (!changed)
        return;
    // Held weakly, so an enabled badge does not keep the counts alive after their feature is gone.
    _counts = counts;
    _follower = Callback<int>::Owned(*this, [this](int count) { SetNotificationNumberText(count); });
    changed->Add(*_follower);
}

// Removes the callback from the counts it was added to, not from those of whichever root runs now.
// The number is asked for only because Count needs somewhere to put it. If OnEnabled followed
// nothing, this merely resets empty members.
void CounterIndicationView::OnDisabled() {
    int number = 0;
    if (const auto counts = _counts.lock(); counts && _follower)
        if (auto* changed = counts->Count(_countName.name, number))
            changed->Remove(*_follower);
    _counts.reset();
    _follower.reset();
}

void CounterIndicationView::Initialize(NotificationColor color) {
    if (auto image = _backgroundImage.Lock())
        image->SetSprite(SimpleNotificationView::SpriteFor(color));
}

void CounterIndicationView::SetNotificationNumberText(int number) {
    // Negative numbers hide the badge just as zero does.
    const bool shown = number > 0;
    if (auto image = _backgroundImage.Lock())
        if (auto node = image->GetNode().Lock())
            node->SetActive(shown);
    if (auto text = _numberText.Lock()) {
        if (auto node = text->GetNode().Lock())
            node->SetActive(shown);
        text->SetText(std::to_string(number));
    }
}

} // namespace zuviva

namespace engine {

zuviva::BadgeCountName FieldCodec<zuviva::BadgeCountName>::Parse(std::string_view text, BindContext&) {
    if (zuviva::IsBadgeCountName(text))
        return {std::string(text)};
    // The check above has released the lock by now. Taking it before that call would deadlock, as
    // the mutex is not recursive.
    auto& declared = zuviva::Declared();
    const std::scoped_lock hold(declared.lock);
    throw BindError(
        fmt::format("'{}' is no count that a feature declared for badges (declared: {})", text,
                    declared.names.empty() ? std::string("none") : fmt::format("{}", fmt::join(declared.names, ", "))));
}

} // namespace engine
