#pragma once

#include "engine/ui/graphics/Graphic.h"

#include <array>
#include <vector>

namespace zuviva {

/// A plain-coloured rectangle with rounded bottom corners and, with `hasTop`, rounded top corners: a fan of 20
/// inner points on each quarter circle around bands that fill the rest.
class RoundRectGraphic : public engine::ui::Graphic {
public:
    static constexpr int VERTEX_COUNT = 92;
    static constexpr int ARC_POINTS = 20;

    static void Describe(engine::ComponentDescription<RoundRectGraphic>& description);

    struct Mesh {
        std::vector<glm::vec2> vertices;
        std::vector<std::array<int, 3>> triangles;
    };
    /// The mesh for a rectangle in local units, with its pivot where the rectangle's origin lies.
    static Mesh BuildMesh(const engine::Rect& rect, float radius, bool hasTop);

    void Draw(engine::ui::DrawContext& context) override;

    int radius = 0;
    bool hasTop = false;
};

} // namespace zuviva
