#pragma once

#include "assets/bundles/Hash128.h"
#include "assets/web/WebRequests.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Bundle;
}

namespace zuviva {
class RemoteFetcher;
}

namespace zuviva::missions {

/// A view template taken from a downloaded mission bundle: the bundle that holds its files and the template's name
/// in it. It is built over the app's own kit each time it is shown.
struct MissionTemplate {
    std::shared_ptr<const engine::Bundle> bundle;
    std::string name;
};
using MissionTemplatePtr = std::shared_ptr<const MissionTemplate>;

/// The outcome of a mission bundle download: the bundle, or the failure in words.
struct MissionBundleResult {
    std::shared_ptr<engine::Bundle> bundle;
    std::string error;
};

/// Downloads mission bundles with progress, and keeps the templates taken from them for the whole run, so that a
/// popup opened again needs no second download.
class RemoteAssetBundle {
public:
    /// The one loader of the process; it outlives a restart of the app.
    static RemoteAssetBundle& Shared();

    /// Downloads the bundle at `url`. Version 0 always fetches the current file; the progress callback sees the
    /// download's fraction and a last 1. A cancelled download yields the cancellation's message. `customHost` is
    /// taken for the callers' sake and changes nothing: the address is `url` as given.
    engine::Task<MissionBundleResult> LoadAssetBundle(std::string url, std::uint32_t version,
                                                      ProgressCallback onProgress,
                                                      std::optional<std::string> customHost = std::nullopt,
                                                      engine::CancellationToken token = {});
    /// The same with a 128-bit version; the all-zero hash, like version 0, fetches the current file.
    engine::Task<MissionBundleResult> LoadAssetBundle(std::string url, Hash128 version, ProgressCallback onProgress,
                                                      std::optional<std::string> customHost = std::nullopt);

    /// Keeps the first template stored under a key.
    void AddPrefabToCache(const std::string& key, MissionTemplatePtr prefab);
    MissionTemplatePtr GetPrefabFromCache(const std::string& key) const;
    bool IsPrefabInCache(const std::string& key) const { return _prefabsCache.contains(key); }

    void AddBundleToCache(const std::string& key, std::shared_ptr<engine::Bundle> bundle);
    std::shared_ptr<engine::Bundle> GetBundleFromCache(const std::string& key) const;
    bool IsBundleInCache(const std::string& key) const { return _bundlesCache.contains(key); }
    /// Forgets the bundle of `key`. With `unloadAllLoadedObjects` the templates taken from that bundle go too, so
    /// that nothing keeps its files in memory; without it they stay usable, holding the files they need.
    void UnloadBundleFromCache(const std::string& key, bool unloadAllLoadedObjects);

    /// The bundle's first template; none when it holds no template.
    static MissionTemplatePtr ExtractGameObjectFromBundle(const std::shared_ptr<engine::Bundle>& bundle);

    /// Where downloads go; tests hand in one of their own.
    void SetFetcher(std::shared_ptr<RemoteFetcher> fetcher) { _fetcher = std::move(fetcher); }

private:
    std::map<std::string, std::shared_ptr<engine::Bundle>> _bundlesCache;
    std::map<std::string, MissionTemplatePtr> _prefabsCache;
    std::shared_ptr<RemoteFetcher> _fetcher;
};

} // namespace zuviva::missions
