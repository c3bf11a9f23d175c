/*
 * Drives the joker screens of an album: a button with a countdown, an inventory with one entry per
 * rarity, and the selection that spends a joker on a card. A tap on an entry goes through the
 * inventory, which either opens the selection or asks the controller to turn the joker into stars.
 * Replies come back as events of the parent view, which the inventory and the selection subscribe
 * to in Init, so Init has to run before a reply can be handled. Taps on entries are held back by
 * the inventory's opening flag, and each countdown is dropped when its view is disabled.
 */
#include "features/albums/jokers/JokerViews.h"

#include "common/frame/Ticker.h"
#include "common/time/DateUtils.h"
#include "common/timers/Timer.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/text/TextModel.h"
#include "engine/anim/tween/Ease.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/gifts/GiftViews.h"
#include "features/albums/packs/PackCounters.h"
#include "features/albums/packs/PacksViews.h"
#include "features/albums/views/AlbumPageViews.h"
#include "features/albums/views/CollectiblesView.h"
#include "ui/text/TextCounter.h"
#include "ui/widgets/SmallTexts.h"

#include <fmt/format.h>

#include <algorithm>

namespace zuviva {
namespace {

constexpr engine::Seconds TOOLTIP_TIME{4};
constexpr engine::Seconds COUNT_UP_DELAY{1};
constexpr float COUNT_UP_SECONDS = 1.5f;
constexpr float GIFTS_IDLE_START = 0.5f;
// Equals the last rarity of the inventory, 4 + 3 - 1 = 6. The two have to move together if
// rarities are added, or the marks of the new entries come out wrong.
constexpr int ACE_RARITY = 6;

// A node that was not set or is already gone is skipped, so callers can pass optional fields
// without a test of their own.
void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto locked = node.Lock())
        locked->SetActive(shown);
}

void ShowOf(const auto& component, bool shown) {
    if (component)
        Show(component->GetNode(), shown);
}

// Negative time is clamped to zero, because a tick can come after the end date has passed.
std::string CountdownText(std::int64_t seconds) {
    return Dates::Convert(Dates::TimerTextMode::DDHHMMSS_Short, static_cast<float>(std::max<std::int64_t>(seconds, 0)));
}

/// A countdown of whole seconds to `endDate`, rewriting `text` each second; none when nothing is left to count.
std::shared_ptr<Timer> StartCountdown(engine::Object& owner, std::int64_t endDate, engine::Ref<engine::ui::Text> text,
                                      Callback<> onEnd) {
    // With an end date of 1000 and a clock at 940, left is 60: the text starts at 60 seconds and
    // the timer gets 60 repeats of one second. The text is written before the test below, so a
    // date already past still shows zero instead of an older value.
    const std::int64_t left = endDate - DateUtils::UnixTimestamp();
    if (text)
        text->SetText(CountdownText(left));
    // A timer of no repeats would run for ever.
    if (left < 1)
        return nullptr;
    // The cap keeps the cast to int in range for very distant dates. The tick works the remaining
    // time out from the clock again and does not subtract one, so late ticks do not add up to a
    // wrong display.
    auto timer =
        Timer::Create(1, static_cast<int>(std::min<std::int64_t>(left, INT32_MAX)), std::move(onEnd), [text, endDate] {
            if (text)
                text->SetText(CountdownText(endDate - DateUtils::UnixTimestamp()));
        });
    timer->TieTo(owner).Start();
    return timer;
}

} // namespace

// ----- Joker button -----

void CollectiblesJokerBtnView::Describe(engine::ComponentDescription<CollectiblesJokerBtnView>& description) {
    using V = CollectiblesJokerBtnView;
    // Only the button is required, and the methods use it without a null test. The other fields
    // may be absent, so new uses of them need a test or have to go through Show.
    description.Required("_btn", &V::_btn)
        .Field("_counterIndication", &V::_counterIndication)
        .Field("_timerContainer", &V::_timerContainer)
        .Field("_timerText", &V::_timerText);
}

