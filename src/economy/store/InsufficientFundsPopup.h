#pragma once

#include "comms/models/store/Cashier.h"
#include "economy/store/PurchaseTrackingData.h"
#include "ui/popups/base/GameplayPopup.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace zuviva {

/// Offers one cashier package when the coins do not cover a table's bet; buying it goes through the store, tagged as
/// coming from here.
class InsufficientFundsPopup final : public GameplayPopup {
public:
    /// The client event of a purchase made from this popup.
    static constexpr const char* CLIENT_META_DATA = "102";

    static void Describe(engine::ComponentDescription<InsufficientFundsPopup>& description);

    /// The buy-in, index, offset and parent are accepted for the callers' sake and not used.
    void Initialize(CashierItemPtr cashierItem, int tableBuyIn, float offerPrice, float offerAmount, int pkgId,
                    int xOffset);
    void OnBuyClick();

    /// Starts the purchase: the package id and its tracking.
    std::function<void(const std::string& packageId, PurchaseTrackingData tracking)> buy;
    /// The in-app message metadata of the cashier the package comes from.
    std::string cashierMetaData;

protected:
    /// Plays `_outAnimation`.
    engine::Task<> PlayCloseAnimation() override;

private:
    engine::Ref<engine::ui::Button> _buyNowButton;
    engine::Ref<engine::ui::Text> _offerAmountTxt;
    engine::Ref<engine::ui::Text> _offerPriceTxt;
    engine::ClipKey _outAnimation;
    CashierItemPtr _cashierItem;
};

} // namespace zuviva
