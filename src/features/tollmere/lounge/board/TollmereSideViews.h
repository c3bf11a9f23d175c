#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/framework/views/EnterExitViews.h"
#include "features/tollmere/controllers/TollmereContracts.h"

#include <memory>
#include <string>

namespace engine {
class Animator;
class Node;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class FeatureAnimationTools;
class FeatureProgressBar;
class SpriteProgressBar;

/// The tier's boss in the board world with its health bar. The bar moves only when the boss's attack or death
/// reaches its hit.
class TollmereBossView : public engine::Component, public ITollmereLoungeModule, public IBossAnimator {
public:
    static void Describe(engine::ComponentDescription<TollmereBossView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    engine::Task<> OnBossTakenDamage() override;
    engine::Task<> OnBossDeath() override;
    void UpdateView();
    engine::Ref<engine::Node> bossInstance() const { return _bossInstance; }

protected:
    void OnDestroyed() override;

private:
    engine::Task<> Strike(std::string animation);
    void AddHitHandler();
    void OnHit();
    engine::Task<> HitRoutine();
    void DrawBar(bool animate, int remaining);
    void RemoveBoss();

    engine::Ref<engine::Node> _characterContainer;
    engine::Ref<SpriteProgressBar> _progressBar;
    engine::Ref<engine::ui::Text> _barAmount;
    engine::Ref<engine::Animator> _hpBarAnim;
    float _barFillDuration = 1;
    float _waitBeforeUpdateBarAfterHpBarAnim = 0.5F;
    float _changeToCenterCameraDuration = 0.2F;
    int _healthAfterHit = 0;
    int _previousHealth = 0;
    engine::Ref<engine::Node> _bossInstance;
    engine::Ref<FeatureAnimationTools> _bossAnimationTools;
    engine::Ref<engine::Animator> _bossAnim;
    engine::Ref<ITollmereController> _iTollmere;
    bool _hitHandlerAdded = false;
};

/// The go bar: points won by passing or landing on the go tile, flown there from the tile; its button opens the
/// gacha machine. It runs the first-go tooltip and the full-bar hand.
class TollmereGoBarView : public engine::Component, public ITollmereLoungeModule, public IGoBarView {
public:
    static void Describe(engine::ComponentDescription<TollmereGoBarView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    engine::Task<> GoBarParticleRoutine(bool isBig) override;
    void UpdateProgressView(bool animate);

private:
    void OnGoButton();
    void TryFirstGoFtue();
    engine::Task<> FirstGoFtueRoutine();
    void PlaceParticlesOverGoTile(bool isBig);

    engine::Ref<engine::ui::Text> _goPoints;
    engine::Ref<engine::ui::Text> _barAmount;
    engine::Ref<engine::ui::Button> _onClickButton;
    engine::Ref<FeatureProgressBar> _progressBar;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::Node> _goParticles;
    engine::Ref<engine::Node> _goTileParticles;
    engine::Ref<engine::Node> _goParticleDeliveryTarget;
    engine::Curve _goParticleMoveCurve{{{0, 0}, {1, 1}}};
    float _goParticleMoveDuration = 1;
    float _waitBeforeDeactivatingParticleAfterDelivery = 0.1F;
    float _fillDuration = 1;
    engine::Ref<engine::Node> _ftueTooltipContainer;
    engine::Ref<engine::ui::Button> _ftueTooltipBtn;
    engine::Ref<engine::ui::Text> _ftueTooltipText;
    engine::Ref<engine::Node> _ftueHand;
    float _toolTipWaitDuration = 5;
    float _lastClampedFillValue = -1;
    engine::Ref<ITollmereController> _iTollmere;
};

/// The double-prize banner and its countdown, in while the double prize runs.
class TollmereDoublePrizeView : public BaseEnterExitAnimatedView, public ITollmereLoungeModule {
public:
    static void Describe(engine::ComponentDescription<TollmereDoublePrizeView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    void UpdateView();
    void PlayDoubleSound();

private:
    void OnDoublePrizeStart();
    engine::Task<> StartEffectRoutine();
    void SetTimer(int seconds);

    engine::Ref<engine::ui::Text> _timerTxt;
    float _startAnimationDelay = 0;
    engine::Ref<engine::Animator> _screenAnim;
    engine::Ref<ITollmereController> _iTollmere;
};

/// Opens the offer of rolls when the player rolls without any, at most once in two seconds.
class TollmereInsufficientDiceView : public engine::Component, public ITollmereLoungeModule {
public:
    static constexpr float WAIT_AFTER_OFFER = 2;

    static void Describe(engine::ComponentDescription<TollmereInsufficientDiceView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    void OnInsufficientDice(bool isAutoRoll);
    bool isWaiting() const { return _isWaiting; }

private:
    float _imsActivationDelay = 1;
    engine::Ref<ITollmereController> _iTollmere;
    bool _isWaiting = false;
};

} // namespace zuviva
