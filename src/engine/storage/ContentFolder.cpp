/*
 * Maps names inside the content to paths under one folder and reads files by them, with Read going
 * through the check in Resolve.
 */
#include "engine/storage/ContentFolder.h"

#include <fmt/format.h>

#include "engine/storage/Files.h"

namespace engine {

const std::filesystem::path& ContentFolder::Path() {
    // Found on first use and then kept, so a path set beforehand wins.
    if (_path.empty()) {
        std::error_code error;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
        _path = (error ? std::filesystem::current_path() : program.parent_path()) / "content";
    }
    return _path;
}

std::filesystem::path ContentFolder::Resolve(std::string_view name) {
    const std::filesystem::path relative(name);
    if (relative.is_absolute() || relative.empty())
        throw FileError(fmt::format("\"{}\" is not a name inside the content", name));
    // Whole parts are compared: "a/../b" is refused, "a..b" passes.
    for (const auto& part : relative)
        if (part == "..")
            throw FileError(fmt::format("\"{}\" leads outside the content", name));
    return Path() / relative;
}

std::optional<std::string> ContentFolder::Read(std::string_view name) {
    return ReadFile(Resolve(name));
}

} // namespace engine
