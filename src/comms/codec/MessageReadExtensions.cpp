/*
 * Reads typed values out of decoded parameter lists. An access by position goes through the bounds
 * check and null handling of `At`, then through `AsSimple` or `AsComp` for the kind, and numbers
 * end in `ParseNumber`, so each kind of bad input has its own exception type. The list and matrix
 * converters apply the same checks to every child, except the string lists, which take the
 * children's text directly. The `TryGet` functions soften only some of these failures, and the
 * emptiness tests decide which rows and items are left out.
 */
#include "comms/codec/MessageReadExtensions.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/format.h>

namespace zuviva {
namespace {

std::string_view TrimSpace(std::string_view text) {
    // `std::isspace` is undefined for negative values, which a plain `char` above 127 can have.
    const auto isSpace = [](char character) { return std::isspace(static_cast<unsigned char>(character)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Parses the whole trimmed text or throws: " +5 " gives 5, while "", "5a" and "+-5" throw
// `ParamFormatError`. Error texts quote the untrimmed original.
template <typename Number>
Number ParseNumber(std::string_view original, const char* typeName) {
    std::string_view text = TrimSpace(original);
    // from_chars takes "-" but not "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    Number value{};
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<Number>)
        result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    else
        result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested before the format, so "99999999999" read as an int is reported as an overflow; even
    // with stray text behind the digits it stays one.
    if (result.ec == std::errc::result_out_of_range)
        throw ParamOverflowError(fmt::format("\"{}\" is out of range for {}", original, typeName));
    if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size())
        throw ParamFormatError(fmt::format("\"{}\" is not {}", original, typeName));
    return value;
}

[[noreturn]] void ThrowIndex(int x, std::size_t size) {
    throw ParamIndexError(fmt::format("No parameter at {} of {}", x, size));
}

bool Inside(const ParamList& list, int x) {
    return x >= 0 && static_cast<std::size_t>(x) < list.size();
}

// Gives the item at `x`, with a default-constructed plain item in place of a null entry, so
// callers need no null check. That item is static because a reference to it is returned.
const Param& At(const ParamList& list, int x) {
    if (!Inside(list, x))
        ThrowIndex(x, list.size());
    static const SimpleParam absent;
    const Param* param = list[static_cast<std::size_t>(x)].get();
    return param ? *param : absent;
}

const SimpleParam& AsSimple(const Param& param, int x) {
    if (const auto* simple = dynamic_cast<const SimpleParam*>(&param))
        return *simple;
    throw ParamKindError(fmt::format("The parameter at {} is a block, not a plain item", x));
}

const CompositeParam& AsComp(const Param& param, int x) {
    if (const auto* block = dynamic_cast<const CompositeParam*>(&param))
        return *block;
    throw ParamKindError(fmt::format("The parameter at {} is a plain item, not a block", x));
}

bool IsBlock(const Param& param) {
    return dynamic_cast<const CompositeParam*>(&param) != nullptr;
}

// Converts the non-empty plain children, so "1,,3" gives two values and the 3 moves to index 1. A
// nested block throws `ParamKindError`.
template <typename T, typename Read>
std::vector<T> PlainChildren(const CompositeParam& block, Read read) {
    std::vector<T> values;
    const auto& children = block.Params();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        const auto& text = AsSimple(At(children, i), i).Value();
        if (!text.empty())
            values.push_back(read(text));
    }
    return values;
}

// Converts each child block to a row. The kind is checked before emptiness, so a plain child
// throws `ParamKindError` even when it is empty and `skipEmpty` is set.
template <typename Row, typename Read>
std::vector<Row> BlockChildren(const CompositeParam& block, bool skipEmpty, Read read) {
    std::vector<Row> rows;
    const auto& children = block.Params();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        const auto& child = AsComp(At(children, i), i);
        if (!skipEmpty || !MessageReadExtensions::IsEmpty(&child))
            rows.push_back(read(child));
    }
    return rows;
}

} // namespace

int ParseInt(std::string_view text) {
    return ParseNumber<int>(text, "a 32-bit integer");
}

std::int64_t ParseLong(std::string_view text) {
    return ParseNumber<std::int64_t>(text, "a 64-bit integer");
}

float ParseFloat(std::string_view text) {
    return ParseNumber<float>(text, "a number");
}

