/*
 * Gives templates one way to read and list files, whether they lie in a folder or in an opened
 * bundle. FolderSource goes to the disk on each call, while BundleSource passes calls on to the
 * Bundle it shares.
 */
#include "engine/content/ContentSource.h"

#include "engine/assets/Bundle.h"
#include "engine/object/Service.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <system_error>

namespace engine {

FolderSource::FolderSource() {
    _folder.SetPath(Service<ContentFolder>().Path());
}

FolderSource::FolderSource(std::filesystem::path root) {
    _folder.SetPath(std::move(root));
}

std::optional<std::string> FolderSource::Read(std::string_view path) const {
    try {
        return _folder.Read(path);
    } catch (const FileError& error) {
        // Callers such as TemplateLibrary::Has catch ContentError only, so a FileError must not
        // get past here.
        throw ContentError(error.what());
    }
}

std::vector<std::string> FolderSource::List() const {
    std::vector<std::string> files;
    const auto& root = _folder.Path();
    std::error_code error;
    // A missing folder counts as an empty source, not an error.
    if (!std::filesystem::is_directory(root, error))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error))
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    // Directory iteration has no set order; sorting gives the fixed one that List promises.
    std::ranges::sort(files);
    return files;
}

std::string FolderSource::Label() const {
    return _folder.Path().string();
}

std::optional<std::string> BundleSource::Read(std::string_view path) const {
    auto bytes = _bundle->Read(path);
    return bytes ? std::optional<std::string>(*bytes) : std::nullopt;
}

std::vector<std::string> BundleSource::List() const {
    return _bundle->Files();
}

std::string BundleSource::Label() const {
    return _bundle->Name();
}

} // namespace engine
