/*
 * Unpacks a zip held in memory into a map from file name to bytes, in a single pass, and serves
 * later reads from that map. Opening checks the number of entries, then each file's name, declared
 * size and real length before storing it. A failed check throws, so a caller never gets a partly
 * filled bundle. The zip's own bytes are needed only until opening returns, because the files are
 * inflated into strings that the bundle owns.
 */
#include "engine/assets/Bundle.h"

#include <filesystem>

#include <fmt/format.h>
#include <zip.h>

namespace engine {
namespace {

// Compares whole path parts, so "a/../b" is refused even though it stays inside, while "a..b"
// passes. Backslashes are refused outright, because where they are not separators "..\x" would
// count as one harmless part.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..")
            return false;
    return true;
}

} // namespace

std::shared_ptr<Bundle> Bundle::Open(std::string name, std::string_view zip, Limits limits) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(zip.data(), zip.size(), 0, &error);
    if (!source)
        throw BundleError(fmt::format("The bundle {} cannot be read: {}", name, zip_error_strerror(&error)));
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        // The archive takes over the source only when it opens; after a failure the source is
        // still the caller's to free.
        zip_source_free(source);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw BundleError(fmt::format("The bundle {} is not a zip file: {}", name, reason));
    }
    const auto closeArchive = std::unique_ptr<zip_t, decltype(&zip_discard)>(archive, &zip_discard);

    auto bundle = std::make_shared<Bundle>();
    bundle->_name = name;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<std::size_t>(count) > limits.maxFiles)
        throw BundleError(fmt::format("The bundle {} holds too many files", name));
    std::size_t total = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(archive, index, 0, &stat) != 0)
            throw BundleError(fmt::format("The bundle {} has an unreadable entry", name));
        const std::string file = stat.name;
        if (file.ends_with('/'))
            continue;
        if (!IsSafeName(file))
            throw BundleError(fmt::format("The bundle {} names a file outside itself: {}", name, file));
        // Checked before the bytes are allocated. With the default limits, 100 MiB already read
        // and a file of 30 MiB make 130 MiB, over the 128 MiB total, though the file alone would
        // pass.
        if (stat.size > limits.maxFileSize || total + stat.size > limits.maxTotalSize)
            throw BundleError(fmt::format("The bundle {} is too large at {}", name, file));
        zip_file_t* entry = zip_fopen_index(archive, index, 0);
        if (!entry)
            throw BundleError(fmt::format("The bundle {} cannot open {}", name, file));
        std::string bytes(stat.size, '\0');
        // The declared size is checked against what really inflates: one byte more means the entry lies.
        const zip_int64_t read = zip_fread(entry, bytes.data(), bytes.size());
        char extra = 0;
        const zip_int64_t more = zip_fread(entry, &extra, 1);
        zip_fclose(entry);
        if (read != static_cast<zip_int64_t>(stat.size) || more != 0)
            throw BundleError(fmt::format("The bundle {} has a damaged file {}", name, file));
        total += stat.size;
        bundle->_files.emplace(file, std::move(bytes));
    }
    return bundle;
}

// The view points into the bundle's own string, so it must not outlive the bundle. An empty file
// gives an empty view, not none.
std::optional<std::string_view> Bundle::Read(std::string_view file) const {
    auto found = _files.find(file);
    if (found == _files.end())
        return std::nullopt;
    return std::string_view(found->second);
}

std::vector<std::string> Bundle::Files() const {
    std::vector<std::string> names;
    for (const auto& [file, bytes] : _files)
        names.push_back(file);
    return names;
}

} // namespace engine
