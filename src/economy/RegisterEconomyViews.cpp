#include "economy/RegisterEconomyViews.h"

#include "economy/offers/BgImsCashierPopup.h"
#include "economy/store/InsufficientFundsPopup.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "engine/scene/Component.h"

namespace zuviva {

void RegisterEconomyViews() {
    engine::RegisterComponent<PurchaseSuccessfulHorizontalGoodsView>("PurchaseSuccessfulHorizontalGoodsView");
    engine::RegisterComponent<PurchaseSuccessfulGoodsContainer>("PurchaseSuccessfulGoodsContainer");
    engine::RegisterComponent<PurchaseSuccessfulPopup>("PurchaseSuccessfulPopup");
    engine::RegisterComponent<InsufficientFundsPopup>("InsufficientFundsPopup");
    engine::RegisterComponent<CashierRowView>("CashierRowView");
    engine::RegisterComponent<CashierLayout>("CashierLayout");
    engine::RegisterComponent<BgImsCashierPopup>("BgImsCashierPopup");
}

} // namespace zuviva