// Can run again on the same button: both listener sets are emptied before anything is added, so
// one click does not open the inventory twice. UpdateView comes last because it reads the album
// stored here.
void CollectiblesJokerBtnView::Init(engine::Ref<CollectiblesView> parentView,
                                    engine::Ref<CollectiblesController> controller, AlbumPtr album, bool isGiftView) {
    GetNode()->SetActive(true);
    _parentView = std::move(parentView);
    _controller = std::move(controller);
    _albumModel = std::move(album);
    _listeners.Remove();
    _listeners.Add(_btn->clicked, [this] { OnClick(); });
    if (_counterIndication)
        _counterIndication->Initialize(NotificationColor::Red);
    _isGiftView = isGiftView;
    // The removal stands outside the condition, so a button set up again as a gift view also loses
    // the subscription it had to the former album.
    _packsListener.Remove();
    if (!isGiftView && _albumModel)
        _packsListener.Add(_albumModel->onPacksAmountChanged, [this] { UpdateView(); });
    UpdateView();
}

// The controller is preferred, and the parent view is asked only when there is no controller left.
void CollectiblesJokerBtnView::OnClick() {
    if (auto controller = _controller.Lock())
        controller->OpenJokerInventory();
    else if (_parentView)
        _parentView->OpenJokerInventory();
}

void CollectiblesJokerBtnView::OnEnabled() {
    UpdateView();
    const auto counters = PackCounters::Current();
    // A listener that is already held means this view is subscribed, so a second enabling without
    // a disabling between does not add another one.
    if (!counters || _countListener)
        return;
    // The counters subscribed to are remembered, so that OnDisabled removes the listener from that
    // same object even if Current() gives another one by then. The weak pointer does not keep them
    // alive.
    _counters = counters;
    _countListener = Callback<int>::Owned(*this, [this](int) { UpdateView(); });
    counters->onJokersChanged.Add(*_countListener);
}

// The listener is reset only after its removal, which needs its value. The reset is also what lets
// the next OnEnabled subscribe again.
void CollectiblesJokerBtnView::OnDisabled() {
    Timer::Dispose(_timer);
    if (const auto counters = _counters.lock(); counters && _countListener)
        counters->onJokersChanged.Remove(*_countListener);
    _counters.reset();
    _countListener.reset();
}

void CollectiblesJokerBtnView::UpdateView() {
    if (!IsPresent() || !CheckIfActive())
        return;
    _btn->SetInteractable(true);
    // A screen shown on its own has no displayed counts to follow.
    if (!Bg::HasC() && _counterIndication)
        _counterIndication->SetNotificationNumberText(_albumModel->jokerPacksCount());
    SetExpiration();
}

// More than a query: when the album takes no packs, it also greys the button out and hides the
// timer and the counter. UpdateView relies on this and simply returns on false.
bool CollectiblesJokerBtnView::CheckIfActive() {
    if (AlbumTakesPacks(_albumModel.get()))
        return true;
    DisableButton();
    return false;
}

// Follows one joker at a time, asking with -1 where an inventory entry passes its own rarity. An
// end date below 1 counts as no date and hides the timer.
void CollectiblesJokerBtnView::SetExpiration() {
    Timer::Dispose(_timer);
    const auto joker = _albumModel ? _albumModel->GetNearestEndingJoker(-1) : nullptr;
    const std::int64_t end = joker ? joker->endDate : 0;
    Show(_timerContainer, end >= 1);
    if (end < 1)
        return;
    // When the countdown ends, UpdateView comes back here and takes up the next joker. If the
    // album still gives the one that ran out, StartCountdown finds less than a second left and
    // returns null, so this does not go round in a loop.
    _timer = StartCountdown(*this, end, _timerText, Callback<>::Owned(*this, [this] { UpdateView(); }));
}

void CollectiblesJokerBtnView::DisableButton() {
    Show(_timerContainer, false);
    _btn->SetInteractable(false);
    if (_counterIndication)
        _counterIndication->GetNode()->SetActive(false);
}

