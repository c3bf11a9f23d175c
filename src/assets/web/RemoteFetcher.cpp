/*
 * Downloads content by host and path and hands back results instead of exceptions for failed or
 * cancelled requests. Fetch and FetchBundle follow the same course: build the address, join a
 * running request for the same key or claim the key, do the work, then pass the result to the
 * joiners. Both download through Download, which holds the retry loop; bundles also go through the
 * bundle cache in LoadBundle. The two free functions at the end turn downloaded bytes into
 * pictures, either at once or later.
 */
#include "assets/web/RemoteFetcher.h"

#include "assets/bundles/BundleCache.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/storage/Files.h"

namespace zuviva {

std::string FetchResult::Error() const {
    // Cancellation is tested first because a cancelled result may still hold the response of an
    // earlier failed attempt.
    if (canceled)
        return "The download of " + address + " was cancelled.";
    if (response.IsSuccess())
        return {};
    // A response with status 404 and no error text reads "HTTP 404".
    return response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
}

std::string RemoteFetcher::Address(const std::string& host, const std::string& path, const FetchOptions& options) {
    auto address = JoinAddress(host, path, options.join);
    return options.antiCache ? WithAntiCacheQuery(std::move(address)) : address;
}

engine::Task<FetchResult> RemoteFetcher::Fetch(std::string host, std::string path, FetchOptions options) {
    auto address = Address(host, path, options);
    if (!options.share)
        co_return co_await Download(std::move(address), std::move(options));

    // The key goes through WithoutQuery, so addresses that differ only in their anti-cache query
    // still meet in one request.
    const std::string key{WithoutQuery(address)};
    // Join also claims: when it gives none, this call owns the key and must end with Release or
    // Cancel. A joiner takes the first caller's result, and its own attempts, token and progress
    // callback are not used.
    if (auto joined = _shared.Join(key))
        co_return co_await *joined;
    // If Download throws, the guard cancels the joiners and frees the key; otherwise they would
    // wait forever, and so would later fetches of that key.
    engine::ScopeGuard release([this, key] { _shared.Cancel(key); });
    auto result = co_await Download(std::move(address), std::move(options));
    // The guard is dismissed before Release, since a resumed joiner may claim the same key again
    // and a late Cancel would hit that new request.
    release.Dismiss();
    _shared.Release(key, result);
    co_return result;
}

engine::Task<FetchResult> RemoteFetcher::Download(std::string address, FetchOptions options) {
    FetchResult result{.address = address};
    // With three attempts and a success on the second, the loop returns there with `attempts` at
    // 2. With zero attempts the body never runs and the count stays 0.
    for (int attempt = 1; attempt <= options.attempts; ++attempt) {
        engine::LogInfo("{}: Requesting {}. Try num: {}", options.logName, address, attempt);
        result.attempts = attempt;
        auto request = engine::HttpRequest::Get(address);
        request.headers.emplace_back("Expect", "");
        try {
            // The token and callback are copied, not moved, because the next attempt needs them
            // again.
            result.response = co_await SendWebRequest(std::move(request), options.token, options.onProgress);
        } catch (const engine::TaskCanceled&) {
            engine::LogInfo("{}: The loading operation of {} was cancelled.", options.logName, address);
            // Cancellation ends the loop at once, whatever number of attempts is left.
            result.canceled = true;
            co_return result;
        }
        if (result.response.IsSuccess()) {
            // SendWebRequest reports 0 while the size is unknown, so this call makes sure that a
            // successful download ends at 1.
            if (options.onProgress)
                options.onProgress(1.0F);
            co_return result;
        }
        engine::LogError("{}: Error loading {}, request error: {}", options.logName, address, result.Error());
    }
    co_return result;
}

// Works like Fetch but keeps its own table of joiners, because what they wait for is a
// BundleResult with the bundle already opened.
engine::Task<BundleResult> RemoteFetcher::FetchBundle(std::string host, std::string path,
                                                      std::optional<std::string> version, FetchOptions options) {
    auto address = Address(host, path, options);
    if (!options.share)
        co_return co_await LoadBundle(std::move(address), std::move(version), std::move(options));

    const std::string key{WithoutQuery(address)};
    if (auto joined = _sharedBundles.Join(key))
        co_return co_await *joined;
    engine::ScopeGuard release([this, key] { _sharedBundles.Cancel(key); });
    auto result = co_await LoadBundle(std::move(address), std::move(version), std::move(options));
    release.Dismiss();
    _sharedBundles.Release(key, result);
    co_return result;
}

// Tries the cached copy first, then downloads, opens and stores. Without a version both cache
// steps are skipped.
engine::Task<BundleResult> RemoteFetcher::LoadBundle(std::string address, std::optional<std::string> version,
                                                     FetchOptions options) {
    auto& cache = engine::Service<BundleCache>();
    const std::string name{WithoutQuery(address)};
    if (version) {
        if (const auto zip = cache.Read(address, *version)) {
            try {
                co_return BundleResult{.bundle = engine::Bundle::Open(name, *zip)};
            } catch (const engine::BundleError& failure) {
                engine::LogWarning("{}: the cached bundle {} is damaged and is fetched again: {}", options.logName,
                                   name, failure.what());
                // The damaged copy is removed and control falls through to the download below,
                // which stores a new one under the same address and version.
                cache.Remove(address, *version);
            }
        }
    }
    const auto fetched = co_await Download(address, options);
    // `networkError` is set for a cancelled download too; `canceled` tells the two apart.
    if (!fetched.IsSuccess())
        co_return BundleResult{.error = fetched.Error(), .canceled = fetched.canceled, .networkError = true};
    BundleResult result;
    try {
        // Opening comes before storing, so bytes that are no bundle never reach the cache.
        // `networkError` stays false on this path.
        result.bundle = engine::Bundle::Open(name, fetched.response.body);
    } catch (const engine::BundleError& failure) {
        result.error = failure.what();
        co_return result;
    }
    if (version) {
        try {
            cache.Store(address, *version, fetched.response.body);
        } catch (const engine::FileError& failure) {
            // A failed store is only logged: the bundle was opened from the downloaded bytes, so
            // the caller still gets it.
            engine::LogError("{}: cannot keep the bundle {}: {}", options.logName, name, failure.what());
        }
    }
    co_return result;
}

// Decodes right away and turns a decoding error into a null pointer, which callers must test for.
ImagePtr DecodeImage(std::string_view bytes) {
    try {
        return std::make_shared<DownloadedImage>(
            engine::Image::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    } catch (const engine::ImageError&) {
        return nullptr;
    }
}

// Copies the bytes, so the deferred picture does not depend on the buffer behind the view.
ImagePtr DeferImage(std::string_view bytes) {
    return DownloadedImage::Deferred(std::string(bytes));
}

} // namespace zuviva
