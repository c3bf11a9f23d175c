#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zuviva {

/// Reads a text that ships with the app, and writes a text file.
namespace TextFileHandler {

/// The text of the file at `path` in the content folder; empty, logged, when it cannot be read.
std::string ReadStringFromTextFile(std::string_view path);
/// Replaces the file at `path` with `text`. Throws `engine::FileError`.
void WriteToPathTextFile(const std::filesystem::path& path, std::string_view text);

} // namespace TextFileHandler
} // namespace zuviva
