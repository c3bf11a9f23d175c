#pragma once

#include "common/frame/Ticker.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/framework/views/EnterExitViews.h"
#include "features/tollmere/controllers/TollmereContracts.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Node;
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class GachaView;

/// A piece of the gumball screen that the screen hands itself to when it opens.
class IGachaModule {
public:
    virtual ~IGachaModule() = default;
    virtual void Init(GachaView& iGacha) = 0;
};

/// The machine: the capsule that falls and breaks, and the shake of a handle turned too early.
class IGachaMachine {
public:
    virtual ~IGachaMachine() = default;
    virtual engine::Task<> SelectPrize(int prizeId) = 0;
    virtual engine::Task<> OpenPrize() = 0;
    virtual void PlayDeclineAnimation() = 0;
};

/// The gumball screen of the full go bar: the handle sends for the chest, the capsule of its rarity falls and
/// breaks, and its goods are shown and delivered.
class GachaView : public engine::Component, public IGacha {
public:
    static constexpr const char* SOUND_GACHA_OPEN_SCREEN = "tollmere_gumbal_appear";
    static constexpr const char* SOUND_GACHA_CLICK_NOT_FULL = "tollmere_gumball_not_full";
    static constexpr float REENABLE_DELAY = 2;

    static void Describe(engine::ComponentDescription<GachaView>& description);

    void Init(std::shared_ptr<IBaseFeature> baseFeature, std::vector<ChestGoods> legend,
              std::function<void()> onClickEvent, std::function<void()> onEndEvent, bool isGoBarFull,
              bool showFtue) override;
    engine::Task<> OpenPrize(int chestRarity, GoodsListPtr goods) override;
    void Close() override;
    /// The legend row of the rarity; the first row for a rarity the legend lacks.
    int GetChestRarityIndex(int chestRarity) const;
    void SetButtonsInteractability(bool interactable);

    const std::vector<ChestGoods>& legend() const { return _legend; }
    const std::shared_ptr<IBaseFeature>& iBaseFeature() const { return _controller; }
    bool isGoBarFull() const { return _isGoBarFull; }
    std::function<void()> onBreakingBall;

private:
    void OnHandleButtonClick();
    engine::Task<> ReenableRoutine(engine::CancellationToken token);
    std::shared_ptr<IGachaMachine> Machine() const;

    engine::Ref<engine::Node> _container;
    engine::Ref<engine::Node> _goodsContainer;
    engine::Ref<engine::ui::Button> _handleBtn;
    engine::Ref<engine::ui::Button> _closeBtn;
    float _waitDurationForDeliverGoods = 0.5F;
    float _waitDurationForClosePopUp = 0.5F;
    engine::Ref<engine::Node> _ftueHand;
    std::shared_ptr<IBaseFeature> _controller;
    std::function<void()> _clickEvent;
    std::function<void()> _endEvent;
    std::vector<ChestGoods> _legend;
    bool _isGoBarFull = false;
    RoutineHandle _reenableRoutine;
    engine::SubscriptionId _handleClicked{}, _closeClicked{};
};

/// One ball of the machine, in the four parts of its look.
class TollmereGumballBall : public engine::Component {
public:
    /// The four parts of one ball's look.
    struct SpriteBall {
        std::string _top1, _top2, _top3, _bot;
        const std::string& top1() const { return _top1; }
        const std::string& top2() const { return _top2; }
        const std::string& top3() const { return _top3; }
        const std::string& bot() const { return _bot; }
    };

    static void Describe(engine::ComponentDescription<TollmereGumballBall>& description);
    void UpdateBallSprite(const SpriteBall& look);

private:
    engine::Ref<engine::ui::Image> _top1, _top2, _top3, _bot;
};