// The centre of the button in world space with the depth dropped, or the origin as long as no
// parent view is set.
glm::vec2 CollectiblesJokerBtnView::Position() const {
    if (!_parentView)
        return {0, 0};
    const auto centre = GetNode()->GetComponent<engine::RectTransform>()->WorldRect().Center();
    return {centre.x, centre.y};
}

// ----- Joker entry -----

void CollectiblesJokerPackItemView::Describe(engine::ComponentDescription<CollectiblesJokerPackItemView>& description) {
    using V = CollectiblesJokerPackItemView;
    DescribeItem(description);
    description.Required("_packImage", &V::_packImage)
        .Field("_indicator", &V::_indicator)
        .Field("_indicatorTxt", &V::_indicatorTxt)
        .Field("_upToImage", &V::_upToImage)
        .Field("_timerContainer", &V::_timerContainer)
        .Field("_timerTitle", &V::_timerTitle)
        .Field("_timerText", &V::_timerText)
        .Field("_starsContainer", &V::_starsContainer)
        .Field("_tooltipContainer", &V::_tooltipContainer)
        .Field("_tooltipText", &V::_tooltipText);
}

// The countdown does not survive disabling. It starts again through UpdateView, which the
// inventory calls for its entries when it is enabled.
void CollectiblesJokerPackItemView::OnDisabled() {
    Timer::Dispose(_timer);
}

// Redraws the whole entry from the album, so it serves for the first fill, for a refresh and for
// an expiry alike. Without a parent view or an album the count is 0 and the entry is shown as
// empty, with its button off.
void CollectiblesJokerPackItemView::UpdateView(int rarity, engine::Ref<CollectiblesJokerInventoryView> parentView) {
    PrepareItem();
    _rarity = rarity;
    _parentView = std::move(parentView);
    const auto album = _parentView ? _parentView->Album() : nullptr;
    const int count = album ? static_cast<int>(album->GetEligibleJokerPacks(rarity).size()) : 0;
    const bool has = count > 0;
    Show(_indicator, has);
    if (has && _indicatorTxt)
        _indicatorTxt->SetText(std::to_string(count));
    if (_parentView)
        _packImage->SetSprite(_parentView->PackSprite(rarity, has));
    _btn->SetInteractable(has);
    Show(_upToImage, has);
    if (!has)
        Show(_timerContainer, false);
    SetIdle(has);
    if (auto stars = _starsContainer.Lock())
        for (std::size_t i = 0; i < stars->ChildCount(); ++i) {
            // Children count from 0 and marks from 1. Rarity 4 shows marks 1 to 4 and rarity 5
            // shows 1 to 5, while rarity 6 shows only mark 6, the child at index 5.
            const int mark = static_cast<int>(i) + 1;
            // The ace joker shows its one mark of its own.
            stars->Child(i)->SetActive(rarity >= ACE_RARITY ? mark == ACE_RARITY : mark <= rarity);
        }
    SetExpiration();
    Show(_tooltipContainer, false);
}

void CollectiblesJokerPackItemView::SetExpiration() {
    // The former timer goes first, since the entry may now follow another joker or none, and the
    // old one would keep writing into the same text.
    Timer::Dispose(_timer);
    const auto album = _parentView ? _parentView->Album() : nullptr;
    const auto joker = album ? album->GetNearestEndingJoker(_rarity) : nullptr;
    const bool dated = joker && joker->endDate >= 1;
    Show(_timerContainer, dated);
    if (!dated)
        return;
    _timer = StartCountdown(*this, joker->endDate, _timerText, Callback<>::Owned(*this, [this] { OnTimerEnd(); }));
}

// Refreshes the whole entry and not just the timer, because an expired joker can also change the
// count, the picture and whether the button takes taps.
void CollectiblesJokerPackItemView::OnTimerEnd() {
    UpdateView(_rarity, _parentView);
}

void CollectiblesJokerPackItemView::Reset() {
    ResetPose();
    Show(_tooltipContainer, false);
}

