#include "ui/geometry/RowScaleFitter.h"

#include "engine/scene/Node.h"
#include "tests/engine/ui/UiFixture.h"

namespace zuviva {
namespace {

using RowScaleFitterTest = engine::testing::UiTest;

TEST(RowScaleFitter, KeepsItsSizeWhereThereIsRoomAndShrinksJustEnoughWhereThereIsNot) {
    struct Case {
        const char* what;
        float halfWidth;
        float room;
        float scale;
    };
    const Case cases[] = {
        {"room to spare", 450, 1080, 1}, {"just room", 530, 1080, 1},  {"4:3", 547.5F, 896, 0.8F},
        {"no room at all", 450, 10, 0},  {"no layout yet", 450, 0, 1}, {"nothing drawn", 0, 896, 1},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(RowScaleFitter::Fit(c.halfWidth, c.room, 10), c.scale) << c.what;
}

// A row of two cards, the right one with a badge jutting out past its corner and a column beside it that is hidden
// until it is needed: what shows counts, from the row's centre out to its furthest side.
TEST_F(RowScaleFitterTest, CountsWhatShowsOnItsWiderSideBadgesAndAColumnIncluded) {
    auto room = Box("Room", canvas, {0, 0}, {500, 400});
    auto row = Box("Row", room, {0, 0}, {0, 0});
    auto fitter = row->AddComponent<RowScaleFitter>();
    Panel("Left", row, {-110, 0}, {200, 300});
    auto right = Panel("Right", row, {110, 0}, {200, 300});
    auto badge = Panel("Badge", right, {100, 150}, {40, 40});
    auto column = Panel("Column", row, {260, 0}, {60, 200});
    column->SetActive(false);
    Box("Blank", row, {-400, 0}, {100, 100});
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(fitter->HalfWidth(), 230) << "the badge's far edge; a rectangle that draws nothing does not count";
    EXPECT_FLOAT_EQ(row->LocalScale().x, 1);

    column->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(fitter->HalfWidth(), 290);
    EXPECT_FLOAT_EQ(row->LocalScale().x, 500.0F / 580);
    EXPECT_FLOAT_EQ(row->LocalScale().y, row->LocalScale().x);

    room->GetComponent<engine::RectTransform>()->SetSizeDelta({400, 400});
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(row->LocalScale().x, 400.0F / 580);
    EXPECT_FLOAT_EQ(fitter->HalfWidth(), 290) << "measured in the row's own units, whatever its scale";
}

} // namespace
} // namespace zuviva
