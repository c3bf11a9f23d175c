#pragma once

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/albums/models/CollectiblesModel.h"
#include "features/albums/views/CollectiblesViewState.h"
#include "ui/popups/base/BgPopupBase.h"
#include "ui/views/ViewListeners.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Node;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class AlbumMiniGameButtonContainer;
class CollectiblesAlbumView;
class CollectiblesCardItemView;
class CollectiblesFtue;
class CollectiblesGiftView;
class CollectiblesLevelUpView;
class CollectiblesCompletedView;
class CollectiblesController;
class CollectiblesInfoView;
class CollectiblesJokerBtnView;
class CollectiblesJokerInventoryView;
class CollectiblesJokerSelectionView;
class CollectiblesPacksBtnView;
class CollectiblesPacksView;
class CollectiblesPrizesView;
class GetMoreCardsBtn;
class MessageContainerView;
class CollectiblesSetView;
struct AlbumSkin;
class Timer;

/// A prize dialog still to show: a set's or the album's, with the coins it pays.
struct CompletedPrize {
    int id = 0;
    bool isSet = true;
    std::int64_t prize = 0;
};

/// The album screen inside the album popup: it shows one album, switches between its sub-screens, routes the back
/// button and runs the queue of prize dialogs. The sub-views plug in through the nodes the template binds and the
/// events below, which carry what the album logic hands the screen.
class CollectiblesView final : public engine::Component {
public:
    using State = CollectiblesViewState;

    static void Describe(engine::ComponentDescription<CollectiblesView>& description);

    /// Runs before the screen first shows, on a popup that is made but not yet shown.
    void Init(AlbumPtr album, engine::Ref<CollectiblesController> controller);
    /// The album's art; set before `Init`.
    /// Takes the album's art and re-draws the screen's pictures that the art's general pictures name.
    void SetSkin(std::shared_ptr<AlbumSkin> skin);
    const std::shared_ptr<AlbumSkin>& skin() const { return _skin; }

    State CurrentViewState() const { return _state; }
    const AlbumPtr& albumModel() const { return _albumModel; }
    bool inTransition() const { return _inTransition; }
    void SetInTransition(bool value) { _inTransition = value; }

    void OnBackClick();
    void OnInfoClick();
    void CloseView();
    void OpenSetView(std::shared_ptr<CollectiblesSetModel> set, bool shouldPlaySound);
    void CloseSetView();
    void OpenPacksInventoryView();
    void ClosePacksView();
    void OpenGiftView();
    void CloseGiftView(bool showLevelUp);
    void OpenJokerInventory();
    void CloseJokerInventory();
    void OpenJokerSelection(std::shared_ptr<CollectiblesPackModel> joker);
    void CloseJokerSelectionInSetView(std::shared_ptr<CollectiblesPackModel> joker);
    void OpenLevelUpView();
    void CloseLevelUpView();
    void SetBackInteractable(bool interactable);
    /// Asks the server to open one of the album's gifts.
    void RequestGift(int albumId);
    /// A joker that can no longer be spent: its message shows and the joker flow starts over on the inventory
    /// while jokers remain.
    void ShowJokerEndedMessage(const std::string& text);
    /// Where won packs and jokers land while the screen shows; none without the button.
    std::optional<glm::vec2> PacksButtonPosition() const;
    std::optional<glm::vec2> JokerButtonPosition() const;

    void AddCompletedPopup(CompletedPrize prize);
    /// Shows the oldest queued dialog; with the queue then empty, prepares the completed sets' messages.
    void CheckForCompletedPopups();
    /// A prize dialog is done: the next one shows.
    void CloseCompletedView();
    const std::deque<CompletedPrize>& CompletedQueue() const { return _prizeCompletedQueue; }

