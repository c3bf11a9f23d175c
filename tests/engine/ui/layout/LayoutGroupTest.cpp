/*
 * Lays out small trees of boxes with column, row and grid groups and compares the resulting
 * rectangles with sums done by hand. Children get their wishes through a layout element, a frame
 * or a forced rebuild applies the layout, and the rectangles are then read in coordinates that run
 * down from the parent's top-left corner. Changes made to a tree show up in these rectangles only
 * after such a pass, so each check follows one.
 */
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutElement.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using LayoutTest = UiTest;

/// The child's rectangle relative to its parent's top-left corner, y down: x, y, width, height.
glm::vec4 FromTopLeft(const Ref<Node>& child) {
    // Local rectangles are relative to their node's pivot with y up, so the child's is first moved
    // by its position and then measured from the parent's left and upper edges. With central
    // pivots, a child of 280 by 50 at (0, 37.5) in a parent of 300 by 165 gives x = 0 - 140 + 150
    // = 10 and y = 82.5 - (37.5 + 25) = 20.
    auto parent = child->Parent()->GetComponent<RectTransform>()->LocalRect();
    auto rect = child->GetComponent<RectTransform>()->LocalRect();
    const glm::vec2 position = glm::vec2(child->LocalPosition());
    return {position.x + rect.x - parent.x, parent.YMax() - (position.y + rect.YMax()), rect.width, rect.height};
}

// A preferred or flexible size of -1 leaves that axis without a wish. The box itself starts at 10
// by 10, so any other size seen later was set by the test or by a group.
Ref<Node> Sized(std::string name, const Ref<Node>& parent, glm::vec2 preferred, glm::vec2 flexible = glm::vec2(-1)) {
    auto node = UiTest::Box(std::move(name), parent, {0, 0}, {10, 10});
    auto element = node->AddComponent<ui::LayoutElement>();
    element->SetPreferredSize(preferred);
    element->SetFlexibleSize(flexible);
    return node;
}

// The hidden child and the one that ignores layout have large preferred heights, 500 and 900, so
// that counting either by mistake would show at once in the column's height.
TEST_F(LayoutTest, AColumnStacksItsActiveChildrenInsideItsPaddingAndAFitterSizesItToThem) {
    auto column = Box("Column", canvas, {0, 0}, {300, 10});
    auto group = column->AddComponent<ui::VerticalLayoutGroup>();
    group->SetPadding({10, 10, 20, 20});
    group->SetSpacing(5);
    column->AddComponent<ui::ContentSizeFitter>()->SetFit(ui::FitMode::Unconstrained, ui::FitMode::Preferred);
    // The default group leaves the children's sizes as they are and only places them.
    auto first = Sized("First", column, {-1, 50});
    auto hidden = Sized("Hidden", column, {-1, 500});
    auto second = Sized("Second", column, {-1, 70});
    auto aside = Sized("Aside", column, {-1, 900});
    aside->GetComponent<ui::LayoutElement>()->SetIgnoreLayout(true);
    hidden->SetActive(false);
    // The heights given by hand equal the preferred ones, so the expected total is the same
    // whichever of the two is added up.
    for (auto& child : {first, second})
        child->GetComponent<RectTransform>()->SetSizeDelta({280, child == first ? 50.0f : 70.0f});
    Frame();

    EXPECT_FLOAT_EQ(column->GetComponent<RectTransform>()->Size().y, 20 + 50 + 5 + 70 + 20);
    EXPECT_EQ(FromTopLeft(first), glm::vec4(10, 20, 280, 50));
    // The second child starts below the top padding, the first child and one spacing: 20 + 50 + 5
    // = 75.
    EXPECT_EQ(FromTopLeft(second), glm::vec4(10, 75, 280, 70));

    // Showing one more moves the rest down as soon as the tree is rebuilt.
    hidden->SetActive(true);
    hidden->GetComponent<ui::LayoutElement>()->SetPreferredSize({-1, 30});
    hidden->GetComponent<RectTransform>()->SetSizeDelta({10, 30});
    // Lays the column out at once, without a frame. The shown child takes 30 plus one more
    // spacing, which moves the second from 75 to 110.
    ui::LayoutRebuilder::ForceRebuild(*column.Lock());
    EXPECT_EQ(FromTopLeft(second), glm::vec4(10, 110, 280, 70));
    EXPECT_FLOAT_EQ(FromTopLeft(hidden).z, 10) << "a child whose width nobody controls keeps it";
}

