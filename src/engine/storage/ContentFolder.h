#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Where the built content lies: `Service<ContentFolder>()`. By default the folder "content" beside the program.
class ContentFolder {
public:
    const std::filesystem::path& Path();
    void SetPath(std::filesystem::path path) { _path = std::move(path); }

    /// The path of a file given by its name inside the content, such as "audio/playlists.xml". Throws FileError when
    /// the name would lead outside the content.
    std::filesystem::path Resolve(std::string_view name);
    /// The file's bytes, or none when there is no such file.
    std::optional<std::string> Read(std::string_view name);

private:
    std::filesystem::path _path;
};

} // namespace engine
