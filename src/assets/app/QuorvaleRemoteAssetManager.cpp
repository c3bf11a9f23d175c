/*
 * Loads JSON, asset bundles and pictures from a content host in coroutines that hand a failed
 * request back in their results, while a missing host throws. Each request takes its host from
 * Host and goes to the one RemoteFetcher. Both bundle loads end in FetchBundle; LoadSprite runs
 * through LoadTexture2D, which asks the disk cache first and then FetchImageFromServer, which
 * fills that cache. The cancellation sources are state shared between calls: a load stores a new
 * one, and the cancel methods signal the one stored last.
 */
#include "assets/app/QuorvaleRemoteAssetManager.h"

#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"

namespace zuviva::app {

namespace {

// An empty `dataFolder` means the app's own folder, and only then is the DataFolder service asked;
// the "v2" part is added in both cases.
std::filesystem::path ImageFolder(std::filesystem::path dataFolder) {
    return (dataFolder.empty() ? engine::Service<engine::DataFolder>().Path() : dataFolder) / "v2";
}

} // namespace

QuorvaleRemoteAssetManager::QuorvaleRemoteAssetManager(std::string defaultHost, int imageFetchAttemptsCap,
                                                       std::filesystem::path dataFolder)
    : DefaultHost(std::move(defaultHost)),
      ImageFetchAttemptsCap(imageFetchAttemptsCap),
      _disk(ImageFolder(std::move(dataFolder)), "LocalDataUtilities") {}

// A `customHost` that is present wins even when it is an empty string, which then throws instead
// of falling back. Only nullopt selects DefaultHost, which is read anew on each call.
std::string QuorvaleRemoteAssetManager::Host(const std::optional<std::string>& customHost) const {
    auto host = customHost ? *customHost : DefaultHost;
    if (host.empty())
        throw std::invalid_argument("No host to load remote content from");
    return host;
}

engine::Task<Response> QuorvaleRemoteAssetManager::LoadJSON(std::string path, bool antiCache,
                                                            std::optional<std::string> customHost,
                                                            engine::CancellationToken cancellationToken,
                                                            ProgressCallback onProgress) {
    FetchOptions options{.antiCache = antiCache, .token = cancellationToken, .logName = "QuorvaleRemoteAssetManager"};
    if (!cancellationToken.CanBeCanceled())
        options.onProgress = std::move(onProgress);
    const auto host = Host(customHost);
    engine::LogInfo("Requesting JSON file from: {}", JoinAddress(host, path, AddressJoin::Path));
    const auto result = co_await _fetcher->Fetch(host, path, options);
    if (!result.IsSuccess()) {
        engine::LogError("Failed requesting JSON file: \n{}", result.Error());
        co_return Response{.success = false};
    }
    // A request can succeed and still bring text that is not JSON. The caller then gets the same
    // `success = false` as for a failed request.
    auto node = engine::Json::TryParse(result.response.body);
    if (!node) {
        engine::LogError("Cannot load remote config '{}': the reply is no JSON", path);
        co_return Response{.success = false};
    }
    engine::LogInfo("Remote JSON file received: {}", node->Dump());
    co_return Response{.success = true, .node = std::move(*node)};
}

engine::Task<BundleLoad> QuorvaleRemoteAssetManager::LoadAssetBundle(std::string path, std::uint32_t version,
                                                                     bool antiCache, ProgressCallback onProgress,
                                                                     std::optional<std::string> customHost,
                                                                     engine::CancellationToken cancellationToken) {
    // A new source for each bundle load leaves earlier loads with the token of the old one.
    // CancelGetAssetBundle therefore reaches the load started last, and a cancel made before this
    // call does not stop it.
    _cancelAssetBundleLoad = engine::CancellationSource();
    auto token = engine::CancellationToken::Linked({_cancelAssetBundleLoad.Token(), cancellationToken});
    // Version 0 becomes an empty text, which FetchBundle passes on as no version at all, while
    // version 7 becomes "7".
    co_return co_await FetchBundle(std::move(path), version == 0 ? std::string{} : std::to_string(version), antiCache,
                                   std::move(onProgress), std::move(customHost), std::move(token));
}

engine::Task<BundleLoad> QuorvaleRemoteAssetManager::LoadAssetBundle(std::string path, Hash128 version, bool antiCache,
                                                                     ProgressCallback onProgress,
                                                                     std::optional<std::string> customHost) {
    _cancelAssetBundleLoad = engine::CancellationSource();
    co_return co_await FetchBundle(std::move(path), version.ToString(), antiCache, std::move(onProgress),
                                   std::move(customHost), _cancelAssetBundleLoad.Token());
}

engine::Task<BundleLoad> QuorvaleRemoteAssetManager::FetchBundle(std::string path, std::string version, bool antiCache,
                                                                 ProgressCallback onProgress,
                                                                 std::optional<std::string> customHost,
                                                                 engine::CancellationToken token) {
    const auto host = Host(customHost);
    const FetchOptions options{.antiCache = antiCache,
                               .token = std::move(token),
                               .onProgress = std::move(onProgress),
                               .logName = "QuorvaleRemoteAssetManager"};
    const auto address = JoinAddress(host, path, AddressJoin::Path);
    const auto result = co_await _fetcher->FetchBundle(
        host, path, version.empty() ? std::nullopt : std::optional<std::string>(version), options);
    // Cancellation is tested before the failures because it is an expected end: it is logged as
    // information, even if the result also looks like a failed download.
    if (result.canceled) {
        engine::LogInfo("The asset bundle loading operation of {} was cancelled.", address);
        co_return BundleLoad{nullptr, result.error};
    }
    if (result.networkError) {
        engine::LogError("Cannot find asset bundle file: {}. Error is: {}", address, result.error);
        co_return BundleLoad{nullptr, result.error};
    }
    if (!result.bundle) {
        engine::LogError("Cannot download asset bundle: {}", address);
        co_return BundleLoad{nullptr, "Bundle is empty"};
    }
    engine::LogInfo("Asset bundle {} loaded successfully", path);
    co_return BundleLoad{result.bundle, {}};
}

// `antiCache` skips only the read: FetchImageFromServer still saves the new picture for later
// calls. A cached picture is returned before Host is asked, so it loads even with no host set.
engine::Task<ImagePtr> QuorvaleRemoteAssetManager::LoadTexture2D(std::string imagePath, ProgressCallback onProgress,
                                                                 std::optional<std::string> customHost,
                                                                 bool antiCache) {
    if (!antiCache) {
        if (auto cached = _disk.Load(imagePath))
            co_return cached;
    }
    co_return co_await FetchImageFromServer(std::move(imagePath), std::move(onProgress), std::move(customHost),
                                            antiCache, ImageFetchAttemptsCap);
}

engine::Task<ImagePtr> QuorvaleRemoteAssetManager::LoadSprite(std::string imagePath, ProgressCallback onProgress,
                                                              std::optional<std::string> customHost, bool antiCache) {
    auto image = co_await LoadTexture2D(std::move(imagePath), std::move(onProgress), std::move(customHost), antiCache);
    // The null test comes first because a failed load has no width to ask for. A picture 5 pixels
    // wide passes here but is not saved by FetchImageFromServer, so it is downloaded again next
    // time; one 4 pixels wide gives null.
    co_return image && image->Width() > 4 ? image : nullptr;
}

engine::Task<ImagePtr> QuorvaleRemoteAssetManager::FetchImageFromServer(std::string imagePath,
                                                                        ProgressCallback onProgress,
                                                                        std::optional<std::string> customHost,
                                                                        bool antiCache, int fetchAttempts) {
    // The source is stored before the request starts, so that CancelGetImage can find it by the
    // same path while the download runs. A second download of that path replaces it, and a cancel
    // then reaches the newer one.
    _imageUrlToCancellationToken[imagePath] = engine::CancellationSource();
    const FetchOptions options{.attempts = fetchAttempts,
                               .antiCache = antiCache,
                               .token = _imageUrlToCancellationToken[imagePath].Token(),
                               .onProgress = std::move(onProgress),
                               .logName = "QuorvaleRemoteAssetManager"};
    const auto result = co_await _fetcher->Fetch(Host(customHost), imagePath, options);
    if (!result.IsSuccess()) {
        if (!result.canceled)
            engine::LogError("Error loading remote image, request error: {}", result.Error());
        co_return nullptr;
    }
    auto image = DecodeImage(result.response.body);
    if (image && image->Width() > 5)
        _disk.Save(imagePath, image->Pixels());
    co_return image;
}

// This only signals the source; the waiting FetchImageFromServer then returns null to its own
// caller. A path without a source, such as a picture that came from the disk cache, is ignored.
void QuorvaleRemoteAssetManager::CancelGetImage(const std::string& imageUrl) {
    engine::LogInfo("Cancelling image load : {}", imageUrl);
    if (auto found = _imageUrlToCancellationToken.find(imageUrl); found != _imageUrlToCancellationToken.end())
        found->second.Cancel();
}

void QuorvaleRemoteAssetManager::CancelGetAssetBundle() {
    _cancelAssetBundleLoad.Cancel();
}

} // namespace zuviva::app
