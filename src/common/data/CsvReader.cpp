/*
 * Splits text into line views without copying, and reads a table's whole text from disk, throwing
 * when there is none.
 */
#include "common/data/CsvReader.h"

#include "engine/storage/Files.h"

#include <fmt/format.h>

namespace zuviva::CSVReader {

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(from, i - from));
        // Skips the second half of "\r\n", so the pair ends one line, not two.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        from = i + 1;
    }
    // The rest always counts as a line: "a\n" gives "a" and "", and an empty text gives one empty
    // line.
    lines.push_back(text.substr(from));
    return lines;
}

std::string ReadText(const std::filesystem::path& path) {
    std::optional<std::string> text = engine::ReadFile(path);
    if (!text)
        throw engine::FileError(fmt::format("{}: no such table", path.string()));
    return std::move(*text);
}

} // namespace zuviva::CSVReader
