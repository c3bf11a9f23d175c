/*
 * Runs the album screen: one State value names the page in front, and the open and close methods
 * switch nodes on and off to match it. Init binds the album and the child views, and the first
 * appearance follows once the screen is both filled and enabled. Children call back into this
 * view, which sends claims and gift requests to the controller; results come in through the Show
 * and Collect methods, which refresh the counts and raise events. Completed sets and albums wait
 * in a queue and are shown one dialog at a time. Page nodes must be switched before UpdateButtons,
 * which reads their visibility. The popup class at the end wraps the screen and turns its close
 * button into a step back.
 */
#include "features/albums/views/CollectiblesView.h"

#include "common/time/DateUtils.h"
#include "common/timers/Timer.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/text/TextModel.h"
#include "economy/offers/BgImsCashierPopup.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/gifts/GiftViews.h"
#include "features/albums/jokers/JokerViews.h"
#include "features/albums/packs/PacksViews.h"
#include "features/albums/popups/ReactivationViews.h"
#include "features/albums/tutorial/CollectiblesFtue.h"
#include "features/albums/views/AlbumPageViews.h"
#include "features/albums/views/AlbumPanels.h"
#include "features/albums/views/AlbumSkin.h"
#include "lobby/LobbyController.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/text/TextCounter.h"
#include "zuviva/match/services/AudioController.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace zuviva {
namespace {

constexpr std::int64_t SECONDS_PER_DAY = 24 * 60 * 60;
// 100 days are 8,640,000 seconds; exactly that much still shows a countdown, one second more hides
// it.
constexpr std::int64_t COUNTDOWN_LIMIT_DAYS = 100;
constexpr int COUNTDOWN_DAYS_CUTOFF = 2;
constexpr engine::Seconds PRIZE_SCAN_DELAY{0.5};
constexpr engine::Seconds HINT_DELAY{3};
// The count starts as the hint appears and, at 2.5 seconds, ends well within the 7 seconds the
// hint stays up.
constexpr float HINT_COUNT_SECONDS = 2.5f;
constexpr engine::Seconds HINT_SHOWN{7};
constexpr int GIFT_INFO_PAGE = 3;
constexpr int JOKER_INFO_PAGE = 5;

} // namespace

// A reactivated album shows no countdown whatever time it has left. Otherwise the time decides: 90
// days run, 101 days are hidden, and at 0 the post-view text shows if the album is in that phase.
AlbumCountdownKind AlbumCountdownFor(const CollectiblesAlbumModel& album) {
    if (album.state == CollectiblesAlbumModel::STATE_REACTIVATED)
        return AlbumCountdownKind::Hidden;
    const std::int64_t left = album.timeLeft();
    if (left > COUNTDOWN_LIMIT_DAYS * SECONDS_PER_DAY)
        return AlbumCountdownKind::Hidden;
    if (left > 0)
        return AlbumCountdownKind::Running;
    return album.inPostView() ? AlbumCountdownKind::PostView : AlbumCountdownKind::Hidden;
}

// Uses the same limits as AlbumCountdownFor, so a span that would not run gives an empty text: 0
// and 8,640,001 are both empty.
std::string AlbumCountdownText(std::int64_t secondsLeft) {
    if (secondsLeft <= 0 || secondsLeft > COUNTDOWN_LIMIT_DAYS * SECONDS_PER_DAY)
        return {};
    return DateUtils::TimespanToHoursDate(TimeSpan::FromSeconds(static_cast<double>(secondsLeft)),
                                          COUNTDOWN_DAYS_CUTOFF);
}

void CollectiblesView::Describe(engine::ComponentDescription<CollectiblesView>& description) {
    using V = CollectiblesView;
    // The strings are the names the description knows the members by, so renaming a member in C++
    // does not rename them; "darkenPanel" has no underscore while its member has one. Only the
    // back button and the album view are required. The others may be missing, which is why the
    // code tests them before use.
    description.Field("_infoBtn", &V::_infoBtn)
        .Required("_backBtn", &V::_backBtn)
        .Field("_titleText", &V::_titleText)
        .Field("_timerText", &V::_timerText)
        .Field("_cardsText", &V::_cardsText)
        .Field("_packsCountText", &V::_packsCountText)
        .Field("_starsText", &V::_starsText)
        .Required("_albumView", &V::_albumView)
        .Field("_setView", &V::_setView)
        .Field("_packsView", &V::_packsView)
        .Field("_giftView", &V::_giftView)
        .Field("_jokerInventoryView", &V::_jokerInventoryView)
        .Field("_jokerSelectionView", &V::_jokerSelectionView)
        .Field("_infoView", &V::_infoView)
        .Field("_levelUpView", &V::_levelUpView)
        .Field("_messageView", &V::_messageView)
        .Field("_messageBox", &V::_messageBox)
        .Field("darkenPanel", &V::_darkenPanel)
        .Field("_albumPage", &V::_albumPage)
        .Field("_setPage", &V::_setPage)
        .Field("_setCompletedView", &V::_setCompletedView)
        .Field("_albumCompletedView", &V::_albumCompletedView)
        .Field("_prizesView", &V::_prizesView)
        .Field("_info", &V::_info)
        .Field("_giftScreen", &V::_giftScreen)
        .Field("_giftsBtnView", &V::_giftsBtnView)
        .Field("_levelUp", &V::_levelUp)
        .Field("_ftueView", &V::_ftueView)
        .Field("_packsBtn", &V::_packsBtn)
        .Field("_reactivationTooltipContainer", &V::_reactivationTooltipContainer)
        .Field("_reactivationTooltipText", &V::_reactivationTooltipText)
        .Field("_packsInventory", &V::_packsInventory)
        .Field("_packsBtnView", &V::_packsBtnView)
        .Field("_jokerBtnView", &V::_jokerBtnView)
        .Field("_jokerInventory", &V::_jokerInventory)
        .Field("_jokerSelection", &V::_jokerSelection)
        .Field("_getMoreCardsBtn", &V::_getMoreCardsBtn)
        .Action("OnBackClick", &V::OnBackClick)
        .Action("OnInfoClick", &V::OnInfoClick)
        .Action("OpenPacksInventoryView", &V::OpenPacksInventoryView)
        .Action("OpenGiftView", &V::OpenGiftView)
        .Action("OpenJokerInventory", &V::OpenJokerInventory)
        .Action("CloseLevelUpView", &V::CloseLevelUpView);
}

