/*
 * Runs an album's pick-one gift game, from the button on the album page to the level-up notice.
 * Every view reads the same shared album model: stars against the threshold decide whether gifts
 * can be opened, and the cool-down end date drives the countdowns. A tap travels from a gift item
 * to the gift screen, which locks the row and requests a gift from the parent view; the answer
 * comes back through ShowOpenGift, which starts the timed reveal and then offers the collect
 * button. Collecting fills the level bar while the prize flies, then closes the screen and passes
 * on whether the level rose. Init has to hand over the album first, since the refresh methods
 * return early without one.
 */
#include "features/albums/gifts/GiftViews.h"

#include "common/time/DateUtils.h"
#include "common/timers/Timer.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/storage/BackgroundController.h"
#include "core/text/TextModel.h"
#include "economy/goods/views/GoodsContainer.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/render/Atlas.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/albums/jokers/JokerViews.h"
#include "features/albums/packs/PacksViews.h"
#include "features/albums/views/AlbumPanels.h"
#include "features/albums/views/CollectiblesView.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "ui/text/TextCounter.h"

#include <fmt/format.h>

#include <algorithm>

namespace zuviva {
namespace {

constexpr std::string_view GIFT_ART = "features/albums/gifts/art/";
constexpr int MAX_GIFT_LEVEL = 5;
constexpr engine::Seconds OPEN_WAIT{1.5};
constexpr engine::Seconds PRIZE_STEP{0.8};
constexpr engine::Seconds COLLECT_FADE{0.25};
constexpr engine::Seconds COLLECT_RISE{0.75};
constexpr float COLLECT_RISE_FROM = 400;
constexpr glm::vec4 WHITE{1, 1, 1, 1};

// A reference that no longer locks is skipped, so optional nodes can be passed without a check at
// the call.
void ShowNode(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto locked = node.Lock())
        locked->SetActive(shown);
}

template <typename T>
void ShowOf(const engine::Ref<T>& component, bool shown) {
    if (component)
        ShowNode(component->GetNode(), shown);
}

// The value is taken by value and moved into the component, so a freshly formatted string is not
// copied again.
void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (auto locked = text.Lock())
        locked->SetText(std::move(value));
}

void SetTimer(const engine::Ref<engine::ui::Text>& text, std::int64_t left) {
    // A tick that comes after the end date gives a negative count; the floor at 0 keeps the
    // display at zero.
    if (auto locked = text.Lock())
        locked->SetText(Dates::ConvertToDDHHMMSS_Short(static_cast<float>(std::max<std::int64_t>(left, 0))));
}

void SetSpriteIfFound(const engine::Ref<engine::ui::Image>& image, std::string_view name) {
    if (!image)
        return;
    // A name missing from the atlas leaves the image with the sprite it already has, rather than
    // blanking it.
    if (const auto key = FindGiftSprite(name))
        image->SetSprite(*key);
}

std::int64_t UnixNow() {
    return DateUtils::UnixTimestamp();
}

/// Seconds to the end of a date, as the 32-bit count the countdown timers take.
int SecondsUntil(std::int64_t date) {
    // The difference is taken in 64 bits and clamped before narrowing, so a very distant date
    // saturates at the 32-bit limit instead of wrapping to a wrong sign. A past date gives a
    // negative result, which callers treat as no countdown.
    return static_cast<int>(std::clamp<std::int64_t>(date - UnixNow(), INT32_MIN, INT32_MAX));
}

} // namespace

std::optional<std::string> FindGiftSprite(std::string_view name) {
    // The folder prefix is joined to the bare name, so "gift_cover_2_1" becomes
    // "features/albums/gifts/art/gift_cover_2_1". With no atlas loaded the lookup ends in nullopt,
    // just as for an unknown name.
    std::string key = std::string(GIFT_ART) + std::string(name);
    const auto* atlas = engine::Service<engine::ui::Ui>().GetAtlas();
    if (atlas && atlas->Has(key))
        return key;
    return std::nullopt;
}

// ----- Gifts button -----

void CollectiblesGiftsBtnView::Describe(engine::ComponentDescription<CollectiblesGiftsBtnView>& description) {
    using V = CollectiblesGiftsBtnView;
    // The button is used without a null check and so is Required; the references bound with Field
    // are tested before each use and may be absent.
    description.Required("_btn", &V::_btn)
        .Field("_progressContainer", &V::_progressContainer)
        .Required("_progressText", &V::_progressText)
        .Field("_indicator", &V::_indicator)
        .Field("_indicatorText", &V::_indicatorText)
        .Field("_timerText", &V::_timerText)
        .Field("_anim", &V::_anim)
        .Action("OnClick", &V::OnClick);
}

