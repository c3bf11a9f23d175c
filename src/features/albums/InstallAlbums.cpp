#include "features/albums/InstallAlbums.h"

#include "assets/ViewModel.h"
#include "assets/bundles/AssetBundleController.h"
#include "comms/connection/CommsModel.h"
#include "core/app/BgModel.h"
#include "core/app/startup/BgInitParams.h"
#include "core/config/BgConsts.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "economy/goods/GoodsController.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "features/albums/AlbumCommands.h"
#include "features/albums/BgCollectiblesController.h"
#include "features/albums/CollectiblesView.h"
#include "features/albums/FooterButtons.h"

namespace zuviva {
namespace {

/// The album's art through the bundle cache, as a task.
engine::Task<std::shared_ptr<FeatureSkin>> LoadAlbumBundle(std::shared_ptr<AssetBundleController> bundles,
                                                            std::string address) {
    engine::TaskCompletionSource<std::shared_ptr<FeatureSkin>> loaded;
    bundles->GetAllAssets(
        address, false, [loaded](std::shared_ptr<FeatureSkin> skin) mutable { loaded.SetResult(std::move(skin)); },
        [loaded](const std::string&) mutable { loaded.SetResult(nullptr); });
    co_return co_await loaded.GetTask();
}

} // namespace

void InstallAlbums(BgController& root) {
    root.collectibles = engine::Object::Create<BgCollectiblesController>(BgCollectiblesController::Hooks{
        .send = root.Sender(),
        .contentBase =
            [] {
                auto base = Bg::M().view->assetPath.remote();
                if (base.empty())
                    base = Bg::initParams()
                               .params.urls.Select(Bg::consts().Environment(), Bg::M().comms->qaOverrideIndex)
                               .CdnBase;
                return base;
            },
        .loadBundle =
            [bundles = root.assetBundles](std::string address) { return LoadAlbumBundle(bundles, std::move(address)); },
    });
    root.Add(root.collectibles);
    root.goods->AddControllerToGoodsReceiversList(root.collectibles);
    root.goods->addPacks = [host = engine::Ref<BgCollectiblesController>(root.collectibles)](const IMSGoodsList& goods) {
        if (host)
            host->AddPacks(goods);
    };
    root.goods->updateAlbums = [host = engine::Ref<BgCollectiblesController>(root.collectibles)] {
        if (host)
            host->UpdateAlbums();
    };
    root.goods->updatePacksOnTables = [host = engine::Ref<BgCollectiblesController>(root.collectibles)] {
        if (host)
            host->UpdatePacksOnTables();
    };
    RegisterAlbumCommands(root.commander(), engine::Ref<BgCollectiblesController>(root.collectibles));
}

void RegisterAlbums() {
    engine::RegisterComponent<CollectiblesView>("CollectiblesView");
    engine::RegisterComponent<BgCollectiblesView>("BgCollectiblesView");
    engine::RegisterComponent<FooterButton_Collectibles>("FooterButton_Collectibles");
    engine::RegisterComponent<FooterButton_Minigame>("FooterButton_Minigame");
}

} // namespace zuviva
