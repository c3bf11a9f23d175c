/*
 * Taps the tabs of a group of three toggles and logs each change as the toggle's number with + or
 * -, which pins down both who is on and the order of the reports.
 */
#include "engine/ui/controls/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using ToggleTest = UiTest;

TEST_F(ToggleTest, AToggleGroupKeepsOneOn) {
    auto groupNode = Box("Tabs", canvas, {0, 0}, {600, 100});
    auto group = groupNode->AddComponent<ui::ToggleGroup>();
    std::vector<Ref<ui::Toggle>> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto node = Panel("Tab" + std::to_string(i), groupNode, {-200.0f + 200.0f * i, 0}, {150, 80});
        auto toggle = node->AddComponent<ui::Toggle>();
        toggle->SetIsOn(i == 0, false);
        toggle->SetGroup(group);
        toggle->valueChanged.Subscribe(
            *node.Lock(), [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    Frame();

    // The third tab sits at -200 + 200 * 2 = 200 from the centre. The toggle that goes off must
    // report before the one that comes on.
    Tap(Centre + glm::vec2(200, 0));
    EXPECT_THAT(changes, ::testing::ElementsAre("0-", "2+"));
    EXPECT_TRUE(group->ActiveToggle() == toggles[2]);
    Tap(Centre + glm::vec2(200, 0));
    EXPECT_TRUE(toggles[2]->IsOn()) << "the one that is on stays on";

    // The same tap that changed nothing a moment ago now turns the last toggle off.
    group->SetAllowSwitchOff(true);
    Tap(Centre + glm::vec2(200, 0));
    EXPECT_FALSE(group->AnyOn());
}

} // namespace
} // namespace engine::testing
