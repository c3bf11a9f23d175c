#pragma once

#include "comms/models/store/WheelForMoneyModel.h"
#include "economy/store/PurchaseTrackingData.h"
#include "economy/store/StoreController.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "ims/model/IMSInteractionZone.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// What the controller needs of the wheel's popup once it is up.
struct MGAPPopupHandle {
    std::function<bool()> isPresent;
    /// Names the won factor and turns the wheel to it.
    std::function<void(std::int64_t firstPurchaseCoins, float factor)> spin;
    /// Takes the wheel popup away at once; no other popup goes with it.
    std::function<void()> closeNow;
    /// Plays the wheel's exit clip and takes it away.
    std::function<void()> closeAnimated;
};

/// The multiplier wheel offered right after a qualifying purchase: opens the wheel, sells one spin, names the factor
/// that the spin purchase's coins stand for, and ends with one success popup for both purchases. Any way the wheel
/// goes away ends the flow, so that a later purchase is never taken for the spin.
class MGAPController final : public engine::Object {
public:
    struct Hooks {
        std::shared_ptr<WheelForMoneyModel> wheel;
        /// The first zone whose template is "RM".
        std::function<IMSInteractionZonePtr()> wheelZone;
        /// Fills `wheel` from the zone.
        std::function<bool(const IMSInteractionZone&)> updateWheelModel;
        std::function<void(float alpha)> showPreloader;
        std::function<void()> hidePreloader;
        /// Shows the wheel's popup with the first purchase's coins; none when it cannot be made.
        std::function<engine::Task<std::optional<MGAPPopupHandle>>(std::int64_t firstPurchaseCoins)> showPopup;
        std::function<void(const PurchaseSuccessData&, PopupDisplayMode, PurchaseSuccessfulPopupTitleType)>
            openSuccessPopup;
        /// The total prizes over the wheel, which stays beneath them; ends once that popup has been removed.
        std::function<engine::Task<>(const PurchaseSuccessData&)> showTotalPrizes;
        std::function<void(std::string packageId, PurchaseTrackingData tracking)> buyPackage;
        std::function<void(const std::string&)> reportError;
        /// The app's analytics events, such as "MGAP Received".
        std::function<void(std::string_view)> reportAnalyticsEvent;
        /// Keeps coins already in the balance off the counters; the answer gives them back to the same counters.
        std::function<std::function<void()>(std::int64_t coins)> holdCoins;
    };

    explicit MGAPController(Hooks hooks);

    bool IsMAGPWheelOpen() const { return _isMAGPWheelOpen; }
    /// Not awaited by the store: opens the wheel, or shows the purchase at once when there is no wheel to open.
    void ShowMGAPPopup(PurchaseSuccessData firstPurchaseData);
    /// The purchase that completed while the wheel was open is the spin.
    void GetPrizeAndSpinMGAPWheel(const PurchaseSuccessData& purchaseSuccessData);
    void GetPurchaseTrackingDataAndMakePurchase();
    /// Ends the flow, with or without the spin's prize collected; shows the success popup.
    void OnMGAPFlowEnd(bool isMGAPClaimed);
    /// The wheel popup is gone, however that came about.
    void OnPopupRemoved();
    /// An analytics event of the wheel's popup.
    void ReportEvent(std::string_view name) const;

    const std::shared_ptr<WheelForMoneyModel>& Wheel() const { return _hooks.wheel; }
    const IMSInteractionZonePtr& Zone() const { return _MGAPiZone; }
    bool WasSpun() const { return _wasMGAPWheelSpun; }
    /// The purchase data that the success popup shows at the end of the flow.
    PurchaseSuccessData FinalPurchaseData() const;

protected:
    void OnDestroyed() override;

private:
    engine::Task<> Open(PurchaseSuccessData firstPurchaseData);
    void EndFlow(bool isMGAPClaimed, bool removedFromOutside);
    /// A collected spin: the wheel goes, with its exit, once the total prizes have been seen.
    engine::Task<> ShowTotalPrizesThenClose(std::optional<MGAPPopupHandle> popup, PurchaseSuccessData data);
    /// The popup that removed the wheel is on screen from the next frame; the purchase waits behind it.
    engine::Task<> OpenSuccessBehindNextPopup(PurchaseSuccessData data);
    void Report(const std::string& message);
    /// The purchases' coins stay off the counters while the wheel is up: they fly from the success popup at the end.
    void HoldCoins(const PurchaseSuccessData& purchase);
    void ReleaseCoins();

    Hooks _hooks;
    bool _isMAGPWheelOpen = false;
    bool _opening = false;
    IMSInteractionZonePtr _MGAPiZone;
    PurchaseSuccessData _firstPurchaseData;
    PurchaseSuccessData _secondPurchaseData;
    bool _wasMGAPWheelSpun = false;
    std::optional<MGAPPopupHandle> _popup;
    std::vector<std::function<void()>> _heldCoins;
};

} // namespace zuviva
