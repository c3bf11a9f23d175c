#pragma once

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/albums/models/CollectiblesModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {
class Animator;
class Node;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class CollectiblesController;
class CollectiblesGiftView;
class CollectiblesJokerBtnView;
class CollectiblesPacksBtnView;
class CollectiblesView;
class GoodsContainer;
class Timer;

/// The gifts' art lives in the atlas under one folder; a name the folder lacks finds nothing.
std::optional<std::string> FindGiftSprite(std::string_view name);

/// The gifts button of the album page: the album's stars, a badge once a gift can be opened, and the countdown of
/// the gift cool-down, after which it refreshes itself.
class CollectiblesGiftsBtnView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CollectiblesGiftsBtnView>& description);

    void Init(AlbumPtr album);
    void UpdateView();
    void RegisterOnClick(std::function<void()> action) { _onClick = std::move(action); }
    const engine::Ref<engine::ui::Text>& progressText() const { return _progressText; }
    bool HasBadge() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void OnClick();
    void CheckCooldown();
    void StopTimer();

    engine::Ref<engine::ui::Button> _btn;
    engine::Ref<engine::Node> _progressContainer;
    engine::Ref<engine::ui::Text> _progressText;
    engine::Ref<engine::Node> _indicator;
    engine::Ref<engine::ui::Text> _indicatorText;
    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::Animator> _anim;

    AlbumPtr _iData;
    std::optional<engine::SubscriptionId> _starsSubscription;
    std::shared_ptr<Timer> _timer;
    std::function<void()> _onClick;
};

/// Holds the gifts button on the album page; a tap opens the gift screen.
class AlbumMiniGameButtonContainer final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<AlbumMiniGameButtonContainer>& description);

    void Init(AlbumPtr album, engine::Ref<CollectiblesView> parentView);
    void UpdateView();
    void OnClick();
    const engine::Ref<CollectiblesGiftsBtnView>& btnView() const { return _btnView; }
    /// Plays a state of the container's own animator, when it has one.
    void Play(std::string_view state, float normalizedTime = 0);
    /// As `Play`, starting `seconds` into the state's clip.
    void PlayFrom(std::string_view state, float seconds);

private:
    engine::Ref<CollectiblesGiftsBtnView> _btnView;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<CollectiblesView> _parentView;
};

/// One of the three gifts: its gift and cover for the album's gift level, lit and open only while a gift can be
/// opened.
class CollectiblesGiftItemView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CollectiblesGiftItemView>& description);

    void Init(AlbumPtr album, engine::Ref<CollectiblesView> parentView, engine::Ref<CollectiblesGiftView> giftView,
              int id);
    void UpdateState();
    void SetInteractable();
    void DisableButton();
    void EnableButton();
    void OpenGift();
    void PlayOpenAnimation();
    void ResetView();
    int id() const { return _id; }
    bool IsOpenable() const;

protected:
    void OnEnabled() override;

private:
    engine::Ref<engine::ui::Image> _bottomImg;
    engine::Ref<engine::ui::Image> _topImg;
    engine::Ref<engine::ui::Image> _podium;
    engine::Ref<engine::ui::Button> _btn;
    engine::Ref<engine::Animator> _anim;
    glm::vec4 offColor{0.4f, 0.4f, 0.4f, 1};

    AlbumPtr _albumModel;
    engine::Ref<CollectiblesView> _parentView;
    engine::Ref<CollectiblesGiftView> _giftView;
    int _id = 0;
};

