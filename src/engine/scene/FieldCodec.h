#pragma once

#include "engine/scene/ComponentClass.h"

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// How content text becomes a field's value. Other modules specialise it for their own types; `Parse` throws
/// `BindError` with a message that names what was wrong.
template <typename T>
struct FieldCodec;

/// The names of an enumeration's values in content. Specialise it beside the enumeration:
/// `template <> struct EnumNames<Side> { static constexpr std::array values{std::pair{"left", Side::Left}, ...}; };`
template <typename E>
struct EnumNames;

/// A colour as content writes it, "#rrggbb" or "#rrggbbaa", with channels from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

/// The name of an asset of one catalogue, checked when content is loaded. `Tag::kind` names the catalogue.
template <typename Tag>
struct AssetKey {
    std::string name;
    bool operator==(const AssetKey&) const = default;
};

namespace detail {
float ParseNumber(std::string_view text);
long ParseInteger(std::string_view text);
bool ParseBool(std::string_view text);
std::vector<float> ParseNumbers(std::string_view text, std::size_t count);
Color ParseColor(std::string_view text);
std::shared_ptr<Object> ComponentOf(Node& node, const std::function<bool(const Object&)>& matches);
} // namespace detail

template <>
struct FieldCodec<std::string> {
    static std::string Parse(std::string_view text, BindContext&) { return std::string(text); }
};
template <>
struct FieldCodec<bool> {
    static bool Parse(std::string_view text, BindContext&) { return detail::ParseBool(text); }
};
template <typename T>
    requires std::is_arithmetic_v<T>
struct FieldCodec<T> {
    static T Parse(std::string_view text, BindContext&) {
        if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(detail::ParseNumber(text));
        else
            return static_cast<T>(detail::ParseInteger(text));
    }
};
/// Vectors are written as their numbers with spaces between, such as "228 352".
template <glm::length_t N>
struct FieldCodec<glm::vec<N, float>> {
    static glm::vec<N, float> Parse(std::string_view text, BindContext&) {
        const auto numbers = detail::ParseNumbers(text, N);
        glm::vec<N, float> vector;
        for (glm::length_t i = 0; i < N; ++i)
            vector[i] = numbers[static_cast<std::size_t>(i)];
        return vector;
    }
};
template <>
struct FieldCodec<Color> {
    static Color Parse(std::string_view text, BindContext&) { return detail::ParseColor(text); }
};
template <typename E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static E Parse(std::string_view text, BindContext&) {
        std::string known;
        for (const auto& [name, value] : EnumNames<E>::values) {
            if (text == name)
                return value;
            known += known.empty() ? "" : ", ";
            known += name;
        }
        throw BindError("'" + std::string(text) + "' is none of " + known);
    }
};
template <typename Tag>
struct FieldCodec<AssetKey<Tag>> {
    static AssetKey<Tag> Parse(std::string_view text, BindContext& context) {
        if (!context.HasAsset(Tag::kind, text))
            throw BindError("no " + std::string(Tag::kind) + " named '" + std::string(text) + "'");
        return {std::string(text)};
    }
};
template <>
struct FieldCodec<Action> {
    static Action Parse(std::string_view text, BindContext& context) { return context.FindAction(text); }
};
template <typename T>
struct FieldCodec<Ref<T>> {
    static Ref<T> Parse(std::string_view text, BindContext& context) {
        auto node = context.FindNode(text);
        if constexpr (std::is_same_v<T, Node>) {
            return Ref<T>(node);
        } else {
            auto found = std::dynamic_pointer_cast<T>(detail::ComponentOf(
                *node, [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; }));
            if (!found)
                throw BindError("the node " + std::string(text) + " has no component of the field's type");
            return Ref<T>(found);
        }
    }
};

/// Points references into a cloned subtree at the copies; values of other types stay as they are.
template <typename T>
void RemapClone(T&, const CloneMap&) {}
template <typename T>
void RemapClone(Ref<T>& ref, const CloneMap& clones) {
    if (auto object = ref.Lock()) {
        auto found = clones.find(static_cast<const Object*>(object.get()));
        if (found != clones.end())
            ref = Ref<T>(std::dynamic_pointer_cast<T>(found->second));
    }
}
inline void RemapClone(Action& action, const CloneMap& clones) {
    action = action.Remapped(clones);
}
template <typename T>
void RemapClone(std::vector<T>& values, const CloneMap& clones) {
    for (auto& value : values)
        RemapClone(value, clones);
}

} // namespace engine
