#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A file could not be read or written. The message names the file and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The file's bytes, or none when there is no such file. Throws FileError when it exists and cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Replaces the file whole or not at all, making its folders if need be. Only its owner can read it. Throws FileError.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// Renames a damaged file to an unused name beside it, which is returned. Throws FileError.
std::filesystem::path SetFileAside(const std::filesystem::path& path);

} // namespace engine