/// The gumball machine: fifteen balls of four looks in the glass, shuffled each time it opens, and the capsule.
class TollmereGumballView : public engine::Component, public IGachaModule, public IGachaMachine {
public:
    static constexpr const char* SOUND_GACHA_TURN_HANDLE = "tollmere_gumball_turn_handle";
    static constexpr const char* SOUND_GACHA_CAPSULE_OPEN = "tollmere_gumball_capsule_open";
    static constexpr const char* IDLE_ANIMATION_NAME = "idle";
    static constexpr const char* FALLING_BALL_ANIMATION_NAME = "falling_ball";
    static constexpr const char* BREAKING_BALL_ANIMATION_NAME = "breaking_ball";
    static constexpr const char* DECLINE_ANIMATION_NAME = "decline_gumball";
    /// Six balls of rarity 1, four of 2, three of 3 and two of 4.
    static constexpr std::array<int, 15> RARITIES{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 4};
    using SpriteBall = TollmereGumballBall::SpriteBall;

    static void Describe(engine::ComponentDescription<TollmereGumballView>& description);

    void Init(GachaView& iGacha) override;
    engine::Task<> SelectPrize(int prizeId) override;
    engine::Task<> OpenPrize() override;
    void PlayDeclineAnimation() override;
    void AnimationEventPlayTurnHandleSound();
    void AnimationEventPlayCapsuleOpenSound();
    const std::vector<SpriteBall>& ballLooks() const { return _allBallsImages; }

private:
    void FillGlass();
    void PlaySound(const char* name);

    float _waitDurationForFallingBallAnimation = 1.5F;
    float _waitDurationForPopulateGoods = 0.5F;
    engine::Ref<TollmereGumballBall> _choosenBall;
    engine::Ref<engine::Animator> _chosenBallAnim;
    /// The looks, "top1, top2, top3, bottom" each, separated by ";".
    std::string _allBallsImagesText;
    std::vector<SpriteBall> _allBallsImages;
    engine::Ref<engine::Node> _ballsContainer;
    engine::Ref<engine::ui::Text> _notFullText;
    std::string _notfullLocalizeKey;
    engine::Ref<GachaView> _iGacha;
};

/// One row of the legend: the ball of a rarity and what its capsule may hold.
class TollmereGumballLegendRow : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TollmereGumballLegendRow>& description);
    const engine::Ref<engine::Node>& goodsContainer() const { return _goodsContainer; }
    const engine::Ref<engine::ui::Image>& ball() const { return _ball; }
    const engine::Ref<engine::ui::Text>& chanceText() const { return _chanceText; }
    void SetBallType(int type, const std::string& sprite);

private:
    engine::Ref<engine::Node> _goodsContainer;
    engine::Ref<engine::ui::Image> _ball;
    engine::Ref<engine::ui::Text> _chanceText;
};

/// The legend of the prizes by rarity, which leaves as the capsule breaks.
class TollmereGumballLegendView : public BaseEnterExitAnimatedView, public IGachaModule {
public:
    static void Describe(engine::ComponentDescription<TollmereGumballLegendView>& description);

    void Init(GachaView& iGacha) override;
    const engine::Ref<engine::Node>& rowsContainer() const { return _rowsContainer; }

private:
    engine::Ref<engine::Node> _rowsContainer;
    /// The row that each legend entry copies; it stays hidden itself.
    engine::Ref<TollmereGumballLegendRow> _legendRow;
    /// The legend's ball icons in row order, separated by ";".
    std::string _allBallsIconImagesText;
    std::string chanceLocaliseKey;
    engine::Ref<GachaView> _iGacha;
    std::shared_ptr<IBaseFeature> _baseFeature;
};

/// The note shown while the go bar is not yet full.
class TollmereGumball_InfoView : public BaseEnterExitAnimatedView, public IGachaModule {
public:
    static void Describe(engine::ComponentDescription<TollmereGumball_InfoView>& description);
    void Init(GachaView& iGacha) override;

private:
    engine::Ref<engine::ui::Text> _infoText;
    std::string _localizationKey;
};

} // namespace zuviva
