#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "zuviva/match/model/rules/GameVariant.h"

#include <optional>
#include <string_view>
#include <utility>

namespace engine {
/// The variants as content and logs name them.
template <>
struct EnumNames<zuviva::ZuvivaGameVariant> {
    static constexpr std::pair<std::string_view, zuviva::ZuvivaGameVariant> values[] = {
        {"Block", zuviva::ZuvivaGameVariant::Block},
        {"Draw", zuviva::ZuvivaGameVariant::Draw},
        {"AllFives", zuviva::ZuvivaGameVariant::AllFives}};
};
} // namespace engine

namespace zuviva {

/// "Block", "Draw" or "AllFives"; empty for a value outside the enumeration.
constexpr std::string_view GameVariantName(ZuvivaGameVariant variant) {
    for (const auto& [name, value] : engine::EnumNames<ZuvivaGameVariant>::values)
        if (value == variant)
            return name;
    return {};
}

/// The variant that content names "Block", "Draw" or "AllFives"; none for any other name.
constexpr std::optional<ZuvivaGameVariant> ParseGameVariantName(std::string_view name) {
    for (const auto& [variantName, value] : engine::EnumNames<ZuvivaGameVariant>::values)
        if (variantName == name)
            return value;
    return std::nullopt;
}

} // namespace zuviva
