/*
 * Turns a sprite and a target rectangle into flat quads with matching texture coordinates: one for
 * a plain stretch, up to nine for slicing, and a strip or a fan for a partial fill. Each way
 * appends to the caller's list and leaves what it already holds. Positions and texture coordinates
 * are worked out from the same shares or cells, so the picture stays aligned with its shape.
 */
#include "engine/render/SpriteGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

namespace engine {
namespace {

glm::vec2 Lerp(glm::vec2 from, glm::vec2 to, glm::vec2 share) {
    return from + (to - from) * share;
}

// Corners run bottom-left, bottom-right, top-right, top-left, and both arrays must keep that same
// order.
FlatQuad Rectangle(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax) {
    return {{glm::vec2{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}},
            {glm::vec2{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}}};
}

} // namespace

void AddSimple(std::vector<FlatQuad>& out, const Sprite& sprite, glm::vec2 min, glm::vec2 max) {
    out.push_back(Rectangle(min, max, sprite.uvMin, sprite.uvMax));
}

void AddSliced(std::vector<FlatQuad>& out, const Sprite& sprite, glm::vec2 min, glm::vec2 max) {
    // Without borders there is nothing to slice, and a size of zero would be divided by below.
    if (!sprite.HasBorder() || sprite.size.x <= 0 || sprite.size.y <= 0) {
        AddSimple(out, sprite, min, max);
        return;
    }
    glm::vec2 low{sprite.border.x, sprite.border.y};
    glm::vec2 high{sprite.border.z, sprite.border.w};
    glm::vec2 extent = glm::abs(max - min);
    for (int axis = 0; axis < 2; ++axis) {
        auto sum = low[axis] + high[axis];
        // Borders too wide for the target shrink in proportion so that they meet instead of
        // crossing: 30 and 10 on a width of 20 become 15 and 5.
        if (sum > extent[axis] && sum > 0) {
            low[axis] *= extent[axis] / sum;
            high[axis] *= extent[axis] / sum;
        }
    }
    std::array<float, 4> xs{min.x, min.x + low.x, max.x - high.x, max.x};
    std::array<float, 4> ys{min.y, min.y + low.y, max.y - high.y, max.y};
    auto uvSpan = sprite.uvMax - sprite.uvMin;
    // These cuts use the unshrunk borders, so a squeezed corner still shows its whole picture. A
    // border of 10 on a size of 40 cuts a quarter of the way in.
    std::array<float, 4> us{sprite.uvMin.x, sprite.uvMin.x + uvSpan.x * sprite.border.x / sprite.size.x,
                            sprite.uvMax.x - uvSpan.x * sprite.border.z / sprite.size.x, sprite.uvMax.x};
    std::array<float, 4> vs{sprite.uvMin.y, sprite.uvMin.y + uvSpan.y * sprite.border.y / sprite.size.y,
                            sprite.uvMax.y - uvSpan.y * sprite.border.w / sprite.size.y, sprite.uvMax.y};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // A border of zero, or borders that meet, leave a column or row with no area.
            if (xs[column] == xs[column + 1] || ys[row] == ys[row + 1])
                continue;
            out.push_back(Rectangle({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                                    {us[column + 1], vs[row + 1]}));
        }
}

void AddFilled(std::vector<FlatQuad>& out, const Sprite& sprite, glm::vec2 min, glm::vec2 max, const Fill& fill) {
    auto amount = std::clamp(fill.amount, 0.0F, 1.0F);
    if (amount <= 0)
        return;
    auto at = [&](glm::vec2 share) { return Lerp(min, max, share); };
    auto uvAt = [&](glm::vec2 share) { return Lerp(sprite.uvMin, sprite.uvMax, share); };
    // Cuts position and texture by the same shares, so a fill uncovers the picture rather than
    // squeezing it.
    auto part = [&](glm::vec2 shareMin, glm::vec2 shareMax) {
        out.push_back(Rectangle(at(shareMin), at(shareMax), uvAt(shareMin), uvAt(shareMax)));
    };

    switch (fill.method) {
    case FillMethod::Horizontal:
        // Origin 1 fills from the right: an amount of 0.25 covers shares 0.75 to 1. Any other
        // origin fills from the left.
        fill.origin == 1 ? part({1 - amount, 0}, {1, 1}) : part({0, 0}, {amount, 1});
        return;
    case FillMethod::Vertical:
        fill.origin == 1 ? part({0, 1 - amount}, {1, 1}) : part({0, 0}, {1, amount});
        return;
    case FillMethod::Radial360:
        break;
    }

    // Swept as a fan from the centre through the square's corners, measured from the origin edge's middle.
    static constexpr std::array<glm::vec2, 4> starts{glm::vec2{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    auto start = starts[static_cast<std::size_t>(std::clamp(fill.origin, 0, 3))];
    auto sweep = amount * 2 * std::numbers::pi_v<float>;
    auto direction = [&](float angle) {
        auto turn = fill.clockwise ? angle : -angle;
        auto c = std::cos(turn);
        auto s = std::sin(turn);
        return glm::vec2{start.x * c + start.y * s, -start.x * s + start.y * c};
    };
    // Stretches a direction until its longer component is 0.5, which puts the point on the unit
    // square's edge.
    auto onEdge = [](glm::vec2 d) { return glm::vec2{0.5F} + d * (0.5F / std::max(std::abs(d.x), std::abs(d.y))); };

    // The start, at most the four corners, and the end: a gauge redrawn every frame allocates nothing.
    std::array<glm::vec2, 6> rim{};
    std::size_t points = 0;
    rim[points++] = onEdge(start);
    // Corners lie at odd multiples of 45 degrees from the start. An amount of 0.25 sweeps 90
    // degrees and passes one corner, giving three rim points and two quads.
    for (float corner = std::numbers::pi_v<float> / 4; corner < sweep && points < rim.size() - 1;
         corner += std::numbers::pi_v<float> / 2)
        rim[points++] = onEdge(direction(corner));
    rim[points++] = onEdge(direction(sweep));

    glm::vec2 centre{0.5F};
    for (std::size_t i = 0; i + 1 < points; ++i) {
        FlatQuad quad;
        // Repeating the last rim point folds the quad into a triangle, so the fan fits the
        // four-corner format.
        std::array<glm::vec2, 4> shares{centre, rim[i], rim[i + 1], rim[i + 1]};
        for (std::size_t corner = 0; corner < 4; ++corner) {
            quad.positions[corner] = at(shares[corner]);
            quad.uvs[corner] = uvAt(shares[corner]);
        }
        out.push_back(quad);
    }
}

} // namespace engine
