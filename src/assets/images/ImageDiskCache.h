#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "assets/images/DownloadedImage.h"

namespace zuviva {

/// Downloaded pictures kept as files in one folder, each at the path that the caller names, so that a picture
/// fetched once is shown again without a download. Paths that would lead out of the folder are never read or
/// written.
class ImageDiskCache {
public:
    /// `logPrefix` starts every log line; `cleanUpFolder` is what a failed save clears to make room.
    ImageDiskCache(std::filesystem::path folder, std::string logPrefix, std::string cleanUpFolder = "dataFiles");

    const std::filesystem::path& Folder() const { return _folder; }
    /// The file of a relative path, or none when the path is empty, absolute or climbs out of the folder.
    std::optional<std::filesystem::path> FileOf(std::string_view relativePath) const;
    bool Has(std::string_view relativePath) const;

    /// The cached picture, or none. A file that cannot be read or holds no whole picture is deleted: it is a miss.
    ImagePtr Load(std::string_view relativePath) const;
    /// Writes the picture as PNG under a temporary name and renames it into place. Alpha-only pictures are not kept.
    /// A failure is logged, and the clean-up folder is emptied of older files to make room; it never throws.
    void Save(std::string_view relativePath, const engine::Image& image) const;

    /// Deletes every file under the subfolder (made when missing) that was last written more than `daysToKeep`
    /// days ago. Throws `engine::FileError` when the folder cannot be listed or a file cannot be deleted.
    void DeleteOldFiles(std::string_view subfolder, double daysToKeep) const;
    /// The same, logging a failure instead of throwing it.
    void TryDeleteOldFiles(std::string_view subfolder, double daysToKeep) const;

private:
    std::filesystem::path _folder;
    std::string _logPrefix;
    std::string _cleanUpFolder;
};

} // namespace zuviva
