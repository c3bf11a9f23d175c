#pragma once

#include "common/events/Callback.h"
#include "engine/scene/Component.h"
#include "ui/widgets/SimpleNotificationView.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

class IBadgeCounts;

/// The name of the count that a badge shows, as its content gives it: none, "Other" (the badge shows what it is set
/// to), or a name that the feature counting it declared (`DeclareBadgeCounts`). Any other name fails to load, so
/// that a misspelled one does not show zero unseen.
struct BadgeCountName {
    std::string name;
    bool operator==(const BadgeCountName&) const = default;
};

/// Declares the names of the counts that a feature keeps for badges, as it registers its components.
void DeclareBadgeCounts(std::initializer_list<std::string_view> names);
/// Whether a badge in content may name that count.
bool IsBadgeCountName(std::string_view name);

/// "Loading" with dots that run: one, two, three, none, a step every 0.2 s of game time.
class AnimatedLoadingText : public engine::Component {
public:
    static constexpr float STEP_SECONDS = 0.2f;

protected:
    void OnStart() override;
    void OnUpdate(float deltaSeconds) override;

private:
    std::string _text;
    int _numOfDots = 0;
    float _waited = 0;
};

/// A coin balance, formatted the way balances read everywhere.
class BalanceCoinTextbox : public engine::Component {
public:
    std::int64_t Amount() const { return _amount; }
    void SetAmount(std::int64_t amount);

private:
    std::int64_t _amount = 0;
};

/// The frame rate, smoothed and shown every 60 frames.
class FPS_Counter : public engine::Component {
public:
    static constexpr int CYCLE_FRAMES = 60;
    /// One frame's step of the smoothing.
    static float Smooth(float smoothed, float frameSeconds) { return smoothed * 0.8f + frameSeconds * (1 - 0.8f); }

protected:
    void OnUpdate(float deltaSeconds) override;

private:
    float _smoothed = 1.0f / 60;
    int _frames = 0;
};

/// The count badge of buttons and headers: a number over a coloured badge, hidden at zero. Given the name of a count,
/// it shows that count of the running root's `IBadgeCounts` (zero when nothing counts it) and follows it while it is
/// enabled; with no name, or "Other", it shows only what it is set to.
class CounterIndicationView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CounterIndicationView>& description);

    /// The badge's look for a colour.
    void Initialize(NotificationColor color);
    /// Shows the badge and its number above zero, hides both otherwise.
    void SetNotificationNumberText(int number);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool FollowsACount() const { return !_countName.name.empty() && _countName.name != "Other"; }

    engine::Ref<engine::ui::Text> _numberText;
    engine::Ref<engine::ui::Image> _backgroundImage;
    /// The name of the count shown, which the feature that counts it resolves.
    BadgeCountName _countName;
    std::optional<Callback<int>> _follower;
    std::weak_ptr<IBadgeCounts> _counts;
};

/// The counts that badges show, kept by the feature that counts them, which adds itself to the root as this type.
class IBadgeCounts {
public:
    virtual ~IBadgeCounts() = default;
    /// The number shown now for the count of that name, and the list of what follows it; none for a name not counted
    /// here.
    virtual CallbackList<int>* Count(std::string_view name, int& number) = 0;
};

} // namespace zuviva

namespace engine {

template <>
struct FieldCodec<zuviva::BadgeCountName> {
    static zuviva::BadgeCountName Parse(std::string_view text, BindContext&);
};

} // namespace engine