// Taps are ignored while the inventory is opening a joker or waiting for a conversion. After that
// the album decides: a usable joker goes to the selection, and otherwise the nearest ending one of
// this rarity is turned into stars. With neither, nothing happens.
void CollectiblesJokerPackItemView::OnClick() {
    if (!_parentView || _parentView->isOpening())
        return;
    const auto album = _parentView->Album();
    if (!album)
        return;
    if (album->CanUseJoker(_rarity)) {
        // Switched off at once, before the selection opens. The next UpdateView sets it again from
        // the count.
        _btn->SetInteractable(false);
        _parentView->OpenPack(_rarity, engine::Ref<CollectiblesJokerPackItemView>::From(*this));
    } else if (const auto joker = album->GetNearestEndingJoker(_rarity)) {
        _parentView->ConvertJoker(*joker);
    }
}

// Finishes only once the tooltip is hidden again, so a caller that awaits it is held for the full
// TOOLTIP_TIME of 4 seconds.
engine::Task<> CollectiblesJokerPackItemView::ShowTooltip(int deltaStars) {
    if (_tooltipText && _parentView)
        _tooltipText->SetText(_parentView->LocalText("collectables joker pack inventory duplicates tooltip txt",
                                                     {std::to_string(deltaStars)}));
    Show(_tooltipContainer, true);
    if (auto tooltip = _tooltipContainer.Lock()) {
        tooltip->SetLocalScale({0.6f, 0.6f, 1});
        // The growth from 0.6 to full size is not awaited. Its quarter of a second runs inside the
        // 4 seconds below and does not add to them.
        engine::Tweens::Scale(tooltip, 1.0f, engine::Seconds{0.25}).SetEase(engine::Ease::OutBack);
    }
    co_await engine::Delay(TOOLTIP_TIME, DestroyToken());
    Show(_tooltipContainer, false);
}

// ----- Joker inventory -----

void CollectiblesJokerInventoryView::Describe(
    engine::ComponentDescription<CollectiblesJokerInventoryView>& description) {
    using V = CollectiblesJokerInventoryView;
    description.Field("_txtDescription", &V::_txtDescription)
        .Required("_packs", &V::_packs)
        .Required("_packSprites", &V::_packSprites)
        .Field("_clickPack", &V::_clickPack)
        .Field("_starsText", &V::_starsText);
}

void CollectiblesJokerInventoryView::Init(engine::Ref<CollectiblesView> parentView,
                                          engine::Ref<CollectiblesController> controller) {
    _parentView = std::move(parentView);
    _controller = std::move(controller);
    _packViews.clear();
    // The order of the child nodes matters: the first entry found becomes rarity 4, the second 5
    // and the third 6. Children without the entry component are skipped and take up no rarity.
    for (const auto& child : _packs->Children())
        if (auto item = child->GetComponent<CollectiblesJokerPackItemView>())
            _packViews.push_back(item);
    // Too few entries are only logged. The code that indexes the list checks its size, so the
    // screen still works with the entries it has.
    if (_packViews.size() < RARITIES)
        engine::LogError("The joker inventory holds {} entries of the {} rarities", _packViews.size(), RARITIES);
    if (_parentView)
        _parentView->SetLocalText("collectables joker pack inventory message txt", _txtDescription);
    _listeners.Remove();
    if (_parentView)
        _listeners.Add(_parentView->onJokerConverted,
                       [this](const std::shared_ptr<const CollectiblesUsedJokerModel>& used) {
                           std::ignore = JokerConversionRoutine(used);
                       });
    // Until this is set, OnEnabled does nothing, so a node enabled before Init does not draw
    // entries without an album.
    _isInitialized = true;
}

// The controller's album comes before the parent view's. The result can be null, which callers
// have to test.
AlbumPtr CollectiblesJokerInventoryView::Album() const {
    if (auto controller = _controller.Lock())
        return controller->albumModel();
    return _parentView ? _parentView->albumModel() : nullptr;
}

// Without a parent view the key itself is returned, so the caller still has a text to show.
std::string CollectiblesJokerInventoryView::LocalText(std::string_view key,
                                                      const std::vector<std::string>& tokens) const {
    return _parentView ? _parentView->LocalText(key, tokens) : std::string(key);
}

