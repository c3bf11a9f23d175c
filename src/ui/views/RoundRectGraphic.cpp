/*
 * Builds a rounded rectangle as a triangle mesh and draws it in one flat colour. BuildMesh lays
 * out three bands and four corner arcs in a fixed vertex order, then joins them by index. Draw
 * builds the mesh anew on each call that has something to show, so a changed radius or `hasTop`
 * takes effect at the next draw.
 */
#include "ui/views/RoundRectGraphic.h"

#include "engine/render/Renderer.h"

#include <cmath>

namespace zuviva {

void RoundRectGraphic::Describe(engine::ComponentDescription<RoundRectGraphic>& description) {
    DescribeGraphic(description);
    description.Field("radius", &RoundRectGraphic::radius).Field("hasTop", &RoundRectGraphic::hasTop);
}

// Vertices 0-3 are the middle band, 4-7 the top band, 8-11 the bottom band, then 20 per arc: 12-31
// bottom left, 32-51 bottom right, 52-71 top left, 72-91 top right. The triangle indices below are
// written out for this order, so moving an insertion or changing ARC_POINTS means renumbering
// them.
RoundRectGraphic::Mesh RoundRectGraphic::BuildMesh(const engine::Rect& rect, float r, bool hasTop) {
    const float left = rect.XMin();
    const float right = rect.XMin() + rect.width;
    const float bottom = rect.YMin();
    const float top = rect.YMin() + rect.height;
    // Without rounded top corners the middle band runs up to the top edge; the top vertices are
    // still made, which keeps the indices the same, but no triangle uses them.
    const float t = hasTop ? r : 0;
    constexpr float halfPi = 1.5707964F;

    Mesh mesh;
    auto& v = mesh.vertices;
    v.reserve(VERTEX_COUNT);
    // The middle band, then the top and the bottom bands inside the corners.
    v.insert(v.end(), {{left, bottom + r}, {left, top - t}, {right, top - t}, {right, bottom + r}});
    v.insert(v.end(), {{left + r, top - r}, {left + r, top}, {right - r, top}, {right - r, top - r}});
    v.insert(v.end(), {{left + r, bottom + r}, {left + r, bottom}, {right - r, bottom}, {right - r, bottom + r}});
    // Each quarter circle in 21 steps: bottom left from -π/2 to -π, bottom right from 0 to -π/2, and the top ones
    // mirrored above them.
    auto arc = [&](glm::vec2 centre, float side, float start) {
        for (int k = 1; k <= ARC_POINTS; ++k) {
            // The arc's two end points are band corners already, so k stops short of both: at the
            // bottom left, k = 1 gives about -1.65 rad and k = 20 about -3.07.
            const float angle = side * halfPi * (start + static_cast<float>(k) / (ARC_POINTS + 1));
            v.push_back(centre + r * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    };
    arc({left + r, bottom + r}, -1, 1);
    arc({right - r, bottom + r}, -1, 0);
    arc({left + r, top - r}, 1, 1);
    arc({right - r, top - r}, 1, 0);

    auto& tris = mesh.triangles;
    tris.push_back({0, 1, 2});
    tris.push_back({2, 3, 0});
    if (hasTop) {
        tris.push_back({4, 5, 6});
        tris.push_back({6, 7, 4});
    }
    tris.push_back({8, 9, 10});
    tris.push_back({10, 11, 8});
    // Each corner is a fan around its band's inner corner: 19 triangles between the 20 arc points,
    // then two that close the gaps to the neighbouring band corners, here 9 and 0.
    for (int k = 13; k <= 31; ++k)
        tris.push_back({8, k - 1, k});
    tris.push_back({8, 9, 12});
    tris.push_back({8, 0, 31});
    for (int k = 32; k <= 50; ++k)
        tris.push_back({11, k, k + 1});
    tris.push_back({11, 3, 32});
    tris.push_back({11, 10, 51});
    if (hasTop) {
        for (int k = 52; k <= 70; ++k)
            tris.push_back({4, k, k + 1});
        tris.push_back({4, 5, 52});
        tris.push_back({4, 1, 71});
        for (int k = 72; k <= 90; ++k)
            tris.push_back({7, k, k + 1});
        tris.push_back({7, 2, 72});
        tris.push_back({7, 6, 91});
    }
    return mesh;
}

void RoundRectGraphic::Draw(engine::ui::DrawContext& context) {
    const glm::vec4 color = DrawColor(context);
    if (color.a <= 0 || context.rect.width <= 0 || context.rect.height <= 0)
        return;
    const Mesh mesh = BuildMesh(context.rect, static_cast<float>(radius), hasTop);
    auto world = [&](int index) {
        return glm::vec3(context.transform * glm::vec4(mesh.vertices[static_cast<std::size_t>(index)], 0, 1));
    };
    // The renderer takes quads: each triangle goes as one whose last corner repeats its third.
    for (const auto& [a, b, c] : mesh.triangles) {
        engine::Quad quad{.positions = {world(a), world(b), world(c), world(c)}, .uvs = {}, .colour = color};
        context.renderer.DrawQuad(nullptr, quad);
    }
}

} // namespace zuviva