// A null skin is refused and the earlier one stays. Only the general pictures are drawn into the
// screen here; _skin is kept for the rest, such as the set sounds.
void CollectiblesView::SetSkin(std::shared_ptr<AlbumSkin> skin) {
    if (!skin) {
        engine::LogError("CollectiblesView.SetSkin: skin is null");
        return;
    }
    _skin = std::move(skin);
    const Skin general = AlbumSkin::ToSkin(_skin->general);
    if (!general.empty())
        ImageUtils::PopulateDynamicImages(*GetNode(), &general);
}

// Brings the screen to a known start for an album and may run again for another one. It hides the
// pages, hands this view to the children, and only at the end lets the first appearance begin, so
// that everything it uses is bound by then.
void CollectiblesView::Init(AlbumPtr album, engine::Ref<CollectiblesController> controller) {
    _albumModel = std::move(album);
    _controller = std::move(controller);
    Show(_messageView, false);
    for (const auto& node : {_albumView, _setView, _packsView, _giftView, _levelUpView, _jokerSelectionView,
                             _jokerInventoryView, _infoView, _darkenPanel})
        Show(node, false);
    for (const auto& dialog : {_setCompletedView, _albumCompletedView})
        if (dialog)
            Show(dialog->GetNode(), false);
    // Forgets a dialog left from an earlier album, so CollectPrize and CloseCompletedView do not
    // act on it.
    _shownPrizeDialog = {};
    // SharedFromThis needs a shared_ptr that already owns this view, so Init cannot be called from
    // a constructor.
    const auto self = engine::Ref<CollectiblesView>(std::static_pointer_cast<CollectiblesView>(SharedFromThis()));
    if (_giftsBtnView)
        _giftsBtnView->Init(_albumModel, self);
    if (_giftScreen)
        _giftScreen->Init(self, _controller, _albumModel);
    if (_packsBtnView)
        _packsBtnView->Init(self, _controller, _albumModel, false);
    if (_jokerBtnView)
        _jokerBtnView->Init(self, _controller, _albumModel, false);
    if (_jokerInventory)
        _jokerInventory->Init(self, _controller);
    if (_jokerSelection)
        _jokerSelection->Init(self, _controller);
    if (_packsInventory)
        _packsInventory->Init(self, _controller);
    // The tutorial follows the packs inventory through the screen.
    if (auto packs = _packsInventory.Lock()) {
        // A screen initialised again for another album keeps its one relay of each.
        if (!_packsRelayed) {
            _packsRelayed = true;
            packs->onPackOpenStart.Subscribe(*this, [this] { onPackOpenStart.Raise(); });
            packs->onPackOpenComplete.Subscribe(*this, [this] { onPackOpenComplete.Raise(); });
        }
        // The item is looked up at each call, because the active pack changes while the inventory
        // is used. An inventory that is gone or has no active item gives an empty reference.
        activePackItemForFtue = [packs = _packsInventory]() -> engine::Ref<engine::Node> {
            const auto item = packs ? packs->TryGetActivePackItemForFTUE() : engine::Ref<CollectiblesPackItemView>{};
            return item ? item->GetNode() : engine::Ref<engine::Node>{};
        };
    }
    if (_getMoreCardsBtn)
        _getMoreCardsBtn->Init(_controller, _albumModel);
    if (_albumPage)
        _albumPage->Init(_albumModel, self);
    // No set is chosen yet; UpdateSetView brings one when a set page opens.
    if (_setPage)
        _setPage->SetModel(nullptr, self);
    if (_prizesView)
        _prizesView->Init(self);
    if (_info)
        _info->Init(self);
    if (_ftueView)
        _ftueView->Init(self, _controller);
    Show(_reactivationTooltipContainer, false);
    // Assigned directly and not through SetState, so listeners get no event for the reset.
    // Clearing _appeared below lets the first appearance run again for the new album.
    _state = State::Album;
    _appeared = false;
    UpdateButtons();
    // A popup made active runs its enable hook before it is filled; the first appearance waits for the album.
    if (IsActiveAndEnabled())
        OnEnabled();
}

