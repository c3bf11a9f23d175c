/*
 * Cuts small hand-written atlases into sprites and checks the geometry, the refusals and the atlas
 * that the game ships. TextureAtlas::FromJson turns text into rectangles, and
 * BgIMSViewExtensions::CutSprites turns those into sprites keyed by name. The texture passed is
 * null throughout, since the checks concern names, sizes and texture coordinates, not pixels. The
 * last test reads its atlas from the content folder, so a change of content alone can fail it.
 */
#include "ims/views/BgIMSViewExtensions.h"

#include <glm/glm.hpp>
#include <gmock/gmock.h>

#include "assets/images/TexturePackerSkin.h"
#include "economy/offers/BgImsCashierPopup.h"
#include "engine/storage/ContentFolder.h"

namespace zuviva {
namespace {

using ::testing::ElementsAre;
using ::testing::Key;

::testing::AssertionResult Near(glm::vec2 actual, glm::vec2 expected) {
    if (glm::all(glm::lessThan(glm::abs(actual - expected), glm::vec2(1e-6F))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

TEST(BgIMSViewExtensions, CutsASheetIntoSpritesCentredOnTheirOwnRectangles) {
    const auto atlas = TextureAtlas::FromJson(R"({"id": "t", "width": 100, "height": 50, "subTextures": [
        {"name": "b", "x": 60, "y": 0, "width": 40, "height": 20, "rotated": false},
        {"name": "a", "x": 0, "y": 10, "width": 50, "height": 40, "rotated": true}]})");
    // Atlas y counts up from the bottom edge while v counts down from the top, so v = 1 - y /
    // height. For "a", y from 10 to 50 of 50 gives v from 0.8 to 0; for "b", y from 0 to 20 gives
    // 1 to 0.6. uvMin therefore holds the larger v.
    const auto sprites = BgIMSViewExtensions::CutSprites(atlas, nullptr, {100, 50});
    ASSERT_THAT(sprites, ElementsAre(Key("a"), Key("b")));
    const engine::Sprite& a = sprites.at("a");
    // The rotated flag of "a" does not swap its sides: the size stays as the atlas lists it.
    EXPECT_EQ(a.size, glm::vec2(50, 40));
    EXPECT_EQ(a.pivot, glm::vec2(0.5F));
    // The picture is stored from its top row: a rectangle at the top edge starts at v = 0.
    EXPECT_TRUE(Near(a.uvMin, {0, 0.8F}));
    EXPECT_TRUE(Near(a.uvMax, {0.5F, 0}));
    const engine::Sprite& b = sprites.at("b");
    EXPECT_TRUE(Near(b.uvMin, {0.6F, 1}));
    EXPECT_TRUE(Near(b.uvMax, {1, 0.6F}));
}

TEST(BgIMSViewExtensions, RefusesASheetWhoseAtlasDoesNotFitIt) {
    const auto cut = [](const char* regions) {
        const auto atlas = TextureAtlas::FromJson(
            std::string(R"({"id": "t", "width": 100, "height": 50, "subTextures": [)") + regions + "]}");
        return BgIMSViewExtensions::CutSprites(atlas, nullptr, {100, 50});
    };
    EXPECT_THROW(cut(R"({"name": "a", "x": 0, "y": 0, "width": 10, "height": 10, "rotated": false},
                        {"name": "a", "x": 20, "y": 0, "width": 10, "height": 10, "rotated": false})"),
                 std::invalid_argument)
        << "two sprites of one name";
    // 41 + 10 = 51 passes the height of 50 by one; below, 95 + 10 = 105 passes the width of 100.
    EXPECT_THROW(cut(R"({"name": "a", "x": 0, "y": 41, "width": 10, "height": 10, "rotated": false})"),
                 std::invalid_argument)
        << "a rectangle above the picture";
    EXPECT_THROW(cut(R"({"name": "a", "x": 95, "y": 0, "width": 10, "height": 10, "rotated": false})"),
                 std::invalid_argument)
        << "a rectangle beside the picture";
    // These three fail while the text is read, before any cutting: no list of regions, a region
    // without its rectangle, and text that is not JSON.
    EXPECT_THROW(TextureAtlas::FromJson(R"({"id": "t", "width": 100, "height": 50})"), std::invalid_argument);
    EXPECT_THROW(TextureAtlas::FromJson(R"({"id": "t", "width": 100, "height": 50, "subTextures": [{"name": "a"}]})"),
                 std::invalid_argument);
    EXPECT_THROW(TextureAtlas::FromJson("<TextureAtlas/>"), std::invalid_argument);
}

TEST(BgIMSViewExtensions, TheShippedCashierAtlasDressesEveryRowOfItsLayout) {
    const auto text = engine::ContentFolder().Read("economy/offers/cashier_z3_atlas.json");
    ASSERT_TRUE(text);
    const auto atlas = TextureAtlas::FromJson(*text);
    const auto sprites = BgIMSViewExtensions::CutSprites(atlas, nullptr, {atlas.width, atlas.height});
    for (int row = 0; row < 6; ++row)
        EXPECT_NO_THROW(BgImsCashierPopup::DressFor(sprites, row, row == 0)) << row;
    EXPECT_TRUE(sprites.contains("bg") && sprites.contains("levelsBG"));
}

} // namespace
} // namespace zuviva