// With "joker" as the base name, rarity 4 gives "joker_4" when there are jokers and "joker_4_off"
// when there are none.
std::string CollectiblesJokerInventoryView::PackSprite(int rarity, bool hasJokers) const {
    return fmt::format("{}_{}{}", _packSprites, rarity, hasJokers ? "" : "_off");
}

void CollectiblesJokerInventoryView::OnEnabled() {
    if (_isInitialized)
        UpdatePacksView();
}

// Leaving the inventory refreshes the parent's gifts button and its other buttons, as jokers may
// have been spent in the meantime.
void CollectiblesJokerInventoryView::OnDisabled() {
    if (_parentView) {
        if (const auto& holder = _parentView->giftsBtnView()) {
            holder->PlayFrom("Gifts_idle", GIFTS_IDLE_START);
            holder->UpdateView();
        }
        _parentView->UpdateButtons();
    }
    ResetView();
}

void CollectiblesJokerInventoryView::UpdatePacksView() {
    // Filling the entries also ends the hold on taps that OpenPack, ConvertJoker or a running
    // conversion had set.
    _isOpening = false;
    const auto self = engine::Ref<CollectiblesJokerInventoryView>::From(*this);
    // Index 0 becomes rarity 4 and index 2 becomes rarity 6. Entries past the third are left
    // untouched, and a shorter list ends the loop early.
    for (std::size_t i = 0; i < _packViews.size() && i < RARITIES; ++i)
        _packViews[i]->UpdateView(FIRST_RARITY + static_cast<int>(i), self);
    const auto album = Album();
    ShowOf(_txtDescription, album && album->jokerPacksCount() > 0);
    if (_starsText && album)
        _starsText->SetText(fmt::format("{}/{}", album->disposedStars, album->starsThreshold));
}

// Skips entries that are no longer active. The tooltips of the rarity entries are hidden in any
// case when UpdateView next fills them.
void CollectiblesJokerInventoryView::ResetView() {
    for (const auto& item : _packViews)
        if (item && item->GetNode()->ActiveInHierarchy())
            item->Reset();
}

// Sets the opening flag, which stays up after the selection has opened and blocks taps on the
// entries until UpdatePacksView or OnJokerRefused clears it. The joker handed on is the nearest
// ending one of the rarity, so those about to expire are used first.
void CollectiblesJokerInventoryView::OpenPack(int rarity, engine::Ref<CollectiblesJokerPackItemView> selectedPack) {
    _selectedPack = std::move(selectedPack);
    _isOpening = true;
    if (_parentView && !_clickPack.empty())
        _parentView->PlaySound(_clickPack);
    const auto album = Album();
    if (_parentView && album)
        _parentView->OpenJokerSelection(album->GetNearestEndingJoker(rarity));
}

void CollectiblesJokerInventoryView::ConvertJoker(const CollectiblesPackModel& joker) {
    const auto album = Album();
    auto controller = _controller.Lock();
    if (!album || !controller)
        return;
    // Raised only after the checks above, since a return with the flag set would leave the entries
    // dead with no reply to come.
    _isOpening = true;
    // The two -1 stand where OnClickConfirm passes the ids of the set and the card, as a
    // conversion has neither.
    controller->UseJokerPack(album->id, -1, -1, joker.PackId);
}

void CollectiblesJokerInventoryView::OnJokerConvertedToStars(
    std::shared_ptr<const CollectiblesUsedJokerModel> usedJokerModel) {
    std::ignore = JokerConversionRoutine(std::move(usedJokerModel));
}

