#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "comms/codec/MMessage.h"

namespace zuviva {

/// The two shared values that the writers append.
struct Params {
    /// One block for every empty block written, the same object each time; it is never changed.
    static const std::shared_ptr<CompositeParam> EMPTY_COMP;
    static const std::string EMPTY;
};

/// Typed writes of socket parameters: each appends one parameter to a message, a block or a list and returns it.
/// There is no flag writer: senders write a flag as the integer 1 or 0.
namespace MessageWriteExtension {

ParamPtr Add(ParamList& list, ParamPtr param);
ParamPtr Add(ParamList& list, std::string_view text);
inline ParamPtr Add(ParamList& list, const char* text) {
    return Add(list, std::string_view(text ? text : ""));
}
ParamPtr Add(ParamList& list, int value);
ParamPtr Add(ParamList& list, std::int64_t value);
ParamPtr Add(ParamList& list, std::uint32_t value);
ParamPtr Add(ParamList& list, float value);
template <typename Enumeration>
    requires std::is_enum_v<Enumeration>
ParamPtr Add(ParamList& list, Enumeration value) {
    static_assert(std::is_same_v<std::underlying_type_t<Enumeration>, std::int32_t>,
                  "An enumeration travels as its 32-bit integer");
    return Add(list, static_cast<int>(value));
}

std::shared_ptr<CompositeParam> AddComp(ParamList& list, std::shared_ptr<CompositeParam> block);
std::shared_ptr<CompositeParam> AddComp(ParamList& list, std::span<const std::string> texts);
std::shared_ptr<CompositeParam> AddComp(ParamList& list, std::span<const int> values);
std::shared_ptr<CompositeParam> AddMatrix(ParamList& list, const std::vector<std::vector<int>>& rows);
/// Appends `Params::EMPTY_COMP`, written "{}".
void AddEmptyComp(ParamList& list);
/// Appends an empty item, written as nothing between its separators.
void AddEmpty(ParamList& list);

/// A message or a block, which write to their own list.
template <typename Receiver>
concept ParamReceiver = std::same_as<Receiver, MMessage> || std::same_as<Receiver, CompositeParam>;

template <ParamReceiver Receiver, typename... Arguments>
decltype(auto) Add(Receiver& receiver, Arguments&&... arguments) {
    return Add(receiver.Params(), std::forward<Arguments>(arguments)...);
}
template <ParamReceiver Receiver, typename... Arguments>
decltype(auto) AddComp(Receiver& receiver, Arguments&&... arguments) {
    return AddComp(receiver.Params(), std::forward<Arguments>(arguments)...);
}
template <ParamReceiver Receiver>
void AddEmptyComp(Receiver& receiver) {
    AddEmptyComp(receiver.Params());
}
template <ParamReceiver Receiver>
void AddEmpty(Receiver& receiver) {
    AddEmpty(receiver.Params());
}

} // namespace MessageWriteExtension

} // namespace zuviva