void CollectiblesGiftsBtnView::Init(AlbumPtr album) {
    GetNode()->SetActive(true);
    if (!_anim)
        _anim = GetNode()->GetComponent<engine::Animator>();
    // The subscription id belongs to the old album's event, so it has to be given back before
    // _iData is replaced. The exchange empties the id as well, which keeps OnDestroyed from
    // unsubscribing the same id twice.
    if (_iData && _starsSubscription)
        _iData->onStarsAmountChanged.Unsubscribe(*std::exchange(_starsSubscription, std::nullopt));
    _iData = std::move(album);
    if (_iData)
        _starsSubscription = _iData->onStarsAmountChanged.Subscribe(*this, [this] { UpdateView(); });
    UpdateView();
}

void CollectiblesGiftsBtnView::OnEnabled() {
    // Enabling can come before Init, when there is no album to draw. After Init, this refresh also
    // restarts the countdown that OnDisabled stopped.
    if (_iData)
        UpdateView();
}

void CollectiblesGiftsBtnView::OnDisabled() {
    StopTimer();
}

void CollectiblesGiftsBtnView::OnDestroyed() {
    if (_iData && _starsSubscription)
        _iData->onStarsAmountChanged.Unsubscribe(*std::exchange(_starsSubscription, std::nullopt));
}

void CollectiblesGiftsBtnView::OnClick() {
    if (_onClick)
        _onClick();
}

bool CollectiblesGiftsBtnView::HasBadge() const {
    // Reads the badge node itself rather than the album, so the answer is as fresh as the last
    // UpdateView.
    return _indicator && _indicator->ActiveSelf();
}

void CollectiblesGiftsBtnView::StopTimer() {
    if (_timer)
        _timer->Clear();
    _timer.reset();
}

void CollectiblesGiftsBtnView::UpdateView() {
    if (!_iData)
        return;
    const auto setActive = [this](bool active) {
        // An animator takes its controller when it starts; before that it has no parameters to set.
        if (auto anim = _anim.Lock(); anim && anim->IsActiveAndEnabled() && anim->Controller())
            anim->SetBool("active", active);
    };
    // This branch returns before CheckCooldown, which would otherwise replace the timer, so it has
    // to stop a running countdown itself. Without that, the old timer would go on refreshing an
    // inactive album's button.
    if (!_iData->CheckIfActive()) {
        ShowNode(_indicator, false);
        _btn->SetInteractable(false);
        setActive(false);
        ShowOf(_timerText, false);
        ShowNode(_progressContainer, false);
        StopTimer();
        return;
    }
    _btn->SetInteractable(true);
    CheckCooldown();
    ShowNode(_progressContainer, true);
    SetText(_progressText, fmt::format("{}", _iData->currencyAmount()));
    // A gift count alone does not raise the badge: with 2 gifts waiting and the cool-down still
    // running, ready is false and both the badge and the animator flag stay off.
    const bool ready = _iData->indicatorCount() != 0 && !_iData->IsInCoolDown();
    ShowNode(_indicator, ready);
    if (ready)
        SetText(_indicatorText, std::to_string(_iData->indicatorCount()));
    setActive(ready);
}

void CollectiblesGiftsBtnView::CheckCooldown() {
    const int left = SecondsUntil(_iData->CooldownEndDate);
    // The old timer goes first in either case, so repeated refreshes leave at most one countdown
    // running.
    StopTimer();
    if (left < 1) {
        ShowOf(_timerText, false);
        return;
    }
    ShowOf(_timerText, true);
    // When the time runs out, UpdateView rebuilds the whole button, which can bring up the badge.
    // Each tick works out the rest from the end date and the clock instead of counting down, so a
    // late tick does not make the text drift.
    _timer = Timer::Create(
        1, left, [this] { UpdateView(); },
        [this] {
            if (_iData)
                SetTimer(_timerText, _iData->CooldownEndDate - UnixNow());
        });
    _timer->TieTo(*this).Start();
    // Paints the starting value at once, so the label does not show old text until the first tick.
    SetTimer(_timerText, left);
}

// ----- The button's holder on the album page -----

void AlbumMiniGameButtonContainer::Describe(engine::ComponentDescription<AlbumMiniGameButtonContainer>& description) {
    description.Required("_btnView", &AlbumMiniGameButtonContainer::_btnView)
        .Field("_anim", &AlbumMiniGameButtonContainer::_anim);
}

void AlbumMiniGameButtonContainer::Init(AlbumPtr album, engine::Ref<CollectiblesView> parentView) {
    _parentView = std::move(parentView);
    if (!_anim)
        _anim = GetNode()->GetComponent<engine::Animator>();
    _btnView->Init(std::move(album));
    // The button view keeps a single callback, so calling Init again replaces the handler and one
    // tap still opens the screen once.
    _btnView->RegisterOnClick([this] { OnClick(); });
}