// Plays a conversion in steps: the tooltip for 4 seconds, the refreshed entries, the gifts button
// sliding down, a pause of 1 second and a count-up of 1.5 seconds. Taps are held back through the
// tooltip and come back with UpdatePacksView, before the count-up starts.
engine::Task<>
CollectiblesJokerInventoryView::JokerConversionRoutine(std::shared_ptr<const CollectiblesUsedJokerModel> used) {
    if (!used || used->MaxRarity <= FIRST_RARITY - 1) {
        // Nothing to show, but the entries take taps again.
        _isOpening = false;
        co_return;
    }
    _isOpening = true;
    if (_parentView)
        _parentView->SetInTransition(true);
    // The stars land on the gifts button, which slides down and counts them up; until then it keeps the count it
    // had, though the reply has already raised the album's.
    const auto holder = _parentView ? _parentView->giftsBtnView() : engine::Ref<AlbumMiniGameButtonContainer>{};
    const auto progress =
        holder && holder->btnView() ? holder->btnView()->progressText() : engine::Ref<engine::ui::Text>{};
    // The total in the reply already includes the new stars. With a total of 120 and 20 gained,
    // the button is held at 100 and later counts from 100 to 120.
    const std::int64_t from = used->totalStarsCount - used->deltaStarsCount;
    const auto showFrom = [&progress, from] {
        if (auto stars = progress.Lock())
            stars->SetText(fmt::format("{}", from));
    };
    showFrom();
    // The guard at the top rules out rarities below 4, so this cannot wrap round. Rarity 5 gives
    // index 1, and an index past the list just skips the tooltip.
    const auto index = static_cast<std::size_t>(used->MaxRarity - FIRST_RARITY);
    if (index < _packViews.size())
        co_await _packViews[index]->ShowTooltip(used->deltaStarsCount);
    UpdatePacksView();
    if (_parentView)
        _parentView->SetInTransition(false);
    if (holder)
        holder->Play("slideDown");
    // Written a second time because the tooltip has taken several seconds, in which the text may
    // have been refreshed. The count-up must not seem to jump back.
    showFrom();
    co_await engine::Delay(COUNT_UP_DELAY, DestroyToken());
    // Locked again after the pause, since the text may be gone by now, in which case the count-up
    // is left out.
    if (auto stars = progress.Lock())
        co_await TextCounter::CountNumbers(*stars, from, used->totalStarsCount, COUNT_UP_SECONDS, {}, {},
                                           CurrencyFormat::Native);
}

// ----- Joker selection -----

void CollectiblesJokerSelectionView::Describe(
    engine::ComponentDescription<CollectiblesJokerSelectionView>& description) {
    using V = CollectiblesJokerSelectionView;
    // The card and the two buttons are used without null tests and so have to stay required. The
    // optional image and texts are tested where they are used.
    description.Required("_jokerContainer", &V::_jokerContainer)
        .Field("_jokerImage", &V::_jokerImage)
        .Required("_switchMenuContainer", &V::_switchMenuContainer)
        .Required("_switchCard", &V::_switchCard)
        .Field("_cardName", &V::_cardName)
        .Required("_btnConfirm", &V::_btnConfirm)
        .Required("_btnCancel", &V::_btnCancel)
        .Field("_pickACardText", &V::_pickACardText)
        .Required("_jokerCardSprites", &V::_jokerCardSprites);
}

void CollectiblesJokerSelectionView::Init(engine::Ref<CollectiblesView> parentView,
                                          engine::Ref<CollectiblesController> controller) {
    _parentView = std::move(parentView);
    _controller = std::move(controller);
    _listeners.Remove();
    // Without a parent view there are no events to follow, so the view stays without listeners.
    if (!_parentView)
        return;
    _listeners.Add(_parentView->onJokerUsed,
                   [this](const std::shared_ptr<const CollectiblesUsedJokerModel>& used) { OnJokerUsed(used); });
    _listeners.Add(_parentView->onJokerCardPicked,
                   [this](const std::shared_ptr<CollectiblesCardModel>& card,
                          const std::shared_ptr<CollectiblesPackModel>&) { OpenSwitchMenu(card); });
    Show(_switchMenuContainer, false);
}

