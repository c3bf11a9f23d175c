#pragma once

#include "common/text/StringExtensions.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zuviva {

/// Reads comma-separated tables whose first line is a header: no quoting, so a field never holds a comma, and every
/// field converts to one type.
namespace CSVReader {

/// A field as T: text as it stands, numbers and flags by the invariant rules. Throws std::invalid_argument or
/// std::out_of_range.
template <typename T>
T ChangeType(std::string_view field) {
    if constexpr (std::is_same_v<T, std::string>)
        return std::string(field);
    else if constexpr (std::is_same_v<T, bool>)
        return StringExtensions::ToBool(field);
    else if constexpr (std::is_integral_v<T>)
        return static_cast<T>(StringExtensions::ToLong(field));
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<T>(StringExtensions::ToFloat(field));
    else
        static_assert(sizeof(T) == 0, "no conversion from a CSV field");
}

/// The lines of the text, split at CR LF, CR or LF.
std::vector<std::string_view> Lines(std::string_view text);

/// Every non-empty line after the first, as a row. A field that does not convert fails the whole table.
template <typename T>
std::vector<std::vector<T>> Parse(std::string_view text) {
    std::vector<std::vector<T>> rows;
    const std::vector<std::string_view> lines = Lines(text);
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        std::vector<T> row;
        for (const std::string& field : StringExtensions::Split(lines[i], ","))
            row.push_back(ChangeType<T>(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

/// Throws engine::FileError for a file that is missing or cannot be read.
std::string ReadText(const std::filesystem::path& path);

template <typename T>
std::vector<std::vector<T>> ReadFile(const std::filesystem::path& path) {
    return Parse<T>(ReadText(path));
}

/// Reads the file on a worker and hands its text to `deliver` on the main thread at the start of a later frame.
/// A missing file, or a throw from `deliver`, is logged with the path, and nothing is delivered.
void ReadTextAsync(std::filesystem::path path, std::function<void(std::string)> deliver);

/// `ReadFile` without blocking the frame: `onReadCompleted` gets the rows on the main thread, and is not called
/// when the file is missing or a field does not convert (both are logged).
template <typename T>
void ReadFileAsync(std::filesystem::path path, std::function<void(std::vector<std::vector<T>>)> onReadCompleted) {
    ReadTextAsync(std::move(path), [onReadCompleted = std::move(onReadCompleted)](std::string text) {
        auto rows = Parse<T>(text);
        if (onReadCompleted)
            onReadCompleted(std::move(rows));
    });
}

} // namespace CSVReader
} // namespace zuviva
