#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "assets/bundles/Hash128.h"
#include "assets/web/RemoteFetcher.h"
#include "comms/models/features/FeatureSkin.h"
#include "engine/assets/Bundle.h"

namespace zuviva::framework {

/// One bundle download's outcome, handed unchanged to every request that shared it.
struct FetchResponse {
    std::shared_ptr<engine::Bundle> AssetBundle;
    std::string ErrorMessage;
};

/// A bundle version: a 32-bit number or a 128-bit hash. Anything else is refused.
using VersionIdentifier = std::variant<std::monostate, std::uint32_t, Hash128>;

/// How one load asks: everything but the path.
struct LoadRequest {
    bool antiCache = false;
    ProgressCallback onProgress;
    std::optional<std::string> customHost;
    engine::CancellationToken cancellationToken;
    /// Downloads tried; `FetchAttemptCap` when none is given.
    std::optional<int> fetchAttemptCap;
    /// Reports errors as warnings.
    bool suppressErrors = false;
};

/// The feature framework's loader of feature skins and bundles. Identical requests made while the first runs share
/// its download; bundle downloads are retried up to a cap.
class QuorvaleRemoteAssetManager : public engine::Object {
public:
    static constexpr int FetchAttemptCap = 3;

    explicit QuorvaleRemoteAssetManager(std::string defaultHost) : DefaultHost(std::move(defaultHost)) {}

    std::string DefaultHost;

    /// An empty skin when no bundle came. Fails when the bundle's text map cannot be read.
    engine::Task<std::shared_ptr<FeatureSkin>>
    LoadFeatureSkin(std::string bundlePath, LoadRequest request, bool unloadAssetBundle = false,
                    std::function<void(std::shared_ptr<FeatureSkin>)> callback = {});
    /// The same download as `LoadAssetBundleUsingVersion` with version 0.
    engine::Task<std::optional<FetchResponse>>
    LoadAssetBundle(std::string path, LoadRequest request,
                    std::function<void(std::optional<FetchResponse>)> callback = {});
    /// None when the cap allows no attempt.
    engine::Task<std::optional<FetchResponse>>
    LoadAssetBundleUsingVersion(std::string path, VersionIdentifier versionIdentifier, LoadRequest request,
                                std::function<void(std::optional<FetchResponse>)> callback = {});

    std::string GetConcurrentRequestKey(std::string_view methodName, std::string_view path,
                                        const std::optional<std::string>& customHost) const;
    static bool IsHostValid(std::string_view host);
    std::string BuildRequestUrl(const std::string& path, bool antiCache,
                                const std::optional<std::string>& customHost) const;
    std::size_t ConcurrentRequests() const { return _bundles.Size() + _skins.Size(); }

private:
    std::string Host(const std::optional<std::string>& customHost) const {
        return customHost ? *customHost : DefaultHost;
    }
    engine::Task<std::optional<FetchResponse>> FetchBundle(std::string path, VersionIdentifier versionIdentifier,
                                                           LoadRequest request);

    std::shared_ptr<RemoteFetcher> _fetcher = engine::Object::Create<RemoteFetcher>();
    SharedRequests<std::optional<FetchResponse>> _bundles;
    SharedRequests<std::shared_ptr<FeatureSkin>> _skins;
};

} // namespace zuviva::framework
