/*
 * Runs three bonus popups: one fills in the hourly and mega amounts, one turns a wheel to an
 * award, and one shows and collects the reward of a code. The two reward popups work against a
 * balance that may already include the prize, so they hold its coins off the counters and release
 * that hold once the flight has started or the popup is destroyed. The wheel expects its award
 * before its spin flow starts, because the panel at the end shows the goods collected so far.
 * Buttons double as state: handlers ignore a press while their button is not interactable.
 */
#include "lobby/bonus/BonusPopups.h"

#include <algorithm>
#include <cmath>

#include "common/format/FormatUtils.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "economy/bonus/BonusModel.h"
#include "economy/bonus/MegaBonusWheelView.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/views/GoodsContainer.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "progression/goods/UICoinsView.h"
#include "ui/popups/base/GameplayPopup.h"

namespace zuviva {
namespace {

/// Flies a bundle from a popup to the counters. Without the flight controller, as in previews, the coins reach the
/// counters all the same.
engine::Task<> FlyGoods(std::shared_ptr<const IMSGoodsList> goods, engine::Ref<engine::Node> popup) {
    // The fallback covers coins alone, so a null bundle or one without coins ends here with no
    // effect.
    if (Bg::HasC() && Bg::C().FlyGoodsToPlace)
        co_await Bg::C().FlyGoodsToPlace->FlyGoodsFromParent(std::move(goods), std::move(popup), false);
    else if (goods && goods->CoinsValue() > 0)
        co_await Bg::V().AddToCoinsBalanceView(goods->CoinsValue());
}

void Report(const BonusPopupContext& context, const std::string& name,
            const std::map<std::string, std::string>& properties) {
    if (context.reportEvent)
        context.reportEvent(name, properties);
}

void Haptic(const BonusPopupContext& context) {
    if (context.playHeavyHaptic)
        context.playHeavyHaptic();
}

// Null when the app has no controller; the info popup then leaves its texts untouched.
std::shared_ptr<BonusModel> AppBonusModel() {
    return Bg::HasC() ? Bg::C().bonusModel : nullptr;
}

} // namespace

// The hourly bonus's information.

void HourlyBonusInfoPopup::Describe(engine::ComponentDescription<HourlyBonusInfoPopup>& description) {
    using P = HourlyBonusInfoPopup;
    DescribePopupBase(description);
    description.Required("_topHourlyBonusAmountText", &P::_topHourlyBonusAmountText)
        .Required("_topMegaBonusMaxAmountText", &P::_topMegaBonusMaxAmountText)
        .Required("_bottomHourlyBonusAmountText", &P::_bottomHourlyBonusAmountText)
        .Required("_bottomMegaBonusMaxAmountText", &P::_bottomMegaBonusMaxAmountText);
}

// Stages count from 1 and rows from 0, so stage 1 reads row 0 and stage 3 reads row 2. Stage 0, a
// stage past the last row or an empty row is logged and gives 0. Fractions are cut off, not
// rounded: 250.9 gives 250.
std::int64_t HourlyBonusInfoPopup::HourlyAmount(const BonusModel& model) {
    const auto& rows = model.hourlyBonusMatrix();
    const int row = model.hourlyBonusStage - 1;
    if (row < 0 || row >= static_cast<int>(rows.size()) || rows[row].empty()) {
        engine::LogError("HourlyBonusInfoPopup: no hourly bonus row for stage {}", model.hourlyBonusStage);
        return 0;
    }
    return static_cast<std::int64_t>(std::trunc(rows[row].front()));
}

// Looks at every value of every row, while the wheel itself is filled from the first value of each
// row. The search starts at 0, so an empty matrix gives 0.
std::int64_t HourlyBonusInfoPopup::MegaMaxAmount(const BonusModel& model) {
    float largest = 0;
    for (const auto& row : model.megaBonusSegmentsMatrix)
        for (float value : row)
            largest = std::max(largest, value);
    return static_cast<std::int64_t>(std::trunc(largest));
}

void HourlyBonusInfoPopup::Init() {
    BgPopupBase::Init();
    // A model set before the first frame is kept.
    if (!model)
        model = AppBonusModel();
    if (!model)
        return;
    const auto hourly = FormatUtils::FormatBalance(HourlyAmount(*model));
    const auto mega = FormatUtils::FormatBalance(MegaMaxAmount(*model));
    _topHourlyBonusAmountText->SetText(hourly);
    _bottomHourlyBonusAmountText->SetText(hourly);
    _topMegaBonusMaxAmountText->SetText(mega);
    _bottomMegaBonusMaxAmountText->SetText(mega);
}

// The mega bonus wheel.

void MegaBonusPopup::Describe(engine::ComponentDescription<MegaBonusPopup>& description) {
    using P = MegaBonusPopup;
    DescribePopupBase(description);
    description.Required("_wheel", &P::_wheel)
        .Required("_collectPanel", &P::_collectPanel)
        .Required("_goodsContainer", &P::_goodsContainer)
        .Required("_wheelIn", &P::_wheelIn)
        .Required("_wheelSpin", &P::_wheelSpin)
        .Required("_wheelLoop", &P::_wheelLoop)
        .Required("_collectPopupIn", &P::_collectPopupIn)
        .Required("_collectOnHit", &P::_collectOnHit)
        .Required("_wheelOut", &P::_wheelOut)
        .Required("_spinButton", &P::_spinButton)
        .Required("_collectButton", &P::_collectButton)
        .Required("_xButton", &P::_xButton)
        .Action("OnSpinClick", &P::OnSpinClick)
        .Action("OnCollectClick", &P::OnCollectClick)
        .Action("OnCloseButtonClicked", &P::OnCloseButtonClicked);
}

engine::ClipPlayer& MegaBonusPopup::Animation() const {
    return *GetNode()->GetComponent<engine::ClipPlayer>();
}

engine::Task<> MegaBonusPopup::PlayCloseAnimation() {
    co_await PlayClipToEnd(GetNode()->GetComponent<engine::ClipPlayer>(), _wheelOut, DebugName());
}

void MegaBonusPopup::Initialize(const BonusModel& model, std::function<void()> sendClaim, BonusPopupContext context) {
    _sendClaim = std::move(sendClaim);
    _context = std::move(context);
    std::vector<float> values;
    // An empty row still adds a value, 0, so the segments stay lined up with the rows: rows
    // starting with 500, nothing and 200 give 500, 0, 200.
    for (const auto& row : model.megaBonusSegmentsMatrix)
        values.push_back(row.empty() ? 0.0f : row.front());
    _wheel->Initialize(values, true);
}

void MegaBonusPopup::Init() {
    BgPopupBase::Init();
    (void)Enter();
}

engine::Task<> MegaBonusPopup::Enter() {
    // Spinning stays off until the entry clip has ended. The close button is what tells this
    // coroutine about a claim, since OnSpinClick switches it off; without the check below, the
    // spin button would come back on and the idle loop would replace the claim's clips.
    SetSpinButtonInteractable(false);
    co_await Animation().PlayAsync(_wheelIn);
    // The claim may have gone out while the wheel came in.
    if (!_xButton->Interactable())
        co_return;
    SetSpinButtonInteractable(true);
    Animation().Play(_wheelLoop);
}

void MegaBonusPopup::SetSpinButtonInteractable(bool interactable) {
    _spinButton->SetInteractable(interactable);
}

void MegaBonusPopup::OnSpinClick() {
    if (!_spinButton->Interactable())
        return;
    // Both buttons go off before the claim is sent. A second press then stops at the guard, and a
    // callback that calls FreeCloseButton straight away does not have its change overwritten.
    _xButton->SetInteractable(false);
    SetSpinButtonInteractable(false);
    Animation().Stop();
    if (_sendClaim)
        _sendClaim();
}

// Leaves the spin button as it is, so a failed claim can be closed but not sent again from here
// unless SetSpinButtonInteractable is called as well.
void MegaBonusPopup::FreeCloseButton() {
    _xButton->SetInteractable(true);
}

void MegaBonusPopup::SetRewardAndUpdatedBalance(std::int64_t awardedCoins) {
    // What is held is counted in _heldCoins, so ReleaseCoins later gives back exactly that amount.
    // Without a flight controller nothing is held and the count stays 0.
    if (awardedCoins > 0 && Bg::HasC() && Bg::C().FlyGoodsToPlace) {
        Bg::C().FlyGoodsToPlace->HoldCoins(awardedCoins);
        _heldCoins += awardedCoins;
    }
    // Repeated awards add up in the total and in the goods, but the wheel aims at the latest one:
    // 500 and then 200 make a total of 700 with the wheel set to 200.
    _awardedCoins += awardedCoins;
    _awardedGoods->Coins.emplace_back(awardedCoins, 0);
    _wheel->SetAwardedCoinsAmount(static_cast<float>(awardedCoins));
}

void MegaBonusPopup::StartSpinFlow() {
    (void)SpinFlow();
}

// The spin clip starts without being awaited, so it runs alongside the wheel's own turn; the panel
// waits for the wheel.
engine::Task<> MegaBonusPopup::SpinFlow() {
    Animation().Play(_wheelSpin);
    // An amount that no segment shows is reported by the wheel; the prize is still the player's, so the flow goes
    // on to the panel.
    co_await _wheel->SpinWheel();
    co_await ShowCollectPopupAsync();
}

void MegaBonusPopup::ShowCollectPopup() {
    (void)ShowCollectPopupAsync();
}

engine::Task<> MegaBonusPopup::ShowCollectPopupAsync() {
    // The goods are filled in before the panel becomes active. Collect stays off until the panel's
    // entry clip has ended, so a press cannot start _collectOnHit in the middle of it.
    _goodsContainer->Initialize(*_awardedGoods);
    _collectPanel->SetActive(true);
    _collectButton->SetInteractable(false);
    co_await Animation().PlayAsync(_collectPopupIn);
    _collectButton->SetInteractable(true);
}

void MegaBonusPopup::OnCollectClick() {
    if (!_collectButton->Interactable())
        return;
    // Switched off before anything else, so a double press cannot fly the coins twice.
    _collectButton->SetInteractable(false);
    Haptic(_context);
    (void)Collect();
}

void MegaBonusPopup::ReleaseCoins() {
    // The count is set to zero as it is read, which makes a second call harmless: with 500 held,
    // Collect releases 500 and OnDestroyed then finds 0.
    if (const auto held = std::exchange(_heldCoins, 0); held != 0 && Bg::HasC() && Bg::C().FlyGoodsToPlace)
        Bg::C().FlyGoodsToPlace->ReleaseCoins(held);
}

void MegaBonusPopup::OnDestroyed() {
    // Covers a popup that goes away without a collect; otherwise its hold would outlive it.
    ReleaseCoins();
    BgPopupBase::OnDestroyed();
}

engine::Task<> MegaBonusPopup::Collect() {
    // The flight is started before the hold ends, so the coins do not show on the counters between
    // the two. It is not awaited: closing waits for the hit clip alone, and the flight shares
    // ownership of the goods.
    std::ignore = FlyGoods(_awardedGoods, GetNode());
    // The flight holds the coins from here on.
    ReleaseCoins();
    co_await Animation().PlayAsync(_collectOnHit);
    Close();
    Report(_context, "Collect Hourly Bonus", {{"IsMega", "Yes"}});
}

void MegaBonusPopup::OnCloseButtonClicked() {
    // OnSpinClick blocks closing until FreeCloseButton, so the popup stays open for the award.
    if (_xButton->Interactable())
        Close();
}

// The reward of a bonus code or an in-app message.

void ClaimVideoRewardPopup::Describe(engine::ComponentDescription<ClaimVideoRewardPopup>& description) {
    using P = ClaimVideoRewardPopup;
    DescribePopupBase(description);
    description.Required("_collectButton", &P::_collectButton)
        .Required("_goodsContainer", &P::_goodsContainer)
        .Required("_balance", &P::_balance)
        .Required("_inAnimation", &P::_inAnimation)
        .Required("_outAnimation", &P::_outAnimation)
        .Action("OnCollectButtonClick", &P::OnCollectButtonClick);
}

engine::Task<> ClaimVideoRewardPopup::PlayCloseAnimation() {
    co_await PlayClipToEnd(GetNode()->GetComponent<engine::ClipPlayer>(), _outAnimation, DebugName());
}

engine::ClipPlayer& ClaimVideoRewardPopup::Animation() const {
    return *GetNode()->GetComponent<engine::ClipPlayer>();
}

void ClaimVideoRewardPopup::Initialize(std::shared_ptr<BonusCodeModel> bonusCodeModel, std::int64_t currentBalance,
                                       std::function<bool()> claimCode, std::function<void()> clearStoredCode,
                                       BonusPopupContext context) {
    _bonusCodeModel = std::move(bonusCodeModel);
    _balanceBefore = currentBalance;
    _claimCode = std::move(claimCode);
    _clearStoredCode = std::move(clearStoredCode);
    _context = std::move(context);
    // The balance from before the reward is on screen until its coins land.
    if (Bg::HasC()) {
        // Ends a hold left by an earlier call before _heldCoins is overwritten. Passing true skips
        // the counter refresh, which would be replaced a few lines down anyway.
        ReleaseCoins(true);
        // The reward is the growth of the balance: 1500 now and 1000 before means 500 coins are
        // held. An offer not yet granted gives 0 and holds nothing.
        const auto granted = Bg::M().player->balance() - currentBalance;
        if (granted > 0 && Bg::C().FlyGoodsToPlace) {
            Bg::C().FlyGoodsToPlace->HoldCoins(granted);
            _heldCoins = granted;
        }
        std::ignore = Bg::V().UpdateCoinsBalanceView(currentBalance);
    }
    _balance->SetBalance(currentBalance, false);
    // Works on a copy, so coins added for display do not enter the model's goods; otherwise the
    // collect step would find them there. With no model or no goods the list starts empty.
    IMSGoodsList shown = _bonusCodeModel && _bonusCodeModel->goods ? *_bonusCodeModel->goods : IMSGoodsList{};
    // A code's own coins are its reward when its goods name none.
    if (const auto coins = _bonusCodeModel ? static_cast<std::int64_t>(std::trunc(_bonusCodeModel->coins)) : 0;
        coins > 0 && shown.CoinsValue() == 0)
        shown.Coins.emplace_back(coins, 0);
    _goodsContainer->Initialize(shown);
}

void ClaimVideoRewardPopup::Init() {
    BgPopupBase::Init();
    // A press is refused until Enter has played the entry clip to its end.
    _collectButton->SetInteractable(false);
    (void)Enter();
}

engine::Task<> ClaimVideoRewardPopup::Enter() {
    co_await Animation().PlayAsync(_inAnimation);
    _collectButton->SetInteractable(true);
}

void ClaimVideoRewardPopup::OnCollectButtonClick() {
    if (!_collectButton->Interactable() || !_bonusCodeModel)
        return;
    _collectButton->SetInteractable(false);
    // A code with an OK status still has to be claimed, so a sent claim keeps the popup open. Any
    // other status closes it here, after starting a flight if the reward was awarded and has coins
    // or inventory to show.
    if (_bonusCodeModel->isOkStatus()) {
        // The award closes the popup; a claim that cannot go out leaves nothing to wait for.
        if (!_claimCode || !_claimCode())
            Close();
    } else {
        const auto& goods = _bonusCodeModel->goods;
        if (_bonusCodeModel->status == BonusCodeModel::BONUS_STATUS_AWARDED &&
            (_bonusCodeModel->coins > 0 || (goods && goods->InventoryCount() > 0)))
            (void)PlayCoinsAndGoodsAnimationAndUpdateBalance();
        Close();
    }
    if (_clearStoredCode)
        _clearStoredCode();
}

engine::Task<> ClaimVideoRewardPopup::PlayCoinsAndGoodsAnimationAndUpdateBalance() {
    Haptic(_context);
    // A reference into the model: a list created here, and the coins added below, stay with the
    // model's goods.
    auto& goods = _bonusCodeModel->goods;
    if (!goods)
        goods = std::make_shared<IMSGoodsList>();
    // The record of a code already holds its coins; they are added once whatever calls this.
    const auto coins = static_cast<std::int64_t>(std::trunc(_bonusCodeModel->coins));
    // Coins are added when the goods name none, so a reward listed in both places flies once: 300
    // in the record and 300 in the goods fly as 300. The flag is set even when nothing was added,
    // so later calls leave the goods alone.
    if (coins > 0 && goods->CoinsValue() == 0 && !_coinsAdded)
        goods->Coins.emplace_back(coins, 0);
    _coinsAdded = true;
    // The task is kept instead of awaited at once, because the hold has to end while the coins are
    // in the air, not after they land.
    auto flight = FlyGoods(goods, GetNode());
    // The flight holds the coins from here on.
    ReleaseCoins(true);
    co_await std::move(flight);
}

void ClaimVideoRewardPopup::ReleaseCoins(bool flying) {
    const auto held = std::exchange(_heldCoins, 0);
    if (held == 0 || !Bg::HasC() || !Bg::C().FlyGoodsToPlace)
        return;
    Bg::C().FlyGoodsToPlace->ReleaseCoins(held);
    // With no flight of its own to bring the coins in, the counter is set directly, leaving out
    // what is still in the air: a balance of 1500 with 200 in flight shows 1300.
    if (!flying)
        std::ignore =
            Bg::V().UpdateCoinsBalanceView(Bg::M().player->balance() - Bg::C().FlyGoodsToPlace->CoinsInFlight());
}

void ClaimVideoRewardPopup::OnDestroyed() {
    // After a collect nothing is held and this returns early; without one, the counter catches up
    // with the balance.
    ReleaseCoins(false);
    BgPopupBase::OnDestroyed();
}

// Bypasses the button and status checks of OnCollectButtonClick and does not close the popup.
// Initialize must have supplied a model first, since the flight reads it.
void ClaimVideoRewardPopup::Collect() {
    (void)PlayCoinsAndGoodsAnimationAndUpdateBalance();
}

} // namespace zuviva
