#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A bundle that cannot be read: not a zip, too large, or naming a file outside itself.
class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A downloaded zip of content files, read in memory. It holds data only: templates, pictures, texts, sounds.
class Bundle {
public:
    struct Limits {
        std::size_t maxFiles = 4096;
        std::size_t maxFileSize = 32 * 1024 * 1024;
        std::size_t maxTotalSize = 128 * 1024 * 1024;
    };

    /// Reads every file at once, so that a bad bundle fails here and not on first use. Throws BundleError.
    static std::shared_ptr<Bundle> Open(std::string name, std::string_view zip, Limits limits);
    static std::shared_ptr<Bundle> Open(std::string name, std::string_view zip) {
        return Open(std::move(name), zip, {});
    }

    const std::string& Name() const { return _name; }
    bool Has(std::string_view file) const { return _files.contains(file); }
    /// The file's bytes, or none.
    std::optional<std::string_view> Read(std::string_view file) const;
    /// The names of the files, in order.
    std::vector<std::string> Files() const;

private:
    std::string _name;
    std::map<std::string, std::string, std::less<>> _files;
};

} // namespace engine
