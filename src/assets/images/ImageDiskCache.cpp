/*
 * Stores pictures as PNG files under one folder and decodes them again on request. Loading, saving
 * and the existence check first pass the caller's path through `FileOf`, and a path it refuses
 * counts as a miss or is not saved. A damaged file is removed on loading so that it can be fetched
 * anew. A failed save triggers a clean-up but is not retried, so that picture stays uncached until
 * it is saved again.
 */
#include "assets/images/ImageDiskCache.h"

#include <stb_image_write.h>

#include "engine/log/Log.h"
#include "engine/storage/Files.h"

namespace zuviva {

namespace {

std::string EncodePng(const engine::Image& image) {
    std::string bytes;
    // The encoder hands over its output through this callback; appending keeps the result whole
    // however many pieces arrive.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    const int channels = engine::Image::BytesPerPixel(image.format);
    if (stbi_write_png_to_func(append, &bytes, image.width, image.height, channels, image.pixels.data(),
                               image.width * channels) == 0)
        throw engine::ImageError("the picture cannot be encoded");
    return bytes;
}

} // namespace

ImageDiskCache::ImageDiskCache(std::filesystem::path folder, std::string logPrefix, std::string cleanUpFolder)
    : _folder(std::move(folder)), _logPrefix(std::move(logPrefix)), _cleanUpFolder(std::move(cleanUpFolder)) {}

std::optional<std::filesystem::path> ImageDiskCache::FileOf(std::string_view relativePath) const {
    if (relativePath.empty() || relativePath.find('\0') != std::string_view::npos)
        return std::nullopt;
    // Normalising first lets the checks judge where the path ends up: "a/../b.png" becomes "b.png"
    // and is accepted, "a/../../b.png" becomes "../b.png" and is refused. "a/" is refused too, as
    // it names no file.
    const std::filesystem::path relative = std::filesystem::path(relativePath).lexically_normal();
    if (relative.is_absolute() || relative.has_root_name() || relative.empty() || !relative.has_filename() ||
        *relative.begin() == ".." || relative == ".")
        return std::nullopt;
    return _folder / relative;
}

bool ImageDiskCache::Has(std::string_view relativePath) const {
    const auto file = FileOf(relativePath);
    std::error_code error;
    return file && std::filesystem::is_regular_file(*file, error);
}

ImagePtr ImageDiskCache::Load(std::string_view relativePath) const {
    const auto file = FileOf(relativePath);
    if (!file)
        return nullptr;
    engine::LogInfo("{}: Attempting to load the file {} locally", _logPrefix, file->string());
    try {
        const auto bytes = engine::ReadFile(*file);
        // No bytes is an ordinary miss and returns at once; only a failure to read or decode goes
        // on to the deletion below.
        if (!bytes)
            return nullptr;
        auto image =
            engine::Image::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
        return std::make_shared<DownloadedImage>(std::move(image));
    } catch (const std::exception& failure) {
        engine::LogWarning("{}: the cached file {} is damaged and is fetched again: {}", _logPrefix, file->string(),
                           failure.what());
    }
    std::error_code error;
    std::filesystem::remove(*file, error);
    if (error)
        engine::LogError("{}: cannot delete the damaged file {}: {}", _logPrefix, file->string(), error.message());
    return nullptr;
}

void ImageDiskCache::Save(std::string_view relativePath, const engine::Image& image) const {
    const auto file = FileOf(relativePath);
    if (!file) {
        engine::LogWarning("{}: the image {} lies outside the cache and is not kept", _logPrefix, relativePath);
        return;
    }
    if (image.format != engine::PixelFormat::Rgba8 || image.Empty())
        return;
    engine::LogInfo("{}: Saving image to: {}, format: RGBA32", _logPrefix, relativePath);
    try {
        engine::WriteFileAtomically(*file, EncodePng(image));
    } catch (const std::exception& failure) {
        engine::LogError("{}: Cannot save image {} to disk. Exception: {}", _logPrefix, relativePath, failure.what());
        engine::LogInfo("{}: Trying to delete old files saved locally in order to free up some space.", _logPrefix);
        // Zero days makes every file last written before this moment eligible for deletion, not
        // just long unused ones.
        TryDeleteOldFiles(_cleanUpFolder, 0);
    }
}

void ImageDiskCache::DeleteOldFiles(std::string_view subfolder, double daysToKeep) const {
    // Dropping the root matters because joining an absolute path would replace `_folder`: "/data"
    // is taken as "data" beneath it.
    const auto folder = _folder / std::filesystem::path(subfolder).relative_path();
    try {
        std::filesystem::create_directories(folder);
        const auto now = std::filesystem::file_time_type::clock::now();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            // Age is counted in fractional days of 86400 seconds: a file 36 hours old has age 1.5,
            // so it goes with a limit of 1 and stays with a limit of 2.
            const std::chrono::duration<double, std::ratio<86400>> age = now - entry.last_write_time();
            if (age.count() > daysToKeep) {
                engine::LogInfo("{}: Deleting file from DISK: {}", _logPrefix, entry.path().string());
                std::filesystem::remove(entry.path());
            }
        }
    } catch (const std::filesystem::filesystem_error& failure) {
        // Failures of listing and deleting both end the sweep here; files deleted before that stay
        // deleted.
        throw engine::FileError(failure.what());
    }
}

void ImageDiskCache::TryDeleteOldFiles(std::string_view subfolder, double daysToKeep) const {
    try {
        DeleteOldFiles(subfolder, daysToKeep);
    } catch (const std::exception& failure) {
        engine::LogError("{}: cannot clean old data files: {}", _logPrefix, failure.what());
    }
}

} // namespace zuviva
