/*
 * Loads asset bundles and builds feature skins from them, running overlapping requests for the
 * same host and path once. A load first builds its key, then either joins the request already
 * running under it or does the work itself and releases the result to the joiners. A skin load
 * goes through the bundle load, so it can also join a bundle download in progress. Each caller
 * gets its own callback and return value, whichever way the result came.
 */
#include "dormant/assets/framework/QuorvaleRemoteAssetManager.h"

#include "assets/bundles/AssetBundleController.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"

namespace zuviva::framework {

namespace {

std::shared_ptr<FeatureSkin> EmptySkin() {
    return std::make_shared<FeatureSkin>(
        FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>>{},
        FeatureSkin::Assets<std::shared_ptr<const engine::AudioClip>>{}, FeatureSkin::Assets<std::string>{}, nullptr,
        FeatureSkin::Assets<std::string>{}, FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>>{});
}

void LogError(const std::string& message, bool suppressErrors) {
    if (suppressErrors)
        engine::LogWarning("{}", message);
    else
        engine::LogError("{}", message);
}

} // namespace

// The host is resolved before it enters the key, so a custom host equal to the default one shares
// with requests that give none. Version and options are not part of it: a joiner takes the outcome
// of the first request's settings.
std::string QuorvaleRemoteAssetManager::GetConcurrentRequestKey(std::string_view methodName, std::string_view path,
                                                                const std::optional<std::string>& customHost) const {
    return JoinAddress(JoinAddress(methodName, Host(customHost), AddressJoin::Path), path, AddressJoin::Path);
}

// Refuses a host that is empty or made only of spaces, tabs and line breaks; its form is not
// checked.
bool QuorvaleRemoteAssetManager::IsHostValid(std::string_view host) {
    return host.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

std::string QuorvaleRemoteAssetManager::BuildRequestUrl(const std::string& path, bool antiCache,
                                                        const std::optional<std::string>& customHost) const {
    return RemoteFetcher::Address(Host(customHost), path, FetchOptions{.antiCache = antiCache});
}

engine::Task<std::optional<FetchResponse>>
QuorvaleRemoteAssetManager::LoadAssetBundle(std::string path, LoadRequest request,
                                            std::function<void(std::optional<FetchResponse>)> callback) {
    // The explicit type selects the variant's number alternative, and `FetchBundle` takes 0 as no
    // version.
    co_return co_await LoadAssetBundleUsingVersion(std::move(path), std::uint32_t{0}, std::move(request),
                                                   std::move(callback));
}

engine::Task<std::optional<FetchResponse>>
QuorvaleRemoteAssetManager::LoadAssetBundleUsingVersion(std::string path, VersionIdentifier versionIdentifier,
                                                        LoadRequest request,
                                                        std::function<void(std::optional<FetchResponse>)> callback) {
    // Built before `path` and `request` are moved into the fetch below.
    const auto key = GetConcurrentRequestKey("LoadAssetBundleUsingVersion", path, request.customHost);
    std::optional<FetchResponse> response;
    if (auto joined = _bundles.Join(key)) {
        response = co_await *joined;
    } else {
        // If the fetch throws, or this coroutine is destroyed while it waits, the guard cancels
        // the shared entry. It is dismissed once a response exists, because from there `Release`
        // ends the entry.
        engine::ScopeGuard release([this, key] { _bundles.Cancel(key); });
        response = co_await FetchBundle(std::move(path), versionIdentifier, std::move(request));
        release.Dismiss();
        _bundles.Release(key, response);
    }
    if (callback)
        callback(response);
    co_return response;
}

engine::Task<std::optional<FetchResponse>>
QuorvaleRemoteAssetManager::FetchBundle(std::string path, VersionIdentifier versionIdentifier, LoadRequest request) {
    const auto host = Host(request.customHost);
    if (!IsHostValid(host)) {
        const auto message = "Unable to fetch asset bundle from path " + path + " - no valid host was specified.";
        LogError(message, request.suppressErrors);
        co_return FetchResponse{.ErrorMessage = message};
    }
    // Stays empty for the number 0: 7 asks for "7", 0 for no version. A hash is passed as its
    // text.
    std::optional<std::string> version;
    if (const auto* number = std::get_if<std::uint32_t>(&versionIdentifier)) {
        if (*number != 0)
            version = std::to_string(*number);
    } else if (const auto* hash = std::get_if<Hash128>(&versionIdentifier)) {
        version = hash->ToString();
    } else {
        const auto message = "Cannot create asset bundle request for: " + path + " - version identifier is invalid.";
        LogError(message, request.suppressErrors);
        co_return FetchResponse{.ErrorMessage = message};
    }
    const int cap = request.fetchAttemptCap.value_or(FetchAttemptCap);
    // A cap of 0 or less gives no response at all, unlike the failures, which carry a message.
    // Host and version are checked earlier, so a blank host with cap 0 still gives an error
    // response.
    if (cap < 1)
        co_return std::nullopt;
    const FetchOptions options{.attempts = cap,
                               .antiCache = request.antiCache,
                               .token = request.cancellationToken,
                               .onProgress = request.onProgress,
                               .logName = "QuorvaleRemoteAssetManager"};
    const auto address = RemoteFetcher::Address(host, path, options);
    const auto result = co_await _fetcher->FetchBundle(host, path, version, options);
    // Tested before the error and the missing bundle, so a cancellation is logged as information
    // even when `suppressErrors` is false.
    if (result.canceled) {
        const auto message = "The asset bundle loading operation of " + address + " was cancelled.";
        engine::LogInfo("{}", message);
        co_return FetchResponse{.ErrorMessage = message};
    }
    if (result.networkError) {
        LogError("Attempt " + std::to_string(cap) + " - Cannot find asset bundle file: " + address +
                     ". Error is: " + result.error,
                 request.suppressErrors);
        co_return FetchResponse{.ErrorMessage = result.error};
    }
    if (!result.bundle) {
        const auto message = "Cannot download asset bundle: " + address +
                             ". Bundle is empty or its content are duplicate of already loaded bundle.";
        LogError(message, request.suppressErrors);
        co_return FetchResponse{.ErrorMessage = message};
    }
    engine::LogInfo("Asset bundle {} loaded successfully", path);
    co_return FetchResponse{.AssetBundle = result.bundle};
}

engine::Task<std::shared_ptr<FeatureSkin>>
QuorvaleRemoteAssetManager::LoadFeatureSkin(std::string bundlePath, LoadRequest request, bool unloadAssetBundle,
                                            std::function<void(std::shared_ptr<FeatureSkin>)> callback) {
    const auto key = GetConcurrentRequestKey("LoadFeatureSkin", bundlePath, request.customHost);
    std::shared_ptr<FeatureSkin> skin;
    if (auto joined = _skins.Join(key)) {
        skin = co_await *joined;
    } else {
        // A skin that fails still releases its joiners, with an empty skin.
        engine::ScopeGuard release([this, key] { _skins.Release(key, EmptySkin()); });
        // The caller's flag covers only the reading of assets below; the copy passed to the
        // download has it off, so a failed download is logged as an error.
        const bool suppressErrors = request.suppressErrors;
        auto bundleRequest = request;
        bundleRequest.suppressErrors = false;
        const auto response = co_await LoadAssetBundle(bundlePath, std::move(bundleRequest));
        // A missing response (cap below 1) and a response with only a message both end in an empty
        // skin.
        if (response && response->AssetBundle) {
            skin = AssetBundleController::GetBundleAssets(
                *response->AssetBundle,
                [suppressErrors](const std::string& message) { LogError(message, suppressErrors); });
        } else {
            skin = EmptySkin();
        }
        // Bundles live in memory while someone holds them, so there is nothing to unload.
        (void)unloadAssetBundle;
        // Dismissed first, or the guard would release the key a second time, with an empty skin,
        // on leaving this block.
        release.Dismiss();
        _skins.Release(key, skin);
    }
    if (callback)
        callback(skin);
    co_return skin;
}

} // namespace zuviva::framework