// May run before Init, when there is no album yet, and again each time the screen is enabled. The
// store listeners are renewed each time, the first appearance runs once per Init.
void CollectiblesView::OnEnabled() {
    ListenForStore();
    if (!_appeared && _albumModel) {
        // Set before the coroutine starts, so enabling the screen again during its waits does not
        // start a second one.
        _appeared = true;
        std::ignore = FirstAppearance();
    }
}

// Lets go of the popup events and the running countdown, both of which call back into this view.
void CollectiblesView::OnDisabled() {
    _storeListeners.Remove();
    if (_countdown)
        _countdown->Clear();
    _countdown.reset();
}

engine::Task<> CollectiblesView::FirstAppearance() {
    // The page openers below return at once during a transition, so the flag must be down before
    // they are called.
    _inTransition = false;
    co_await engine::NextFrame();
    const auto& album = *_albumModel;
    // The info button shows for an active album or one in post-view, but not for a reactivated
    // one.
    const bool infoShown =
        (album.IsActive() || album.inPostView()) && album.state != CollectiblesAlbumModel::STATE_REACTIVATED;
    if (_infoBtn)
        Show(_infoBtn->GetNode(), infoShown);
    Show(_albumView, true);
    UpdateButtons();
    StartCountdown();
    auto controller = _controller.Lock();
    const State starting = controller ? controller->startingState : State::Album;
    // The requested page is used once. Without the reset a later plain opening would land on the
    // same page again.
    if (controller)
        controller->startingState = State::Album;
    switch (starting) {
    case State::PacksInventory:
        OpenPacksInventoryView();
        break;
    case State::JokerInventory:
        OpenJokerInventory();
        break;
    case State::Gift:
        OpenGiftView();
        break;
    // A plain opening plays the opening animation. The packs and joker pages put the album page in
    // its idle state instead.
    default:
        PlayAlbumPage("albumOpen");
        break;
    }
    co_await ScanForPrizes();
    // Older albums are asked for only after the prize scan, and only when this album is already
    // awarded and can be reactivated.
    if (controller && album.state == CollectiblesAlbumModel::STATE_AWARDED && album.isReactivatable)
        controller->SendGetReactivationAlbumsCommand(album.id);
    co_await ReactivationHint();
}

// Shows the tooltip and counts the stars up from zero on the gifts button, once after a
// reactivation. OnAlbumReactivation sets the flag that asks for it.
engine::Task<> CollectiblesView::ReactivationHint() {
    auto controller = _controller.Lock();
    if (!_reactivationTooltipContainer || !controller)
        co_return;
    Show(_reactivationTooltipContainer, false);
    auto& model = *controller->collectiblesModel();
    const int stars = _albumModel->giftsCount().first;
    // With no stars the method leaves before the flag is cleared, so the hint stays due for a
    // later opening.
    if (!model.showReactivationFtue || stars <= 0)
        co_return;
    // Cleared before the waits, so closing the screen halfway does not bring the hint back.
    model.showReactivationFtue = false;
    SetLocalText("reactivation album ftue tooltip txt", _reactivationTooltipText);
    const auto progress = _giftsBtnView && _giftsBtnView->btnView() ? _giftsBtnView->btnView()->progressText()
                                                                    : engine::Ref<engine::ui::Text>{};
    // The text is zeroed now, ahead of the 3-second wait, so the count does not jump back from the
    // real number when it starts.
    if (progress)
        progress->SetText("0");
    // The destroy token ends the wait if the view goes away, so the lines after it do not run on a
    // dead view.
    co_await engine::Delay(HINT_DELAY, DestroyToken());
    Show(_reactivationTooltipContainer, true);
    if (_giftsBtnView)
        _giftsBtnView->Play("reactivate");
    // The count is not awaited, so it runs while the hint is up.
    if (auto text = progress.Lock())
        std::ignore = TextCounter::CountNumbers(*text, 0, stars, HINT_COUNT_SECONDS, {}, {}, CurrencyFormat::Native);
    co_await engine::Delay(HINT_SHOWN, DestroyToken());
    Show(_reactivationTooltipContainer, false);
}

// Queues completed sets first and the album last, so with two completed sets and a completed album
// the dialogs come as set, set, album. A missing prize counts as 0 coins. The first dialog opens
// half a second later.
engine::Task<> CollectiblesView::ScanForPrizes() {
    for (const auto& set : _albumModel->sets)
        if (set->state == CollectiblesAlbumModel::STATE_COMPLETED)
            AddCompletedPopup({.id = set->id, .isSet = true, .prize = set->prizes ? set->prizes->CoinsValue() : 0});
    if (_albumModel->state == CollectiblesAlbumModel::STATE_COMPLETED)
        AddCompletedPopup({.id = _albumModel->id,
                           .isSet = false,
                           .prize = _albumModel->goods ? _albumModel->goods->CoinsValue() : 0});
    co_await engine::Delay(PRIZE_SCAN_DELAY, DestroyToken());
    CheckForCompletedPopups();
}

