/*
 * Downloads text, pictures and asset bundles by their full address, with a new RemoteFetcher for
 * each fetch. Pictures are looked up in a disk cache first and saved there after decoding, while
 * bundles are fetched under one fixed BundleVersion. The variants differ mainly in how they fail:
 * some throw, LoadTextFileAsync logs and returns nothing, and LoadAssetBundle logs and calls back
 * with an empty bundle. Callers have to pick the one whose failure they handle.
 */
#include "assets/web/LoaderTools.h"

#include <openssl/sha.h>

#include "assets/bundles/BundleCache.h"
#include "assets/web/RemoteFetcher.h"
#include "engine/log/Log.h"
#include "engine/net/Url.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"

namespace zuviva {

namespace {

// The fetches here pass an empty host and the whole address as the path, so concatenation leaves
// the address unchanged.
FetchOptions Options(ProgressCallback onProgress = {}) {
    return {.join = AddressJoin::Concatenate, .onProgress = std::move(onProgress), .logName = "LoaderTools"};
}

} // namespace

// Trailing separators are dropped first, so "a/b/c.png/" gives "c.png". An address that is empty
// or all separators is logged and gives an empty name. A query is not cut off and stays part of
// the name.
std::string LoaderTools::GetFileNameFromUrl(std::string_view address) {
    const auto end = address.find_last_not_of("/\\");
    if (end == std::string_view::npos) {
        engine::LogError("GetFileNameFromUrl --> path is null");
        return {};
    }
    const auto trimmed = address.substr(0, end + 1);
    const auto start = trimmed.find_last_of("/\\");
    return std::string(start == std::string_view::npos ? trimmed : trimmed.substr(start + 1));
}

// The digest covers the whole address with its query, so an address whose query changes gets a new
// name and misses the file saved earlier.
std::string LoaderTools::CacheFileName(std::string_view address) {
    const auto name = GetFileNameFromUrl(address);
    if (name.empty())
        return {};
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(address.data()), address.size(), digest);
    std::string prefix;
    // Six bytes make 12 hex digits, so "face.png" is stored as 12 digits, a dash and "face.png".
    for (int i = 0; i < 6; ++i)
        prefix += fmt::format("{:02x}", digest[i]);
    // Two folders may hold pictures of one name, so the address's digest goes first.
    return prefix + "-" + name;
}

ImageDiskCache LoaderTools::TextureCache() {
    return ImageDiskCache(engine::Service<engine::DataFolder>().Path() / "textures", "LoaderTools", ".");
}

engine::Promise<engine::HttpResponse> LoaderTools::WebRequestPromise(std::function<engine::HttpRequest()> makeRequest,
                                                                     ProgressCallback onProgress) {
    return SendChecked(std::move(makeRequest), std::move(onProgress));
}

// Turns an unsuccessful response into an exception that carries it. The request is built by
// calling makeRequest here, and progress is set to 1 only after success.
engine::Task<engine::HttpResponse> LoaderTools::SendChecked(std::function<engine::HttpRequest()> makeRequest,
                                                            ProgressCallback onProgress) {
    auto response = co_await SendWebRequest(makeRequest(), {}, onProgress);
    if (!response.IsSuccess())
        throw WebRequestFailed(std::move(response));
    if (onProgress)
        onProgress(1.0F);
    co_return response;
}

engine::Promise<std::string> LoaderTools::LoadTextFile(std::string address, ProgressCallback onProgress) {
    return FetchText(std::move(address), std::move(onProgress));
}

engine::Task<std::string> LoaderTools::FetchText(std::string address, ProgressCallback onProgress) {
    auto fetcher = engine::Object::Create<RemoteFetcher>();
    auto result = co_await fetcher->Fetch("", address, Options(std::move(onProgress)));
    // Tested before success, so that a cancelled fetch surfaces as TaskCanceled and not as a
    // failed request.
    if (result.canceled)
        throw engine::TaskCanceled();
    if (!result.IsSuccess())
        throw WebRequestFailed(result.response);
    co_return std::move(result.response.body);
}

// A failed fetch is logged and gives nullopt instead of an exception; cancellation gets no
// treatment of its own, unlike in FetchText.
engine::Task<std::optional<std::string>> LoaderTools::LoadTextFileAsync(std::string address) {
    auto fetcher = engine::Object::Create<RemoteFetcher>();
    const auto result = co_await fetcher->Fetch("", address, Options());
    if (result.IsSuccess())
        co_return result.response.body;
    // Copied so that an error text can be filled in: when the response has none, the fetch
    // result's own error goes into the log line.
    engine::HttpResponse failed = result.response;
    if (failed.error.empty())
        failed.error = result.Error();
    engine::LogError("{}", DownloadFailure(address, "GET", failed));
    co_return std::nullopt;
}

