#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/missions/models/MissionModels.h"

#include <chrono>

namespace engine {
class Animator;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva::missions {

/// A small widget of the daily mission: its active challenge's title and bar, a countdown to its end, a tooltip
/// that shows for 5 seconds whenever the widget appears, and a counter of daily challenges done but not claimed.
/// Its operations are bound to buttons and host events in its template; no flow of the app shows it.
class DailyMissionInGameView final : public engine::Component {
public:
    static constexpr std::chrono::seconds TOOLTIP_TIME{5};

    static void Describe(engine::ComponentDescription<DailyMissionInGameView>& description);

    void SetFillAndText(int progress, int threshold);
    void ShowAndHideTooltip();
    void ShowTooltip();
    void HideTooltip();
    void ButtonOnClick();
    void TooltipButtonClick();
    void CloseIfOpen() { TooltipButtonClick(); }
    void ShowUnclaimedCounter();
    void HideUnclaimedCounter();
    void MoveToEndGamePosition();
    void ResetPosition();
    /// Shows the time left, then takes a second off; at zero the widget hides.
    void UpdateCountdown();
    void StopCountdown();

    bool IsTooltipOpen() const;
    bool IsInEndGame() const;
    const engine::Ref<engine::ui::Text>& TimerText() const { return _timerText; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Task<> RunCountdown(engine::CancellationToken token);
    engine::Task<> ShowAndHideTooltipRoutine(engine::CancellationToken token);
    void StopTooltipRoutine();

    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::Node> _tooltipContainer;
    engine::Ref<engine::ui::Image> _progressBarFill;
    engine::Ref<engine::ui::Text> _progressBarText;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _descriptionText;
    engine::Ref<engine::Node> _unclaimedCounterContainer;
    engine::Ref<engine::ui::Text> _unclaimedCounterText;

    MissionPtr _mission;
    ChallengePtr _challenge;
    std::chrono::seconds _countdownTime{0};
    engine::Ref<engine::Animator> _animator;
    engine::CancellationSource _countdown;
    engine::CancellationSource _tooltip;
};

} // namespace zuviva::missions