// Can be called again at any time: the old timer is cleared first, then the album's present state
// decides between a running countdown, a fixed text and a hidden box.
void CollectiblesView::StartCountdown() {
    if (!_timerText || !_albumModel)
        return;
    if (_countdown)
        _countdown->Clear();
    _countdown.reset();
    const auto box = _timerText->GetNode()->Parent();
    const auto kind = AlbumCountdownFor(*_albumModel);
    // The box around the text is switched and not the text itself, so its background goes with it.
    if (box)
        box->SetActive(kind != AlbumCountdownKind::Hidden);
    if (kind == AlbumCountdownKind::PostView) {
        SetLocalText("collectables album completed txt", _timerText);
        return;
    }
    // Beyond this point the time left is at most 8,640,000 seconds, so the cast to int below
    // cannot overflow.
    if (kind != AlbumCountdownKind::Running)
        return;
    // One step a second for the seconds left: each rewrites the text, and the end shows what follows the season.
    _countdown = Timer::Create(
        1, static_cast<int>(_albumModel->timeLeft()), [this] { std::ignore = CountdownEnded(); },
        [this] { UpdateCountdownText(); });
    _countdown->TieTo(*this).Start();
    // Writes the text now, since the timer's first step comes only after a second.
    UpdateCountdownText();
}

engine::Task<> CollectiblesView::CountdownEnded() {
    // The counts and buttons are refreshed right away, while the timer is replaced a frame later.
    UpdateButtons();
    // The ended timer goes once it has returned, and the post-view text (or nothing) takes its place.
    co_await engine::NextFrame(DestroyToken());
    StartCountdown();
}

// Reads the time left from the album at each step and does not count down itself, so late steps do
// not make the text drift.
void CollectiblesView::UpdateCountdownText() {
    if (_timerText && _albumModel)
        _timerText->SetText(LocalText("collectables album timer txt", {AlbumCountdownText(_albumModel->timeLeft())}));
}

void CollectiblesView::PlayAlbumPage(std::string_view state) {
    if (_albumPage)
        _albumPage->Play(state);
}

// The store opened over the album darkens it, and the album comes back to light with the store's last popup. The
// offer of older albums brings its own close and info buttons to the album's corners, so the album's own step aside
// meanwhile.
void CollectiblesView::ListenForStore() {
    // Dropping the old listeners first keeps a repeated enable from handling each popup twice.
    _storeListeners.Remove();
    const auto manager = BgPopupManager::Current();
    if (!manager)
        return;
    const auto isStore = [](const engine::Ref<engine::Component>& popup) {
        return popup.As<BgImsCashierPopup>() || popup.As<PurchaseSuccessfulPopup>();
    };
    // Only what was showing comes back: the info button has its own reasons to stay hidden.
    const auto showClose = [this](bool shown) {
        if (!shown) {
            // The list is rebuilt on each hide and takes only buttons that were active at that
            // moment, so a hidden info button is not recorded.
            _steppedAside.clear();
            for (const auto& button : {_backBtn, _infoBtn})
                if (auto live = button.Lock(); live && live->GetNode()->ActiveSelf()) {
                    live->GetNode()->SetActive(false);
                    _steppedAside.push_back(live->GetNode());
                }
            return;
        }
        // The exchange empties the list as it is read, so a second removal finds nothing to show.
        for (const auto& node : std::exchange(_steppedAside, {}))
            Show(node, true);
    };
    _storeListeners.Add(manager->onPopupAdded, [this, isStore, showClose](const engine::Ref<engine::Component>& popup) {
        if (isStore(popup))
            Show(_darkenPanel, true);
        if (popup.As<AlbumReactivationPopup>())
            showClose(false);
    });
    _storeListeners.Add(manager->onPopupRemoved,
                        [this, isStore, showClose](const engine::Ref<engine::Component>& popup) {
                            if (isStore(popup))
                                Show(_darkenPanel, false);
                            if (popup.As<AlbumReactivationPopup>())
                                showClose(true);
                        });
}

// Takes an empty or expired reference and does nothing, which lets callers pass optional nodes
// without a test.
void CollectiblesView::Show(const engine::Ref<engine::Node>& node, bool shown) const {
    if (auto locked = node.Lock())
        locked->SetActive(shown);
}

// The state is stored before the event, so a listener that calls IsShowing gets the new answer.
void CollectiblesView::SetState(State state) {
    _state = state;
    onStateChanged.Raise(state);
}

