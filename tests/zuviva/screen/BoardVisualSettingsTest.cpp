/*
 * Checks the lookup rules of the board's settings and the geometry of tile bounds on plain values,
 * without building an app. Looks are read by a number that counts from one, layouts by the number
 * of tiles in a hand, and bounds are worked out from a tile's size, position and rotation. The
 * tests share no state, so their order does not matter.
 */
#include "zuviva/screen/board/BoardVisualSettings.h"

#include "dormant/zuviva/screen/board/Bounds.h"
#include "zuviva/screen/board/BoardLayout.h"

#include <gmock/gmock.h>
#include <pugixml.hpp>

namespace zuviva {
namespace {

TEST(BoardVisualSettings, BoardIdNIsTheNthLook) {
    const BoardVisualSettings settings{.Settings = {{.BoardMaterial = "board/felt"}, {.BoardFrame = "board/oak"}}};

    EXPECT_EQ(settings.GetLook(1).BoardMaterial, "board/felt");
    EXPECT_EQ(settings.GetLook(2).BoardFrame, "board/oak");
    // Valid ids run from 1 to the number of looks: with two looks, 3 is one past the end and 0 is
    // before the first, and both throw rather than fall back to a look.
    EXPECT_THROW(settings.GetLook(3), std::out_of_range);
    EXPECT_THROW(settings.GetLook(0), std::out_of_range);
}

TEST(BoardVisualSettings, TheStartUpSettingsListTheLooksInBoardIdOrderAndAnUnsetPartStaysEmpty) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<boardVisualSettings>
        <look BoardElements="board/green" BoardFrame="board/oak" BoardMaterial="board/felt"/>
        <look BoardMaterial="board/blue"/>
      </boardVisualSettings>)"));
    const auto settings = BoardVisualSettings::FromXml(document.document_element());
    ASSERT_EQ(settings.Settings.size(), 2u);
    EXPECT_EQ(settings.GetLook(1).BoardFrame, "board/oak");
    EXPECT_EQ(settings.GetLook(2).BoardMaterial, "board/blue");
    EXPECT_EQ(settings.GetLook(2).BoardFrame, "") << "the board then lacks its frame";

    const auto& shipped = BoardVisualSettings::Shipped().Settings;
    ASSERT_GE(shipped.size(), 2u) << "the content ships at least two looks";
    for (const auto& look : shipped)
        EXPECT_FALSE(look.BoardElements.empty() || look.BoardFrame.empty() || look.BoardMaterial.empty());
}

TEST(BoardVisualSettings, AHandSizeTakesItsFirstLayoutEntry) {
    const std::vector<TilesLayoutByNumberOfTiles> entries{
        {.NumberOfTiles = 9, .DiffDetails = {.Scale = 0.1F, .Rotation = 4, .SpacingDiff = 2}},
        {.NumberOfTiles = 9, .DiffDetails = {.Scale = 0.3F}},
    };

    // Both entries are for nine tiles; the scale of 0.1 shows that the search stops at the first,
    // and a size without an entry gives null.
    const auto* nine = TilesLayoutByNumberOfTiles::Find(entries, 9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->GetScaleAsVector(), glm::vec3(0.1F));
    EXPECT_EQ(nine->GetRotationAsVector(), glm::vec3(0, 4, 0));
    EXPECT_EQ(TilesLayoutByNumberOfTiles::Find(entries, 7), nullptr);
}

TEST(Bounds, MeasuresATileAsItLies) {
    const glm::vec3 size{1, 2, 0.2F};
    const TilePlacementDetails upright{.Position = {3, 4, 0}, .Rotation = TileRotation::FlippedVertical};
    const TilePlacementDetails lying{.Position = {3, 4, 0}, .Rotation = TileRotation::Horizontal};

    // Half the size goes to either side of the position: x runs from 3 - 0.5 to 3 + 0.5, y from 4
    // - 1 to 4 + 1. A horizontal tile swaps width and height, so 1 by 2 becomes 2 by 1.
    EXPECT_EQ(Helper::GetTileBoundsByTileDetails(size, upright), (Bounds{{2.5F, 3, -0.1F}, {3.5F, 5, 0.1F}}));
    EXPECT_EQ(Helper::GetTileBoundsByTileDetails(size, lying).Size(), glm::vec3(2, 1, 0.2F));
}

TEST(Bounds, GrowsTowardsOneSideAndTellsContainment) {
    const Bounds box{{0, 0, 0}, {2, 2, 1}};
    EXPECT_EQ(Helper::ExpandBoundsFromSpecificSide(box, Directions::Up, 3), (Bounds{{0, 0, 0}, {2, 5, 1}}));
    EXPECT_EQ(Helper::ExpandBoundsFromSpecificSide(box, Directions::Left, 3), (Bounds{{-3, 0, 0}, {2, 2, 1}}));
    EXPECT_EQ(Helper::ExpandBoundsFromSpecificSide(box, Directions::None, 3), box);

    // Shared edges count as contained, but 2.5 passes the box's right edge at 2.
    EXPECT_TRUE(Helper::ContainBounds(box, box));
    EXPECT_TRUE(Helper::ContainBounds(box, {{1, 1, 0}, {2, 2, 1}}));
    EXPECT_FALSE(Helper::ContainBounds(box, {{1, 1, 0}, {2.5F, 2, 1}}));
}

} // namespace
} // namespace zuviva
