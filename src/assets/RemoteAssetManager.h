#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "assets/images/ImageDiskCache.h"
#include "assets/web/RemoteFetcher.h"
#include "engine/json/Json.h"

namespace zuviva {

/// The app-wide loader of in-app message graphics from the content server: view templates in bundles, and
/// pictures shared among concurrent callers, tried three times and optionally kept on disk.
class RemoteAssetManager : public engine::Object {
public:
    static constexpr int MAX_LOAD_TRY_NUM = 3;
    static constexpr double DAYS_TO_KEEP_CACHE = 6;

    /// The picture, or none on failure; `withSprite` says whether the caller asked for a sprite of it.
    using GraphicsLoaded = std::function<void(ImagePtr image, bool withSprite, const std::any& userData)>;
    /// The bundle and the name of its first asset, or none.
    using AssetReady = std::function<void(std::shared_ptr<engine::Bundle> bundle, std::string firstAsset)>;
    using JsonLoaded = std::function<void(bool success, const engine::Json& node)>;

    /// The first manager made, while it lives.
    static std::shared_ptr<RemoteAssetManager> Instance();

    /// Keeps its pictures in the versioned folder of `dataFolder`.
    explicit RemoteAssetManager(std::filesystem::path dataFolder, std::string cacheVersion = "v2");

    void Init(bool useCache) { _useCache = useCache; }
    bool UsesCache() const { return _useCache; }
    /// The base that `LoadJSON` puts before its paths.
    void SetCdnBase(std::string cdnBase) { _cdnBase = std::move(cdnBase); }
    const ImageDiskCache& DiskCache() const { return _disk; }

    void LoadAsset(std::string baseUrl, std::string path, std::string version, AssetReady assetReady);
    void LoadJSON(std::string path, JsonLoaded loadComplete);
    void UnloadBundle(const std::string& path);
    void UnloadAllBundles() { _loadedBundles.clear(); }
    bool IsBundleLoaded(const std::string& path) const { return _loadedBundles.contains(path); }

    void GetImage(std::string cdnUrl, std::string imageUrl, std::any userData, GraphicsLoaded imageCallback,
                  ProgressCallback loadProgress = {}, bool createSprite = true);
    bool IsImageCached(std::string_view imageUrl) const { return _useCache && _disk.Has(imageUrl); }
    /// The download ends without a picture, and its waiting callers are told so.
    void CancelGetImage(const std::string& imageUrl);

protected:
    void OnCreated() override;

private:
    struct Waiter {
        GraphicsLoaded callback;
        std::any userData;
        bool withSprite = true;
    };

    engine::Task<> DownloadBundle(std::string baseUrl, std::string path, std::string version, AssetReady assetReady);
    engine::Task<> DownloadJson(std::string path, JsonLoaded loadComplete);
    engine::Task<> DownloadImage(std::string cdnUrl, std::string imageUrl, ProgressCallback loadProgress);
    void CallBack(const std::string& imageUrl, const ImagePtr& image);

    std::shared_ptr<RemoteFetcher> _fetcher;
    ImageDiskCache _disk;
    std::string _cdnBase;
    bool _useCache = true;
    std::map<std::string, std::shared_ptr<engine::Bundle>> _loadedBundles;
    std::map<std::string, std::vector<Waiter>> _imageLoadingInProgress;
    std::map<std::string, engine::CancellationSource> _imageCancellation;
};

} // namespace zuviva