// Rewrites the counts, badges and prize strip from the album. It reads which of the album and set
// views is active, so callers switch those first; called too early it would refresh the page being
// left.
void CollectiblesView::UpdateButtons() {
    if (!_albumModel)
        return;
    const auto& album = *_albumModel;
    if (_titleText)
        _titleText->SetText(album.albumName);
    int held = 0;
    int total = 0;
    for (const auto& set : album.sets)
        for (const auto& card : set->setCards) {
            ++total;
            // Counts different cards, not copies: counters of 3, 0 and 1 give "2/3".
            held += card->counter > 0 ? 1 : 0;
        }
    if (_cardsText)
        _cardsText->SetText(fmt::format("{}/{}", held, total));
    if (_packsCountText)
        _packsCountText->SetText(std::to_string(album.regularPacksCount() + album.jokerPacksCount()));
    if (_packsBtnView)
        _packsBtnView->UpdateView();
    if (_jokerBtnView)
        _jokerBtnView->UpdateView();
    if (_starsText)
        _starsText->SetText(fmt::format("{}/{}", album.disposedStars, album.starsThreshold));
    // A hidden album page is skipped, so the methods that bring it back refresh it themselves or
    // call this again.
    if (_albumPage && _albumView && _albumView->ActiveSelf())
        _albumPage->UpdateView();
    if (_giftsBtnView)
        _giftsBtnView->UpdateView();
    // A set page keeps its own prize, in the joker's card choice as well.
    if (!_setView || !_setView->ActiveSelf())
        ShowPrizeStrip(State::Album, 0);
}

// Goes one step back from the page in front and closes the whole view only from the album page.
// Clicks during a transition are dropped.
void CollectiblesView::OnBackClick() {
    if (_inTransition)
        return;
    switch (_state) {
    case State::Album:
        CloseView();
        break;
    case State::Set:
        CloseSetView();
        break;
    case State::PacksInventory:
        ClosePacksView();
        break;
    case State::Gift:
        CloseGiftView(false);
        break;
    case State::JokerInventory:
        CloseJokerInventory();
        break;
    case State::JokerSelection:
        // Two steps share the JokerSelection state: choosing a set on the album page and choosing
        // a card on the set page. The set view being visible tells them apart.
        if (_setView && _setView->ActiveSelf()) {
            // An open switch menu takes the click first; the next click then leaves the card
            // choice for the set choice.
            if (_jokerSelection && _jokerSelection->switchMenuActive())
                _jokerSelection->CloseSwitchMenu();
            else
                CloseJokerSelectionInSetView(_selectionJoker);
        } else {
            // From the set choice, back ends the whole joker flow.
            CloseJokerInventory();
        }
        break;
    }
}

// Opens the info pages over the current page without changing the state. From the gift or joker
// page it jumps to the matching info page; elsewhere no page is picked here.
void CollectiblesView::OnInfoClick() {
    if (_inTransition || !_infoView)
        return;
    Show(_infoView, true);
    if (!_info)
        return;
    if (_giftView && _giftView->ActiveInHierarchy())
        _info->SetPage(GIFT_INFO_PAGE);
    else if (_jokerInventoryView && _jokerInventoryView->ActiveInHierarchy())
        _info->SetPage(JOKER_INFO_PAGE);
}

bool CollectiblesView::IsShowing(State state) const {
    return _state == state;
}

void CollectiblesView::SetBackInteractable(bool interactable) {
    if (auto back = _backBtn.Lock())
        back->SetInteractable(interactable);
}

void CollectiblesView::RequestGift(int albumId) {
    if (auto controller = _controller.Lock())
        controller->OpenGift(albumId);
}

// The new marks on the cards last until the album is left, whichever sets were looked at. They are
// cleared before the lobby refresh, so the lobby is redrawn with the marks gone.
void CollectiblesView::CloseView() {
    for (const auto& set : _albumModel->sets)
        for (const auto& card : set->setCards)
            card->isNew = false;
    if (Bg::HasC() && Bg::C().lobby)
        Bg::C().lobby->RefreshLobby();
    if (auto controller = _controller.Lock())
        controller->CloseView();
}

void CollectiblesView::OpenSetView(std::shared_ptr<CollectiblesSetModel> set, bool shouldPlaySound) {
    if (auto controller = _controller.Lock()) {
        const auto& sets = _albumModel->sets;
        const auto at = std::ranges::find(sets, set);
        // The page is the set's position in the album, so the third set gives page 2.
        controller->SetAlbumPage(static_cast<int>(at - sets.begin()));
    }
    Show(_setView, true);
    Show(_albumView, false);
    _inTransition = false;
    SetState(State::Set);
    if (_setPage) {
        // The set page may still be in joker mode from a card choice, so it is put back to normal
        // before the set is filled in.
        _setPage->SetState_Normal();
        _setPage->UpdateSetView(set, false, shouldPlaySound);
    }
    if (set)
        ShowPrizeStrip(State::Set, set->id);
}

void CollectiblesView::ShowPrizeStrip(State state, int setId) {
    if (_prizesView)
        _prizesView->UpdateView(state, setId);
}

// Opens the same set page as OpenSetView, but for spending a joker. The state stays
// JokerSelection, and with the set view visible OnBackClick returns to the set choice and not to
// the album.
void CollectiblesView::OpenCardSelectionView(std::shared_ptr<CollectiblesSetModel> set,
                                             std::shared_ptr<CollectiblesPackModel> joker) {
    if (_jokerSelection)
        _jokerSelection->SetPickASetImage(CollectiblesJokerSelectionView::CardPickViewState::PickACard);
    if (auto controller = _controller.Lock()) {
        const auto at = std::ranges::find(_albumModel->sets, set);
        controller->SetAlbumPage(static_cast<int>(at - _albumModel->sets.begin()));
    }
    _selectionJoker = joker;
    Show(_setView, true);
    Show(_albumView, false);
    _inTransition = false;
    if (_setPage) {
        // The joker mode is set before the page is filled, the same order as in OpenSetView.
        _setPage->SetState_Joker(joker);
        _setPage->UpdateSetView(set, false, true);
    }
    SetState(State::JokerSelection);
}