// Starts each joker from a clean state: no reply awaited, the confirm menu hidden, and the choice
// of a set before that of a card. A null joker is accepted, but then no expiry is watched and
// OnClickConfirm does nothing.
void CollectiblesJokerSelectionView::OpenSelection(std::shared_ptr<CollectiblesPackModel> jokerPack) {
    _jokerPack = std::move(jokerPack);
    _waitingForReply = false;
    if (_jokerImage && _jokerPack) {
        // A missing picture leaves the joker's image empty.
        const int rarity = _jokerPack->MaxRarity;
        const bool drawn =
            rarity >= CollectiblesJokerInventoryView::FIRST_RARITY &&
            rarity < CollectiblesJokerInventoryView::FIRST_RARITY + CollectiblesJokerInventoryView::RARITIES;
        if (drawn)
            _jokerImage->SetSprite(fmt::format("{}{}", _jokerCardSprites, rarity));
        ShowOf(_jokerImage, drawn);
    }
    Show(_jokerContainer, true);
    Show(_switchMenuContainer, false);
    SetPickASetImage(CardPickViewState::PickASet);
    // Comes last, because a joker that has already expired shows its message from within this
    // call, and the selection should be set up by then.
    StartJokerTimer();
}

void CollectiblesJokerSelectionView::SetPickASetImage(CardPickViewState pickState) {
    // Kept even when there is no text to change, so that pickState() stays right.
    _pickState = pickState;
    if (!_pickACardText || !_parentView)
        return;
    _pickACardText->SetText(_parentView->LocalText(pickState == CardPickViewState::PickASet
                                                       ? "collectables joker pick a set txt"
                                                       : "collectables joker pick a card txt"));
}

bool CollectiblesJokerSelectionView::switchMenuActive() const {
    return _switchMenuContainer && _switchMenuContainer->ActiveInHierarchy();
}

// Finds the set by comparing pointers, not ids. The card has to be the very object the album
// holds; a copy with the same id gives null, and OnClickConfirm then sends nothing.
std::shared_ptr<CollectiblesSetModel> CollectiblesJokerSelectionView::SetOfCard() const {
    const auto album = _parentView ? _parentView->albumModel() : nullptr;
    if (!album || !_cardModel)
        return nullptr;
    for (const auto& set : album->sets)
        if (std::ranges::find(set->setCards, _cardModel) != set->setCards.end())
            return set;
    return nullptr;
}

void CollectiblesJokerSelectionView::SetButtons(bool interactable) {
    _btnConfirm->SetInteractable(interactable);
    _btnCancel->SetInteractable(interactable);
}

void CollectiblesJokerSelectionView::OpenSwitchMenu(std::shared_ptr<CollectiblesCardModel> cardModel) {
    _cardModel = std::move(cardModel);
    Show(_switchMenuContainer, true);
    if (auto menu = _switchMenuContainer.Lock()) {
        menu->SetLocalScale({0.85f, 0.85f, 1});
        engine::Tweens::Scale(menu, 1.0f, engine::Seconds{0.25}).SetEase(engine::Ease::OutBack);
    }
    const auto set = SetOfCard();
    // Sets count from 0 and the card takes a number from 1, so index 0 is passed as 1. A card
    // without a set gets 0.
    _switchCard->Init(_cardModel, set ? set->index + 1 : 0, _parentView, false);
    if (_cardName && _cardModel)
        _cardName->SetText(_cardModel->cardName);
    // An earlier confirmation may have left the buttons off. Their old listeners are removed
    // below, or each opening of the menu would add one more request to a single tap.
    SetButtons(true);
    _buttons.Remove();
    _buttons.Add(_btnConfirm->clicked, [this] { OnClickConfirm(); });
    _buttons.Add(_btnCancel->clicked, [this] { OnClickCancel(); });
}

// Stays open while a reply is awaited, because JokerSwitchAsync turns the card over inside this
// menu.
void CollectiblesJokerSelectionView::CloseSwitchMenu() {
    if (_waitingForReply)
        return;
    Show(_switchMenuContainer, false);
}

void CollectiblesJokerSelectionView::OnClickConfirm() {
    const auto album = _parentView ? _parentView->albumModel() : nullptr;
    const auto set = SetOfCard();
    // All checks come before the first change, so a return here leaves the back button, the menu
    // buttons and the expiry watch as they were.
    if (!album || !set || !_jokerPack || !_cardModel)
        return;
    if (auto back = _parentView->backButton())
        back->SetInteractable(false);
    SetButtons(false);
    // The server has the joker now: an expiry from here on is its answer to give, not the watch's.
    StopTimer();
    // Set before the request goes out. Were it set afterwards, a reply handled within the call
    // would clear it first and the menu would then stay locked.
    _waitingForReply = true;
    if (auto controller = _controller.Lock())
        controller->UseJokerPack(album->id, set->id, _cardModel->id, _jokerPack->PackId);
}

