#include "app/ContentCheck.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace zuviva {
namespace {

std::runtime_error Unreadable(const std::filesystem::path& file, const std::string& reason) {
    return std::runtime_error(fmt::format("The content file {} cannot be read: {}", file.string(), reason));
}

void CheckFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw Unreadable(file, std::error_code(errno, std::generic_category()).message());
    if (file.extension() != ".xml")
        return;
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad())
        throw Unreadable(file, "the read failed");
    pugi::xml_document document;
    const auto parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0));
        const auto line =
            1 +
            std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size())), '\n');
        throw Unreadable(file, fmt::format("{} on line {}", parsed.description(), line));
    }
}

} // namespace

void CheckContent(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw std::runtime_error(fmt::format("The content folder {} is missing", folder.string()));
    std::vector<std::filesystem::path> files;
    std::filesystem::recursive_directory_iterator walk(folder, error);
    for (; !error && walk != std::filesystem::recursive_directory_iterator(); walk.increment(error)) {
        // A link that leads nowhere is no folder: it is kept, so that opening it names it.
        std::error_code kind;
        if (!walk->is_directory(kind))
            files.push_back(walk->path());
    }
    if (error)
        throw std::runtime_error(
            fmt::format("The content folder {} cannot be read: {}", folder.string(), error.message()));
    std::ranges::sort(files);
    for (const auto& file : files)
        CheckFile(file);
}

} // namespace zuviva
