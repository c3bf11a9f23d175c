/*
 * Checks the quads that AddSliced and AddFilled append for a sprite, by corner positions, texture
 * coordinates and summed area. Both tests use Area, so they can judge how much of a rectangle is
 * covered without knowing how it was cut into quads.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/render/SpriteGeometry.h"

#include <cmath>

namespace engine {
namespace {

// Shoelace sum over the corners in order. The sign follows the winding, so quads wound opposite
// ways would cancel; a quad with two corners in one place counts as a triangle.
float Area(const std::vector<FlatQuad>& quads) {
    float area = 0;
    for (const auto& quad : quads)
        for (std::size_t corner = 0; corner < 4; ++corner) {
            auto a = quad.positions[corner];
            auto b = quad.positions[(corner + 1) % 4];
            area += (a.x * b.y - b.x * a.y) / 2;
        }
    return area;
}

TEST(SpriteGeometryTest, SlicedCornersKeepTheirSizeOrShrinkTogether) {
    Sprite sprite{.uvMin = {0, 1}, .uvMax = {1, 0}, .size = {40, 40}, .border = {10, 10, 10, 10}};
    std::vector<FlatQuad> quads;
    AddSliced(quads, sprite, {0, 0}, {200, 100});
    ASSERT_EQ(quads.size(), 9U);
    EXPECT_EQ(quads[0].positions[2], glm::vec2(10, 10));
    // A border of 10 on a side of 40 is a quarter of the way; v runs from 1 down to 0, hence 0.75.
    EXPECT_EQ(quads[0].uvs[2], glm::vec2(0.25F, 0.75F));
    EXPECT_EQ(quads[8].positions[0], glm::vec2(190, 90));

    quads.clear();
    // Borders of 10 and 10 on a width of 10 are halved to 5 each.
    AddSliced(quads, sprite, {0, 0}, {10, 100});
    EXPECT_EQ(quads[0].positions[2].x, 5) << "borders wider than the rectangle share it";
    EXPECT_FLOAT_EQ(Area(quads), 1000);
}

TEST(SpriteGeometryTest, RadialFillCoversItsShareOfTheRectangle) {
    Sprite sprite;
    for (auto origin : {0, 1, 2, 3})
        for (auto clockwise : {true, false})
            for (auto amount : {0.0F, 0.1F, 0.125F, 0.3F, 0.5F, 0.8F, 1.0F, 1.5F}) {
                std::vector<FlatQuad> quads;
                AddFilled(quads, sprite, {0, 0}, {100, 100}, {FillMethod::Radial360, amount, origin, clockwise});
                auto area = std::abs(Area(quads));
                // A fan from the centre through the square's edge: area grows with the tangent inside each eighth.
                auto share = std::clamp(amount, 0.0F, 1.0F) * 8;
                // A full eighth is a triangle with legs of 50, so 1250. Amount 0.3 is 2.4 eighths:
                // 1250 * (2 + tan(0.4 * pi / 4)), about 2906.
                auto whole = std::floor(share);
                auto part = share - whole;
                auto expected = 1250 * (whole + std::tan(part * std::numbers::pi_v<float> / 4));
                EXPECT_NEAR(area, expected, 1) << origin << " " << clockwise << " " << amount;
            }
}

} // namespace
} // namespace engine
