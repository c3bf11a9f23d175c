#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zuviva {

/// Downloaded bundles kept on disk by address and version, so that each version of an address is downloaded once,
/// also across restarts: `engine::Service<BundleCache>()`. A new version replaces the older one of its address.
/// The address's query plays no part, so an anti-cache query does not defeat the cache.
class BundleCache {
public:
    /// In the folder "bundles" of the data folder.
    BundleCache();
    explicit BundleCache(std::filesystem::path folder);

    bool IsCached(std::string_view address, std::string_view version) const;
    /// The zip's bytes, or none.
    std::optional<std::string> Read(std::string_view address, std::string_view version) const;
    /// Throws `engine::FileError`.
    void Store(std::string_view address, std::string_view version, std::string_view zip) const;
    void Remove(std::string_view address, std::string_view version) const;
    /// Deletes every cached bundle; says whether that worked.
    bool Clear() const;

private:
    std::filesystem::path Folder() const;
    std::filesystem::path FileOf(std::string_view address, std::string_view version) const;

    std::optional<std::filesystem::path> _folder;
};

} // namespace zuviva
