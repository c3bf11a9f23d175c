#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/framework/host/base/IBaseFeature.h"
#include "features/framework/views/FeatureCameras.h"
#include "features/tollmere/controllers/TollmereContracts.h"
#include "ui/assets/images/DynamicImage.h"

#include <memory>
#include <string>

namespace engine {
class Node;
class RenderTexture;
namespace ui {
class Button;
class Canvas;
} // namespace ui
} // namespace engine

namespace zuviva {

class FeatureSkin;

/// The skin's sprites by name, as the dynamic images of the feature's views take them.
Skin DynamicImagesOf(const FeatureSkin* skin);

/// The board game's screen, the content of the feature popup. `Init` binds every module of the lounge and of its
/// board world to the controller, hands the host to whoever needs it, and makes the texture that the board world is
/// drawn into once the lounge stands under a canvas.
class TollmereLounge : public engine::Component {
public:
    static constexpr int CANVAS_TRIES = 30;

    static void Describe(engine::ComponentDescription<TollmereLounge>& description);

    void Init(engine::Ref<ITollmereController> controller, std::shared_ptr<const FeatureSkin> skin);
    engine::Ref<engine::Node> externalView() const { return _externalView; }
    const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return _renderTexture; }

protected:
    void OnDisabled() override;

private:
    static void Bind(const engine::Ref<engine::Node>& root, const engine::Ref<ITollmereController>& controller);
    static void GiveRenderTexture(const engine::Ref<engine::Node>& root,
                                  const std::shared_ptr<engine::RenderTexture>& texture);
    engine::Task<> RenderTextureRoutine(engine::CancellationToken token);

    engine::Ref<ITollmereController> _controller;
    engine::Ref<engine::Node> _externalView;
    std::shared_ptr<engine::RenderTexture> _renderTexture;
};

/// Makes the board world, a root of its own beside the lounge, and takes it down with the lounge.
class TollmereExternalViews : public engine::Component, public ITollmereLoungeModule, public ITollmereExternalView {
public:
    static void Describe(engine::ComponentDescription<TollmereExternalViews>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    engine::Ref<engine::Node> GetExternalView() override { return _externalView; }

protected:
    void OnDestroyed() override;

private:
    std::string _tollmereBoardExternalView;
    engine::Ref<engine::Node> _externalView;
};

/// The plan's scenery behind the board: the current tier's background from the skin, replaced on each plan change.
class TollmereExternalBackgroundView : public engine::Component, public ITollmereLoungeModule {
public:
    static void Describe(engine::ComponentDescription<TollmereExternalBackgroundView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;
    void LoadBackground();
    engine::Ref<engine::Node> backgroundInstance() const { return _backgroundInstance; }

private:
    /// The sky shows only where no scenery does: a plan's scenery paints the whole world, and the sky beneath it
    /// would cost a picture and a pass over every pixel of the world in each frame.
    void ShowSkyUnlessScenery();

    engine::Ref<engine::Node> _backgroundInstance;
    /// The world's own sky, behind the scenery; none in a world without one.
    engine::Ref<engine::Node> _sky;
    engine::Ref<ITollmereController> _iTollmere;
};

class TollmereExitButtonView : public engine::Component, public ITollmereLoungeModule {
public:
    static void Describe(engine::ComponentDescription<TollmereExitButtonView>& description);
    void SetModel(engine::Ref<ITollmereController> controller) override;

private:
    engine::Ref<engine::ui::Button> _exitButton;
    engine::Ref<ITollmereController> _iTollmere;
    engine::SubscriptionId _clicked{};
};

class TollmereInfoButton : public engine::Component, public ITollmereLoungeModule {
public:
    static void Describe(engine::ComponentDescription<TollmereInfoButton>& description);
    void SetModel(engine::Ref<ITollmereController> controller) override;

private:
    engine::Ref<engine::ui::Button> _btn;
    engine::Ref<ITollmereController> _iTollmere;
    engine::SubscriptionId _clicked{};
};

/// Draws the board world's canvas into the lounge's texture instead of onto the screen.
class TollmereWorldCanvasTarget : public engine::Component, public IRenderTextureReceiver {
public:
    static void Describe(engine::ComponentDescription<TollmereWorldCanvasTarget>& description) {}
    void SetRenderTexture(std::shared_ptr<engine::RenderTexture> rt) override;
};

#define ZUVIVA_TOLLMERE_SOUND_CALLS(X)                                                                                 \
    X(ButtonClickCollect, SOUND_BUTTON_CLICK_COLLECT)                                                                  \
    X(ButtonRollDice, SOUND_BUTTON_ROLL_DICE)                                                                          \
    X(DoublePrizeStart, SOUND_DOUBLE_PRIZE_START)                                                                      \
    X(DoublePrizeTile, SOUND_DOUBLE_PRIZE_TILE)                                                                        \
    X(GoFly, SOUND_GO_FLY)                                                                                             \
    X(PlanConfetti, SOUND_PLAN_CONFETTI)                                                                               \
    X(TierConfetti, SOUND_TIER_CONFETTI)                                                                               \
    X(PrisonBreak, SOUND_PRISON_BREAK)                                                                                 \
    X(PrisonFalling, SOUND_PRISON_FALLING)                                                                             \
    X(ReceiveGoods, SOUND_RECEIVE_GOODS)                                                                               \
    X(RollDice, SOUND_ROLL_DICE)                                                                                       \
    X(TeleportIn, SOUND_TELEPORT_IN)                                                                                   \
    X(TeleportOut, SOUND_TELEPORT_OUT)                                                                                 \
    X(Banana, SOUND_TILE_BANANA)                                                                                       \
    X(TileSkip, SOUND_TILE_SKIP)                                                                                       \
    X(BossAttack, SOUND_BOSS_ATTACK)                                                                                   \
    X(BossDeath, SOUND_BOSS_DEATH)                                                                                     \
    X(BossHealthBar, SOUND_BOSS_HEALTH_BAR)                                                                            \
    X(BossAppear, SOUND_BOSS_APPEAR)                                                                                   \
    X(BossIdle1, SOUND_BOSS_IDLE_1)                                                                                    \
    X(BossIdle2, SOUND_BOSS_IDLE_2)                                                                                    \
    X(BossIdle3, SOUND_BOSS_IDLE_3)

/// Plays the feature's sounds from the clips of its animated views.
class TollmereSoundCalls : public engine::Component, public IBaseFeatureReceiver {
public:
    static void Describe(engine::ComponentDescription<TollmereSoundCalls>& description);

    void SetBaseFeature(std::shared_ptr<IBaseFeature> baseFeature) override { _baseFeature = std::move(baseFeature); }
    void PlaySound(const std::string& soundName);
#define ZUVIVA_DECLARE_SOUND_CALL(name, sound) void AnimationEventPlaySound_##name();
    ZUVIVA_TOLLMERE_SOUND_CALLS(ZUVIVA_DECLARE_SOUND_CALL)
#undef ZUVIVA_DECLARE_SOUND_CALL

private:
    std::shared_ptr<IBaseFeature> _baseFeature;
};

} // namespace zuviva