TEST_F(LayoutTest, EachFramesLayoutFollowsTheTreeAsItChanges) {
    // Between frames the layout keeps which nodes lay something out: each change of the tree must reach it.
    auto sized = [](std::string name, const Ref<Node>& parent, glm::vec2 size) {
        auto node = Sized(std::move(name), parent, size);
        node->GetComponent<RectTransform>()->SetSizeDelta(size);
        return node;
    };
    auto column = Box("Column", canvas, {0, 0}, {300, 400});
    sized("First", column, {280, 50});
    auto second = sized("Second", column, {280, 70});
    // This frame lays the tree out while it has no group yet. Without it the group would be there
    // from the first layout, and the late addition would go untested.
    Frame();
    column->AddComponent<ui::VerticalLayoutGroup>()->SetSpacing(5);
    Frame();
    EXPECT_FLOAT_EQ(FromTopLeft(second).y, 55) << "a group added to a tree laid out before";

    auto shelf = Box("Shelf", canvas, {0, 0}, {500, 80});
    shelf->SetActive(false);
    auto row = Box("Row", shelf, {0, 0}, {500, 80});
    row->AddComponent<ui::HorizontalLayoutGroup>();
    sized("Left", row, {100, 40});
    auto right = sized("Right", row, {120, 40});
    Frame();
    // The row itself was never switched off, only its parent, so the move alone makes it active
    // and due for layout.
    row->SetParent(canvas, false);
    Frame();
    EXPECT_FLOAT_EQ(FromTopLeft(right).x, 100) << "a group moved out from under a node that is off";

    auto strip = Box("Strip", canvas, {0, 0}, {500, 80});
    strip->SetActive(false);
    strip->AddComponent<ui::HorizontalLayoutGroup>();
    sized("Near", strip, {60, 40});
    auto far = sized("Far", strip, {60, 40});
    Frame();
    strip->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(FromTopLeft(far).x, 60) << "a group whose node was turned on";
}

// With room to spare, the row has 500 - 10 - 200 = 290 left, and the one child with a flexible
// width takes all of it: 100 + 290 = 390. Both keep their preferred height of 40 in a row 80 high,
// as neither is flexible that way.
TEST_F(LayoutTest, ARowGivesFlexibleChildrenTheRoomLeftAndShrinksThemTowardsTheirMinimumWhenShort) {
    auto row = Box("Row", canvas, {0, 0}, {500, 80});
    auto layout = row->AddComponent<ui::HorizontalLayoutGroup>();
    layout->SetControlChildSize(true, true);
    layout->SetSpacing(10);
    auto fixed = Sized("Fixed", row, {100, 40});
    auto stretchy = Sized("Stretchy", row, {100, 40}, {1, -1});
    Frame();
    EXPECT_EQ(FromTopLeft(fixed), glm::vec4(0, 0, 100, 40));
    EXPECT_EQ(FromTopLeft(stretchy), glm::vec4(110, 0, 390, 40));

    fixed->GetComponent<ui::LayoutElement>()->SetMinSize({50, -1});
    stretchy->GetComponent<ui::LayoutElement>()->SetMinSize({50, -1});
    // Now 160 - 10 = 150 is left for children that want 200 and need at least 100. Half of the way
    // from minimum to preferred is affordable, so each gets 50 + 0.5 * 50 = 75, and the second
    // starts at 75 + 10 = 85.
    row->GetComponent<RectTransform>()->SetSizeDelta({160, 80});
    Frame();
    EXPECT_FLOAT_EQ(FromTopLeft(fixed).z, 75);
    EXPECT_FLOAT_EQ(FromTopLeft(stretchy).x, 85);
}

// Three cells of 100 fit a width of 330, so five cells make two rows and a height of 100. The
// cells start at 1 by 1, which shows that the grid sets their size.
TEST_F(LayoutTest, AGridFillsRowsOfAsManyCellsAsFitItsWidth) {
    auto grid = Box("Grid", canvas, {0, 0}, {330, 10});
    auto layout = grid->AddComponent<ui::GridLayoutGroup>();
    layout->SetCellSize({100, 50});
    grid->AddComponent<ui::ContentSizeFitter>()->SetFit(ui::FitMode::Unconstrained, ui::FitMode::Preferred);
    std::vector<Ref<Node>> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Box("Cell" + std::to_string(i), grid, {0, 0}, {1, 1}));
    Frame();
    EXPECT_FLOAT_EQ(grid->GetComponent<RectTransform>()->Size().y, 100);
    EXPECT_EQ(FromTopLeft(cells[2]), glm::vec4(200, 0, 100, 50));
    EXPECT_EQ(FromTopLeft(cells[3]), glm::vec4(0, 50, 100, 50));

    // A fixed column count replaces the one worked out from the width: five cells in twos need
    // three rows, and the last cell stands alone in the third at y 100.
    layout->SetColumns(2);
    Frame();
    EXPECT_EQ(FromTopLeft(cells[4]), glm::vec4(0, 100, 100, 50));
    EXPECT_FLOAT_EQ(grid->GetComponent<RectTransform>()->Size().y, 150);
}

} // namespace
} // namespace engine::testing