/// The album's pick-one game: three closed gifts, a tap asks the server which prize it holds, the tapped gift opens,
/// the two other prizes show beside it, and the collected prize flies home while the gift level bar fills.
class CollectiblesGiftView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CollectiblesGiftView>& description);

    void Init(engine::Ref<CollectiblesView> parentView, engine::Ref<CollectiblesController> controller, AlbumPtr album);
    void UpdateView();
    void SelectGift(engine::Ref<CollectiblesGiftItemView> selectedGift);
    /// None: the opening failed, and the gifts and the back button unlock again.
    void ShowOpenGift(std::shared_ptr<const GiftModel> gift);
    void ShowCollectButton();
    void OnCollectClick();
    /// The opened gift's coins, already in the balance, wait in the gift until COLLECT flies them: until then no
    /// counter shows them, so that they count up once, as they land.
    void HoldPrizeCoins(std::int64_t coins);

    const std::vector<engine::Ref<CollectiblesGiftItemView>>& gifts() const { return _giftItemViews; }
    const engine::Ref<engine::ui::Button>& collectButton() const { return _collectBtn; }
    /// The gift screen's own buttons, shown once a collected prize brings packs or jokers.
    const engine::Ref<CollectiblesPacksBtnView>& PacksButton() const { return _packsButton; }
    const engine::Ref<CollectiblesJokerBtnView>& JokerButton() const { return _jokerButton; }
    float fillAmount() const;
    bool hasLeveledUp() const { return _hasLeveledUp; }
    /// The prize containers shown so far, in the order they appeared.
    const std::vector<int>& revealOrder() const { return _revealOrder; }

    static std::string GiftSpriteName(bool cover, int level, int id);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Task<> UpdateLevelBar(bool animate);
    engine::Task<> ShowOpenGift_Async(std::shared_ptr<const GiftModel> gift);
    engine::Task<> UpdateGiftPrizeText(std::shared_ptr<const GiftModel> gift);
    engine::Task<> AnimateLevelBar();
    engine::Task<> OnCollectClick_Async();
    engine::Task<> FillTo(float end, float seconds);
    void ActivateRelevantIcon();
    void SetIcon(const engine::Ref<engine::ui::Image>& image, int level);
    void StopTimer();
    void ReleasePrizeCoins();
    void Show(const engine::Ref<engine::Node>& node, bool shown) const;

    engine::Ref<engine::ui::Text> _chooseGiftText;
    engine::Ref<engine::ui::Text> _fillMeterText;
    engine::Ref<engine::ui::Text> _cooldownText_header;
    engine::Ref<engine::ui::Text> _cooldownText_timer;
    engine::Ref<engine::ui::Text> _winUpToTxt;
    engine::Ref<engine::ui::Text> _thresholdTxt;
    engine::Ref<engine::ui::Text> _giftLevelTitle;
    /// The album's largest gift prize.
    engine::Ref<engine::ui::Text> _balanceGoodsGroup;
    engine::Ref<engine::ui::Button> _collectBtn;
    engine::Ref<engine::ui::Text> _collectLabel;
    engine::Ref<engine::Node> _gifts;
    engine::Ref<engine::Node> _prizes;
    engine::Ref<engine::ui::Image> _fill;
    engine::Ref<engine::ui::Image> _currGift;
    engine::Ref<engine::ui::Image> _nextGift;
    std::string _introClip = "Collectibles_Cards_Movement";
    std::string _clickClip = "Collectibles_Reveal_Card";
    engine::Ref<CollectiblesPacksBtnView> _packsButton;
    engine::Ref<CollectiblesJokerBtnView> _jokerButton;
    engine::Ref<engine::Animator> _anim;
    float collectBtnYPos = -230;
    float barSpeed = 2;

    std::vector<engine::Ref<CollectiblesGiftItemView>> _giftItemViews;
    std::vector<engine::Ref<GoodsContainer>> _prizesGoodsGroup;
    engine::Ref<CollectiblesView> _parentView;
    AlbumPtr _albumModel;
    std::int64_t _heldCoins = 0;
    engine::Ref<CollectiblesGiftItemView> _selectedGift;
    std::shared_ptr<const GiftModel> _openGiftModel;
    engine::Ref<GoodsContainer> _selectedGiftGoodsContainer;
    std::shared_ptr<Timer> _timer;
    int _currentLevel = 0;
    int _currentGiftPoints = 0;
    int _targetGiftPoints = 0;
    bool _hasLeveledUp = false;
    bool _backgroundSubscribed = false;
    std::vector<int> _revealOrder;
};

/// Shown after a gift raised the gift level: the new level's gift and one button that closes it.
class CollectiblesLevelUpView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CollectiblesLevelUpView>& description);

    void Init(engine::Ref<CollectiblesView> parentView);
    void OnClick();

private:
    engine::Ref<engine::ui::Image> _bottomImg;
    engine::Ref<engine::ui::Image> _topImg;
    engine::Ref<engine::ui::Text> _giftLevelText;
    engine::Ref<engine::ui::Button> _btn;
    engine::Ref<engine::ui::Text> _btnLabel;
    engine::Ref<CollectiblesView> _parentView;
};

void RegisterAlbumGifts();

} // namespace zuviva
