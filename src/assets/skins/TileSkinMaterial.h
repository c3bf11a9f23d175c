#pragma once

#include "engine/render/Sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace zuviva {

/// The look that a domino wears: its face with the thickness below, its back, and how its pips are drawn.
struct TileSkinMaterial {
    std::string name;
    std::optional<engine::Sprite> face;
    std::optional<engine::Sprite> back;
    /// One picture per pip count, each the size of half a face; a skin may leave them out and give `pip` instead.
    std::array<std::optional<engine::Sprite>, 7> halves;
    /// A single dot, laid out in the usual patterns where `halves` are missing.
    std::optional<engine::Sprite> pip;
    /// A joker's face: each half that is still to be chosen shows its half of this picture.
    std::optional<engine::Sprite> joker;
    /// Laid over the whole tile, as jokers are told apart.
    glm::vec4 tint{1};
};

/// Where the dots of a half lie, in the 60 by 60 design pixels of the pip pictures, y down; for skins that give one
/// dot and no halves.
inline constexpr std::array<std::array<glm::vec2, 6>, 7> TILE_DOT_PATTERNS{{
    {},
    {{{30, 30}}},
    {{{15, 15}, {45, 45}}},
    {{{15, 15}, {30, 30}, {45, 45}}},
    {{{15, 15}, {45, 15}, {15, 45}, {45, 45}}},
    {{{15, 15}, {45, 15}, {30, 30}, {15, 45}, {45, 45}}},
    {{{15, 15}, {45, 15}, {15, 30}, {45, 30}, {15, 45}, {45, 45}}},
}};

using TileSkinMaterialPtr = std::shared_ptr<const TileSkinMaterial>;

} // namespace zuviva
