#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Sprite.h"

namespace engine {

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

/// How much of a picture shows, growing from an edge or sweeping around its centre. `origin` counts edges from the
/// first one: left then right for horizontal, bottom then top for vertical, bottom, right, top, left for radial.
struct Fill {
    FillMethod method = FillMethod::Horizontal;
    float amount = 1;
    int origin = 0;
    bool clockwise = true;
};

/// Corners bottom-left, bottom-right, top-right, top-left; a triangle repeats its last corner.
struct FlatQuad {
    std::array<glm::vec2, 4> positions;
    std::array<glm::vec2, 4> uvs;
};

/// The quads that cover `min` to `max` with the sprite, stretched whole.
void AddSimple(std::vector<FlatQuad>& out, const Sprite& sprite, glm::vec2 min, glm::vec2 max);
/// Corners keep their size in design pixels while the middle stretches; borders wider than the rectangle shrink
/// in proportion, so opposite corners meet and never overlap.
void AddSliced(std::vector<FlatQuad>& out, const Sprite& sprite, glm::vec2 min, glm::vec2 max);
void AddFilled(std::vector<FlatQuad>& out, const Sprite& sprite, glm::vec2 min, glm::vec2 max, const Fill& fill);

} // namespace engine