namespace MessageReadExtensions {

// Returns the stored pointer itself, which may be null; `At` replaces a null entry.
const ParamPtr& Get(const ParamList& list, int x) {
    if (!Inside(list, x))
        ThrowIndex(x, list.size());
    return list[static_cast<std::size_t>(x)];
}

const SimpleParam& GetSimple(const ParamList& list, int x) {
    return AsSimple(At(list, x), x);
}

// An error at the inner level names `y` and the size of the inner list, not `x`.
const SimpleParam& GetSimple(const ParamList& list, int x, int y) {
    return AsSimple(At(GetComp(list, x).Params(), y), y);
}

const CompositeParam& GetComp(const ParamList& list, int x) {
    return AsComp(At(list, x), x);
}

const CompositeParam& GetComp(const ParamList& list, int x, int y) {
    return AsComp(At(GetComp(list, x).Params(), y), y);
}

std::shared_ptr<CompositeParam> GetCompPtr(const ParamList& list, int x) {
    // Called for its checks alone: it throws for a bad index, a null entry or a plain item, which
    // makes the unchecked cast below valid.
    GetComp(list, x);
    return std::static_pointer_cast<CompositeParam>(list[static_cast<std::size_t>(x)]);
}

const std::string& GetString(const ParamList& list, int x) {
    return GetSimple(list, x).Value();
}

const std::string& GetString(const ParamList& list, int x, int y) {
    return GetSimple(list, x, y).Value();
}

int GetInt(const ParamList& list, int x) {
    return ParseInt(GetString(list, x));
}

int GetInt(const ParamList& list, int x, int y) {
    return ParseInt(GetString(list, x, y));
}

std::int64_t GetLong(const ParamList& list, int x) {
    return ParseLong(GetString(list, x));
}

std::int64_t GetLong(const ParamList& list, int x, int y) {
    return ParseLong(GetString(list, x, y));
}

float GetFloat(const ParamList& list, int x) {
    return ParseFloat(GetString(list, x));
}

float GetFloat(const ParamList& list, int x, int y) {
    return ParseFloat(GetString(list, x, y));
}

// Reads an integer, so "2" is true and the word "true" throws `ParamFormatError`.
bool GetBool(const ParamList& list, int x) {
    return GetInt(list, x) != 0;
}

bool GetBool(const ParamList& list, int x, int y) {
    return GetInt(list, x, y) != 0;
}

// A block is empty when no text is found at any depth. The decoder turns "{}" into a block with
// one empty item, so counting children would not be enough.
bool IsEmpty(const Param* param) {
    if (!param)
        return true;
    if (const auto* block = dynamic_cast<const CompositeParam*>(param))
        return IsEmptyComp(block->Params());
    return param->Value().empty();
}

bool IsEmpty(const ParamList& list, int x) {
    return !Inside(list, x) || IsEmpty(list[static_cast<std::size_t>(x)]);
}

// A missing `x` or `y` counts as empty, but a plain item at `x` throws `ParamKindError`.
bool IsEmpty(const ParamList& list, int x, int y) {
    return !Inside(list, x) || IsEmpty(GetComp(list, x).Params(), y);
}

// True for a list without children as well, since `all_of` holds for an empty range.
bool IsEmptyComp(const ParamList& list) {
    return std::ranges::all_of(list, [](const ParamPtr& child) { return IsEmpty(child); });
}

bool IsEmptyComp(const ParamList& list, int x) {
    return !Inside(list, x) || IsEmptyComp(GetComp(list, x).Params());
}

bool IsEmptyComp(const ParamList& list, int x, int y) {
    if (!Inside(list, x))
        return true;
    const auto& outer = GetComp(list, x).Params();
    return !Inside(outer, y) || IsEmptyComp(GetComp(outer, y).Params());
}

// Throws `ParamIndexError` for a missing `x`, where `ContainsComp` answers false.
bool IsComp(const ParamList& list, int x) {
    return IsBlock(At(list, x));
}

// Only `x` has to exist: a plain item there or a missing `y` gives false.
bool IsComp(const ParamList& list, int x, int y) {
    const auto& outer = At(list, x);
    return IsBlock(outer) && ContainsComp(AsComp(outer, x).Params(), y);
}

bool ContainsComp(const ParamList& list, int x) {
    return Inside(list, x) && IsBlock(At(list, x));
}

bool ContainsComp(const ParamList& list, int x, int y) {
    return ContainsComp(list, x) && ContainsComp(AsComp(At(list, x), x).Params(), y);
}

std::vector<int> ToIntList(const CompositeParam& block) {
    return PlainChildren<int>(block, ParseInt);
}

std::vector<std::int64_t> ToLongList(const CompositeParam& block) {
    return PlainChildren<std::int64_t>(block, ParseLong);
}

std::vector<float> ToFloatList(const CompositeParam& block) {
    return PlainChildren<float>(block, ParseFloat);
}

std::vector<bool> ToBoolList(const CompositeParam& block) {
    return PlainChildren<bool>(block, [](std::string_view text) { return ParseInt(text) != 0; });
}

std::vector<std::string> ToStringList(const CompositeParam& block) {
    std::vector<std::string> texts;
    for (const auto& child : block.Params()) {
        if (child && !child->Value().empty())
            texts.push_back(child->Value());
    }
    return texts;
}

// Keeps one entry per child, null ones included, so indexes match the block's positions;
// `ToStringList` closes the gaps.
std::vector<std::string> ToStringListWithEmpty(const CompositeParam& block) {
    std::vector<std::string> texts;
    for (const auto& child : block.Params())
        texts.push_back(child ? child->Value() : std::string());
    return texts;
}

// Copies the pointers, not the items: the result shares its children with the block.
ParamList ToObjectList(const CompositeParam& block) {
    return block.Params();
}

// Leaves out empty rows: "{1,2},{},{3}" gives two rows, and {3} becomes row 1.
std::vector<std::vector<int>> ToIntMatrix(const CompositeParam& block) {
    return BlockChildren<std::vector<int>>(block, true, ToIntList);
}

std::vector<std::vector<float>> ToFloatMatrix(const CompositeParam& block) {
    return BlockChildren<std::vector<float>>(block, true, ToFloatList);
}

std::vector<ParamList> ToObjectMatrix(const CompositeParam& block) {
    return BlockChildren<ParamList>(block, true, ToObjectList);
}

// Keeps empty rows, unlike the other matrices, so row numbers match the block; empty texts inside
// a row are still dropped.
std::vector<std::vector<std::string>> ToStringMatrix(const CompositeParam& block) {
    return BlockChildren<std::vector<std::string>>(block, false, ToStringList);
}

// Only a position past the end gives 0. A negative `x` goes on to `GetInt` and throws
// `ParamIndexError`, and an empty item throws `ParamFormatError`.
int TryGetInt(const MMessage& message, int x) {
    if (x >= 0 && !Inside(message.Params(), x))
        return 0;
    return GetInt(message.Params(), x);
}

int TryGetInt(const CompositeParam& block, int x, int fallback) {
    if (x >= 0 && !Inside(block.Params(), x))
        return fallback;
    // Here an item that is present but empty, or an empty block, also gives the fallback; a
    // negative `x` throws inside `At`.
    if (IsEmpty(&At(block.Params(), x)))
        return fallback;
    return GetInt(block.Params(), x);
}

std::int64_t TryGetLong(const MMessage& message, int x, std::int64_t fallback) {
    return x >= 0 && !Inside(message.Params(), x) ? fallback : GetLong(message.Params(), x);
}

// The fallback covers only positions past the end; an empty item throws, where `TryGetInt` on a
// block would return its fallback.
std::int64_t TryGetLong(const CompositeParam& block, int x, std::int64_t fallback) {
    return x >= 0 && !Inside(block.Params(), x) ? fallback : GetLong(block.Params(), x);
}

std::string TryGetString(const MMessage& message, int x, std::string fallback) {
    if (x >= 0 && !Inside(message.Params(), x))
        return fallback;
    return GetString(message.Params(), x);
}

std::string TryGetString(const CompositeParam& block, int x, std::string fallback) {
    if (x >= 0 && !Inside(block.Params(), x))
        return fallback;
    return GetString(block.Params(), x);
}

bool TryGetBool(const MMessage& message, int x, bool fallback) {
    return x >= 0 && !Inside(message.Params(), x) ? fallback : GetBool(message.Params(), x);
}

bool TryGetBool(const CompositeParam& block, int x, bool fallback) {
    return x >= 0 && !Inside(block.Params(), x) ? fallback : GetBool(block.Params(), x);
}

// Goes through `ContainsComp`, so a missing `x` gives false, unlike `IsComp` on a list.
bool IsComp(const CompositeParam& block, int x) {
    return ContainsComp(block.Params(), x);
}

// A missing `x` throws `ParamIndexError` here, while the overload for a block returns false.
bool IsFullComp(const MMessage& message, int x) {
    const auto& param = At(message.Params(), x);
    return IsBlock(param) && !IsEmpty(&param);
}

bool IsFullComp(const CompositeParam& block, int x) {
    return ContainsComp(block.Params(), x) && !IsEmpty(block.Params()[static_cast<std::size_t>(x)]);
}

// All or nothing: a wholly empty block gives an empty list, but once one child has text each must
// parse. "1,,3" throws `ParamFormatError`, where `ToIntList` gives 1 and 3.
std::vector<int> AsIntList(const CompositeParam& block) {
    if (IsEmptyComp(block.Params()))
        return {};
    std::vector<int> values;
    for (int i = 0; i < static_cast<int>(block.Params().size()); ++i)
        values.push_back(GetInt(block.Params(), i));
    return values;
}

int ToInt(const SimpleParam& item) {
    return ParseInt(item.Value());
}

std::int64_t ToLong(const SimpleParam& item) {
    return ParseLong(item.Value());
}

float ToFloat(const SimpleParam& item) {
    return ParseFloat(item.Value());
}

bool ToBool(const SimpleParam& item) {
    return ParseInt(item.Value()) != 0;
}

} // namespace MessageReadExtensions

} // namespace zuviva
