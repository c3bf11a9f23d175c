/*
 * Fills the engine's component registry with the in-app message types, each under a fixed text
 * key, in one pass that keeps no state of its own.
 */
#include "ims/RegisterIMS.h"

#include "engine/scene/Component.h"
#include "ims/banners/BannerBundle.h"
#include "ims/banners/IMSBannerInjector.h"
#include "ims/popups/IMSActionPopup.h"
#include "ims/popups/OpenTablePopup.h"
#include "ims/views/BgIMSBannerView.h"
#include "ims/views/BgIMSImage.h"
#include "ims/views/IMSBannerView.h"
#include "ims/views/IMSBannerView_v2.h"
#include "ims/views/IMSRotatingBannerView.h"
#include "ims/views/TurnOnBannerOnDataArrive.h"
#include "ims/views/TurnOnBannerOnVideoAvailable.h"

namespace zuviva {

// Each key is spelled like its type, but nothing ties the two together at compile time, so after
// renaming a type the string stays as it was and content goes on using the old key.
void RegisterIMS() {
    engine::RegisterComponent<IMSBannerView>("IMSBannerView");
    engine::RegisterComponent<BgIMSBannerView>("BgIMSBannerView");
    engine::RegisterComponent<BgIMSImage>("BgIMSImage");
    engine::RegisterComponent<IMSRotatingBannerView>("IMSRotatingBannerView");
    engine::RegisterComponent<IMSActionPopup>("IMSActionPopup");
    engine::RegisterComponent<OpenTableTemplateView>("OpenTableTemplateView");
    engine::RegisterComponent<OpenTablePopup>("OpenTablePopup");
    engine::RegisterComponent<TurnOnBannerOnVideoAvailable>("TurnOnBannerOnVideoAvailable");
    engine::RegisterComponent<TurnOnBannerOnDataArrive>("TurnOnBannerOnDataArrive");
    engine::RegisterComponent<IMSBannerView_v2>("IMSBannerView_v2");
    engine::RegisterComponent<IMSInjectorFactory>("IMSInjectorFactory");
    engine::RegisterComponent<BannerPress>("BannerPress");
    // BannerBundle::PlaySound looks for this component on the node named SFX.
    engine::RegisterComponent<BannerSound>("BannerSound");
}

} // namespace zuviva
