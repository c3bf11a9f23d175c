/*
 * Creates the asset controllers, adds them to the app's root and keeps them in its fields, and
 * works out the base address for feature bundles. The dynamic pictures controller gets functions
 * instead of objects, so it looks up the view model and the versions in the app's model at each
 * call.
 */
#include "assets/InstallAssets.h"

#include "assets/BgRemoteAssetController.h"
#include "assets/DynamicAssetVersions.h"
#include "assets/ViewModel.h"
#include "assets/bundles/AssetBundleController.h"
#include "assets/images/DynamicAssetsController.h"
#include "comms/connection/CommsModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/startup/BgInitParams.h"
#include "core/config/BgConsts.h"

namespace zuviva {

void InstallRemoteAssets(BgController& root) {
    root.loader = root.Add(std::make_shared<BgRemoteAssetController>());
}

void InstallDynamicAssets(BgController& root) {
    root.dynamicAssets = root.Add(engine::Object::Create<DynamicAssetsController>(
        [] -> const ViewModel& { return *Bg::M().view; },
        [] -> const DynamicAssetVersions& { return *Bg::M().dynamicAssetVersions; }));
    root.assetBundles = root.Add(std::make_shared<AssetBundleController>());
}

// The fallback picks the CDN by the current environment and the QA override index, so the result
// can change between calls and both models must exist by then.
std::string RemoteContentBase() {
    auto base = Bg::M().view->assetPath.remote();
    if (base.empty())
        base = Bg::initParams().params.urls.Select(Bg::consts().Environment(), Bg::M().comms->qaOverrideIndex).CdnBase;
    return base;
}

} // namespace zuviva
