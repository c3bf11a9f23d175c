/*
 * Runs the wheel offer from the first purchase to the popup that shows what was bought. Open saves
 * the zone and the first purchase, then waits for the wheel popup; a later purchase is matched to
 * a segment by its coins, and the popup gets that segment's factor. Once the popup is up,
 * claiming, quitting and removal from outside all meet in EndFlow, which the open flag lets
 * through once per flow. Held coins gather in one list on the way and are given back together.
 */
#include "economy/bonus/MGAPController.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "ui/popups/base/IPopup.h"

#include <fmt/format.h>

namespace zuviva {
namespace {

void LogPurchase(std::string_view prefix, const PurchaseSuccessData& data) {
    engine::LogInfo("[MGAP - {}] Balance Before: {}, Coins From Purchase: {}, Balance After: {}", prefix,
                    data.BalanceBeforePurchase, data.GoodsFromPurchase ? data.GoodsFromPurchase->CoinsValue() : 0,
                    data.BalanceAfterPurchase);
}

} // namespace

// A missing model is replaced by a default one, so the methods below read _hooks.wheel without a
// check. The other hooks may be empty and are tested before they are called.
MGAPController::MGAPController(Hooks hooks) : _hooks(std::move(hooks)) {
    if (!_hooks.wheel)
        _hooks.wheel = std::make_shared<WheelForMoneyModel>();
}

void MGAPController::Report(const std::string& message) {
    engine::LogError("{}", message);
    if (_hooks.reportError)
        _hooks.reportError(message);
}

// Goods that are missing or carry no coins hold nothing. An empty answer from the hook is not
// stored, so ReleaseCoins can call each entry unchecked.
void MGAPController::HoldCoins(const PurchaseSuccessData& purchase) {
    const auto coins = purchase.GoodsFromPurchase ? purchase.GoodsFromPurchase->CoinsValue() : 0;
    if (coins > 0 && _hooks.holdCoins)
        if (auto release = _hooks.holdCoins(coins))
            _heldCoins.push_back(std::move(release));
}

void MGAPController::ReleaseCoins() {
    // The list is emptied before the callbacks run, so a second or nested call finds nothing and
    // no coins are given back twice.
    for (const auto& release : std::exchange(_heldCoins, {}))
        release();
}

void MGAPController::OnDestroyed() {
    // If the controller goes away in the middle of a flow, this is the last chance to give the
    // held coins back.
    ReleaseCoins();
    engine::Object::OnDestroyed();
}

void MGAPController::ShowMGAPPopup(PurchaseSuccessData firstPurchaseData) {
    (void)Open(std::move(firstPurchaseData));
}

engine::Task<> MGAPController::Open(PurchaseSuccessData firstPurchaseData) {
    // With an empty list in place of missing goods, the later reads of the first purchase's coins
    // need no null check.
    if (!firstPurchaseData.GoodsFromPurchase)
        firstPurchaseData.GoodsFromPurchase = std::make_shared<IMSGoodsList>();
    auto zone = _hooks.wheelZone ? _hooks.wheelZone() : nullptr;
    // An absent updateWheelModel hook counts as success. Nothing has been held or marked open yet,
    // so this exit has nothing to undo.
    if (!zone || (_hooks.updateWheelModel && !_hooks.updateWheelModel(*zone))) {
        // The paid goods are shown all the same.
        Report("MGAP validation -> No MGAP iZone");
        if (_hooks.openSuccessPopup)
            _hooks.openSuccessPopup(firstPurchaseData, PopupDisplayMode::ShowAndRemove,
                                    PurchaseSuccessfulPopupTitleType::PurchaseSuccessful);
        co_return;
    }
    _MGAPiZone = zone;
    // Before any wait: the counters hear of the new balance on the next frame.
    HoldCoins(firstPurchaseData);
    std::string factors;
    for (const auto& segment : _hooks.wheel->MgapSegmentsMatrix)
        factors += fmt::format("{}, ", segment.factor);
    engine::LogInfo("[MGAP] {}", factors);
    LogPurchase("First Purchase", firstPurchaseData);
    _firstPurchaseData = firstPurchaseData;
    // What an earlier flow left behind is cleared, or FinalPurchaseData would add its spin to this
    // purchase.
    _secondPurchaseData = {};
    _wasMGAPWheelSpun = false;
    _isMAGPWheelOpen = true;
    // While this is set, OnPopupRemoved does nothing, so a popup that dies while being made is
    // dealt with below and not by EndFlow as well.
    _opening = true;
    if (_hooks.showPreloader)
        _hooks.showPreloader(0.8f);
    std::optional<MGAPPopupHandle> popup;
    // A thrown error, an empty result and a missing hook all leave popup empty and share the
    // failure branch below; the preloader is hidden in each case.
    try {
        if (_hooks.showPopup)
            popup = co_await _hooks.showPopup(firstPurchaseData.GoodsFromPurchase->CoinsValue());
    } catch (const std::exception& error) {
        engine::LogError("MGAP popup failed: {}", error.what());
    }
    if (_hooks.hidePreloader)
        _hooks.hidePreloader();
    _opening = false;
    if (!popup) {
        Report("MGAP popup could not be shown");
        _isMAGPWheelOpen = false;
        if (_hooks.openSuccessPopup)
            _hooks.openSuccessPopup(FinalPurchaseData(), PopupDisplayMode::ShowAndRemove,
                                    PurchaseSuccessfulPopupTitleType::PurchaseSuccessful);
        ReleaseCoins();
        co_return;
    }
    _popup = std::move(popup);
}

void MGAPController::GetPurchaseTrackingDataAndMakePurchase() {
    if (!_MGAPiZone || !_hooks.buyPackage)
        return;
    PurchaseTrackingData tracking{.imsMetaData = _MGAPiZone->metadata, .popupIndex = _MGAPiZone->popupIndex};
    // Only the first action value is tracked; without values the field keeps its default.
    if (!_MGAPiZone->action.values.empty())
        tracking.imsActionValue = _MGAPiZone->action.values.front();
    _hooks.buyPackage(_hooks.wheel->MgapInternalPackageId, std::move(tracking));
}

void MGAPController::GetPrizeAndSpinMGAPWheel(const PurchaseSuccessData& purchaseSuccessData) {
    const auto coins = purchaseSuccessData.GoodsFromPurchase ? purchaseSuccessData.GoodsFromPurchase->CoinsValue() : 0;
    LogPurchase("Second Purchase", purchaseSuccessData);
    // Stored before the segment is looked up, so that the failure branch below can still show this
    // purchase.
    _secondPurchaseData = purchaseSuccessData;
    HoldCoins(purchaseSuccessData);
    const MultiWheelSegment* segment = nullptr;
    // The match is exact and the first one wins: with quantities 1000, 4000 and 9000, a purchase
    // of 4000 coins takes the second segment's factor, and 4001 takes none.
    for (const auto& candidate : _hooks.wheel->MgapSegmentsMatrix)
        if (candidate.quantity == coins) {
            segment = &candidate;
            break;
        }
    _wasMGAPWheelSpun = true;
    if (!segment || !_popup || !_popup->isPresent()) {
        // Both purchases are shown rather than dropping the second one.
        Report(fmt::format("Could not find segment: {}", coins));
        OnMGAPFlowEnd(false);
        return;
    }
    engine::LogInfo("[MGAP] Selected factor: {}, coins prize: {}, new balance: {}", segment->factor, segment->quantity,
                    purchaseSuccessData.BalanceAfterPurchase);
    // A held popup means that Open ran to its end, so the first purchase's goods are not null
    // here.
    _popup->spin(_firstPurchaseData.GoodsFromPurchase->CoinsValue(), segment->factor);
}

// Joins both purchases into one. If the balance goes from 500 to 1500 with the first and to 5500
// with the spin, the result runs from 500 to 5500 with the goods of both. The sum goes into a new
// list, which leaves the first purchase's shared list unchanged.
PurchaseSuccessData MGAPController::FinalPurchaseData() const {
    PurchaseSuccessData data{.BalanceAfterPurchase = _firstPurchaseData.BalanceAfterPurchase,
                             .BalanceBeforePurchase = _firstPurchaseData.BalanceBeforePurchase,
                             .GoodsFromPurchase = _firstPurchaseData.GoodsFromPurchase};
    if (_wasMGAPWheelSpun && _secondPurchaseData.GoodsFromPurchase) {
        data.GoodsFromPurchase = std::make_shared<IMSGoodsList>(
            (_firstPurchaseData.GoodsFromPurchase ? *_firstPurchaseData.GoodsFromPurchase : IMSGoodsList{}) +
            *_secondPurchaseData.GoodsFromPurchase);
        data.BalanceAfterPurchase = _secondPurchaseData.BalanceAfterPurchase;
    }
    return data;
}

void MGAPController::OnMGAPFlowEnd(bool isMGAPClaimed) {
    EndFlow(isMGAPClaimed, false);
}

void MGAPController::EndFlow(bool isMGAPClaimed, bool removedFromOutside) {
    if (!_isMAGPWheelOpen)
        return;
    // Cleared before the popup is closed: its removal calls OnPopupRemoved, which must find the
    // flow already ended.
    _isMAGPWheelOpen = false;
    const auto data = FinalPurchaseData();
    engine::LogInfo("[MGAP - Final Purchase Data] {}", data.ToString());
    auto popup = std::exchange(_popup, std::nullopt);
    // The success popup holds the coins from here on.
    if (!isMGAPClaimed) {
        if (popup && popup->isPresent())
            popup->closeNow();
        // A popup that removed the wheel, such as the failure of the spin's purchase, is read before the purchase.
        if (removedFromOutside)
            (void)OpenSuccessBehindNextPopup(data);
        else if (_hooks.openSuccessPopup)
            _hooks.openSuccessPopup(data, PopupDisplayMode::ShowAndRemove,
                                    PurchaseSuccessfulPopupTitleType::PurchaseSuccessful);
        ReleaseCoins();
        return;
    }
    (void)ShowTotalPrizesThenClose(std::move(popup), data);
}

// Both arguments are taken by value, since the coroutine goes on after EndFlow's locals are gone.
engine::Task<> MGAPController::ShowTotalPrizesThenClose(std::optional<MGAPPopupHandle> popup,
                                                        PurchaseSuccessData data) {
    std::optional<engine::Task<>> shown;
    if (_hooks.showTotalPrizes)
        shown = _hooks.showTotalPrizes(data);
    else if (_hooks.openSuccessPopup)
        _hooks.openSuccessPopup(data, PopupDisplayMode::ShowAndKeep, PurchaseSuccessfulPopupTitleType::TotalPrizes);
    // Released before the wait; otherwise the coins would stay off the counters until the total
    // prizes were removed.
    ReleaseCoins();
    if (shown) {
        try {
            co_await *shown;
        } catch (const engine::TaskCanceled&) {
            // Cancellation is passed on and skips the closing below, while any other error is
            // reported and the wheel still closes.
            throw;
        } catch (const std::exception& error) {
            Report(fmt::format("MGAP: the total prizes could not be shown: {}", error.what()));
        }
    }
    if (popup && popup->isPresent())
        popup->closeAnimated();
}

engine::Task<> MGAPController::OpenSuccessBehindNextPopup(PurchaseSuccessData data) {
    co_await engine::NextFrame();
    if (_hooks.openSuccessPopup)
        _hooks.openSuccessPopup(data, PopupDisplayMode::AddNext, PurchaseSuccessfulPopupTitleType::PurchaseSuccessful);
}

void MGAPController::ReportEvent(std::string_view name) const {
    if (_hooks.reportAnalyticsEvent)
        _hooks.reportAnalyticsEvent(name);
}

void MGAPController::OnPopupRemoved() {
    if (_opening || !_isMAGPWheelOpen)
        return;
    // The popup is already going, so its handle is dropped first and EndFlow has nothing to close.
    _popup.reset();
    EndFlow(false, true);
}

} // namespace zuviva