    // What the album logic hands over.
    void ShowOpenPack(std::shared_ptr<const CollectiblesOpenPackModel> openPack);
    void OnPackOpenFailed();
    void ShowOpenGift(std::shared_ptr<const GiftModel> gift);
    void ShowJokerResult(std::shared_ptr<const CollectiblesUsedJokerModel> usedJoker);
    /// Goods none: the claim was refused and the dialog closes without a prize.
    void CollectPrize(bool isAlbum, std::shared_ptr<IMSGoodsList> goods);
    /// The one-line message box, which stays until its close button is tapped.
    void ShowMessage(const std::string& text);
    /// The prize strip for the album, or for the set `setId` with `State::Set`.
    void ShowPrizeStrip(State state, int setId);
    /// Opens a set's page with a joker to place: its cards tell which the joker can take.
    void OpenCardSelectionView(std::shared_ptr<CollectiblesSetModel> set, std::shared_ptr<CollectiblesPackModel> joker);
    void ShowCardTooltip(const CollectiblesCardItemView& card, std::string text);
    /// Asks for the prize of a completed set, or of the album with `isSet` false.
    void ClaimPrize(bool isSet, int setId);
    engine::Task<> FlyPrize(std::shared_ptr<const IMSGoodsList> goods, engine::Ref<engine::Node> from);
    void SetLocalText(std::string_view key, engine::Ref<engine::ui::Text> text);
    std::string LocalText(std::string_view key, const std::vector<std::string>& tokens = {});
    void PlaySound(std::string_view name) const;
    void PlaySetSound(int setIndex) const;
    const engine::Ref<CollectiblesSetView>& setPage() const { return _setPage; }
    const engine::Ref<CollectiblesAlbumView>& albumPage() const { return _albumPage; }
    const engine::Ref<CollectiblesInfoView>& infoView() const { return _info; }
    const engine::Ref<CollectiblesGiftView>& giftView() const { return _giftScreen; }
    const engine::Ref<AlbumMiniGameButtonContainer>& giftsBtnView() const { return _giftsBtnView; }
    const engine::Ref<CollectiblesLevelUpView>& levelUpView() const { return _levelUp; }
    const engine::Ref<CollectiblesFtue>& ftueView() const { return _ftueView; }
    const engine::Ref<engine::Node>& packsButton() const { return _packsBtn; }
    bool IsShowing(State state) const;
    const engine::Ref<CollectiblesPacksView>& packsView() const { return _packsInventory; }
    const engine::Ref<CollectiblesPacksBtnView>& packsBtnView() const { return _packsBtnView; }
    const engine::Ref<CollectiblesJokerBtnView>& jokerBtnView() const { return _jokerBtnView; }
    const engine::Ref<CollectiblesJokerInventoryView>& jokerInventoryView() const { return _jokerInventory; }
    const engine::Ref<CollectiblesJokerSelectionView>& jokerSelectionView() const { return _jokerSelection; }
    const engine::Ref<engine::ui::Button>& backButton() const { return _backBtn; }
    /// Refreshes the buttons' counts and the header.
    void UpdateButtons();

    engine::Event<std::shared_ptr<const CollectiblesOpenPackModel>> onOpenPack;
    engine::Event<> onPackOpenFailed;
    engine::Event<std::shared_ptr<const GiftModel>> onGiftOpened;
    engine::Event<std::shared_ptr<const CollectiblesUsedJokerModel>> onJokerUsed;
    engine::Event<std::shared_ptr<const CollectiblesUsedJokerModel>> onJokerConverted;
    /// A prize dialog to show; a sub-view that shows it calls `CloseCompletedView` once its prize has flown.
    engine::Event<CompletedPrize> onCompletedDialog;
    engine::Event<bool, std::shared_ptr<IMSGoodsList>> onPrizeCollected;
    engine::Event<State> onStateChanged;
    /// The packs inventory raises these around a pack's opening, for the tutorial to follow.
    engine::Event<> onPackOpenStart;
    engine::Event<> onPackOpenComplete;
    /// The pack the tutorial singles out: the inventory's first pack that can be opened, which the packs
    /// inventory hands over; none when it has none.
    std::function<engine::Ref<engine::Node>()> activePackItemForFtue;
    /// A missing card a joker can take was tapped on a set page.
    engine::Event<std::shared_ptr<CollectiblesCardModel>, std::shared_ptr<CollectiblesPackModel>> onJokerCardPicked;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Task<> FirstAppearance();
    engine::Task<> ScanForPrizes();
    void SetState(State state);
    void Show(const engine::Ref<engine::Node>& node, bool shown) const;
    void UpdateHeader();
    void ShowJokerFlowButtons(bool shown) const;
    void StartCountdown();
    void UpdateCountdownText();
    engine::Task<> CountdownEnded();
    void PlayAlbumPage(std::string_view state);
    void ListenForStore();
    engine::Task<> ReactivationHint();

