#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "assets/bundles/Hash128.h"
#include "assets/images/ImageDiskCache.h"
#include "assets/web/RemoteFetcher.h"
#include "engine/json/Json.h"

namespace zuviva::app {

/// A downloaded JSON document: `success` is false on failure.
struct Response {
    std::optional<bool> success;
    engine::Json node;
};

/// A bundle load's outcome: the bundle, or none and the error text.
using BundleLoad = std::pair<std::shared_ptr<engine::Bundle>, std::string>;

/// The mini-games' loader of remote content: JSON, bundles by version, and pictures through the "v2" disk cache
/// with retried downloads. Each owner makes its own.
class QuorvaleRemoteAssetManager : public engine::Object {
public:
    /// `dataFolder` defaults to the app's data folder.
    explicit QuorvaleRemoteAssetManager(std::string defaultHost = {}, int imageFetchAttemptsCap = 3,
                                        std::filesystem::path dataFolder = {});

    std::string DefaultHost;
    int ImageFetchAttemptsCap = 3;

    /// Progress is reported only without a token.
    engine::Task<Response> LoadJSON(std::string path, bool antiCache, std::optional<std::string> customHost,
                                    engine::CancellationToken cancellationToken = {}, ProgressCallback onProgress = {});
    /// Version 0 is always downloaded; any other is kept in the bundle cache.
    engine::Task<BundleLoad> LoadAssetBundle(std::string path, std::uint32_t version, bool antiCache,
                                             ProgressCallback onProgress, std::optional<std::string> customHost,
                                             engine::CancellationToken cancellationToken = {});
    engine::Task<BundleLoad> LoadAssetBundle(std::string path, Hash128 version, bool antiCache,
                                             ProgressCallback onProgress, std::optional<std::string> customHost);
    /// From the disk cache unless `antiCache`; a download more than 5 pixels wide is kept there.
    engine::Task<ImagePtr> LoadTexture2D(std::string imagePath, ProgressCallback onProgress,
                                         std::optional<std::string> customHost, bool antiCache);
    /// None for a picture less than 5 pixels wide.
    engine::Task<ImagePtr> LoadSprite(std::string imagePath, ProgressCallback onProgress,
                                      std::optional<std::string> customHost, bool antiCache);

    void CancelGetImage(const std::string& imageUrl);
    /// Cancels the latest bundle load only.
    void CancelGetAssetBundle();

    const ImageDiskCache& DiskCache() const { return _disk; }

private:
    std::string Host(const std::optional<std::string>& customHost) const;
    engine::Task<BundleLoad> FetchBundle(std::string path, std::string version, bool antiCache,
                                         ProgressCallback onProgress, std::optional<std::string> customHost,
                                         engine::CancellationToken token);
    engine::Task<ImagePtr> FetchImageFromServer(std::string imagePath, ProgressCallback onProgress,
                                                std::optional<std::string> customHost, bool antiCache,
                                                int fetchAttempts);

    std::shared_ptr<RemoteFetcher> _fetcher = engine::Object::Create<RemoteFetcher>();
    ImageDiskCache _disk;
    std::map<std::string, engine::CancellationSource> _imageUrlToCancellationToken;
    engine::CancellationSource _cancelAssetBundleLoad;
};

} // namespace zuviva::app
