#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Content that cannot be used: bad XML, an unknown component or field, a missing template or asset. The message
/// starts with the file and line.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where content files come from: the content folder beside the program, or a bundle. Paths are relative,
/// with forward slashes.
class ContentSource {
public:
    virtual ~ContentSource() = default;
    /// The file's bytes, or none when the source has no such file.
    virtual std::optional<std::string> Read(std::string_view path) const = 0;
    /// Every file, in a fixed order.
    virtual std::vector<std::string> List() const = 0;
    /// A name for messages, such as the folder or the bundle.
    virtual std::string Label() const = 0;
};

/// The built content folder beside the running program.
std::filesystem::path ProgramContentFolder();

/// Whether a content path stays inside its source: relative, with no "..", no empty parts and no backslashes.
bool IsSafeContentPath(std::string_view path);

/// The files of a folder on disk.
class FolderSource final : public ContentSource {
public:
    explicit FolderSource(std::filesystem::path root) : _root(std::move(root)) {}

    std::optional<std::string> Read(std::string_view path) const override;
    std::vector<std::string> List() const override;
    std::string Label() const override { return _root.string(); }

private:
    std::filesystem::path _root;
};

/// The files of a zip bundle held in memory, read whole when it is opened. A bundle is data only, so its limits
/// bound what a hostile file can cost.
class ZipSource final : public ContentSource {
public:
    struct Limits {
        std::size_t maxEntries = 4096;
        std::uint64_t maxEntryBytes = 16u << 20;
        std::uint64_t maxTotalBytes = 128u << 20;
    };

    /// Throws `ContentError` for a damaged bundle, an unsafe path or a bundle over its limits.
    static std::shared_ptr<ZipSource> Open(std::string_view bytes, std::string label, const Limits& limits);
    static std::shared_ptr<ZipSource> Open(std::string_view bytes, std::string label) {
        return Open(bytes, std::move(label), Limits{});
    }

    std::optional<std::string> Read(std::string_view path) const override;
    std::vector<std::string> List() const override;
    std::string Label() const override { return _label; }

private:
    std::string _label;
    std::map<std::string, std::string, std::less<>> _files;
};

} // namespace engine
