/*
 * Picks the text form at compile time through one chain of type tests, where the first match wins
 * and the other branches are never instantiated. Optionals, pointers and pairs recurse into what
 * they hold, and a type that no earlier branch claims goes to fmt's formatter.
 */
#pragma once

#include "common/format/DecimalNumber.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

namespace zuviva {

/// The text of a value as lists, logs and joins show it: flags as "True" and "False", floats with seven digits, an
/// absent value as nothing and a pair as "[key, value]".
template <typename T>
std::string ToText(const T& value);

namespace to_text_detail {

// These match bare types only, which is enough because ToText deduces T without reference or
// top-level const.
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsPair : std::false_type {};
template <typename A, typename B>
struct IsPair<std::pair<A, B>> : std::true_type {};
template <typename T>
struct IsSmartPointer : std::false_type {};
template <typename T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct IsSmartPointer<std::unique_ptr<T>> : std::true_type {};

} // namespace to_text_detail

template <typename T>
std::string ToText(const T& value) {
    using namespace to_text_detail;
    // Raw pointers are kept out because building a view from a null char pointer is undefined; the
    // next branch tests them for null.
    if constexpr (std::is_convertible_v<const T&, std::string_view> && !std::is_pointer_v<T>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        return value == nullptr ? std::string() : std::string(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatText(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return DoubleText(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        // An enum shows its number, not its name.
        return std::to_string(std::to_underlying(value));
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return {};
    } else if constexpr (IsOptional<T>::value || IsSmartPointer<T>::value || std::is_pointer_v<T>) {
        // Emptiness is tested before the dereference, and nested wrappers unwrap in turn: an
        // optional holding an optional 5 gives "5".
        return value ? ToText(*value) : std::string();
    } else if constexpr (IsPair<T>::value) {
        // A pair of 1 and true gives "[1, True]".
        return "[" + ToText(value.first) + ", " + ToText(value.second) + "]";
    } else if constexpr (requires { value.ToString(); }) {
        return std::string(value.ToString());
    } else {
        return fmt::format("{}", value);
    }
}

} // namespace zuviva
