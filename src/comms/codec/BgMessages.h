#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include <fmt/format.h>

#include "comms/codec/MessageWriteExtension.h"

namespace zuviva {

/// A value that a message cannot carry, such as an absent parameter.
class UnsupportedParamError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {

template <typename T>
struct IsSharedParam : std::false_type {};
template <typename P>
    requires std::derived_from<P, Param>
struct IsSharedParam<std::shared_ptr<P>> : std::true_type {};

template <typename T>
concept TextValue = std::is_convertible_v<const T&, std::string_view> && !IsSharedParam<T>::value;

template <typename T>
concept RangeOf = std::ranges::input_range<T> && !TextValue<T>;

/// Appends one value by its kind. Flags, enumerations, doubles, unsigned numbers and other sequences are
/// skipped: senders have always turned those into integers themselves.
template <typename Value>
void AddParamToMessage(MMessage& message, std::size_t index, const Value& value) {
    using T = std::remove_cvref_t<Value>;
    const auto refuseNull = [index] {
        throw UnsupportedParamError(fmt::format("null params are invalid. index:{}", index));
    };
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        refuseNull();
    } else if constexpr (IsSharedParam<T>::value) {
        if (!value)
            refuseNull();
        if constexpr (std::is_same_v<T, std::shared_ptr<CompositeParam>>)
            MessageWriteExtension::AddComp(message, value);
        else
            MessageWriteExtension::Add(message, ParamPtr(value));
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        if (!value)
            refuseNull();
        MessageWriteExtension::Add(message, std::string_view(value));
    } else if constexpr (TextValue<T>) {
        MessageWriteExtension::Add(message, std::string_view(value));
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::int64_t>) {
        MessageWriteExtension::Add(message, value);
    } else if constexpr (RangeOf<T>) {
        using Element = std::remove_cvref_t<std::ranges::range_value_t<T>>;
        if constexpr (std::is_same_v<Element, std::string>) {
            std::vector<std::string> texts(std::ranges::begin(value), std::ranges::end(value));
            MessageWriteExtension::AddComp(message, std::span<const std::string>(texts));
        } else if constexpr (std::is_same_v<Element, int>) {
            std::vector<int> numbers(std::ranges::begin(value), std::ranges::end(value));
            MessageWriteExtension::AddComp(message, std::span<const int>(numbers));
        }
    }
}

} // namespace detail

/// Appends each value by its kind, in order. An absent value throws `UnsupportedParamError` naming its position.
template <typename... Values>
void AddParamsToMessage(MMessage& message, const Values&... values) {
    std::size_t index = 0;
    (detail::AddParamToMessage(message, index++, values), ...);
}

/// Makes the socket messages that the app sends.
class BgMessages {
public:
    /// Finds the code under which a command type is registered; the dispatcher installs it.
    using CodeLookup = std::function<std::optional<std::string>(std::type_index)>;
    static void SetCodeLookup(CodeLookup lookup);

    static MMessage Create(std::string code) { return MMessage(std::move(code)); }

    /// A message with the code registered for the command type T. A type with no registered command throws
    /// std::out_of_range: such a message could not be answered.
    template <typename T, typename... Values>
    static MMessage Create(const Values&... values) {
        MMessage message(CodeOf(typeid(T)));
        AddParamsToMessage(message, values...);
        return message;
    }

    /// The keep-alive "XX", with `data` as its one item unless that is empty.
    static MMessage CreateEcho(std::string_view data = {});

    /// Reads the text form of a message; logs and gives nothing when it is not one.
    static std::optional<MMessage> FromString(std::string_view text);
    /// Reads back the display form of `MMessage::ToString`.
    static std::optional<MMessage> FromDisplayString(std::string_view displayString);

private:
    static std::string CodeOf(std::type_index type);
};

/// Makes the messages of feature commands, which carry their code themselves.
struct QuorvaleMessages {
    template <typename Command, typename... Values>
        requires requires(const Command& command) { std::string(command.Code()); }
    static MMessage Create(const Command& command, const Values&... values) {
        MMessage message{std::string(command.Code())};
        AddParamsToMessage(message, values...);
        return message;
    }
};

} // namespace zuviva