void AlbumMiniGameButtonContainer::UpdateView() {
    if (_btnView)
        _btnView->UpdateView();
}

void AlbumMiniGameButtonContainer::OnClick() {
    if (_parentView)
        _parentView->OpenGiftView();
}

void AlbumMiniGameButtonContainer::Play(std::string_view state, float normalizedTime) {
    // A state the animator does not have is ignored, so callers may name states that only some
    // layouts provide.
    if (auto anim = _anim.Lock(); anim && anim->HasState(state))
        anim->PlayAt(state, 0, normalizedTime);
}

void AlbumMiniGameButtonContainer::PlayFrom(std::string_view state, float seconds) {
    auto anim = _anim.Lock();
    if (!anim || !anim->HasState(state))
        return;
    // StateLength takes no state name, so the state is started first and its length read
    // afterwards. The seconds then become a fraction of the clip: 0.5 s into a 2 s clip starts at
    // 0.25, and 3 s is capped at 1.0. A clip of zero length just plays from its start.
    anim->Play(state);
    if (const double length = anim->StateLength(); length > 0)
        anim->PlayAt(state, 0, std::min(1.0, seconds / length));
}

// ----- One gift -----

void CollectiblesGiftItemView::Describe(engine::ComponentDescription<CollectiblesGiftItemView>& description) {
    using V = CollectiblesGiftItemView;
    description.Required("_bottomImg", &V::_bottomImg)
        .Required("_topImg", &V::_topImg)
        .Field("_podium", &V::_podium)
        .Required("_btn", &V::_btn)
        .Field("_anim", &V::_anim)
        .Field("offColor", &V::offColor)
        .Action("OpenGift", &V::OpenGift);
}

void CollectiblesGiftItemView::Init(AlbumPtr album, engine::Ref<CollectiblesView> parentView,
                                    engine::Ref<CollectiblesGiftView> giftView, int id) {
    _albumModel = std::move(album);
    _parentView = std::move(parentView);
    _giftView = std::move(giftView);
    // Ids count from 1, as the gift screen hands them out, and become the last number in the
    // sprite names.
    _id = id;
    if (!_anim)
        _anim = GetNode()->GetComponent<engine::Animator>();
}

void CollectiblesGiftItemView::OnEnabled() {
    if (_albumModel)
        UpdateState();
}

void CollectiblesGiftItemView::UpdateState() {
    if (!_albumModel)
        return;
    // Both images depend on the album's current gift level, so a level change shows on the gift
    // only once this runs again, for instance when the item is next enabled.
    SetSpriteIfFound(_topImg, CollectiblesGiftView::GiftSpriteName(true, _albumModel->giftLevel, _id));
    SetSpriteIfFound(_bottomImg, CollectiblesGiftView::GiftSpriteName(false, _albumModel->giftLevel, _id));
    SetInteractable();
}

bool CollectiblesGiftItemView::IsOpenable() const {
    // Both limits are inclusive: with 10 stars of 10 and an end date equal to the current second,
    // the gift can be opened. The clock is read on each call, so the result can change without any
    // change in the model.
    return _albumModel && _albumModel->disposedStars >= _albumModel->starsThreshold &&
           UnixNow() >= _albumModel->CooldownEndDate;
}

void CollectiblesGiftItemView::SetInteractable() {
    // Tint and button state come from one reading, so a lit gift and a tappable gift agree at this
    // point. They are not updated as time passes; the gift screen's refresh at the end of the
    // cool-down calls this again through ResetView.
    const bool open = IsOpenable();
    const glm::vec4 tint = open ? WHITE : offColor;
    for (const auto& image : {_bottomImg, _topImg, _podium})
        if (auto locked = image.Lock())
            locked->SetColor(tint);
    _btn->SetInteractable(open);
}

void CollectiblesGiftItemView::DisableButton() {
    // Leaves the tint alone, so the gifts stay lit while the row is locked for a pending request.
    _btn->SetInteractable(false);
}

void CollectiblesGiftItemView::EnableButton() {
    // Does not ask IsOpenable again; it undoes DisableButton after a failed opening, for gifts
    // that were open when tapped.
    _btn->SetInteractable(true);
}

void CollectiblesGiftItemView::OpenGift() {
    // Once SelectGift has locked the row, further taps end here, so one choice leads to one
    // request.
    if (!_btn->IsInteractable())
        return;
    if (auto gifts = _giftView.Lock())
        gifts->SelectGift(engine::Ref<CollectiblesGiftItemView>::From(*this));
}

void CollectiblesGiftItemView::PlayOpenAnimation() {
    if (auto anim = _anim.Lock())
        anim->Play("openGift");
}