void CollectiblesView::ShowCardTooltip(const CollectiblesCardItemView& card, std::string text) {
    if (_setPage)
        _setPage->ShowTooltip(card, std::move(text));
}

// Only sends the claim: nothing is paid out or closed here, and the dialog is finished by
// CollectPrize. The set id is not used for an album claim.
void CollectiblesView::ClaimPrize(bool isSet, int setId) {
    auto controller = _controller.Lock();
    if (!controller || !_albumModel)
        return;
    if (isSet)
        controller->SendClaimSetGoodsCommand(_albumModel->id, setId);
    else
        controller->SendClaimAlbumGoodsCommand(_albumModel->id);
}

// Ends at once when the controller is gone, so a caller that awaits it is not held up.
engine::Task<> CollectiblesView::FlyPrize(std::shared_ptr<const IMSGoodsList> goods, engine::Ref<engine::Node> from) {
    if (auto controller = _controller.Lock())
        co_await controller->UpdateGoodsAndFlyToPlace(std::move(goods), std::move(from));
}

void CollectiblesView::SetLocalText(std::string_view key, engine::Ref<engine::ui::Text> text) {
    if (auto controller = _controller.Lock()) {
        controller->SetLocalText(key, std::move(text));
        return;
    }
    // A screen shown on its own still reads the app's texts.
    if (!text || !Bg::instance().HasM() || !Bg::M().text)
        return;
    // An empty result or the key itself counts as no translation, and the text already on the
    // label is kept.
    if (std::string localised = Bg::M().text->GetText(key); !localised.empty() && localised != key)
        text->SetText(std::move(localised));
}

// The controller's texts come first, then the app's. With neither, the key is returned, so the
// result is still something to show.
std::string CollectiblesView::LocalText(std::string_view key, const std::vector<std::string>& tokens) {
    if (auto controller = _controller.Lock())
        return controller->GetLocalText(key, tokens);
    if (!Bg::instance().HasM() || !Bg::M().text)
        return std::string(key);
    return Bg::M().text->GetText(key, std::vector<TextModel::Token>(tokens.begin(), tokens.end()));
}

void CollectiblesView::PlaySound(std::string_view name) const {
    if (Bg::HasC() && Bg::C().audio)
        Bg::C().audio->PlaySoundNamed(name);
}

void CollectiblesView::PlaySetSound(int setIndex) const {
    if (!_skin || !Bg::HasC() || !Bg::C().audio)
        return;
    // Index 0 plays "open_set_1"; a set without a sound stays silent. The skin holds its clips as
    // const, which the cast removes for the audio call.
    if (const auto clip = _skin->SetClip(setIndex))
        Bg::C().audio->PlayExternalSound(std::const_pointer_cast<engine::AudioClip>(clip));
}

// The views are swapped before UpdateButtons, because a visible set page would keep the album page
// stale and its own prize on the strip.
void CollectiblesView::CloseSetView() {
    Show(_albumView, true);
    Show(_setView, false);
    SetState(State::Album);
    UpdateButtons();
    PlayAlbumPage("albumIdle");
}

// The inventory lies over the album page, which stays active beneath it and is refreshed by
// UpdateButtons.
void CollectiblesView::OpenPacksInventoryView() {
    if (_inTransition)
        return;
    Show(_albumView, true);
    Show(_packsView, true);
    Show(_setView, false);
    SetState(State::PacksInventory);
    UpdateButtons();
    PlayAlbumPage("albumIdle");
}

void CollectiblesView::ClosePacksView() {
    Show(_packsView, false);
    Show(_setView, false);
    Show(_albumView, true);
    UpdateButtons();
    SetState(State::Album);
}

void CollectiblesView::OpenGiftView() {
    if (_inTransition)
        return;
    // The gift page can be opened over another page, which is not hidden, so the state to return
    // to is kept. Opened from a set page, closing it gives the state Set again.
    _statePrevious = _state;
    Show(_giftView, true);
    SetState(State::Gift);
}

// Back is switched on again in case it was disabled while a gift was being opened. The previous
// state is restored last, after the level-up view is up if one was asked for.
void CollectiblesView::CloseGiftView(bool showLevelUp) {
    Show(_giftView, false);
    if (auto back = _backBtn.Lock())
        back->SetInteractable(true);
    UpdateButtons();
    if (showLevelUp)
        OpenLevelUpView();
    SetState(_statePrevious);
}

// The level-up view has no State of its own, so the state beneath it stays in force until
// CloseLevelUpView hides it.
void CollectiblesView::OpenLevelUpView() {
    Show(_levelUpView, true);
    if (_levelUp)
        _levelUp->Init(engine::Ref<CollectiblesView>::From(*this));
}

void CollectiblesView::OpenJokerInventory() {
    if (!_jokerInventoryView || _inTransition)
        return;
    Show(_albumView, true);
    Show(_jokerInventoryView, true);
    Show(_setView, false);
    SetState(State::JokerInventory);
    UpdateButtons();
    PlayAlbumPage("albumIdle");
}

