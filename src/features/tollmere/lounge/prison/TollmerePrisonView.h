#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/tollmere/controllers/TollmereContracts.h"
#include "features/tollmere/lounge/LoungeText.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Animator;
class Node;
struct Sprite;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class BaseTollmereController;

/// The one-time hint over the prison screen: it points at the roll button until the player first rolls, leaves
/// prison or waits the time out. Its object starts inactive, since it reads the controller each time it is shown.
class TollmerePrisonFtueView : public engine::Component, public ITollmereLoungeModule {
public:
    static void Describe(engine::ComponentDescription<TollmerePrisonFtueView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override { _iTollmere = controller; }
    void Complete();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Unsubscribe();
    static void SetRollButtonHand(const std::shared_ptr<ITollmereController>& controller, bool isActive);

    engine::Ref<engine::Node> _container;
    engine::Ref<engine::ui::Text> _tooltipText;
    LoungePatternText _tooltip;
    engine::Ref<ITollmereController> _iTollmere;
    bool _isInitialized = false;
    engine::SubscriptionId _onRoll{}, _onLeaving{}, _onTimerEnd{};
};

/// The prison: the camera's move onto the prison tile, the screen with the roll that frees, the gem price and its
/// drop after each roll, the player's gems, the countdown and the pay and advert buttons, and the four ways out.
/// The controller decides; this view only shows.
class TollmerePrisonView : public engine::Component, public ITollmereLoungeModule, public IPrison {
public:
    static constexpr const char* ANIMATION_ENTER = "enter";
    static constexpr const char* ANIMATION_EXIT = "exit confetti";
    static constexpr const char* ANIMATION_IDLE = "idlePrison";
    static constexpr const char* TILE_IDLE_IN = "idleIn";
    static constexpr const char* TILE_TRANSITION_IN = "transitionIdleIn";
    static constexpr const char* TILE_TRANSITION_OUT = "transitionIdleOut";
    static constexpr int DICE_FACES = 6;
    /// The app's own strip of the six faces, for a skin without its own.
    static constexpr const char* DICE_FACES_SPRITE = "features/tollmere/lounge/prison/dice_faces";

    static void Describe(engine::ComponentDescription<TollmerePrisonView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    engine::Task<> EnterPrisonRoutine() override;
    engine::Task<> LeavePrisonByGemsReachingZeroRoutine() override;
    engine::Task<> LeavePrisonByPayingGemsOrAd() override;
    engine::Task<> LeavePrisonByRollRoutine(int diceValue) override;

    /// The face of the dice sprite asset that a required roll shows: the roll less one, kept to the six faces.
    static int RequiredRollFace(int outOfPrisonRequiredRoll);
    bool isInExitRoutine() const { return _isInExitRoutine; }
    int lastGemCost() const { return _lastGemCost; }

protected:
    void OnDestroyed() override;

private:
    void Redraw();
    void ShowPrison();
    void ShowGems();
    void ShowTimer(int seconds);
    void OnTimerEnd();
    void OnPayGems();
    void OnWatchAd();
    void SetFreeMessage(const std::vector<std::string>& args);
    void SetTutorialActive(bool active);
    engine::Task<> GetOutOfPrisonRoutine();
    /// Zooms to the tile's anchor and plays the state on its goods decoration; nothing without the board's views.
    engine::Task<> ZoomToTile(int tileId, std::string decorationState, bool entering);
    engine::Task<> TimerLeaveRoutine();
    engine::Ref<engine::Animator> TileDecoration(int tileId) const;
    std::shared_ptr<BaseTollmereController> Controller() const;
    engine::Ref<TollmerePrisonView> Self();

    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::Node> _container;
    engine::Ref<engine::Node> _normalView;
    engine::Ref<engine::Node> _youreFreeScreen;
    engine::Ref<TollmerePrisonFtueView> _prisonFtue;
    engine::Ref<engine::ui::Text> _rollXToBreakFree;
    engine::Ref<engine::ui::Text> _gemCost;
    engine::Ref<engine::ui::Text> _timer;
    engine::Ref<engine::ui::Text> _yourFreeMsg;
    engine::Ref<engine::ui::Text> _reducedCost;
    engine::Ref<engine::ui::Text> _gemBalance;
    engine::Ref<engine::ui::Button> _payGemsButton;
    engine::Ref<engine::ui::Button> _watchAdButton;
    /// What the freed message says when no roll freed the player.
    std::string _youAreFreeMsg = "You are free!";
    float _zoomTransitionDuration = 0.75F;
    float _centerTransitionDuration = 0.75F;
    float _returnToNormalTransitionDuration = 0.75F;
    float _priceReductionWaitWhenLeavingPrison = 0.75F;

    LoungePatternText _rollText;
    LoungePatternText _freeText;
    LoungePatternText _reducedText;
    int _lastGemCost = 0;
    bool _isInExitRoutine = false;
    bool _wasInPrison = false;
    engine::Ref<ITollmereController> _iTollmere;
    /// The name under which texts show the dice faces; empty when neither the skin nor the app has them.
    std::string _diceFacesKey;
    std::optional<std::uint64_t> _spriteLookup;
    engine::SubscriptionId _payClicked{}, _adClicked{};
};

} // namespace zuviva
