#pragma once

#include <optional>
#include <string>

#include "engine/assets/Bundle.h"

#include "assets/images/DownloadedImage.h"
#include "assets/web/ContentAddress.h"
#include "assets/web/SharedRequests.h"
#include "assets/web/WebRequests.h"
#include "engine/object/Object.h"

namespace zuviva {

/// How one loader of remote content fetches: the loaders differ only in these.
struct FetchOptions {
    AddressJoin join = AddressJoin::Path;
    /// Downloads tried one after the other, with no pause, until one succeeds.
    int attempts = 1;
    /// Fetches of one address made while the first runs wait for its result instead of downloading again.
    bool share = false;
    bool antiCache = false;
    engine::CancellationToken token;
    ProgressCallback onProgress;
    /// Names the loader in its log lines.
    std::string logName = "RemoteFetcher";
};

/// How a fetch ended: the last attempt's response, or a cancellation.
struct FetchResult {
    std::string address;
    engine::HttpResponse response;
    int attempts = 0;
    bool canceled = false;

    bool IsSuccess() const { return !canceled && response.IsSuccess(); }
    /// The failure in words, empty on success.
    std::string Error() const;
};

/// A bundle fetch's outcome: the bundle, or the failure in words.
struct BundleResult {
    std::shared_ptr<engine::Bundle> bundle;
    std::string error;
    bool canceled = false;
    /// Whether the download itself failed, as opposed to bytes that are no bundle.
    bool networkError = false;
};

/// Downloads remote content by host and path, with the retries and sharing that its options ask for.
class RemoteFetcher : public engine::Object {
public:
    /// The address of a path, with the anti-cache query when asked for. One address serves every attempt.
    static std::string Address(const std::string& host, const std::string& path, const FetchOptions& options);

    /// Never fails: errors and cancellation are in the result. With fewer than one attempt nothing is sent.
    engine::Task<FetchResult> Fetch(std::string host, std::string path, FetchOptions options);

    /// A bundle through the bundle cache: with a version, a cached copy of that version is used and a download is
    /// kept; with none, it is always downloaded and never kept. Shared fetches share the opened bundle.
    engine::Task<BundleResult> FetchBundle(std::string host, std::string path, std::optional<std::string> version,
                                           FetchOptions options);

    /// Fetches in flight that others may join.
    std::size_t SharedCount() const { return _shared.Size(); }

private:
    engine::Task<FetchResult> Download(std::string address, FetchOptions options);

    engine::Task<BundleResult> LoadBundle(std::string address, std::optional<std::string> version,
                                          FetchOptions options);

    SharedRequests<FetchResult> _shared;
    SharedRequests<BundleResult> _sharedBundles;
};

/// The picture in downloaded bytes, or none when they hold no picture.
ImagePtr DecodeImage(std::string_view bytes);
/// The picture in downloaded PNG bytes, decoded only once it is first drawn; none when they hold no PNG.
ImagePtr DeferImage(std::string_view bytes);

} // namespace zuviva
