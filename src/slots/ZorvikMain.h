#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "slots/game/SlotFields.h"

namespace engine {
class Bundle;
class Node;
} // namespace engine

namespace zuviva::slots {

/// The slot module's entry, for a host: `Init` hands it the login token and the addresses, `StartGame` shows a
/// game in the host's container. A game's bundle comes from the cache folder when it is there and loads, else from
/// the content server, and is written back to the cache whole or not at all.
class ZorvikMain : public engine::Component {
public:
    /// The platform number in download addresses.
    static constexpr int PlatformInt = 2;
    /// The template a bundle's game is built from.
    static constexpr std::string_view GamePrefab = "GamePrefab";

    static void Describe(engine::ComponentDescription<ZorvikMain>& description);

    /// The last one created; absent when there is none.
    static engine::Ref<ZorvikMain> Instance();

    /// Keeps the token for the game, sets the service's address and the bundles' base address, and listens for the
    /// game's close. `userID` is not used. A `ModularClass` must exist.
    void Init(const std::string& userID, const std::string& loginToken, const std::string& serverURL,
              const std::string& assetBundleURL);
    /// Shows game `gameID` of `GameAssetNames`, stopping a download that is under way first.
    void StartGame(int gameID, int machineVersion, int machineID);
    void CheckIfHaveGame(const std::string& GameName, int WhichVersion, int machineID);
    /// Builds the held bundle's game into the container and reports the load done.
    void LoadScene();
    /// Takes the shown game out of the container, and stops a download under way.
    void DeleteSlot();
    /// Removes the cached files of the game, versions 0 to `LatestVersion` and any machine id, and lets the held
    /// bundle go.
    void DeleteAllGames(const std::string& GameName, int LatestVersion);

    /// The cache file of a game's machine and version.
    std::filesystem::path CacheFile(std::string_view GameName, int machineID, int WhichVersion) const;
    /// The address a game's machine and version download from.
    std::string DownloadAddress(std::string_view GameName, int machineID, int WhichVersion) const;
    bool IsDownloading() const { return _download != nullptr; }

    /// Download progress, 0 to 1.
    engine::Event<float> OnLoadingProgress;
    /// The end of a load: empty on success, else what went wrong.
    engine::Event<std::string> OnLoadingDone;

    std::string AssetBundlePath;
    std::vector<std::string> GameAssetNames;
    /// The cache folder under the data folder.
    std::string PathSuffix = "slots";
    engine::Ref<engine::Node> slot_target;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void GameClosed();
    engine::Task<> DownLoadMiniGame(std::string GameName, int WhichVersion, int machineID);
    /// The cache folder: the data folder and `PathSuffix`.
    std::filesystem::path CacheFolder() const;
    /// Opens bytes as the selected game; false, with the error reported, when they are no bundle.
    bool OpenSelected(std::string name, std::string_view bytes, std::string& error);
    void UnloadSelected();
    void Finish(const std::string& error);
    void StopDownload();

    std::shared_ptr<engine::CancellationSource> _download;
    engine::SubscriptionId _closedSubscription = 0;
    /// The game this component built into the container.
    engine::Ref<engine::Node> _shown;
};

} // namespace zuviva::slots
