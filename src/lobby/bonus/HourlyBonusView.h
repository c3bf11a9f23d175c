#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/anim/clips/Clip.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace engine {
class ClipPlayer;
class Node;
namespace ui {
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class BonusController;
class BonusModel;

/// The lobby's hourly-bonus widget: the stage reached and the number of stages (a present at the last one), the
/// countdown to the next claim, the ready state that invites a press, and the claim, waiting and award clips that the
/// bonus controller asks for. A press claims a ready bonus and otherwise explains the bonus in its info popup.
class HourlyBonusView final : public engine::Component {
public:
    /// The timer's text before the server has told when the next bonus is due.
    static constexpr std::string_view NO_TIMER = "--:--:--";
    static constexpr std::string_view ANIMATION_TIMER_IDLE_LOOP = "lobby/bonus/HourlyBonus_Timer_IdleLoop";
    static constexpr std::string_view ANIMATION_AWARD_READY = "lobby/bonus/HourlyBonus_CollectAvailable_In";
    static constexpr std::string_view ANIMATION_AWARD_READY_LOOP = "lobby/bonus/HourlyBonus_CollectAvailable_Loop";
    static constexpr std::string_view ANIMATION_CLAIM_CLICKED = "lobby/bonus/HourlyBonus_Collect_OnHit_A_In";
    static constexpr std::string_view ANIMATION_WAITING_FOR_AWARD_LOOP = "lobby/bonus/HourlyBonus_Collect_OnHit_B_Loop";
    static constexpr std::string_view ANIMATION_AWARD_RECEIVED = "lobby/bonus/HourlyBonus_Collect_OnHit_C_Out";
    static constexpr std::string_view ANIMATION_MEGA_IN = "lobby/bonus/HourlyBonus_Collect_Mega_In";

    static void Describe(engine::ComponentDescription<HourlyBonusView>& description);

    /// The bonus that the widget shows; the app's own when none is given.
    void Bind(std::shared_ptr<BonusController> controller, std::shared_ptr<BonusModel> model);

    void UpdateView();
    void OnWheelAndButtonPressingAreaPress();
    void OnBonusClaim();
    void ShowInfoPopup();
    void ShowAwardReady();
    void ShowTimer();
    engine::Task<> PlayClaimAnimation();
    void PlayWaitingForAwardLoop();
    engine::Task<> PlayAwardAnimation(std::int64_t balanceAdded, bool shouldPlayCoinsEffect);
    void UpdateStages();
    void UpdateTextTimer();
    void StopTimerRoutine();
    engine::Task<> PlayAwardReadyByState();

    bool IsShowingAwardReady() const { return _isShowingAwardReady; }
    bool IsTimerRunning() const { return _timerRoutine.has_value(); }

protected:
    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;

private:
    engine::Task<> ShowTimerAsync();
    engine::Task<> TimerRoutine(engine::CancellationToken token);
    bool IsReady() const;
    bool IsAtFinalStage() const;
    bool Resolve();
    engine::ClipPlayer& Animation() const;

    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::ui::Text> _maxStageText;
    engine::Ref<engine::ui::Text> _currentStageText;
    engine::ClipKey _inAnimationTimer;
    engine::ClipKey _inAnimationCollect;
    engine::Ref<engine::Node> _textStages;
    engine::Ref<engine::Node> _presentImage;
    /// A coin of the widget's, copied for each flight, and where the flights go: the header's coin.
    engine::Ref<engine::Node> _flyTarget;
    engine::Ref<engine::Node> _flyLayer;

    int _currentStage = -1;
    int _maxStage = -1;
    std::optional<engine::CancellationSource> _timerRoutine;
    bool _isInitialized = false;
    bool _isShowingAwardReady = false;
    std::shared_ptr<BonusController> _controller;
    std::shared_ptr<BonusModel> _model;
};

} // namespace zuviva
