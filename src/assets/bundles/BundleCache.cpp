/*
 * Maps each pair of address and version to one zip file whose name is built from digests, then
 * works on that name with plain file operations. No index is held in memory: the folder itself is
 * the whole state, which is why a restart loses nothing. Reading deletes a file that it fails to
 * read, so the next request is a miss, and storing prunes the other versions of the address.
 */
#include "assets/bundles/BundleCache.h"

#include <openssl/sha.h>

#include "assets/web/ContentAddress.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

namespace zuviva {

namespace {

std::string Sha1Hex(std::string_view text) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    for (unsigned char byte : digest)
        hex += fmt::format("{:02x}", byte);
    return hex;
}

} // namespace

BundleCache::BundleCache() = default;

BundleCache::BundleCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path BundleCache::Folder() const {
    return _folder ? *_folder : engine::Service<engine::DataFolder>().Path() / "bundles";
}

// The name is 40 hex digits for the address, a dot, 16 digits for the version, then ".zip".
// `Store` relies on the address part coming first to recognise the other versions.
std::filesystem::path BundleCache::FileOf(std::string_view address, std::string_view version) const {
    // Versions are server texts: only their digest goes into a file name.
    return Folder() / (Sha1Hex(WithoutQuery(address)) + "." + Sha1Hex(version).substr(0, 16) + ".zip");
}

bool BundleCache::IsCached(std::string_view address, std::string_view version) const {
    std::error_code error;
    return std::filesystem::is_regular_file(FileOf(address, version), error);
}

std::optional<std::string> BundleCache::Read(std::string_view address, std::string_view version) const {
    try {
        return engine::ReadFile(FileOf(address, version));
    } catch (const engine::FileError& failure) {
        engine::LogError("Cannot read the cached bundle of {}: {}", address, failure.what());
        Remove(address, version);
        return std::nullopt;
    }
}

void BundleCache::Store(std::string_view address, std::string_view version, std::string_view zip) const {
    const auto file = FileOf(address, version);
    // Writing comes before pruning: if it throws, the older versions are still on disk.
    engine::WriteFileAtomically(file, zip);
    const auto prefix = Sha1Hex(WithoutQuery(address)) + ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
        const auto name = entry.path().filename().string();
        if (name.starts_with(prefix) && entry.path() != file)
            std::filesystem::remove(entry.path(), error);
    }
}

void BundleCache::Remove(std::string_view address, std::string_view version) const {
    std::error_code error;
    std::filesystem::remove(FileOf(address, version), error);
}

bool BundleCache::Clear() const {
    // A folder that does not exist counts as cleared, because `remove_all` reports no error for
    // it.
    std::error_code error;
    std::filesystem::remove_all(Folder(), error);
    return !error;
}

} // namespace zuviva
