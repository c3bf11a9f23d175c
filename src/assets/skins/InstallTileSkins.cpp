/*
 * Builds the tile skins controller from the app's globals and hooks it into the root controller.
 * The wiring object carries start and stop calls on to the controller, and passes it the skin ids
 * among received goods. Server replies reach the same controller through the commands registered
 * at the end. InstallTileSkins stores the controller first, because the wiring and the commands
 * both take it from the root.
 */
#include "assets/skins/InstallTileSkins.h"

#include "assets/InstallAssets.h"
#include "assets/ViewModel.h"
#include "assets/skins/TileSkinCommands.h"
#include "assets/skins/TileSkinsController.h"
#include "assets/web/RemoteFetcher.h"
#include "comms/connection/CommsController.h"
#include "comms/connection/CommsModel.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/startup/BgInitParams.h"
#include "economy/goods/GoodsController.h"

namespace zuviva {

namespace {

/// Dresses the tiles in the player's skin from each start, and hears of won skins.
class TileSkinsWiring final : public IInitializable, public IDisposable, public IGoodsReceiver {
public:
    explicit TileSkinsWiring(std::shared_ptr<TileSkinsController> skins) : _skins(std::move(skins)) {}

    // The player is looked up at each call and not stored, so a start uses the one that the model
    // holds at that time.
    void Initialize() override { _skins->Initialize(Bg::M().player); }
    void Dispose() override { _skins->Dispose(); }
    void OnGoodsReceived(AwardType /*awardType*/, const ClaimGoodsCommandData& data) override {
        // A message may come without goods; then there are no skin ids to pass on.
        if (data.Goods)
            _skins->OnGoodsReceived(data.Goods->TileSkinIds, *Bg::M().player);
    }
    void OnGoodsClaimFailed(AwardType /*awardType*/, const ClaimGoodsCommandData& /*refusal*/) override {}

private:
    std::shared_ptr<TileSkinsController> _skins;
};

std::shared_ptr<TileSkinsController> MakeTileSkins(std::function<bool(const MMessage&)> send) {
    // The fetch callback below shares ownership of the fetcher, which therefore lives at least as
    // long as that callback.
    auto fetcher = engine::Object::Create<RemoteFetcher>();
    return engine::Object::Create<TileSkinsController>(TileSkinsController::Setup{
        .model = Bg::M().TileSkin,
        .materials = {.defaultMaterial = TileSkinsController::LoadDefaultTileSkin(),
                      .superTileMaterial = TileSkinsController::LoadSuperTileMaterial(
                          Bg::initParams().params.tileAssets.SuperTileMaterial)},
        .send = std::move(send),
        .contentBase = RemoteContentBase,
        // Skins are downloaded each time and never kept in the bundle cache.
        .fetchBundle =
            [fetcher](std::string address) {
                return fetcher->FetchBundle(std::move(address), "", std::nullopt,
                                            FetchOptions{.join = AddressJoin::Concatenate, .logName = "TileSkins"});
            },
        .reportAnalyticsEvent = [](std::string_view name) { Bg::C().ReportEvent(std::string(name)); },
        .reportError = [](std::string_view message) { Bg::ReportError(message); },
        .handleError = [](std::string_view message) { Bg::HandleError(message); }});
}

} // namespace

void InstallTileSkins(BgController& root) {
    root.TileSkins = MakeTileSkins(root.Sender());
    // The destroy step holds its own pointer to the controller, so it does not depend on what
    // root.TileSkins holds by then.
    auto skinsWiring = root.Add(std::make_shared<TileSkinsWiring>(root.TileSkins),
                                {.destroy = [skins = root.TileSkins] { skins->Destroy(); }});
    root.goods->AddControllerToGoodsReceiversList(skinsWiring);
    RegisterTileSkinCommands(root.commander(), Bg::M().player, Bg::M().TileSkin,
                             engine::Ref<TileSkinsController>(root.TileSkins));
}

} // namespace zuviva
