#pragma once

#include "engine/anim/clips/Clip.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "zuviva/match/model/rules/TurnTime.h"

#include <functional>
#include <memory>

namespace engine {
class ClipPlayer;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

/// A player's turn timer on the panel: a ring that drains over the normal turn time, then a count of the whole
/// seconds of global time left, and `OnTimeUp` when that runs out.
///
///     <TurnTimersView _timeLeftImage="#Ring" _globalTimeLeftText="#Seconds" _animationTimerOut="..." .../>
class TurnTimersView : public engine::Component {
public:
    using Clock = std::function<TurnTime::TimePoint()>;

    static void Describe(engine::ComponentDescription<TurnTimersView>& description);

    /// The match clock, which corrects the device's clock towards the server's; the device's UTC until set.
    void SetClock(Clock clock) { _clock = std::move(clock); }

    /// Starts the timer for a turn. Whatever ran before stops, and a close still under way no longer hides it.
    void SetTurnTime(TurnTime turnTime);
    /// Plays the time-up sound and raises `OnTimeUp`.
    void TimesUp();
    /// Hides the timer, after its out clip when animated; does nothing when hidden.
    engine::Task<> CloseTimer(bool shouldAnimate);

    const TurnTime& CurrentTurnTime() const { return _turnTime; }

    engine::Event<> OnTimeUp;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Task<> TurnTimeCounter(engine::CancellationToken token);
    engine::Task<> GlobalTimeCounter(engine::CancellationToken token);
    void StopLoops();
    TurnTime::TimePoint Now() const;

    engine::Ref<engine::ui::Image> _timeLeftImage;
    engine::Ref<engine::ui::Text> _globalTimeLeftText;
    engine::ClipKey _animationTimerOut;
    engine::ClipKey _animationTimerGlobalIn;
    engine::ClipKey _animationTimerGlobalIdle;
    engine::Ref<engine::ClipPlayer> _animation;

    TurnTime _turnTime;
    Clock _clock;
    std::shared_ptr<engine::CancellationSource> _loops;
    /// Bumped by every start, so that a close begun for an earlier turn leaves the new one shown.
    int _generation = 0;
};

} // namespace zuviva