    engine::Ref<engine::ui::Button> _infoBtn;
    engine::Ref<engine::ui::Button> _backBtn;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::ui::Text> _cardsText;
    engine::Ref<engine::ui::Text> _packsCountText;
    engine::Ref<engine::ui::Text> _starsText;
    engine::Ref<engine::Node> _albumView;
    engine::Ref<engine::Node> _setView;
    engine::Ref<engine::Node> _packsView;
    engine::Ref<engine::Node> _giftView;
    engine::Ref<engine::Node> _jokerInventoryView;
    engine::Ref<engine::Node> _jokerSelectionView;
    engine::Ref<engine::Node> _infoView;
    engine::Ref<engine::Node> _levelUpView;
    engine::Ref<engine::Node> _messageView;
    engine::Ref<MessageContainerView> _messageBox;
    engine::Ref<engine::Node> _darkenPanel;
    engine::Ref<CollectiblesAlbumView> _albumPage;
    engine::Ref<CollectiblesSetView> _setPage;
    engine::Ref<CollectiblesCompletedView> _setCompletedView;
    engine::Ref<CollectiblesCompletedView> _albumCompletedView;
    engine::Ref<CollectiblesCompletedView> _shownPrizeDialog;
    engine::Ref<CollectiblesPrizesView> _prizesView;
    engine::Ref<CollectiblesInfoView> _info;
    engine::Ref<CollectiblesGiftView> _giftScreen;
    engine::Ref<AlbumMiniGameButtonContainer> _giftsBtnView;
    engine::Ref<CollectiblesLevelUpView> _levelUp;
    engine::Ref<CollectiblesFtue> _ftueView;
    engine::Ref<engine::Node> _packsBtn;
    engine::Ref<engine::Node> _reactivationTooltipContainer;
    engine::Ref<engine::ui::Text> _reactivationTooltipText;
    engine::Ref<CollectiblesPacksView> _packsInventory;
    engine::Ref<CollectiblesPacksBtnView> _packsBtnView;
    engine::Ref<CollectiblesJokerBtnView> _jokerBtnView;
    engine::Ref<CollectiblesJokerInventoryView> _jokerInventory;
    engine::Ref<CollectiblesJokerSelectionView> _jokerSelection;
    engine::Ref<GetMoreCardsBtn> _getMoreCardsBtn;
    std::shared_ptr<AlbumSkin> _skin;

    AlbumPtr _albumModel;
    engine::Ref<CollectiblesController> _controller;
    State _state = State::Album;
    State _statePrevious = State::Album;
    bool _inTransition = false;
    bool _appeared = false;
    std::shared_ptr<CollectiblesPackModel> _selectionJoker;
    std::deque<CompletedPrize> _prizeCompletedQueue;
    std::shared_ptr<Timer> _countdown;
    engine::Ref<engine::ui::Text> _countdownText;
    ViewListeners _storeListeners;
    /// The album's buttons hidden while a popup over it brings its own.
    std::vector<engine::Ref<engine::Node>> _steppedAside;
    bool _packsRelayed = false;
};

/// The album popup: the album screen with the album whose art it was made from.
class BgCollectiblesView final : public BgPopupBase {
public:
    static void Describe(engine::ComponentDescription<BgCollectiblesView>& description);

    const engine::Ref<CollectiblesView>& collectiblesView() const { return _collectiblesView; }
    /// Set when the screen is initialised, since one template serves every album.
    void SetSource(std::string bundlePath) { _source = std::move(bundlePath); }
    bool IsViewOfAlbum(const CollectiblesAlbumModel& album) const;
    /// The close button and the back key step back through the album's screens; only the album page closes it.
    void OnCloseClick() override;

private:
    engine::Ref<CollectiblesView> _collectiblesView;
    std::string _source;
};

/// The countdown of an album in its short form: "3 Days" above two days, else "47:59:59"; nothing past 100 days.
std::string AlbumCountdownText(std::int64_t secondsLeft);

/// What the album's countdown shows: the time left, the post-view text, or nothing at all.
enum class AlbumCountdownKind { Hidden, Running, PostView };
AlbumCountdownKind AlbumCountdownFor(const CollectiblesAlbumModel& album);

} // namespace zuviva
