/*
 * Turns a selected skin id into the material that the tiles wear. Initialize subscribes to the
 * player's changes, and each change runs UpdateSkin, which finds the bundle path, asks the server
 * if it is unknown, downloads the bundle, reads its sprites and hands the material to the shared
 * TileSkinsModel. In the built-in path a failure ends as a null material, and the default one is
 * worn instead. Path requests wait in a queue that OnSkinDataReply answers in order, so the paths
 * must be in the model before it is called. Separately, one LiveTile is shared by its callers
 * until all their tokens are cancelled.
 */
#include "assets/skins/TileSkinsController.h"

#include "assets/bundles/AssetBundleController.h"
#include "assets/skins/TileMaterialAsset.h"
#include "assets/web/RemoteFetcher.h"
#include "comms/codec/MMessage.h"
#include "comms/codec/MessageWriteExtension.h"
#include "comms/models/player/PlayerModel.h"
#include "engine/assets/Bundle.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "zuviva/match/model/tiles/ZuvivaTile.h"

#include <fmt/format.h>

#include <algorithm>

namespace zuviva {
namespace {

/// The last part of a sprite's key: "tile/face" is "face".
std::string_view LastPart(std::string_view key) {
    // A key without a slash is returned whole. The result points into the caller's text, so that
    // text must outlive it.
    const auto slash = key.rfind('/');
    return slash == std::string_view::npos ? key : key.substr(slash + 1);
}

} // namespace

TileSkinsController::TileSkinsController(std::shared_ptr<TileSkinsModel> model, Materials materials, SkinLoader loader)
    : TileSkinsController(
          Setup{.model = std::move(model), .materials = std::move(materials), .loader = std::move(loader)}) {}

// _model and _materials are declared before _setup, so they are copied out before the setup is
// moved from.
TileSkinsController::TileSkinsController(Setup setup)
    : _model(setup.model), _materials(setup.materials), _setup(std::move(setup)) {}

void TileSkinsController::ReportFailure(std::string_view message) const {
    if (_setup.reportError)
        _setup.reportError(message);
    else
        engine::LogError("{}", message);
}

void TileSkinsController::HandleFailure(std::string_view message) const {
    if (_setup.handleError)
        _setup.handleError(message);
    else
        engine::LogError("{}", message);
}

namespace {

// One slot for the whole process, made on first use; a controller created later replaces the
// earlier one in OnCreated.
engine::Ref<TileSkinsController>& TheCurrent() {
    static engine::Ref<TileSkinsController> current;
    return current;
}

} // namespace

void TileSkinsController::OnCreated() {
    TheCurrent() = engine::Ref<TileSkinsController>::From(*this);
}

engine::Ref<TileSkinsController> TileSkinsController::Current() {
    return TheCurrent();
}

// Stores the player before the other overload runs. A null player clears the stored one and starts
// nothing.
void TileSkinsController::Initialize(std::shared_ptr<PlayerModel> player) {
    _player = std::move(player);
    if (_player)
        Initialize(*_player);
}

bool TileSkinsController::RequestAvailableSkins() {
    // An empty sender counts as a failed send.
    return _setup.send && _setup.send(MMessage("TA"));
}

// Records the current skin id without loading it; from here a download starts with the next
// TileSkinChanged.
void TileSkinsController::Initialize(PlayerModel& player) {
    _following = true;
    _selectedSkinId = player.SelectedTileSkinId();
    // A login whose skin id equals the model's starting value raises no change, so the tiles would stay bare.
    if (!_model->TileSkinMaterial())
        _model->SetTileSkinMaterial(_materials.defaultMaterial);
    // Dispose only clears _following and leaves this subscription in place, so the flag is tested
    // at each change.
    player.TileSkinChanged.Subscribe(*this, [this](const int& skinId) {
        if (_following)
            UpdateSkin(skinId);
    });
}

// The id is recorded before the load starts, because RunUpdateSkin compares against it once the
// material has arrived.
void TileSkinsController::UpdateSkin(int skinId) {
    _selectedSkinId = skinId;
    std::ignore = RunUpdateSkin(skinId);
}

engine::Task<> TileSkinsController::RunUpdateSkin(int skinId) {
    TileSkinMaterialPtr material = co_await TryGetTileSkinMaterial(skinId);
    if (!material)
        material = _materials.defaultMaterial;
    // The choice may have moved during the wait. With 4 picked and then 9, a late 4 finds
    // _selectedSkinId at 9 and is dropped, even if it had fallen back to the default.
    if (skinId != _selectedSkinId) {
        engine::LogInfo("Tile skin {} arrived after skin {} was chosen, and is not applied", skinId, _selectedSkinId);
        co_return;
    }
    _model->SetTileSkinMaterial(std::move(material));
}

// Reads the model at call time, so a caller that keeps the result has to ask again after
// TileSkinMaterialChanged.
TileSkinMaterialPtr TileSkinsController::GetMaterialForTile(const ZuvivaTile& tile) const {
    return tile.IsJoker() ? _materials.superTileMaterial : _model->TileSkinMaterial();
}

// Asks the server once for the ids the model lacks, then answers from the model. For {3, 5, 3}
// with 5 known, the message carries just 3, while the result still has three entries, the first
// and last alike.
engine::Task<std::vector<std::optional<std::string>>>
TileSkinsController::GetTileSkinBundlePaths(std::vector<int> skinIds) {
    std::vector<int> unknown;
    for (int id : skinIds)
        if (!_model->TileSkinBundlePathById.contains(id) && std::ranges::find(unknown, id) == unknown.end())
            unknown.push_back(id);
    if (!unknown.empty()) {
        MMessage message("TC");
        MessageWriteExtension::AddComp(message.Params(), std::span<const int>(unknown));
        if (_setup.send && _setup.send(message)) {
            auto request = std::make_shared<engine::TaskCompletionSource<bool>>();
            _pendingSkinData.push_back(request);
            std::ignore = TimeOut(request);
            if (!co_await request->GetTask())
                engine::LogWarning("No skin data came for the skins {}", fmt::join(unknown, ", "));
        } else {
            engine::LogWarning("The skin data request for {} could not be sent", fmt::join(unknown, ", "));
        }
    }
    // The outcome of the request decides only the warning above. The map is read afresh for each
    // id, so paths known earlier are still returned after a timeout or a failed send.
    std::vector<std::optional<std::string>> paths;
    paths.reserve(skinIds.size());
    for (int id : skinIds) {
        const auto found = _model->TileSkinBundlePathById.find(id);
        if (found != _model->TileSkinBundlePathById.end()) {
            paths.emplace_back(found->second);
        } else {
            ReportFailure(fmt::format("Can not find bundle for skin id {} even after GetTileSkinDataCommand", id));
            paths.emplace_back(std::nullopt);
        }
    }
    co_return paths;
}

// Runs beside the waiting lookup and ends its wait with false after skinDataTimeout seconds. The
// request stays in the queue, so its late reply is matched to it and not to the next request.
engine::Task<> TileSkinsController::TimeOut(std::shared_ptr<engine::TaskCompletionSource<bool>> request) {
    co_await engine::Delay(engine::Seconds(_setup.skinDataTimeout));
    request->SetResult(false);
}

void TileSkinsController::OnSkinDataReply(bool success) {
    // Replies come in the order of the requests: this one answers the oldest still waiting.
    if (_pendingSkinData.empty())
        return;
    // Taken off the queue before its waiter is released, so code that resumes from there finds the
    // queue up to date.
    auto request = _pendingSkinData.front();
    _pendingSkinData.pop_front();
    request->SetResult(success);
}

void TileSkinsController::FailPendingSkinDataRequests() {
    // The queue is emptied first, so a request added by a resumed waiter is neither failed here
    // nor able to disturb the loop.
    auto pending = std::exchange(_pendingSkinData, {});
    for (const auto& request : pending)
        request->SetResult(false);
}

engine::Task<TileSkinMaterialPtr> TileSkinsController::TryGetTileSkinMaterial(int skinId) {
    if (_setup.loader)
        co_return co_await _setup.loader(skinId);
    // Exceptions of the built-in path end here as null, which RunUpdateSkin and BuildLiveTile turn
    // into the default material.
    try {
        const auto paths = co_await GetTileSkinBundlePaths({skinId});
        if (paths.empty() || !paths.front())
            co_return nullptr;
        co_return co_await TryLoadTileSkinMaterialFromBundlePath(*paths.front());
    } catch (const std::exception& failure) {
        ReportFailure(failure.what());
        co_return nullptr;
    }
}

engine::Task<TileSkinMaterialPtr> TileSkinsController::TryLoadTileSkinMaterialFromBundlePath(std::string path) {
    if (!_setup.fetchBundle) {
        HandleFailure("Could not load bundle for skin with URL " + path);
        co_return nullptr;
    }
    try {
        // Without a contentBase the path alone is the address. The two texts are joined as they
        // are, so any slash between them must come from one of them.
        const std::string address = (_setup.contentBase ? _setup.contentBase() : std::string()) + path;
        const BundleResult result = co_await _setup.fetchBundle(address);
        if (result.networkError || result.canceled) {
            HandleFailure("Could not load bundle for skin with URL " + path);
            co_return nullptr;
        }
        // A download without a network error can still bring no bundle; the result's own error
        // text then says why.
        if (!result.bundle) {
            HandleFailure(result.error);
            co_return nullptr;
        }
        auto material = ReadMaterial(*result.bundle);
        if (!material)
            HandleFailure("Could not load tile skin material from bundle named " + result.bundle->Name() + " in path " +
                          path);
        co_return material;
    } catch (const std::exception& failure) {
        HandleFailure(
            fmt::format("Could not load bundle for skin with URL {}, got Exception: {}", path, failure.what()));
        co_return nullptr;
    }
}

// Sorts the atlas sprites by the last part of their keys. A single digit from 0 to 6 picks the
// entry in halves, as '3' - '0' is 3; unknown names are skipped, and of two keys with the same
// last part the later wins.
TileSkinMaterialPtr TileSkinsController::ReadMaterial(const engine::Bundle& bundle) {
    auto material = std::make_shared<TileSkinMaterial>();
    material->name = bundle.Name();
    for (auto& sprite : AssetBundleController::ReadAtlasSprites(bundle)) {
        const std::string_view name = LastPart(sprite.key);
        if (name == "face")
            material->face = sprite;
        else if (name == "back")
            material->back = sprite;
        else if (name == "pip")
            material->pip = sprite;
        else if (name == "joker")
            material->joker = sprite;
        else if (name.size() == 1 && name[0] >= '0' && name[0] <= '6')
            material->halves.at(name[0] - '0') = sprite;
    }
    // Only the face is required; a skin without a back, pip, joker or half is still returned.
    return material->face ? material : nullptr;
}

engine::Task<std::shared_ptr<LiveTile>>
TileSkinsController::GetTextureForTileWithSkinId(int skinId, engine::CancellationToken token, int head, int tail) {
    // The token is recorded before the tile is looked for, so callers that join a build or get the
    // finished tile also count as users. Their skin id and pips are ignored; only the caller that
    // starts the build has its own used.
    _renderingUsers.push_back(token);
    _registrations.push_back(token.Register([self = engine::Ref<TileSkinsController>::From(*this)] {
        if (self)
            self->TryDestroyRenderingObjects();
    }));
    if (_liveTile)
        co_return _liveTile;
    // A second caller while the first is still building joins that build.
    if (_building)
        co_return co_await _building->GetTask();
    co_return co_await BuildLiveTile(skinId, head, tail);
}

engine::Task<std::shared_ptr<LiveTile>> TileSkinsController::BuildLiveTile(int skinId, int head, int tail) {
    // Set before the first wait, so a caller arriving during the download finds it and joins.
    _building.emplace();
    auto building = *_building;
    auto tile = std::make_shared<LiveTile>(LiveTile{.material = nullptr, .head = head, .tail = tail});
    tile->material = co_await TryGetTileSkinMaterial(skinId);
    if (!tile->material)
        tile->material = _materials.defaultMaterial;
    // _building is cleared and _liveTile set before the waiters are released, so whoever resumes
    // sees a finished tile and no build under way. The local copy is what still reaches them after
    // the reset.
    _building.reset();
    _liveTile = tile;
    building.SetResult(tile);
    co_return tile;
}

// Changes the shared object in place, so everyone holding the tile sees the new material. Before a
// build has finished there is no tile and the call does nothing.
void TileSkinsController::ChangeCurrentlyRenderedTileMaterial(TileSkinMaterialPtr material) {
    if (_liveTile)
        _liveTile->material = std::move(material);
}

void TileSkinsController::TryDestroyRenderingObjects() {
    // One user whose token is still live keeps the tile. The reset below gives up only the
    // controller's share; a screen that still holds the pointer keeps its tile.
    if (std::ranges::any_of(_renderingUsers, [](const engine::CancellationToken& user) { return !user.IsCanceled(); }))
        return;
    _liveTile.reset();
    _renderingUsers.clear();
    // Called from one of these registrations: they end when the controller next takes a user or goes.
    _releasedRegistrations = std::exchange(_registrations, {});
}

// Leaves _selectedSkinId alone: it changes in UpdateSkin, once the player's TileSkinChanged is
// raised.
void TileSkinsController::SetTileSkinAsFavorite(int skinId) {
    MMessage message("TB");
    MessageWriteExtension::Add(message.Params(), skinId);
    if (!_setup.send || !_setup.send(message))
        engine::LogWarning("The favourite skin {} could not be sent", skinId);
    if (_setup.reportAnalyticsEvent)
        _setup.reportAnalyticsEvent("New Tile Selected");
}

void TileSkinsController::OnGoodsReceived(const std::vector<int>& skinIds, PlayerModel& player) {
    if (skinIds.empty())
        return;
    // Each id is put in front of the one before. Receiving {7, 9} with {1} owned gives {9, 7, 1},
    // and 7 becomes the favourite. Ids already in the list are not filtered out.
    for (int id : skinIds)
        player.AvailableTileSkins.insert(player.AvailableTileSkins.begin(), id);
    SetTileSkinAsFavorite(skinIds.front());
}

// The result is not null even when the template cannot be loaded: the substitute then has only its
// name set.
TileSkinMaterialPtr TileSkinsController::LoadDefaultTileSkin() {
    if (auto material = TileMaterialAsset::Load(TileMaterialAsset::DEFAULT_TEMPLATE))
        return material;
    return std::make_shared<const TileSkinMaterial>(TileSkinMaterial{.name = "Tile Material_0"});
}

TileSkinMaterialPtr TileSkinsController::LoadSuperTileMaterial(std::string_view templateName) {
    if (auto material = TileMaterialAsset::Load(templateName))
        return material;
    // Jokers keep a look of their own, so that the tiles never share one material by accident.
    return std::make_shared<const TileSkinMaterial>(TileSkinMaterial{.name = "Super Tile Material"});
}

} // namespace zuviva
