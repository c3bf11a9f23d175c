/*
 * Downloads bundles, JSON files and pictures, and reports each outcome through a callback,
 * failures included. Bundles stay in memory by path until they are unloaded. Pictures are looked
 * for on disk first when the cache is on; otherwise callers wanting the same address wait in one
 * table entry while a single download runs. When it ends, the entry is removed and its waiters are
 * told, with a null picture on failure or cancellation.
 */
#include "assets/RemoteAssetManager.h"

#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"

namespace zuviva {

namespace {

// Weak, so that this lookup does not keep the manager alive: once its last owner lets go,
// Instance() returns null and a new manager can take the place.
std::weak_ptr<RemoteAssetManager>& TheInstance() {
    static std::weak_ptr<RemoteAssetManager> instance;
    return instance;
}

// Bundles and JSON are tried once, pictures up to MAX_LOAD_TRY_NUM times.
FetchOptions Options(int attempts) {
    return {.join = AddressJoin::Concatenate, .attempts = attempts, .logName = "RemoteAssetManager"};
}

} // namespace

std::shared_ptr<RemoteAssetManager> RemoteAssetManager::Instance() {
    return TheInstance().lock();
}

RemoteAssetManager::RemoteAssetManager(std::filesystem::path dataFolder, std::string cacheVersion)
    : _disk(dataFolder / cacheVersion, "RemoteAssetManager") {}

// Registration waits until here because a shared pointer to this object cannot be had in its
// constructor. A second manager made while the first lives is not registered.
void RemoteAssetManager::OnCreated() {
    _fetcher = engine::Object::Create<RemoteFetcher>();
    if (!Instance())
        TheInstance() = std::static_pointer_cast<RemoteAssetManager>(SharedFromThis());
}

// A bundle in memory is found by path alone, whatever base address or version is asked for, and
// its callback runs before this method returns.
void RemoteAssetManager::LoadAsset(std::string baseUrl, std::string path, std::string version, AssetReady assetReady) {
    if (auto found = _loadedBundles.find(path); found != _loadedBundles.end()) {
        const auto files = found->second->Files();
        assetReady(found->second, files.empty() ? std::string{} : files.front());
        engine::LogInfo("Asset bundle {} loaded from internal cache", path);
        return;
    }
    std::ignore = DownloadBundle(std::move(baseUrl), std::move(path), std::move(version), std::move(assetReady));
}

// The callback gets a null bundle and an empty name on failure, the bundle and an empty name when
// it holds no files, and otherwise the bundle with its first file's name.
engine::Task<> RemoteAssetManager::DownloadBundle(std::string baseUrl, std::string path, std::string version,
                                                  AssetReady assetReady) {
    const auto address = baseUrl + path;
    const auto result = co_await _fetcher->FetchBundle(baseUrl, path, version, Options(1));
    if (!result.bundle) {
        if (result.networkError)
            engine::LogError("Cannot find asset bundle file: {}. Error is: {}", address, result.error);
        else
            engine::LogInfo("Cannot download asset bundle: {}", address);
        assetReady(nullptr, {});
        co_return;
    }
    engine::LogInfo("Asset bundle {} loaded successfully", path);
    // Stored before the callback runs, so a caller that asks for the same path from there is
    // served from memory. An empty bundle is kept too.
    _loadedBundles[path] = result.bundle;
    const auto files = result.bundle->Files();
    if (files.empty()) {
        engine::LogError("Didn't find any asset in asset bundle: {}", address);
        assetReady(result.bundle, {});
        co_return;
    }
    assetReady(result.bundle, files.front());
}

// Drops only the manager's own reference; others who hold the bundle keep it. The next LoadAsset
// for this path downloads again.
void RemoteAssetManager::UnloadBundle(const std::string& path) {
    _loadedBundles.erase(path);
}

void RemoteAssetManager::LoadJSON(std::string path, JsonLoaded loadComplete) {
    std::ignore = DownloadJson(std::move(path), std::move(loadComplete));
}

// A failed request and a reply that does not parse look the same to the caller: false with an
// empty Json.
engine::Task<> RemoteAssetManager::DownloadJson(std::string path, JsonLoaded loadComplete) {
    engine::LogInfo("Requesting JSON file from: {}", _cdnBase + path);
    const auto result = co_await _fetcher->Fetch(_cdnBase, path, Options(1));
    if (!result.IsSuccess()) {
        engine::LogError("Cannot load remote config: {}", result.Error());
        loadComplete(false, engine::Json{});
        co_return;
    }
    auto node = engine::Json::TryParse(result.response.body);
    if (!node) {
        engine::LogError("Cannot load remote config: the reply is no JSON");
        loadComplete(false, engine::Json{});
        co_return;
    }
    engine::LogInfo("Remote JSON file received: {}", node->Dump());
    loadComplete(true, *node);
}

void RemoteAssetManager::GetImage(std::string cdnUrl, std::string imageUrl, std::any userData,
                                  GraphicsLoaded imageCallback, ProgressCallback loadProgress, bool createSprite) {
    if (_useCache && _disk.Has(imageUrl)) {
        engine::LogInfo("Requesting image load from DISK: {}", imageUrl);
        // A damaged file is a miss: it is gone now, and the picture is downloaded below.
        if (auto image = _disk.Load(imageUrl)) {
            imageCallback(std::move(image), true, userData);
            return;
        }
    }
    // Waiters are keyed by image address only, so the CDN and the progress callback of the first
    // caller serve the whole download; those of callers who join are dropped.
    auto& waiters = _imageLoadingInProgress[imageUrl];
    const bool first = waiters.empty();
    waiters.push_back({std::move(imageCallback), std::move(userData), createSprite});
    if (!first)
        return;
    // Starts after the waiter is in the table, since CallBack finds its receivers there even if
    // the download ends at once.
    std::ignore = DownloadImage(std::move(cdnUrl), imageUrl, std::move(loadProgress));
    // Old files are cleared only when a download starts, not on disk hits or for callers who join
    // one.
    _disk.TryDeleteOldFiles("dataFiles", DAYS_TO_KEEP_CACHE);
}

engine::Task<> RemoteAssetManager::DownloadImage(std::string cdnUrl, std::string imageUrl,
                                                 ProgressCallback loadProgress) {
    auto options = Options(MAX_LOAD_TRY_NUM);
    _imageCancellation[imageUrl] = engine::CancellationSource();
    options.token = _imageCancellation[imageUrl].Token();
    options.onProgress = std::move(loadProgress);
    const auto result = co_await _fetcher->Fetch(cdnUrl, imageUrl, options);
    // Erased as soon as the fetch returns, so a later cancel finds nothing to stop.
    _imageCancellation.erase(imageUrl);
    if (!result.IsSuccess()) {
        if (!result.canceled)
            engine::LogError("Error loading remote image, from url {} from CDN {}. Request error: {}", imageUrl, cdnUrl,
                             result.Error());
        CallBack(imageUrl, nullptr);
        co_return;
    }
    // Without the disk cache nobody needs the pixels themselves: the picture is decoded when it is first drawn, so
    // that banners waiting off screen, behind the one a carousel shows, cost the start neither time nor memory.
    auto image = _useCache ? DecodeImage(result.response.body) : DeferImage(result.response.body);
    // A picture 5 pixels wide or less counts as failed, even though the request succeeded, and is
    // not saved; 6 pixels pass.
    if (!image || image->Width() <= 5) {
        CallBack(imageUrl, nullptr);
        co_return;
    }
    if (_useCache)
        _disk.Save(imageUrl, image->Pixels());
    CallBack(imageUrl, image);
}

// The address passed in is the download's own copy, not the table's key, so it stays valid after
// the entry is erased. Waiters are called in the order in which they asked.
void RemoteAssetManager::CallBack(const std::string& imageUrl, const ImagePtr& image) {
    auto found = _imageLoadingInProgress.find(imageUrl);
    if (found == _imageLoadingInProgress.end())
        return;
    // Out of the table first, so that a caller who asks again from its callback starts a new download.
    auto waiters = std::move(found->second);
    _imageLoadingInProgress.erase(found);
    for (auto& waiter : waiters)
        engine::CallLogged("An image callback", [&] { waiter.callback(image, waiter.withSprite, waiter.userData); });
}

// Stops the one download that all waiters of this address share. They stay in the table here, and
// DownloadImage tells them with a null picture once the fetch returns. Without a running download
// nothing happens beyond the log line.
void RemoteAssetManager::CancelGetImage(const std::string& imageUrl) {
    engine::LogInfo("Canceling image load : {}", imageUrl);
    if (auto found = _imageCancellation.find(imageUrl); found != _imageCancellation.end())
        found->second.Cancel();
}

} // namespace zuviva
