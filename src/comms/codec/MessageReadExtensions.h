#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "comms/codec/MMessage.h"

namespace zuviva {

/// Why a typed read failed. Commands read without guarding optional positions, so these end the command.
class MessageReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
/// A position outside the list.
class ParamIndexError : public MessageReadError {
public:
    using MessageReadError::MessageReadError;
};
/// A block where a plain item belongs, or the reverse.
class ParamKindError : public MessageReadError {
public:
    using MessageReadError::MessageReadError;
};
/// Text that is not a number.
class ParamFormatError : public MessageReadError {
public:
    using MessageReadError::MessageReadError;
};
/// A number outside the range of its type.
class ParamOverflowError : public MessageReadError {
public:
    using MessageReadError::MessageReadError;
};

/// Number parsing of the socket texts: optional white space, an optional sign, digits, optional white space.
int ParseInt(std::string_view text);
std::int64_t ParseLong(std::string_view text);
/// Also takes a fraction after "." and an exponent.
float ParseFloat(std::string_view text);

/// Typed reads of socket parameters by position. Every read of a message or a block reads its list; (x, y) reads
/// child y of the block at x. The plain forms throw a `MessageReadError`; the `TryGet` forms and the tests do not.
namespace MessageReadExtensions {

const ParamPtr& Get(const ParamList& list, int x);
const SimpleParam& GetSimple(const ParamList& list, int x);
const SimpleParam& GetSimple(const ParamList& list, int x, int y);
const CompositeParam& GetComp(const ParamList& list, int x);
const CompositeParam& GetComp(const ParamList& list, int x, int y);
std::shared_ptr<CompositeParam> GetCompPtr(const ParamList& list, int x);

const std::string& GetString(const ParamList& list, int x);
const std::string& GetString(const ParamList& list, int x, int y);
int GetInt(const ParamList& list, int x);
int GetInt(const ParamList& list, int x, int y);
std::int64_t GetLong(const ParamList& list, int x);
std::int64_t GetLong(const ParamList& list, int x, int y);
float GetFloat(const ParamList& list, int x);
float GetFloat(const ParamList& list, int x, int y);
/// True for any integer but 0; a word such as "true" is not a flag.
bool GetBool(const ParamList& list, int x);
bool GetBool(const ParamList& list, int x, int y);

/// True when the parameter is absent, an empty text, or a block whose children are all empty.
bool IsEmpty(const Param* param);
inline bool IsEmpty(const ParamPtr& param) {
    return IsEmpty(param.get());
}
bool IsEmpty(const ParamList& list, int x);
bool IsEmpty(const ParamList& list, int x, int y);
bool IsEmptyComp(const ParamList& list);
bool IsEmptyComp(const ParamList& list, int x);
bool IsEmptyComp(const ParamList& list, int x, int y);
/// Fails past the end.
bool IsComp(const ParamList& list, int x);
bool IsComp(const ParamList& list, int x, int y);
/// False past the end.
bool ContainsComp(const ParamList& list, int x);
bool ContainsComp(const ParamList& list, int x, int y);

std::vector<int> ToIntList(const CompositeParam& block);
std::vector<std::int64_t> ToLongList(const CompositeParam& block);
std::vector<float> ToFloatList(const CompositeParam& block);
std::vector<bool> ToBoolList(const CompositeParam& block);
/// Leaves out every child whose text is empty, nested blocks included.
std::vector<std::string> ToStringList(const CompositeParam& block);
/// Keeps every child: an empty item or a nested block gives the empty text. The feature framework reads lists so.
std::vector<std::string> ToStringListWithEmpty(const CompositeParam& block);
ParamList ToObjectList(const CompositeParam& block);
/// Skips empty rows.
std::vector<std::vector<int>> ToIntMatrix(const CompositeParam& block);
std::vector<std::vector<float>> ToFloatMatrix(const CompositeParam& block);
std::vector<ParamList> ToObjectMatrix(const CompositeParam& block);
/// Keeps empty rows as empty lists.
std::vector<std::vector<std::string>> ToStringMatrix(const CompositeParam& block);

/// Every child as a number, nothing skipped: an empty item fails, unless all are empty, which gives no numbers.
std::vector<int> AsIntList(const CompositeParam& block);

int ToInt(const SimpleParam& item);
std::int64_t ToLong(const SimpleParam& item);
float ToFloat(const SimpleParam& item);
bool ToBool(const SimpleParam& item);
inline bool ContainsIndex(const ParamList& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}
inline bool IsNullOrEmpty(const ParamList* list) {
    return !list || list->empty();
}

template <typename T>
std::vector<T> Select(const CompositeParam& block, const std::function<T(const CompositeParam&)>& convert) {
    std::vector<T> values;
    for (int i = 0; i < static_cast<int>(block.Params().size()); ++i)
        values.push_back(convert(GetComp(block.Params(), i)));
    return values;
}

// Messages and blocks read their own list.
template <typename... Indexes>
decltype(auto) Get(const MMessage& message, Indexes... indexes) {
    return Get(message.Params(), indexes...);
}
#define ZUVIVA_READ_FORWARD(Name)                                                                                      \
    template <typename... Arguments>                                                                                   \
    decltype(auto) Name(const MMessage& message, Arguments... arguments) {                                             \
        return Name(message.Params(), arguments...);                                                                   \
    }                                                                                                                  \
    template <typename... Arguments>                                                                                   \
    decltype(auto) Name(const CompositeParam& block, Arguments... arguments) {                                         \
        return Name(block.Params(), arguments...);                                                                     \
    }
ZUVIVA_READ_FORWARD(GetSimple)
ZUVIVA_READ_FORWARD(GetComp)
ZUVIVA_READ_FORWARD(GetCompPtr)
ZUVIVA_READ_FORWARD(GetString)
ZUVIVA_READ_FORWARD(GetInt)
ZUVIVA_READ_FORWARD(GetLong)
ZUVIVA_READ_FORWARD(GetFloat)
ZUVIVA_READ_FORWARD(GetBool)
ZUVIVA_READ_FORWARD(IsEmpty)
ZUVIVA_READ_FORWARD(IsEmptyComp)
ZUVIVA_READ_FORWARD(IsComp)
ZUVIVA_READ_FORWARD(ContainsComp)
#undef ZUVIVA_READ_FORWARD

/// 0 past the end; an empty item fails.
int TryGetInt(const MMessage& message, int x);
/// The fallback past the end and for an empty item or an empty block: the one forgiving read.
int TryGetInt(const CompositeParam& block, int x, int fallback);
/// The fallback past the end; an empty item fails.
std::int64_t TryGetLong(const MMessage& message, int x, std::int64_t fallback = 0);
std::int64_t TryGetLong(const CompositeParam& block, int x, std::int64_t fallback);
/// The fallback past the end; an empty item reads as the empty text.
std::string TryGetString(const MMessage& message, int x, std::string fallback = {});
std::string TryGetString(const CompositeParam& block, int x, std::string fallback);
/// The fallback past the end; an empty item fails.
bool TryGetBool(const MMessage& message, int x, bool fallback = false);
bool TryGetBool(const CompositeParam& block, int x, bool fallback);

/// Unlike `IsComp` on a list, false past the end.
bool IsComp(const CompositeParam& block, int x);
/// A block that is not empty; a message fails past the end, a block is false there.
bool IsFullComp(const MMessage& message, int x);
bool IsFullComp(const CompositeParam& block, int x);

} // namespace MessageReadExtensions

} // namespace zuviva
