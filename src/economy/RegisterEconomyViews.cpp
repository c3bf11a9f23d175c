/*
 * Registers the economy's components with the engine, each under a text name equal to its class
 * name. It is one straight run of calls with no state and no result, and it has to happen before
 * content that uses these names is loaded.
 */
#include "economy/RegisterEconomyViews.h"

#include "economy/bonus/MGAPPopup.h"
#include "economy/bonus/MegaBonusWheelView.h"
#include "economy/bonus/SpinPOView.h"
#include "economy/goods/views/CurrencyView.h"
#include "economy/goods/views/DynamicSkin.h"
#include "economy/goods/views/GoodsContainer.h"
#include "economy/goods/views/GoodsGroupView.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "economy/goods/views/QuorvaleGoodView.h"
#include "economy/goods/views/ZuvivaGoodsView.h"
#include "economy/offers/BgImsCashierPopup.h"
#include "economy/offers/IMSOfferView.h"
#include "economy/offers/PromotionPopup.h"
#include "economy/store/InsufficientFundsPopup.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "economy/store/TestPurchaseSheet.h"
#include "engine/scene/Component.h"
#include "ui/geometry/FrameWidthFitter.h"
#include "ui/geometry/RowScaleFitter.h"

namespace zuviva {

// The string is the lookup name, and the template argument is the type made for it. Renaming a
// class alone leaves content working as long as the string stays; changing the string means
// changing the content that uses it.
void RegisterEconomyViews() {
    engine::RegisterComponent<PurchaseSuccessfulHorizontalGoodsView>("PurchaseSuccessfulHorizontalGoodsView");
    engine::RegisterComponent<PurchaseSuccessfulGoodsContainer>("PurchaseSuccessfulGoodsContainer");
    engine::RegisterComponent<PurchaseSuccessfulPopup>("PurchaseSuccessfulPopup");
    engine::RegisterComponent<TestPurchaseSheetView>("TestPurchaseSheetView");
    engine::RegisterComponent<BalanceMiniHeaderView>("BalanceMiniHeaderView");
    engine::RegisterComponent<InsufficientFundsPopup>("InsufficientFundsPopup");
    engine::RegisterComponent<CashierLayout>("CashierLayout");
    engine::RegisterComponent<BgImsCashierPopup>("BgImsCashierPopup");
    engine::RegisterComponent<GoodsItemView_Pack>("GoodsItemView_Pack");
    // The spelling is part of the lookup name, so any change to it has to be made in content as
    // well.
    engine::RegisterComponent<PackRecieveView>("PackRecieveView");
    engine::RegisterComponent<CurrencyView>("CurrencyView");
    engine::RegisterComponent<GoodsContainer>("GoodsContainer");
    // The name reads like plain data, but it is registered as a component just as the views are.
    engine::RegisterComponent<GoodsViewDataByGoodType>("GoodsViewDataByGoodType");
    engine::RegisterComponent<GoodsParent>("GoodsParent");
    engine::RegisterComponent<GoodsItemView_Voucher>("GoodsItemView_Voucher");
    engine::RegisterComponent<GoodsGroupView>("GoodsGroupView");
    engine::RegisterComponent<VoucherGroupView>("VoucherGroupView");
    // This too is a component with its own entry, not a set of helper functions for the group
    // view.
    engine::RegisterComponent<GoodsGroupViewExtensions>("GoodsGroupViewExtensions");
    engine::RegisterComponent<CurrencyGoodsView>("CurrencyGoodsView");
    engine::RegisterComponent<ZuvivaGoodsView>("ZuvivaGoodsView");
    engine::RegisterComponent<DynamicSkin>("DynamicSkin");
    // The eight types of this family each need an entry, because a name stands for exactly one
    // type and registering one does not cover its relatives.
    engine::RegisterComponent<QuorvaleGoodView>("QuorvaleGoodView");
    engine::RegisterComponent<QuorvaleGoodCollectiblePackView>("QuorvaleGoodCollectiblePackView");
    engine::RegisterComponent<QuorvaleGoodVoucherView>("QuorvaleGoodVoucherView");
    engine::RegisterComponent<QuorvaleGoodAmountView>("QuorvaleGoodAmountView");
    engine::RegisterComponent<QuorvaleGoodCardDeckSkinView>("QuorvaleGoodCardDeckSkinView");
    engine::RegisterComponent<QuorvaleGoodCoinsView>("QuorvaleGoodCoinsView");
    engine::RegisterComponent<QuorvaleGoodGemsView>("QuorvaleGoodGemsView");
    engine::RegisterComponent<QuorvaleGoodAvatarItemView>("QuorvaleGoodAvatarItemView");
    // The wheel and its segment are separate components, so both names are needed.
    engine::RegisterComponent<MegaBonusWheelSegmentView>("MegaBonusWheelSegmentView");
    engine::RegisterComponent<MegaBonusWheelView>("MegaBonusWheelView");
    engine::RegisterComponent<MGAPPopup>("MGAPPopup");
    engine::RegisterComponent<SpinPOView>("SpinPOView");
    engine::RegisterComponent<IMSOfferView>("IMSOfferView");
    engine::RegisterComponent<IMSOfferInitiator>("IMSOfferInitiator");
    engine::RegisterComponent<MultipleGoodsOfferView>("MultipleGoodsOfferView");
    engine::RegisterComponent<MultipleViewsForGoodsOfferViewHandler>("MultipleViewsForGoodsOfferViewHandler");
    engine::RegisterComponent<PromotionPopup>("PromotionPopup");
    // The promotion's frame narrows to a 4:3 screen with it.
    engine::RegisterComponent<FrameWidthFitter>("FrameWidthFitter");
    // Like the width fitter above, this comes from the general geometry code and not from the
    // economy's own headers.
    engine::RegisterComponent<RowScaleFitter>("RowScaleFitter");
    engine::RegisterComponent<PromoTemplate>("PromoTemplate");
    engine::RegisterComponent<PromotionPopupLastOfferSplitter>("PromotionPopupLastOfferSplitter");
    // A new economy view needs its own line in this list, and its header among the includes,
    // before content can name it.
    engine::RegisterComponent<BonusTemplate>("BonusTemplate");
}

} // namespace zuviva
