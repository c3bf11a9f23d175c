/*
 * Reads whole files, replaces them through a draft that is renamed over the target, and moves
 * damaged ones out of the way. System errors are turned into FileError by Fail, while a missing
 * file is an ordinary empty result of ReadFile.
 */
#include "engine/storage/Files.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

#include <fmt/format.h>
#include <unistd.h>

namespace engine {
namespace {

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* file) { std::fclose(file); })>;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& path, std::error_code reason) {
    throw FileError(fmt::format("Cannot {} {}: {}", action, path.string(), reason.message()));
}

/// Takes over the descriptor, and returns once the bytes are on the disk.
std::error_code WriteDurably(int descriptor, std::string_view bytes) {
    const File file{fdopen(descriptor, "wb")};
    if (!file) {
        // Saved first, since close may overwrite errno.
        const std::error_code error = LastError();
        close(descriptor);
        return error;
    }

    // fwrite returns 0 for a size of zero, so empty content must skip it.
    const bool isWritten = bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1;
    // The order matters: fflush hands the stream's buffer to the system, and fsync then puts it on
    // the disk.
    if (!isWritten || std::fflush(file.get()) != 0 || fsync(descriptor) != 0)
        return LastError();
    return {};
}

} // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    const File file{std::fopen(path.c_str(), "rb")};
    if (!file) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        Fail("read", path, LastError());
    }

    std::string bytes;
    std::array<char, 16384> buffer;
    while (!std::feof(file.get())) {
        // A file of 40000 bytes arrives as 16384, 16384 and 7232; the short read sets the end mark
        // that stops the loop. A failed read sets no end mark, hence the error check.
        bytes.append(buffer.data(), std::fread(buffer.data(), 1, buffer.size(), file.get()));
        if (std::ferror(file.get()))
            Fail("read", path, LastError());
    }
    return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        Fail("write", path, error);

    // The draft lies beside the target so that the rename stays within one file system. mkstemp
    // fills in the X's and opens the file for its owner only.
    std::string draft = path.string() + ".XXXXXX";
    const int descriptor = mkstemp(draft.data());
    if (descriptor < 0)
        Fail("write", path, LastError());

    error = WriteDurably(descriptor, bytes);
    if (!error)
        std::filesystem::rename(draft, path, error);
    // Until the rename succeeds the old file is untouched, so only the draft needs removing.
    if (error) {
        std::remove(draft.c_str());
        Fail("write", path, error);
    }
}

std::filesystem::path SetFileAside(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path aside = path.string() + ".damaged";
    // For "save" the names tried are save.damaged, save.damaged2, save.damaged3. An error from
    // exists counts as false and ends the search.
    for (int number = 2; std::filesystem::exists(aside, error); ++number)
        aside = fmt::format("{}.damaged{}", path.string(), number);

    std::filesystem::rename(path, aside, error);
    if (error)
        Fail("set aside", path, error);
    return aside;
}

} // namespace engine