void CollectiblesGiftItemView::ResetView() {
    // Returns the gift from its opened pose to rest, but only on a running animator. The button
    // and tint are then recomputed, which also lifts a lock left by DisableButton.
    if (auto anim = _anim.Lock(); anim && anim->IsActiveAndEnabled())
        anim->Play("none");
    SetInteractable();
}

// ----- The gift screen -----

std::string CollectiblesGiftView::GiftSpriteName(bool cover, int level, int id) {
    // For level 3 and id 2 the cover is "gift_cover_3_2" and the gift beneath it "gift_3_2".
    return cover ? fmt::format("gift_cover_{}_{}", level, id) : fmt::format("gift_{}_{}", level, id);
}

void CollectiblesGiftView::Describe(engine::ComponentDescription<CollectiblesGiftView>& description) {
    using V = CollectiblesGiftView;
    description.Required("_chooseGiftText", &V::_chooseGiftText)
        .Required("_fillMeterText", &V::_fillMeterText)
        .Required("_cooldownText_header", &V::_cooldownText_header)
        .Required("_cooldownText_timer", &V::_cooldownText_timer)
        .Field("_winUpToTxt", &V::_winUpToTxt)
        .Field("_thresholdTxt", &V::_thresholdTxt)
        .Field("_giftLevelTitle", &V::_giftLevelTitle)
        .Field("_balanceGoodsGroup", &V::_balanceGoodsGroup)
        .Required("_collectBtn", &V::_collectBtn)
        .Field("_collectLabel", &V::_collectLabel)
        .Required("_gifts", &V::_gifts)
        .Required("_prizes", &V::_prizes)
        .Required("_fill", &V::_fill)
        .Field("_currGift", &V::_currGift)
        .Field("_nextGift", &V::_nextGift)
        .Field("_introClip", &V::_introClip)
        .Field("_clickClip", &V::_clickClip)
        .Field("_packsButton", &V::_packsButton)
        .Field("_jokerButton", &V::_jokerButton)
        .Field("_anim", &V::_anim)
        .Field("collectBtnYPos", &V::collectBtnYPos)
        .Field("barSpeed", &V::barSpeed)
        .Action("OnCollectClick", &V::OnCollectClick);
}

void CollectiblesGiftView::Init(engine::Ref<CollectiblesView> parentView,
                                engine::Ref<CollectiblesController> controller, AlbumPtr album) {
    _parentView = std::move(parentView);
    _albumModel = std::move(album);
    if (!_anim)
        _anim = GetNode()->GetComponent<engine::Animator>();
    // Both lists are rebuilt from the scene, and clearing them first keeps a second Init from
    // doubling the entries. Their order matters: the prize container at an index belongs to the
    // gift at the same index.
    _giftItemViews.clear();
    for (const auto& gift : _gifts->GetComponentsInChildren<CollectiblesGiftItemView>(true))
        _giftItemViews.emplace_back(gift);
    _prizesGoodsGroup.clear();
    for (const auto& child : _prizes->Children())
        if (auto container = child->GetComponent<GoodsContainer>())
            _prizesGoodsGroup.emplace_back(container);
    const auto self = engine::Ref<CollectiblesGiftView>::From(*this);
    // The index is shifted by one because the art is numbered from 1: the gift at index 0 gets id
    // 1.
    for (std::size_t i = 0; i < _giftItemViews.size(); ++i)
        _giftItemViews[i]->Init(_albumModel, _parentView, self, static_cast<int>(i) + 1);
    // The flag outlives a single Init, so showing another album does not add a second handler. The
    // handler refreshes only a visible screen; a hidden one is refreshed by OnEnabled.
    if (!_backgroundSubscribed && Bg::HasC() && Bg::C().background) {
        _backgroundSubscribed = true;
        Bg::C().background->OnBackFromBackground.Subscribe(*this, [this](bool, std::chrono::duration<double>) {
            if (IsActiveAndEnabled())
                UpdateView();
        });
    }
    if (_packsButton)
        _packsButton->Init(_parentView, controller, _albumModel, true);
    if (_jokerButton)
        _jokerButton->Init(_parentView, controller, _albumModel, true);
    ShowOf(_packsButton, false);
    ShowOf(_jokerButton, false);
}

void CollectiblesGiftView::OnEnabled() {
    if (!_albumModel)
        return;
    ShowOf(_packsButton, false);
    ShowOf(_jokerButton, false);
    if (_parentView)
        _parentView->PlaySound(_introClip);
    UpdateView();
}

void CollectiblesGiftView::OnDisabled() {
    // A gift left uncollected (the album closed under it) lets the counters catch up with the balance.
    ReleasePrizeCoins();
    StopTimer();
    // The parent's buttons may show stars or cool-downs that changed while this screen was open,
    // so they are refreshed as it goes away.
    if (auto screen = _parentView.Lock())
        screen->UpdateButtons();
}

