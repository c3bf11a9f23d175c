#include "assets/InstallAssets.h"

#include "assets/BgRemoteAssetController.h"
#include "assets/DynamicAssetVersions.h"
#include "assets/ViewModel.h"
#include "assets/bundles/AssetBundleController.h"
#include "assets/images/DynamicAssetsController.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"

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

} // namespace zuviva
