#pragma once

#include "engine/storage/ContentFolder.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Bundle;

/// Content that cannot be used: bad XML, an unknown component or field, a missing template or asset. The message
/// starts with the file and line.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where templates come from: the content folder beside the program, or a downloaded bundle. Paths are relative,
/// with forward slashes.
class ContentSource {
public:
    virtual ~ContentSource() = default;
    /// The file's bytes, or none when the source has no such file. Throws `ContentError` for a name that would
    /// lead outside the source, or a file that exists and cannot be read.
    virtual std::optional<std::string> Read(std::string_view path) const = 0;
    /// Every file, in a fixed order.
    virtual std::vector<std::string> List() const = 0;
    /// A name for messages, such as the folder or the bundle.
    virtual std::string Label() const = 0;
};

/// The files of a content folder on disk; by default the one beside the program.
class FolderSource final : public ContentSource {
public:
    FolderSource();
    explicit FolderSource(std::filesystem::path root);

    std::optional<std::string> Read(std::string_view path) const override;
    std::vector<std::string> List() const override;
    std::string Label() const override;

private:
    mutable ContentFolder _folder;
};

/// The files of a bundle that is already open, and so already checked against its limits.
class BundleSource final : public ContentSource {
public:
    explicit BundleSource(std::shared_ptr<const Bundle> bundle) : _bundle(std::move(bundle)) {}

    std::optional<std::string> Read(std::string_view path) const override;
    std::vector<std::string> List() const override;
    std::string Label() const override;

private:
    std::shared_ptr<const Bundle> _bundle;
};

} // namespace engine