void CollectiblesGiftView::HoldPrizeCoins(std::int64_t coins) {
    if (coins <= 0 || !Bg::HasC() || !Bg::C().FlyGoodsToPlace)
        return;
    // Only coins that were really held are added to the running total, so the later release
    // matches the hold exactly. Several holds add up and are released together.
    Bg::C().FlyGoodsToPlace->HoldCoins(coins);
    _heldCoins += coins;
}

void CollectiblesGiftView::ReleasePrizeCoins() {
    if (_heldCoins != 0 && Bg::HasC() && Bg::C().FlyGoodsToPlace)
        Bg::C().FlyGoodsToPlace->ReleaseCoins(_heldCoins);
    // Zeroing the total makes a second call harmless, which matters because both collecting and
    // disabling the screen call this.
    _heldCoins = 0;
}

void CollectiblesGiftView::StopTimer() {
    if (_timer)
        _timer->Clear();
    _timer.reset();
}

void CollectiblesGiftView::Show(const engine::Ref<engine::Node>& node, bool shown) const {
    ShowNode(node, shown);
}

void CollectiblesGiftView::UpdateView() {
    if (!_albumModel)
        return;
    const auto& album = *_albumModel;
    // All four texts are hidden first, so that just those of the branch chosen below become
    // visible.
    for (const auto& text : {_chooseGiftText, _fillMeterText, _cooldownText_header, _cooldownText_timer})
        ShowOf(text, false);
    for (const auto& gift : _giftItemViews)
        if (gift)
            gift->ResetView();
    for (const auto& container : _prizesGoodsGroup)
        ShowOf(container, false);
    ShowOf(_collectBtn, false);
    // Everything left from an earlier opening is wiped here: gift poses, prize containers, the
    // collect button and the reveal order. The screen therefore starts each refresh from the
    // choosing stage.
    _revealOrder.clear();
    StopTimer();
    const auto local = [this](std::string_view key, const engine::Ref<engine::ui::Text>& text) {
        if (_parentView)
            _parentView->SetLocalText(key, text);
    };
    // The cool-down is tested before the stars, so an album with enough stars still shows the
    // countdown while it runs. Only with the cool-down over and the threshold reached does the
    // invitation to choose appear.
    if (const int left = SecondsUntil(album.CooldownEndDate); left > 0) {
        ShowOf(_cooldownText_header, true);
        ShowOf(_cooldownText_timer, true);
        local("collectables mini game pick one cooldown title txt", _cooldownText_header);
        _timer = Timer::Create(
            1, left, [this] { UpdateView(); },
            [this] {
                if (_albumModel)
                    SetTimer(_cooldownText_timer, _albumModel->CooldownEndDate - UnixNow());
            });
        _timer->TieTo(*this).Start();
        SetTimer(_cooldownText_timer, left);
    } else if (album.disposedStars < album.starsThreshold) {
        local("collectables mini game pick one no gifts title txt", _fillMeterText);
        ShowOf(_fillMeterText, true);
    } else {
        local("collectables mini game pick one title txt", _chooseGiftText);
        ShowOf(_chooseGiftText, true);
    }
    local("collectables mini game pick one sub title txt", _winUpToTxt);
    // The label and the amount share a row laid out left to right: read right to left, the label goes last, so
    // that it is still read first.
    if (const auto label = _winUpToTxt.Lock())
        if (const auto row = label->GetNode()->Parent().Lock()) {
            const bool rtl = Bg::instance().HasM() && Bg::M().text && Bg::M().text->dir() == LangDir::RTL;
            label->GetNode()->SetSiblingIndex(rtl ? row->ChildCount() - 1 : 0);
        }
    // The coin value of the top prize's goods is preferred; when there are no such goods or they
    // hold no coins, the plain maxPrize figure stands in.
    if (auto largest = _balanceGoodsGroup.Lock())
        largest->SetText(PrizeAmountText(album.maxPrizeGoods && album.maxPrizeGoods->CoinsValue() > 0
                                             ? album.maxPrizeGoods->CoinsValue()
                                             : album.maxPrize));
    // The first number is capped at the threshold, so 12 stars against a threshold of 10 read "10
    // / 10".
    SetText(_thresholdTxt,
            fmt::format("{} / {}", std::min(album.disposedStars, album.starsThreshold), album.starsThreshold));
    // Not awaited: the bar goes on filling after this method has returned.
    std::ignore = UpdateLevelBar(true);
}

void CollectiblesGiftView::SetIcon(const engine::Ref<engine::ui::Image>& image, int level) {
    SetSpriteIfFound(image, fmt::format("gift_icon_{}", level));
}

float CollectiblesGiftView::fillAmount() const {
    return _fill ? _fill->FillAmount() : 0;
}

