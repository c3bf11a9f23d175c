/*
 * Binds the component classes of the older popups and toasts to the names under which content
 * refers to them.
 */
#include "dormant/popups/RegisterLegacyPopups.h"

#include "dormant/popups/LoaderController.h"
#include "dormant/popups/MessagePopups.h"
#include "dormant/popups/SamplePopupManager.h"
#include "dormant/popups/ToastManager.h"
#include "dormant/popups/ims/IMSCashierPopup.h"
#include "dormant/popups/ims/IMSPopups.h"
#include "dormant/popups/ims/IMSTemplatePopup.h"
#include "dormant/popups/ims/PromotionTemplates.h"
#include "engine/scene/Component.h"

namespace zuviva::legacy {

// The string is the link to content: a class may be renamed on its own, but a changed string has
// to change in the content too. PopupManager is abstract and has no entry; the concrete stack
// derived from it is listed instead.
void RegisterLegacyPopups() {
    // Namesakes of the live popups are named apart in content.
    engine::RegisterComponent<SamplePopupManager>("SamplePopupManager");
    // Both bases are complete classes, so they can be created as they are, without a derived
    // popup.
    engine::RegisterComponent<PopupBase>("PopupBase");
    engine::RegisterComponent<OverlayPopupBase>("OverlayPopupBase");
    engine::RegisterComponent<MessagePopup>("MessagePopup");
    engine::RegisterComponent<QuestionPopup>("QuestionPopup");
    engine::RegisterComponent<SimplePopup>("SimplePopup");
    engine::RegisterComponent<ErrorMessagePopup>("ErrorMessagePopup");
    engine::RegisterComponent<AutoMessagePopup>("AutoMessagePopup");
    engine::RegisterComponent<DisconnectPopup>("DisconnectPopup");
    engine::RegisterComponent<MaintenancePopup>("LegacyMaintenancePopup");
    engine::RegisterComponent<LoadingAssetPopup>("LoadingAssetPopup");
    engine::RegisterComponent<ToastManager>("ToastManager");
    // ToastManager looks for a ToastBase on the node it makes from its toast template, so these
    // two entries belong together.
    engine::RegisterComponent<ToastBase>("ToastBase");
    engine::RegisterComponent<IMSTemplatePopup>("IMSTemplatePopup");
    engine::RegisterComponent<PromotionTemplate_Offers>("PromotionTemplate_Offers");
    engine::RegisterComponent<PromotionTemplate_Simple>("PromotionTemplate_Simple");
    engine::RegisterComponent<PromotionTemplate_Simple2>("PromotionTemplate_Simple2");
    engine::RegisterComponent<PromotionTemplate_Simple3>("PromotionTemplate_Simple3");
    engine::RegisterComponent<PromotionTemplate_SingleLine1>("PromotionTemplate_SingleLine1");
    engine::RegisterComponent<PromotionTemplate_SingleLine2>("PromotionTemplate_SingleLine2");
    engine::RegisterComponent<PromotionTemplate_TwoLines1>("PromotionTemplate_TwoLines1");
    // As with MaintenancePopup, the prefix has to stay, or the name would clash with its namesake.
    engine::RegisterComponent<BonusTemplate>("LegacyBonusTemplate");
    engine::RegisterComponent<BuyItemTemplate>("BuyItemTemplate");
    engine::RegisterComponent<IMSPOPopup>("IMSPOPopup");
    engine::RegisterComponent<IMSBonusPopup>("IMSBonusPopup");
    engine::RegisterComponent<IMSBundlePopup>("IMSBundlePopup");
    engine::RegisterComponent<IMSOpenCashierPopup>("IMSOpenCashierPopup");
    engine::RegisterComponent<IMSCashierPopup>("IMSCashierPopup");
    engine::RegisterComponent<LoaderController>("LoaderController");
}

} // namespace zuviva::legacy
