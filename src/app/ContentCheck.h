#pragma once

#include <filesystem>

namespace zuviva {

/// Reads through the shipped content once, before the window opens: the folder must be there, every file in it
/// readable, every XML and JSON file well formed, and every picture, sound and font must at least begin as one.
/// Throws std::runtime_error naming the first file that is not (in name order), so that a damaged install stops
/// with one line at start instead of failing later, screen by screen.
void CheckContent(const std::filesystem::path& folder);

} // namespace zuviva