engine::Task<> CollectiblesGiftView::FillTo(float end, float seconds) {
    // A fill still running would keep writing to the same bar, so it is stopped before a new
    // target is set.
    engine::Tweens::Kill(*_fill);
    if (seconds <= 0) {
        _fill->SetFillAmount(end);
        co_return;
    }
    engine::Tweens::Fill(_fill, end, engine::Seconds(seconds));
    // The wait lasts as long as the tween, so a caller that awaits FillTo goes on when the bar has
    // arrived. DestroyToken ties the wait to this component's life.
    co_await engine::Delay(engine::Seconds(seconds), DestroyToken());
}

engine::Task<> CollectiblesGiftView::UpdateLevelBar(bool animate) {
    const auto& album = *_albumModel;
    if (_parentView)
        _parentView->SetLocalText("collectables mini game pick one gift level txt", _giftLevelTitle);
    // A target of zero or less counts as a full bar, which also avoids dividing by zero. Otherwise
    // 30 points of 120 give 0.25, and points at or past the target give 1.
    const float end = album.targetGiftPoints <= 0 || album.currentGiftPoints >= album.targetGiftPoints
                          ? 1.0f
                          : static_cast<float>(album.currentGiftPoints) / static_cast<float>(album.targetGiftPoints);
    // These copies record what the bar now shows. AnimateLevelBar later compares them with the
    // live album to learn how far to move, so they must change only when the bar is redrawn.
    _currentGiftPoints = album.currentGiftPoints;
    _targetGiftPoints = album.targetGiftPoints;
    _currentLevel = album.giftLevel;
    if (const auto bar = FindGiftSprite(fmt::format("progress_bar_fill_{}", std::clamp(album.giftLevel, 1, 5))))
        _fill->SetSprite(*bar);
    // A partly filled bar runs between the icon of this level and that of the next, capped at
    // MAX_GIFT_LEVEL. A full bar keeps one icon, the current level's, in the next slot.
    if (end < 1) {
        ShowOf(_currGift, true);
        ShowOf(_nextGift, true);
        SetIcon(_currGift, album.giftLevel);
        SetIcon(_nextGift, std::min(MAX_GIFT_LEVEL, album.giftLevel + 1));
    } else {
        SetIcon(_nextGift, album.giftLevel);
        ShowOf(_currGift, false);
    }
    if (animate) {
        _fill->SetFillAmount(0);
        // Despite its name, barSpeed is the time in seconds for a whole bar: at the default of 2,
        // filling to 0.25 takes 0.5 s.
        co_await FillTo(end, end * barSpeed);
    } else {
        _fill->SetFillAmount(end);
    }
}

void CollectiblesGiftView::SelectGift(engine::Ref<CollectiblesGiftItemView> selectedGift) {
    // The whole row is locked before the request goes out, so no second gift can be tapped while
    // the answer is pending.
    for (const auto& gift : _giftItemViews)
        if (gift)
            gift->DisableButton();
    // Stored before the request, because the reveal reads it to know which gift to open and where
    // the prize belongs.
    _selectedGift = std::move(selectedGift);
    auto screen = _parentView.Lock();
    if (!screen || !_albumModel)
        return;
    screen->SetBackInteractable(false);
    screen->RequestGift(_albumModel->id);
}

void CollectiblesGiftView::ShowOpenGift(std::shared_ptr<const GiftModel> gift) {
    if (gift) {
        // Kept beyond the reveal, since collecting needs the received goods much later, on a
        // separate tap.
        _openGiftModel = gift;
        std::ignore = ShowOpenGift_Async(std::move(gift));
        return;
    }
    if (auto screen = _parentView.Lock())
        screen->SetBackInteractable(true);
    for (const auto& each : _giftItemViews)
        if (each)
            each->EnableButton();
}

// The gift is taken by value, so the coroutine frame owns a share of it and it stays alive across
// the waits.
engine::Task<> CollectiblesGiftView::ShowOpenGift_Async(std::shared_ptr<const GiftModel> gift) {
    const auto tapped = _selectedGift.Lock();
    if (!tapped || !tapped->GetNode()->ActiveInHierarchy())
        co_return;
    tapped->PlayOpenAnimation();
    if (auto anim = _anim.Lock(); anim && anim->HasState("fadeOut"))
        anim->Play("fadeOut");
    if (_parentView)
        _parentView->PlaySound(_clickClip);
    // The prizes wait until the gift has had 1.5 s to open. A full reveal then takes three steps
    // of 0.8 s, so the collect button arrives after about 3.9 s, or after 1.5 s when the reveal is
    // skipped.
    co_await engine::Delay(OPEN_WAIT, DestroyToken());
    co_await UpdateGiftPrizeText(gift);
    ShowCollectButton();
}

