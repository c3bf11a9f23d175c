#pragma once

#include "common/collections/LazySequence.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// Parsing, tests, splitting and slicing of texts. A "character" here is one UTF-8 encoded code point, so a cut never
/// splits one. Numbers read with "," groups and "." decimals whatever the device's language.
namespace StringExtensions {

/// White space around, an optional sign, decimal digits. Throws std::invalid_argument for anything else and
/// std::out_of_range beyond the type's range.
int32_t ToInt(std::string_view value);
int64_t ToLong(std::string_view value);
/// Also takes "," groups, a "." decimal point and an exponent: "1,234.5".
float ToFloat(std::string_view value);
/// "True" or "False" in any case, with white space around; an absent text is false. Throws std::invalid_argument.
bool ToBool(std::optional<std::string_view> value);
int32_t ToIntOrDefault(std::optional<std::string_view> value, int32_t defaultValue);
float ToFloatOrDefault(std::optional<std::string_view> value, float defaultValue);

bool IsNullOrEmpty(std::optional<std::string_view> value);
/// True when every character is white space, so for the empty text too.
bool IsEmptyOrWhiteSpace(std::string_view value);

/// The parts between the occurrences of the whole splitter, empty parts kept.
std::vector<std::string> Split(std::string_view value, std::string_view splitter);
/// Characters from `start` up to `end`; a negative end counts back from the end. Throws std::out_of_range.
std::string Slice(std::string_view source, int start, int end);
/// The first `size` characters, or all of them. Throws std::out_of_range for a negative size.
std::string Max(std::string_view self, int size);
std::string ReverseString(std::string_view s);
/// Pieces of `maxChunkSize` characters, the last holding the rest. Throws std::invalid_argument when reading starts
/// on an empty text or a size below 1.
LazySequence<std::string> Divide(std::string value, int maxChunkSize);
/// Letters and digits drawn at random. Throws std::out_of_range for a negative length.
std::string Random(int length);

} // namespace StringExtensions
} // namespace zuviva
