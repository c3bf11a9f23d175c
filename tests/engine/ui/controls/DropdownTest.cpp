#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using DropdownTest = UiTest;

TEST_F(DropdownTest, ADropdownListsItsOptionsOverEverythingAndTakesTheOneTapped) {
    auto node = Panel("Rules", canvas, {0, 0}, {300, 60});
    auto caption = Box("Caption", node, {0, 0}, {280, 50})->AddComponent<ui::Text>();
    auto list = Box("List", node, {0, -150}, {300, 240});
    auto layout = list->AddComponent<ui::VerticalLayoutGroup>();
    layout->SetControlChildSize(true, false);
    layout->SetExpandChildren(true, false);
    auto item = Panel("Item", list, {0, 0}, {300, 80});
    Box("Label", item, {0, 0}, {280, 60})->AddComponent<ui::Text>()->SetRaycastTarget(false);
    // Something drawn later that the open list must still cover.
    Panel("Later", canvas, {0, -200}, {600, 100});
    auto dropdown = node->AddComponent<ui::Dropdown>();
    dropdown->SetList(list, item);
    dropdown->SetCaption(caption);
    dropdown->SetOptions({"Block", "Draw", "All 5's"});
    std::vector<int> values;
    dropdown->valueChanged.Subscribe(*node.Lock(), [&](int value) { values.push_back(value); });
    Frame();
    EXPECT_EQ(caption->Value(), "Block");
    EXPECT_FALSE(list->ActiveSelf());

    Tap(Centre);
    Frame();
    ASSERT_TRUE(dropdown->IsShown());
    // The list's top is 30 below the control; items are 80 tall: the third spans 190 to 270 below the centre.
    EXPECT_EQ(TopAt(Centre - glm::vec2(0, 230)), "Item 2");
    EXPECT_EQ(list->FindChild("Item 2")->GetComponentInChildren<ui::Text>()->Value(), "All 5's");
    Tap(Centre - glm::vec2(0, 230));
    Frame();
    EXPECT_FALSE(dropdown->IsShown());
    EXPECT_EQ(caption->Value(), "All 5's");
    EXPECT_THAT(values, ::testing::ElementsAre(2));
    EXPECT_EQ(TopAt(Centre - glm::vec2(0, 230)), "Later");

    // A tap beside the open list closes it and changes nothing.
    Tap(Centre);
    Frame();
    Tap({20, 20});
    Frame();
    EXPECT_FALSE(dropdown->IsShown());
    EXPECT_THAT(values, ::testing::ElementsAre(2));
    EXPECT_EQ(TopAt({20, 20}), "");
}

} // namespace
} // namespace engine::testing