engine::Task<> CollectiblesGiftView::UpdateGiftPrizeText(std::shared_ptr<const GiftModel> gift) {
    // Cleared before the early exits, so a skipped reveal cannot leave the container of an earlier
    // gift as the start of the flight.
    _selectedGiftGoodsContainer = {};
    // A reveal needs the won goods, two others and three containers; with fewer, nothing is shown
    // rather than a partial row.
    if (!gift->receivedGoods || gift->remainingGoods.size() < 2 || _prizesGoodsGroup.size() < 3)
        co_return;
    const auto at = std::ranges::find(_giftItemViews, _selectedGift);
    if (at == _giftItemViews.end())
        co_return;
    const int chosen = static_cast<int>(at - _giftItemViews.begin());
    const auto reveal = [this](int position, const IMSGoodsList& goods, std::string_view state) {
        const auto& container = _prizesGoodsGroup[static_cast<std::size_t>(position)];
        ShowOf(container, true);
        if (auto anim = container->GetNode()->GetComponent<engine::Animator>(); anim && anim->HasState(state))
            anim->Play(state);
        container->Initialize(goods);
        _revealOrder.push_back(position);
    };
    _selectedGiftGoodsContainer = _prizesGoodsGroup[static_cast<std::size_t>(chosen)];
    reveal(chosen, *gift->receivedGoods, "popOut");
    co_await engine::Delay(PRIZE_STEP, DestroyToken());
    std::size_t next = 0;
    // The counter next moves only for positions that were not chosen, so the two other prizes fill
    // the gaps in order. With the middle gift chosen (1), positions 0 and 2 take remaining goods 0
    // and 1, and the reveal order ends as 1, 0, 2.
    for (int position = 0; position < 3; ++position) {
        if (position == chosen)
            continue;
        const auto& goods = gift->remainingGoods[next++];
        // A missing entry becomes an empty list, so the container is still initialized and does
        // not keep goods from an earlier gift.
        reveal(position, goods ? *goods : IMSGoodsList{}, "fadeIn");
        co_await engine::Delay(PRIZE_STEP, DestroyToken());
    }
}

void CollectiblesGiftView::ShowCollectButton() {
    if (_parentView)
        _parentView->SetLocalText("collectables mini game pick one collect button", _collectLabel);
    ShowOf(_collectBtn, true);
    _collectBtn->SetInteractable(true);
    const auto node = _collectBtn->GetNode();
    if (auto group = node->GetComponent<engine::ui::CanvasGroup>()) {
        group->SetAlpha(0);
        engine::Tweens::Fade(engine::Ref<engine::Component>(group), 1, COLLECT_FADE);
    }
    auto rect = node->GetComponent<engine::RectTransform>();
    const auto tapped = _selectedGift.Lock();
    const auto tappedRect = tapped ? tapped->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect)
        return;
    // The button lines up with the tapped gift horizontally; without one it keeps its own x.
    const float x = tappedRect ? tappedRect->AnchoredPosition().x : rect->AnchoredPosition().x;
    // Starts 400 units under its resting place: with the default of -230 it rises from -630.
    // OutBack carries it slightly past the target before it settles, and the 0.25 s fade is over
    // well before the 0.75 s rise.
    rect->SetAnchoredPosition({x, collectBtnYPos - COLLECT_RISE_FROM});
    engine::Tweens::MoveAnchoredAxis(engine::Ref<engine::RectTransform>(rect), engine::Axis::Y, collectBtnYPos,
                                     COLLECT_RISE)
        .SetEase(engine::Ease::OutBack);
}

void CollectiblesGiftView::OnCollectClick() {
    if (!_collectBtn->IsInteractable())
        return;
    std::ignore = OnCollectClick_Async();
}

void CollectiblesGiftView::ActivateRelevantIcon() {
    const auto& goods = _openGiftModel ? _openGiftModel->receivedGoods : nullptr;
    if (!goods)
        return;
    // Jokers take precedence: a prize with both jokers and packs brings up only the joker button.
    if (goods->HasJokers()) {
        ShowOf(_jokerButton, true);
        _jokerButton->UpdateView();
    } else if (goods->HasPacks()) {
        ShowOf(_packsButton, true);
    }
}