void CollectiblesJokerSelectionView::OnClickCancel() {
    Show(_switchMenuContainer, false);
}

// Any reply, even an empty one, ends the wait. A status other than 0 is a refusal and shows its
// message; 0 starts the card animation.
void CollectiblesJokerSelectionView::OnJokerUsed(std::shared_ptr<const CollectiblesUsedJokerModel> used) {
    _waitingForReply = false;
    if (!used || !_parentView)
        return;
    if (used->status != 0) {
        _parentView->ShowJokerEndedMessage(std::string(used->statusMessage()));
        return;
    }
    std::ignore = JokerSwitchAsync();
}

engine::Task<> CollectiblesJokerSelectionView::JokerSwitchAsync() {
    // Looked up before the first wait and kept, so the redraw and the set opened at the end belong
    // to the same card even if another is picked meanwhile.
    const auto set = SetOfCard();
    // The card turns over to its face: a half turn edge-on, then back.
    if (auto card = _switchCard->GetNode())
        co_await engine::Tweens::Scale(card, glm::vec3{0, 1, 1}, SWITCH_TIME / 2)
            .SetEase(engine::Ease::InQuad)
            .AsTask();
    // Drawn anew at the moment the width is 0, so the change of face is not seen. The whole
    // sequence takes 0.5 + 0.5 + 3.2 = 4.2 seconds.
    if (set)
        _switchCard->Init(_cardModel, set->index + 1, _parentView, false);
    if (auto card = _switchCard->GetNode())
        co_await engine::Tweens::Scale(card, glm::vec3{1, 1, 1}, SWITCH_TIME / 2)
            .SetEase(engine::Ease::OutBack)
            .AsTask();
    co_await engine::Delay(SHOW_HELD_TIME, DestroyToken());
    Show(_switchMenuContainer, false);
    // Tested again because the parent view may have gone during the waits.
    if (!_parentView)
        co_return;
    _parentView->CloseJokerInventory();
    if (set)
        _parentView->OpenSetView(set, !set->isCompleted());
    // Undoes the lock from OnClickConfirm, only after the inventory is closed and the set is on
    // screen.
    if (auto back = _parentView->backButton())
        back->SetInteractable(true);
}

// A joker without an end date is not watched. One whose date has passed is reported at once, since
// a timer needs at least one repeat; otherwise one-second repeats lead up to a single call at the
// end.
void CollectiblesJokerSelectionView::StartJokerTimer() {
    Timer::Dispose(_timer);
    if (!_jokerPack || _jokerPack->endDate < 1)
        return;
    const std::int64_t left = _jokerPack->endDate - Now::Seconds();
    if (left < 1) {
        OnTimerEnded();
        return;
    }
    _timer = Timer::Create(1, static_cast<int>(std::min<std::int64_t>(left, INT32_MAX)),
                           Callback<>::Owned(*this, [this] { OnTimerEnded(); }));
    _timer->TieTo(*this).Start();
}

void CollectiblesJokerSelectionView::OnTimerEnded() {
    Timer::Dispose(_timer);
    if (!_parentView)
        return;
    // When the text model is not there, the key itself is shown, so the message is not empty.
    const std::string text = Bg::instance().HasM() && Bg::M().text
                                 ? Bg::M().text->GetText("server joker expired error txt")
                                 : std::string("server joker expired error txt");
    _parentView->ShowJokerEndedMessage(text);
}

void CollectiblesJokerSelectionView::StopTimer() {
    Timer::Dispose(_timer);
}

// Ends the watch with the screen, so that no expiry message comes up over whatever is shown next.
void CollectiblesJokerSelectionView::OnDisabled() {
    Timer::Dispose(_timer);
}

} // namespace zuviva
