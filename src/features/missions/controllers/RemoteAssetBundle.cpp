/*
 * Downloads mission bundles and keeps bundles and the templates found in them in two caches, under
 * keys the caller chooses. Loading does not touch the caches: the caller takes the bundle from the
 * result, can extract a template from it, and adds either one itself. The caches meet only on
 * unloading, which can drop the templates of the removed bundle.
 */
#include "features/missions/controllers/RemoteAssetBundle.h"

#include "assets/web/RemoteFetcher.h"
#include "engine/assets/Bundle.h"
#include "engine/object/Object.h"

namespace zuviva::missions {

// Made on the first call and kept until the program ends, so all users of Shared() see the same
// caches.
RemoteAssetBundle& RemoteAssetBundle::Shared() {
    static RemoteAssetBundle loader;
    return loader;
}

namespace {

// The bundle cache keeps versioned downloads only; no version asks for the current file every time.
engine::Task<MissionBundleResult> Download(std::shared_ptr<RemoteFetcher> fetcher, std::string url,
                                           std::optional<std::string> cacheVersion, ProgressCallback onProgress,
                                           engine::CancellationToken token) {
    auto result = co_await fetcher->FetchBundle(
        std::move(url), "", cacheVersion,
        FetchOptions{
            .join = AddressJoin::Concatenate, .token = token, .onProgress = onProgress, .logName = "Missions"});
    // Full progress is reported before the outcome is checked, so a canceled or failed download
    // ends at 1 too. Only the result tells whether there is a bundle.
    if (onProgress)
        onProgress(1);
    if (result.canceled)
        co_return MissionBundleResult{.error = "Task canceled"};
    if (!result.bundle)
        co_return MissionBundleResult{.error = result.error.empty() ? "Bundle is empty" : result.error};
    co_return MissionBundleResult{.bundle = std::move(result.bundle)};
}

} // namespace

engine::Task<MissionBundleResult> RemoteAssetBundle::LoadAssetBundle(std::string url, std::uint32_t version,
                                                                     ProgressCallback onProgress,
                                                                     std::optional<std::string> /*customHost*/,
                                                                     engine::CancellationToken token) {
    // The fetcher is made on first use and reused by both overloads. Download gets its own shared
    // pointer, which keeps the fetcher alive while it runs.
    if (!_fetcher)
        _fetcher = engine::Object::Create<RemoteFetcher>();
    // Version 0 means no version and so no caching, while 7 is passed on as "7".
    return Download(_fetcher, std::move(url), version == 0 ? std::nullopt : std::optional(std::to_string(version)),
                    std::move(onProgress), std::move(token));
}

// This overload takes no cancellation token and passes on an empty one.
engine::Task<MissionBundleResult> RemoteAssetBundle::LoadAssetBundle(std::string url, Hash128 version,
                                                                     ProgressCallback onProgress,
                                                                     std::optional<std::string> /*customHost*/) {
    if (!_fetcher)
        _fetcher = engine::Object::Create<RemoteFetcher>();
    return Download(_fetcher, std::move(url), version == Hash128{} ? std::nullopt : std::optional(version.ToString()),
                    std::move(onProgress), {});
}

// The first template under a key stays; try_emplace ignores a later one.
void RemoteAssetBundle::AddPrefabToCache(const std::string& key, MissionTemplatePtr prefab) {
    _prefabsCache.try_emplace(key, std::move(prefab));
}

MissionTemplatePtr RemoteAssetBundle::GetPrefabFromCache(const std::string& key) const {
    const auto found = _prefabsCache.find(key);
    return found == _prefabsCache.end() ? nullptr : found->second;
}

// An existing bundle is not replaced either: unload the key first to store another.
void RemoteAssetBundle::AddBundleToCache(const std::string& key, std::shared_ptr<engine::Bundle> bundle) {
    _bundlesCache.try_emplace(key, std::move(bundle));
}

std::shared_ptr<engine::Bundle> RemoteAssetBundle::GetBundleFromCache(const std::string& key) const {
    const auto found = _bundlesCache.find(key);
    return found == _bundlesCache.end() ? nullptr : found->second;
}

// Without `unloadAllLoadedObjects` the templates stay cached, and each still holds its bundle, so
// the bundle outlives its cache entry. An unknown key does nothing.
void RemoteAssetBundle::UnloadBundleFromCache(const std::string& key, bool unloadAllLoadedObjects) {
    const auto found = _bundlesCache.find(key);
    if (found == _bundlesCache.end())
        return;
    // Must come before the erase below, as `bundle` refers into the entry that is removed there.
    if (unloadAllLoadedObjects && found->second)
        std::erase_if(_prefabsCache, [&bundle = found->second](const auto& entry) {
            return entry.second && entry.second->bundle == bundle;
        });
    _bundlesCache.erase(found);
}

MissionTemplatePtr RemoteAssetBundle::ExtractGameObjectFromBundle(const std::shared_ptr<engine::Bundle>& bundle) {
    if (!bundle)
        return nullptr;
    // The first top-level .xml file other than sprites.xml is the template. From "sprites.xml",
    // "ui/a.xml" and "Banner.xml" it picks the last and cuts the four characters of the extension,
    // giving "Banner".
    for (const auto& file : bundle->Files())
        if (file.ends_with(".xml") && file != "sprites.xml" && file.find('/') == std::string::npos)
            return std::make_shared<MissionTemplate>(
                MissionTemplate{.bundle = bundle, .name = file.substr(0, file.size() - 4)});
    return nullptr;
}

} // namespace zuviva::missions