engine::Task<> CollectiblesGiftView::OnCollectClick_Async() {
    // Disabled before anything is awaited, so a second tap is turned away by OnCollectClick and
    // the prize flies once.
    _collectBtn->SetInteractable(false);
    auto screen = _parentView.Lock();
    if (screen)
        screen->SetInTransition(true);
    // Not awaited, so the level bar moves while the prize is in flight.
    std::ignore = AnimateLevelBar();
    ActivateRelevantIcon();
    // With the reveal skipped no prize container was chosen: the prize flies from the tapped gift.
    engine::Ref<engine::Node> origin;
    if (_selectedGiftGoodsContainer)
        origin = _selectedGiftGoodsContainer->GetNode();
    else if (auto tapped = _selectedGift.Lock())
        origin = tapped->GetNode();
    // The flight holds the coins itself from here until they land.
    ReleasePrizeCoins();
    if (screen && _openGiftModel && _openGiftModel->receivedGoods)
        co_await screen->FlyPrize(_openGiftModel->receivedGoods, origin);
    // The flight can take a while, so the parent is looked up again instead of relying on the
    // reference taken before the wait.
    if (auto still = _parentView.Lock()) {
        still->SetInTransition(false);
        still->CloseGiftView(_hasLeveledUp);
    }
}

engine::Task<> CollectiblesGiftView::AnimateLevelBar() {
    const auto& album = *_albumModel;
    // The starting point comes from the recorded points, not the album, whose values may already
    // include the opened gift.
    const float drawn =
        _targetGiftPoints > 0
            ? std::min(1.0f, static_cast<float>(_currentGiftPoints) / static_cast<float>(_targetGiftPoints))
            : 1.0f;
    // A level gain is shown in two parts. From 0.75 the bar first fills the last quarter in 0.5 s
    // at the default barSpeed, then UpdateLevelBar empties it and fills it again with the new
    // level's art, icons and points.
    if (_currentLevel < album.giftLevel) {
        co_await FillTo(1, (1 - drawn) * barSpeed);
        _hasLeveledUp = true;
        co_await UpdateLevelBar(true);
        co_return;
    }
    const float end =
        album.targetGiftPoints > 0
            ? std::min(1.0f, static_cast<float>(album.currentGiftPoints) / static_cast<float>(album.targetGiftPoints))
            : 1.0f;
    _hasLeveledUp = false;
    // Within one level the time follows the distance: from 0.25 to 0.5 takes 0.5 s at the default
    // barSpeed. If the points did not grow, the time is 0 and FillTo sets the bar directly.
    co_await FillTo(end, barSpeed * std::max(0.0f, end - drawn));
}

// ----- Gift level-up -----

void CollectiblesLevelUpView::Describe(engine::ComponentDescription<CollectiblesLevelUpView>& description) {
    using V = CollectiblesLevelUpView;
    description.Required("_bottomImg", &V::_bottomImg)
        .Required("_topImg", &V::_topImg)
        .Required("_giftLevelText", &V::_giftLevelText)
        .Required("_btn", &V::_btn)
        .Field("_btnLabel", &V::_btnLabel)
        .Action("OnClick", &V::OnClick);
}

void CollectiblesLevelUpView::Init(engine::Ref<CollectiblesView> parentView) {
    _parentView = std::move(parentView);
    const auto screen = _parentView.Lock();
    // Without a parent or an album the view falls back to level 1, so the text and sprite names
    // below still form valid strings.
    const int level = screen && screen->albumModel() ? screen->albumModel()->giftLevel : 1;
    const std::string title = screen ? screen->LocalText("collectables mini game pick one gift level txt") : "";
    _giftLevelText->SetText(fmt::format("{}: {}", title, level));
    if (screen)
        screen->SetLocalText("collectables mini game pick one great button", _btnLabel);
    // OnClick leaves the button disabled, so it has to be enabled again each time the view is
    // shown through Init.
    _btn->SetInteractable(true);
    // The art of gift 1 stands for the whole level here, although each level has a separate
    // picture per gift id.
    SetSpriteIfFound(_topImg, CollectiblesGiftView::GiftSpriteName(true, level, 1));
    SetSpriteIfFound(_bottomImg, CollectiblesGiftView::GiftSpriteName(false, level, 1));
}

void CollectiblesLevelUpView::OnClick() {
    if (!_btn->IsInteractable())
        return;
    // Disabled before closing is requested, so a double tap asks the parent to close only once.
    _btn->SetInteractable(false);
    if (auto screen = _parentView.Lock())
        screen->CloseLevelUpView();
}

void RegisterAlbumGifts() {
    // The registered name is a plain string apart from the C++ type, so renaming a class does not
    // change the name it is registered under.
    engine::RegisterComponent<CollectiblesGiftsBtnView>("CollectiblesGiftsBtnView");
    engine::RegisterComponent<AlbumMiniGameButtonContainer>("AlbumMiniGameButtonContainer");
    engine::RegisterComponent<CollectiblesGiftItemView>("CollectiblesGiftItemView");
    engine::RegisterComponent<CollectiblesGiftView>("CollectiblesGiftView");
    engine::RegisterComponent<CollectiblesLevelUpView>("CollectiblesLevelUpView");
}

} // namespace zuviva
