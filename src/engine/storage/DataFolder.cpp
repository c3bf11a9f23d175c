/*
 * Supplies the folder for lasting data, falling back to a temporary one that is made on first
 * request, shared by later calls and deleted with its owner.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "engine/storage/Files.h"

namespace engine {

TemporaryFolder::TemporaryFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "zuviva-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the path is taken from the string
    // afterwards.
    if (!mkdtemp(name.data()))
        throw FileError(fmt::format("Cannot make the folder {}", name));
    _path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path DataFolder::DefaultPath(const std::filesystem::path& appName) {
    // An unset, empty or relative value falls through to HOME.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/')
        return dataHome / appName;

    const char* home = std::getenv("HOME");
    return std::filesystem::path{home ? home : "."} / ".local/share" / appName;
}

const std::filesystem::path& DataFolder::Path() {
    if (!IsTemporary())
        return _path;
    if (!_temporary)
        _temporary = std::make_unique<TemporaryFolder>();
    return _temporary->Path();
}

void DataFolder::SetPath(const std::filesystem::path& path) {
    std::error_code error;
    // True only when a folder was made, so an existing one keeps its permissions.
    if (std::filesystem::create_directories(path, error))
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
    if (error)
        throw FileError(fmt::format("Cannot use the data folder {}: {}", path.string(), error.message()));
    // Absolute, so a later change of working directory does not move it.
    _path = std::filesystem::absolute(path);
}

} // namespace engine