// Ends the joker flow from any of its steps: it hides the joker pages, brings back the buttons
// that OpenJokerSelection hid, takes both pages out of joker mode and drops the held joker.
void CollectiblesView::CloseJokerInventory() {
    for (const auto& node : {_packsView, _setView, _jokerInventoryView, _jokerSelectionView})
        Show(node, false);
    Show(_albumView, true);
    if (_infoBtn)
        Show(_infoBtn->GetNode(), true);
    ShowJokerFlowButtons(true);
    if (_setPage)
        _setPage->SetState_Normal();
    if (_albumPage)
        _albumPage->SetState_Selection(false, nullptr);
    _selectionJoker.reset();
    SetState(State::Album);
    UpdateButtons();
    PlayAlbumPage("albumIdle");
    // Prizes queued during the joker flow are shown now that the album page is back.
    CheckForCompletedPopups();
}

void CollectiblesView::OpenJokerSelection(std::shared_ptr<CollectiblesPackModel> joker) {
    // The argument is moved into the member, so the lines below must use _selectionJoker and not
    // the emptied parameter.
    _selectionJoker = std::move(joker);
    Show(_setView, false);
    if (_infoBtn)
        Show(_infoBtn->GetNode(), false);
    // The pack, gift, joker and get-more-cards buttons step aside while a set is chosen, and
    // CloseJokerInventory brings them back.
    ShowJokerFlowButtons(false);
    Show(_jokerSelectionView, true);
    if (_jokerSelection)
        _jokerSelection->OpenSelection(_selectionJoker);
    Show(_jokerInventoryView, false);
    Show(_albumView, true);
    if (_albumPage) {
        _albumPage->UpdateView();
        _albumPage->SetState_Selection(true, _selectionJoker);
    }
    SetState(State::JokerSelection);
}

// Goes back from the card choice to the set choice with the same joker. The parameter is a copy,
// so OnBackClick can pass _selectionJoker itself and the move puts it back unharmed.
void CollectiblesView::CloseJokerSelectionInSetView(std::shared_ptr<CollectiblesPackModel> joker) {
    _selectionJoker = std::move(joker);
    if (_setPage)
        _setPage->SetState_Normal();
    Show(_setView, false);
    Show(_albumView, true);
    if (_albumPage) {
        _albumPage->UpdateView();
        _albumPage->Play("albumIdle");
        _albumPage->SetState_Selection(true, _selectionJoker);
    }
    // UpdateButtons is not called here, so the strip is switched back from the set's prize by
    // hand.
    ShowPrizeStrip(State::Album, 0);
    if (_jokerSelection)
        _jokerSelection->SetPickASetImage(CollectiblesJokerSelectionView::CardPickViewState::PickASet);
    SetState(State::JokerSelection);
}

void CollectiblesView::ShowJokerFlowButtons(bool shown) const {
    if (_packsBtnView)
        Show(_packsBtnView->GetNode(), shown);
    if (_giftsBtnView)
        Show(_giftsBtnView->GetNode(), shown);
    if (_jokerBtnView)
        Show(_jokerBtnView->GetNode(), shown);
    if (!_getMoreCardsBtn)
        return;
    // On return this button is initialised again from the album and not simply switched on, while
    // hiding it needs only the node.
    if (shown)
        _getMoreCardsBtn->Init(_controller, _albumModel);
    else
        Show(_getMoreCardsBtn->GetNode(), false);
}

// Tells the player why the joker ended and leaves the flow. With jokers left the inventory opens
// again; with none the player stays on the album page.
void CollectiblesView::ShowJokerEndedMessage(const std::string& text) {
    ShowMessage(text);
    // Back may have been disabled while the joker was in use, and without this the player could
    // not leave the page.
    if (auto back = _backBtn.Lock())
        back->SetInteractable(true);
    if (_jokerInventory)
        _jokerInventory->OnJokerRefused();
    // The flow is closed in full before it may reopen, so the next joker starts without the old
    // selection.
    CloseJokerInventory();
    if (_albumModel && _albumModel->jokerPacksCount() > 0)
        OpenJokerInventory();
}

namespace {

// Gives the centre in world coordinates, or nothing for a missing button. The button's node must
// have a RectTransform, since the result is used without a test.
std::optional<glm::vec2> CentreOf(const engine::Component* button) {
    if (!button)
        return std::nullopt;
    const auto centre = button->GetNode()->GetComponent<engine::RectTransform>()->WorldRect().Center();
    return glm::vec2{centre.x, centre.y};
}

} // namespace

// While the gift screen is up, its own buttons take what a collected gift brings.
std::optional<glm::vec2> CollectiblesView::PacksButtonPosition() const {
    // The gift screen's button is used only while that screen is really visible and has one.
    // Otherwise the album's own button answers, or nothing if that is missing too.
    if (_giftScreen && _giftScreen->GetNode()->ActiveInHierarchy() && _giftScreen->PacksButton())
        return CentreOf(_giftScreen->PacksButton().Lock().get());
    return CentreOf(_packsBtnView.Lock().get());
}

