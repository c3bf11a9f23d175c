/*
 * Converts paths by splitting them into directory and file, changing the directory part and
 * joining the two again. Each conversion normalises to single backslashes first, so the searches
 * for folder names need to know one separator only. The data folder is the one piece of shared
 * state; it must be set before `ToSystem` can map asset paths onto it.
 */
#include "common/frame/Paths.h"

#include <algorithm>

namespace zuviva::Paths {
namespace {

std::string& DataFolder() {
    static std::string folder;
    return folder;
}

// Runs of separators shrink to one, forward slashes included.
std::string Normalize(std::string path) {
    std::ranges::replace(path, '/', '\\');
    // The search starts over after each replacement, so longer runs shrink too: three backslashes
    // become two, then one.
    for (std::size_t at; (at = path.find("\\\\")) != std::string::npos;)
        path.replace(at, 2, "\\");
    return path;
}

struct Parts {
    std::string directory; // without the last separator
    std::string file;      // name and extension
};

Parts Split(std::string_view path) {
    auto normal = Normalize(std::string(path));
    auto at = normal.rfind('\\');
    // A path without a separator is all file name, and its directory is empty.
    if (at == std::string::npos)
        return {{}, normal};
    return {normal.substr(0, at), normal.substr(at + 1)};
}

std::string WithoutExtension(const std::string& file) {
    // Only the last extension goes: "a.b.c" gives "a.b".
    auto dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string Join(const std::string& directory, const std::string& file) {
    if (directory.empty())
        return file;
    return directory + "\\" + file;
}

} // namespace

void SetDataFolder(std::string folder) {
    DataFolder() = std::move(folder);
}

std::string Combine(const std::vector<std::string>& paths) {
    std::string joined;
    for (const auto& part : paths) {
        if (part.empty())
            continue;
        // A separator is added only where the text so far has none. One at the start of the next
        // part may double it, which the final `Normalize` repairs: "a" and "/b" give "a\b".
        if (!joined.empty() && joined.back() != '\\' && joined.back() != '/')
            joined += '\\';
        joined += part;
    }
    return Normalize(joined);
}

std::string GetDirectory(std::string_view path) {
    return Normalize(Split(path).directory + "\\");
}

bool IsResource(std::string_view path) {
    auto directory = Split(path).directory;
    std::size_t start = 0;
    // Compares whole folder names, so "MyResources" does not count, and neither does the file's
    // own name. An empty directory is tested once and ends the loop.
    while (start <= directory.size()) {
        auto end = directory.find('\\', start);
        if (end == std::string::npos)
            end = directory.size();
        if (directory.substr(start, end - start) == "Resources")
            return true;
        start = end + 1;
    }
    return false;
}

std::string ToResources(std::string_view path) {
    auto [directory, file] = Split(path);
    auto withSeparator = directory + "\\";
    auto at = withSeparator.rfind("Resources\\");
    // The 10 is the length of "Resources\". "Assets/Resources/ui/icon.png" leaves "ui\" here and
    // ends as "ui\icon". With no such folder the whole directory is kept.
    auto below = at == std::string::npos ? withSeparator : withSeparator.substr(at + 10);
    if (!below.empty() && below.back() == '\\')
        below.pop_back();
    return Join(below, WithoutExtension(file));
}

std::string ToAssets(std::string_view path) {
    auto [directory, file] = Split(path);
    // Separators on both sides let the search match "Assets" as a whole folder name even at either
    // end of the directory.
    auto withSeparators = "\\" + directory + "\\";
    auto at = withSeparators.rfind("\\Assets\\");
    auto from = at == std::string::npos ? directory : withSeparators.substr(at + 1);
    if (!from.empty() && from.back() == '\\')
        from.pop_back();
    return Join(from, file);
}

std::string ToSystem(std::string_view path) {
    auto [directory, file] = Split(path);
    if (directory == "Assets" || directory.starts_with("Assets\\"))
        directory = Normalize(DataFolder() + directory.substr(6));
    return Join(directory, file);
}

} // namespace zuviva::Paths
