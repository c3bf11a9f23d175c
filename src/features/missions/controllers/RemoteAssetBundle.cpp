#include "features/missions/controllers/RemoteAssetBundle.h"

#include "assets/web/RemoteFetcher.h"
#include "engine/assets/Bundle.h"
#include "engine/object/Object.h"

namespace zuviva::missions {

RemoteAssetBundle& RemoteAssetBundle::Shared() {
    static RemoteAssetBundle loader;
    return loader;
}

namespace {

engine::Task<MissionBundleResult> Download(std::shared_ptr<RemoteFetcher> fetcher, std::string url,
                                           std::uint32_t version, ProgressCallback onProgress,
                                           engine::CancellationToken token) {
    // The bundle cache keeps versioned downloads only; version 0 asks for the current file every time.
    std::optional<std::string> cacheVersion;
    if (version != 0)
        cacheVersion = std::to_string(version);
    auto result = co_await fetcher->FetchBundle(
        std::move(url), "", cacheVersion,
        FetchOptions{
            .join = AddressJoin::Concatenate, .token = token, .onProgress = onProgress, .logName = "Missions"});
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
                                                                     engine::CancellationToken token) {
    if (!_fetcher)
        _fetcher = engine::Object::Create<RemoteFetcher>();
    return Download(_fetcher, std::move(url), version, std::move(onProgress), std::move(token));
}

void RemoteAssetBundle::AddPrefabToCache(const std::string& key, MissionTemplatePtr prefab) {
    _prefabsCache.try_emplace(key, std::move(prefab));
}

MissionTemplatePtr RemoteAssetBundle::GetPrefabFromCache(const std::string& key) const {
    const auto found = _prefabsCache.find(key);
    return found == _prefabsCache.end() ? nullptr : found->second;
}

void RemoteAssetBundle::AddBundleToCache(const std::string& key, std::shared_ptr<engine::Bundle> bundle) {
    _bundlesCache.try_emplace(key, std::move(bundle));
}

std::shared_ptr<engine::Bundle> RemoteAssetBundle::GetBundleFromCache(const std::string& key) const {
    const auto found = _bundlesCache.find(key);
    return found == _bundlesCache.end() ? nullptr : found->second;
}

void RemoteAssetBundle::UnloadBundleFromCache(const std::string& key) {
    _bundlesCache.erase(key);
}

MissionTemplatePtr RemoteAssetBundle::ExractGameObjectFromBundle(const std::shared_ptr<engine::Bundle>& bundle) {
    if (!bundle)
        return nullptr;
    for (const auto& file : bundle->Files())
        if (file.ends_with(".xml") && file != "sprites.xml" && file.find('/') == std::string::npos)
            return std::make_shared<MissionTemplate>(
                MissionTemplate{.bundle = bundle, .name = file.substr(0, file.size() - 4)});
    return nullptr;
}

} // namespace zuviva::missions
