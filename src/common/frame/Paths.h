#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// Conversions between asset paths, resource paths and file paths, written with backslashes.
namespace Paths {

inline constexpr std::string_view SEPARATOR = "\\";

/// Where `ToSystem` puts what lies under "Assets\".
void SetDataFolder(std::string folder);

std::string Combine(const std::vector<std::string>& paths);
std::string GetDirectory(std::string_view path);
bool IsResource(std::string_view path);
std::string ToResources(std::string_view path);
std::string ToAssets(std::string_view path);
std::string ToSystem(std::string_view path);

} // namespace Paths
} // namespace zuviva
