#include "dormant/ui/assets/TextFileHandler.h"

#include "engine/content/ContentSource.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"

namespace zuviva::TextFileHandler {

std::string ReadStringFromTextFile(std::string_view path) {
    try {
        if (auto text = engine::FolderSource().Read(path))
            return std::move(*text);
    } catch (const std::exception&) {
        // A name that leaves the content folder is as missing as one that is not there.
    }
    engine::LogError("Path Does Not Exist : {}", path);
    return {};
}

void WriteToPathTextFile(const std::filesystem::path& path, std::string_view text) {
    engine::WriteFileAtomically(path, text);
}

} // namespace zuviva::TextFileHandler