std::string LoaderTools::DownloadFailure(std::string_view address, std::string_view method,
                                         const engine::HttpResponse& response) {
    // An address that cannot be parsed still gives a full message, with port 0 and an empty host.
    const auto parts = engine::ParseUrl(address);
    return fmt::format("File download failed. uri: {} port: {} method: {} host: {} status code: {} result: {} "
                       "error: {}",
                       address, parts ? parts->port : 0, method, parts ? parts->host : "", response.status,
                       engine::ToString(response.result), response.error);
}

// The cache is read before any download starts. A hit returns a promise that is already resolved,
// and onProgress is not called for it. The file name must be made as in FetchTexture, or saved
// pictures would not be found again.
engine::Promise<ImagePtr> LoaderTools::LoadTexture2D(std::string address, ProgressCallback onProgress, ImageCache) {
    if (auto cached = TextureCache().Load(CacheFileName(address))) {
        engine::LogInfo("File loaded from disk: {}", address);
        return engine::Promise<ImagePtr>::Resolved(std::move(cached));
    }
    return FetchTexture(std::move(address), std::move(onProgress));
}

engine::Promise<ImagePtr> LoaderTools::LoadSprite(std::string address, ProgressCallback onProgress, ImageCache cache) {
    return LoadTexture2D(std::move(address), std::move(onProgress), cache);
}

engine::Task<ImagePtr> LoaderTools::FetchTexture(std::string address, ProgressCallback onProgress) {
    auto fetcher = engine::Object::Create<RemoteFetcher>();
    const auto result = co_await fetcher->Fetch("", address, Options(std::move(onProgress)));
    if (result.canceled)
        throw engine::TaskCanceled();
    if (!result.IsSuccess())
        throw std::runtime_error("LoadTexture2D from:" + address + " " + result.Error());
    // A successful download may still hold something other than a picture. That throws before the
    // save below, so such a body does not reach the cache.
    auto image = DecodeImage(result.response.body);
    if (!image)
        throw std::runtime_error("LoadTexture2D from:" + address +
                                 " the texture arrived without error but holds no picture");
    TextureCache().Save(CacheFileName(address), image->Pixels());
    co_return image;
}

// Returns without waiting for the download; the outcome comes through the callbacks and the log.
void LoaderTools::LoadAssetBundle(std::string address, std::function<void(std::shared_ptr<engine::Bundle>)> onLoaded,
                                  std::function<void(float, const std::string&)> onProgress) {
    std::ignore = FetchBundle(std::move(address), std::move(onLoaded), std::move(onProgress));
}

engine::Task<> LoaderTools::FetchBundle(std::string address,
                                        std::function<void(std::shared_ptr<engine::Bundle>)> onLoaded,
                                        std::function<void(float, const std::string&)> onProgress) {
    auto fetcher = engine::Object::Create<RemoteFetcher>();
    auto options = Options();
    // The address is copied into the callback, which adds it to each progress value so that one
    // handler can serve several downloads.
    if (onProgress)
        options.onProgress = [onProgress, address](float progress) { onProgress(progress, address); };
    const auto result = co_await fetcher->FetchBundle("", address, std::string(BundleVersion), options);
    if (!result.bundle)
        engine::LogError("LoadAssetBundle from:{} {}", address, result.error);
    // Also called after a failure, then with an empty pointer, so the receiver must test it.
    if (onLoaded)
        onLoaded(result.bundle);
}

// Unlike LoadAssetBundle, a missing bundle throws here after being logged, so a returned pointer
// is not empty.
engine::Task<std::shared_ptr<engine::Bundle>> LoaderTools::LoadAssetBundleAsync(std::string address) {
    auto fetcher = engine::Object::Create<RemoteFetcher>();
    const auto result = co_await fetcher->FetchBundle("", address, std::string(BundleVersion), Options());
    if (!result.bundle) {
        engine::LogError("LoadAssetBundle: asse is not bundle. {}", result.error);
        throw std::runtime_error("Could not download asset bundle from url: " + address);
    }
    co_return result.bundle;
}

// Asks with the same BundleVersion that both bundle loads pass, so the answer matches what they
// would request.
bool LoaderTools::IsBundleCached(std::string_view address) {
    return engine::Service<BundleCache>().IsCached(address, BundleVersion);
}

} // namespace zuviva
