#pragma once

#include "assets/skins/TileSkinsModel.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/object/Object.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Bundle;
}

namespace zuviva {

class MMessage;
class PlayerModel;
class ZuvivaTile;
struct BundleResult;

/// The one live tile that every skin screen shows: the material it wears and its pips. Screens that share it see
/// each other's changes.
struct LiveTile {
    TileSkinMaterialPtr material;
    int head = 1;
    int tail = 6;
};

/// Keeps the tiles dressed in the player's selected skin: finds a skin's bundle, downloads it and takes its
/// material, falls back to the built-in one, tells the server about a favoured skin, makes a newly won skin the
/// favourite, and shares one live tile among the skin screens.
class TileSkinsController final : public engine::Object {
public:
    /// Fetches one skin's material; none when it cannot be had.
    using SkinLoader = std::function<engine::Task<TileSkinMaterialPtr>(int skinId)>;

    struct Materials {
        /// "Tile Material_0": worn until a skin has loaded, and whenever the selected one cannot be.
        TileSkinMaterialPtr defaultMaterial;
        TileSkinMaterialPtr superTileMaterial;
    };

    /// What the built-in loader needs: the game server, the content server and the analytics.
    struct Setup {
        std::shared_ptr<TileSkinsModel> model;
        Materials materials;
        /// Replaces the whole path from id to material; empty for the built-in one.
        SkinLoader loader;
        /// False when the message could not be sent.
        std::function<bool(const MMessage&)> send;
        /// The content server's base, which bundle paths are relative to.
        std::function<std::string()> contentBase;
        /// A download that never uses the bundle cache.
        std::function<engine::Task<BundleResult>(std::string address)> fetchBundle;
        std::function<void(std::string_view)> reportAnalyticsEvent;
        /// The app's error report, for a skin that cannot be had; the log without one.
        std::function<void(std::string_view)> reportError;
        /// The app's error handling, for a skin bundle that cannot be downloaded or read; the log without one.
        std::function<void(std::string_view)> handleError;
        /// How long a skin-data request waits for its answer.
        float skinDataTimeout = 10;
    };

    TileSkinsController(std::shared_ptr<TileSkinsModel> model, Materials materials, SkinLoader loader);
    explicit TileSkinsController(Setup setup);

    /// Follows the player's selected skin from now on, and dresses the tiles in the default until it has loaded.
    void Initialize(PlayerModel& player);
    /// Also keeps the player for the skin screens.
    void Initialize(std::shared_ptr<PlayerModel> player);
    /// The player of the last start; none before.
    const std::shared_ptr<PlayerModel>& Player() const { return _player; }
    /// The controller of the running app, for the skin screens; none before one is made.
    static engine::Ref<TileSkinsController> Current();

    /// Asks the server for the owned skins ("TA"); false when it could not be sent.
    bool RequestAvailableSkins();
    /// The owned skins arrived and are in the player model.
    void OnAvailableSkinsReply() { AvailableSkinsArrived.Raise(); }
    engine::Event<> AvailableSkinsArrived;
    /// Stops following the selection; the tiles keep what they wear.
    void Dispose() { _following = false; }

    const std::shared_ptr<TileSkinsModel>& Model() const { return _model; }

    /// Runs by itself. A material is applied only while its skin is still the selected one, so a slow download
    /// never overrides a later choice.
    void UpdateSkin(int skinId);

    /// The joker's own material for a joker, else the selected skin's.
    TileSkinMaterialPtr GetMaterialForTile(const ZuvivaTile& tile) const;

    /// One path per id, in order; none for an id whose path is still unknown after asking the server ("TC").
    engine::Task<std::vector<std::optional<std::string>>> GetTileSkinBundlePaths(std::vector<int> skinIds);
    /// The skin-data reply that answers the oldest request still waiting; its paths are in the model already.
    void OnSkinDataReply(bool success);
    /// Every request still waiting ends without paths: their replies will not come.
    void FailPendingSkinDataRequests();
    std::size_t PendingSkinDataRequests() const { return _pendingSkinData.size(); }

    /// None when the skin cannot be had; every call downloads again.
    engine::Task<TileSkinMaterialPtr> TryGetTileSkinMaterial(int skinId);
    engine::Task<TileSkinMaterialPtr> TryLoadTileSkinMaterialFromBundlePath(std::string path);
    /// The face, back and pip pictures of a skin bundle; none when it has no face.
    static TileSkinMaterialPtr ReadMaterial(const engine::Bundle& bundle);

    /// The shared live tile, made by the first caller with its skin and pips; later callers, also those that come
    /// while it is being made, get the same tile as it stands. It is released once every caller's token is
    /// cancelled.
    engine::Task<std::shared_ptr<LiveTile>> GetTextureForTileWithSkinId(int skinId, engine::CancellationToken token,
                                                                        int head, int tail);
    void ChangeCurrentlyRenderedTileMaterial(TileSkinMaterialPtr material);
    void TryDestroyRenderingObjects();
    bool HasRenderingObjects() const { return static_cast<bool>(_liveTile); }

    /// Asks the server ("TB") to make the skin the player's favourite; the selection changes on its answer.
    void SetTileSkinAsFavorite(int skinId);
    /// Won skins go to the front of the player's list, the last first, and the first becomes the favourite.
    void OnGoodsReceived(const std::vector<int>& skinIds, PlayerModel& player);

    /// The built-in look, "Tile Material_0" of the content: the app's own tile face and pips.
    static TileSkinMaterialPtr LoadDefaultTileSkin();
    /// The jokers' look, from the material template that the tile assets name; a bare one when it cannot be read.
    static TileSkinMaterialPtr LoadSuperTileMaterial(std::string_view templateName);
    const Materials& BuiltInMaterials() const { return _materials; }

private:
    void ReportFailure(std::string_view message) const;
    void HandleFailure(std::string_view message) const;
    engine::Task<> RunUpdateSkin(int skinId);
    engine::Task<> TimeOut(std::shared_ptr<engine::TaskCompletionSource<bool>> request);
    engine::Task<std::shared_ptr<LiveTile>> BuildLiveTile(int skinId, int head, int tail);

    void OnCreated() override;

    std::shared_ptr<TileSkinsModel> _model;
    std::shared_ptr<PlayerModel> _player;
    Materials _materials;
    Setup _setup;
    int _selectedSkinId = 0;
    bool _following = false;
    std::deque<std::shared_ptr<engine::TaskCompletionSource<bool>>> _pendingSkinData;
    std::shared_ptr<LiveTile> _liveTile;
    std::optional<engine::TaskCompletionSource<std::shared_ptr<LiveTile>>> _building;
    std::vector<engine::CancellationToken> _renderingUsers;
    std::vector<engine::CancellationRegistration> _registrations;
    std::vector<engine::CancellationRegistration> _releasedRegistrations;
};

} // namespace zuviva
