#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "assets/images/DownloadedImage.h"
#include "assets/images/ImageDiskCache.h"
#include "assets/web/WebRequests.h"
#include "engine/assets/Bundle.h"
#include "engine/async/Promise.h"

namespace zuviva {

/// Whether a caller wants its picture kept on disk. Every picture is kept either way.
enum class ImageCache { None, Disk };

/// The app's loads from the content server as promises and tasks: texts, pictures through the "textures" disk
/// cache, and bundles through the bundle cache. Every failure carries the address.
class LoaderTools {
public:
    /// The bundle version under which every bundle of these loads is cached: new content comes under a new address.
    static constexpr std::string_view BundleVersion = "1";

    /// Sends the request that `makeRequest` builds; rejects with the request's error text unless it succeeded, and
    /// with what `makeRequest` throws.
    static engine::Promise<engine::HttpResponse> WebRequestPromise(std::function<engine::HttpRequest()> makeRequest,
                                                                   ProgressCallback onProgress = {});

    static engine::Promise<std::string> LoadTextFile(std::string address, ProgressCallback onProgress = {});
    /// None on failure, after logging what went wrong.
    static engine::Task<std::optional<std::string>> LoadTextFileAsync(std::string address);
    /// The line that a failed text download logs: the address, its port and host, the method, the status, the
    /// result and the error.
    static std::string DownloadFailure(std::string_view address, std::string_view method,
                                       const engine::HttpResponse& response);

    /// Resolves at once with a cached picture; a download is kept for the next run.
    static engine::Promise<ImagePtr> LoadTexture2D(std::string address, ProgressCallback onProgress = {},
                                                   ImageCache cache = ImageCache::Disk);
    /// The same picture, for callers that draw it as a sprite with its pivot at the centre.
    static engine::Promise<ImagePtr> LoadSprite(std::string address, ProgressCallback onProgress = {},
                                                ImageCache cache = ImageCache::Disk);

    /// `onLoaded` runs once, with the bundle or with none.
    static void LoadAssetBundle(std::string address, std::function<void(std::shared_ptr<engine::Bundle>)> onLoaded,
                                std::function<void(float progress, const std::string& address)> onProgress = {});
    /// Fails with "Could not download asset bundle from url: " and the address.
    static engine::Task<std::shared_ptr<engine::Bundle>> LoadAssetBundleAsync(std::string address);
    static bool IsBundleCached(std::string_view address);

    /// The last piece of the address, split at "/" and "\", query included.
    static std::string GetFileNameFromUrl(std::string_view address);
    /// The name of the address's file in the texture cache: unique per full address.
    static std::string CacheFileName(std::string_view address);
    static ImageDiskCache TextureCache();

private:
    static engine::Task<engine::HttpResponse> SendChecked(std::function<engine::HttpRequest()> makeRequest,
                                                          ProgressCallback onProgress);
    static engine::Task<ImagePtr> FetchTexture(std::string address, ProgressCallback onProgress);
    static engine::Task<std::string> FetchText(std::string address, ProgressCallback onProgress);
    static engine::Task<> FetchBundle(std::string address,
                                      std::function<void(std::shared_ptr<engine::Bundle>)> onLoaded,
                                      std::function<void(float progress, const std::string& address)> onProgress);
};

} // namespace zuviva
