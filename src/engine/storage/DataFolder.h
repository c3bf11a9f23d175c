#pragma once

#include <filesystem>
#include <memory>

namespace engine {

/// A folder with a name of its own that is deleted, with all that it holds, along with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// Where the app keeps what lasts between runs: `Service<DataFolder>()`.
/// Until a path is set it is a temporary folder, so that a test never touches a player's data.
class DataFolder {
public:
    /// The named folder under $XDG_DATA_HOME, or under ~/.local/share.
    static std::filesystem::path DefaultPath(const std::filesystem::path& appName);

    const std::filesystem::path& Path();
    /// Makes the folder, for its owner only, if it is missing. Call it before anything is stored. Throws FileError.
    void SetPath(const std::filesystem::path& path);
    bool IsTemporary() const { return _path.empty(); }

private:
    std::filesystem::path _path;
    std::unique_ptr<TemporaryFolder> _temporary;
};

} // namespace engine
