/*
 * Splits table text into lines and reads table files, either on the calling thread or on a
 * detached worker that posts the text to the main thread. The direct read throws for a missing
 * file; the asynchronous one logs it, as its caller has moved on.
 */
#include "dormant/common/data/CsvReader.h"

#include "engine/async/MainThread.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"

#include <exception>
#include <thread>

#include <fmt/format.h>

namespace zuviva::CSVReader {

// The views point into `text`, which must outlive them. Empty lines are kept: "a\r\nb\n" gives
// "a", "b" and "", and empty text gives one empty line.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(from, i - from));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        from = i + 1;
    }
    lines.push_back(text.substr(from));
    return lines;
}

std::string ReadText(const std::filesystem::path& path) {
    std::optional<std::string> text = engine::ReadFile(path);
    if (!text)
        throw engine::FileError(fmt::format("{}: no such table", path.string()));
    return std::move(*text);
}

void ReadTextAsync(std::filesystem::path path, std::function<void(std::string)> deliver) {
    // The worker owns copies of everything it touches, so the caller may go away meanwhile.
    std::thread([path = std::move(path), deliver = std::move(deliver)]() mutable {
        std::optional<std::string> text = engine::ReadFile(path);
        engine::PostToMainThread(
            [path = std::move(path), deliver = std::move(deliver), text = std::move(text)]() mutable {
                if (!text) {
                    engine::LogError("{}: no such table", path.string());
                    return;
                }
                // `ReadFileAsync` parses inside `deliver`, so a field that does not convert is
                // caught here.
                try {
                    deliver(std::move(*text));
                } catch (const std::exception& error) {
                    engine::LogError("{}: the table cannot be read: {}", path.string(), error.what());
                }
            });
    }).detach();
}

} // namespace zuviva::CSVReader