std::optional<glm::vec2> CollectiblesView::JokerButtonPosition() const {
    // Same choice as for the packs button: the gift screen first, then the album.
    if (_giftScreen && _giftScreen->GetNode()->ActiveInHierarchy() && _giftScreen->JokerButton())
        return CentreOf(_giftScreen->JokerButton().Lock().get());
    return CentreOf(_jokerBtnView.Lock().get());
}

void CollectiblesView::CloseLevelUpView() {
    Show(_levelUpView, false);
}

// Only queues the prize; it shows when CheckForCompletedPopups next runs.
void CollectiblesView::AddCompletedPopup(CompletedPrize prize) {
    _prizeCompletedQueue.push_back(prize);
}

// Takes one prize per call. Closing its dialog calls this again, which is how the queue works
// through to the end.
void CollectiblesView::CheckForCompletedPopups() {
    if (_prizeCompletedQueue.empty())
        return;
    const CompletedPrize next = _prizeCompletedQueue.front();
    // Removed before anything is shown or raised, so a listener that calls back in does not meet
    // the same prize again.
    _prizeCompletedQueue.pop_front();
    const auto& dialog = next.isSet ? _setCompletedView : _albumCompletedView;
    if (dialog) {
        Show(dialog->GetNode(), true);
        dialog->Init(engine::Ref<CollectiblesView>(std::static_pointer_cast<CollectiblesView>(SharedFromThis())),
                     next.id, next.isSet, next.prize);
        // Remembered so that CloseCompletedView knows which of the two dialogs to hide.
        _shownPrizeDialog = dialog;
    }
    onCompletedDialog.Raise(next);
    auto controller = _controller.Lock();
    // An album prize makes the first call, and the prize that empties the queue makes the second.
    // For a queue of set then album, the set makes neither and the album makes both; a lone set
    // makes only the second.
    if (controller && !next.isSet)
        controller->CheckForIMSContent(_albumModel, false);
    if (controller && _prizeCompletedQueue.empty())
        controller->CheckForIMSContent(_albumModel, true);
}

void CollectiblesView::CloseCompletedView() {
    if (_shownPrizeDialog)
        Show(_shownPrizeDialog->GetNode(), false);
    // Cleared before the next check, because that check may store a new dialog here, which a later
    // reset would lose.
    _shownPrizeDialog = {};
    UpdateButtons();
    CheckForCompletedPopups();
}

void CollectiblesView::ShowOpenPack(std::shared_ptr<const CollectiblesOpenPackModel> openPack) {
    // The counts are refreshed first, so listeners that open the pack see a screen already up to
    // date.
    UpdateButtons();
    onOpenPack.Raise(openPack);
}

void CollectiblesView::OnPackOpenFailed() {
    // The tutorial is set back only if it is running; the failure event goes out either way.
    if (_ftueView && _ftueView->IsActiveAndEnabled())
        _ftueView->ResetFtue();
    onPackOpenFailed.Raise();
}

void CollectiblesView::ShowOpenGift(std::shared_ptr<const GiftModel> gift) {
    // The counts are refreshed before the gift is shown, and the event comes last, when the gift
    // screen already has the gift.
    UpdateButtons();
    if (_giftScreen)
        _giftScreen->ShowOpenGift(gift);
    onGiftOpened.Raise(gift);
}

void CollectiblesView::ShowJokerResult(std::shared_ptr<const CollectiblesUsedJokerModel> usedJoker) {
    UpdateButtons();
    // A card id of -1 marks a joker that was converted and gave no card.
    if (usedJoker->cardId != -1)
        onJokerUsed.Raise(usedJoker);
    else
        onJokerConverted.Raise(usedJoker);
}

void CollectiblesView::CollectPrize(bool isAlbum, std::shared_ptr<IMSGoodsList> goods) {
    // The event goes out first, because the goods are moved into the dialog below. It is raised
    // even when no dialog is open.
    onPrizeCollected.Raise(isAlbum, goods);
    // A refusal comes without goods: the dialog closes without a prize and the next one shows.
    if (_shownPrizeDialog && _shownPrizeDialog->isSet() == !isAlbum)
        std::ignore = _shownPrizeDialog->CollectPrize_Async(std::move(goods));
}

void CollectiblesView::ShowMessage(const std::string& text) {
    if (_messageBox)
        _messageBox->Init(text);
}

void BgCollectiblesView::Describe(engine::ComponentDescription<BgCollectiblesView>& description) {
    DescribePopupBase(description);
    description.Required("_collectiblesView", &BgCollectiblesView::_collectiblesView);
}

// The popup's close button acts as a step back, so from a set page it returns to the album and the
// popup stays. Only a popup without its album screen closes directly.
void BgCollectiblesView::OnCloseClick() {
    if (_collectiblesView)
        _collectiblesView->OnBackClick();
    else
        Close();
}

// Both the album id and the art path must match. The same album with a new art path counts as
// another view, so an opening is not skipped and loads the new art.
bool BgCollectiblesView::IsViewOfAlbum(const CollectiblesAlbumModel& album) const {
    return _collectiblesView && _collectiblesView->albumModel() && _collectiblesView->albumModel()->id == album.id &&
           _source == album.assetBundlePath;
}

} // namespace zuviva
