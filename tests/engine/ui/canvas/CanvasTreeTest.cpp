#include "engine/ui/canvas/CanvasTree.h"
#include "tests/engine/ui/UiFixture.h"

#include <map>
#include <string>

#include <glm/gtc/quaternion.hpp>

namespace engine::testing {
namespace {

using CanvasTreeTest = UiTest;

/// The matrix and rectangle the walk handed each node, by name, across every layer.
std::map<std::string, ui::NodeState> WalkAll() {
    std::map<std::string, ui::NodeState> seen;
    for (const auto& layer : ui::CanvasTree::Layers())
        ui::CanvasTree::Walk(layer, {.enter = [&](Node& node, const ui::NodeState& state) {
                                 seen[node.Name()] = state;
                                 return true;
                             }});
    return seen;
}

TEST_F(CanvasTreeTest, TheWalkHandsEachNodeTheMatrixAndRectangleItsOwnWouldGive) {
    // Turned and scaled, with children that stretch to it, a node without a rectangle in between, and a nested
    // canvas walked as a layer of its own whose rectangle comes from above the layer.
    auto panel = Box("Panel", canvas, {100, 50}, {400, 300});
    panel->SetLocalRotation(glm::angleAxis(glm::radians(20.0F), glm::vec3(0, 0, 1)));
    panel->SetLocalScale({1.5F, 0.75F, 1});
    auto stretch = Box("Stretch", panel, {5, -5}, {-20, -20});
    stretch->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    auto holder = Node::Create("Holder", panel);
    holder->SetLocalPosition({30, 40, 0});
    auto underHolder = Box("UnderHolder", holder, {10, 10}, {50, 60});
    underHolder->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    auto popup = Box("Popup", stretch, {0, 20}, {-40, -40});
    popup->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    auto nested = popup->AddComponent<ui::Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(3);
    auto inside = Box("Inside", popup, {-7, 3}, {-10, 0});
    inside->GetComponent<RectTransform>()->SetAnchors({0.25F, 0}, {1, 0.5F});
    Frame();

    const auto seen = WalkAll();
    for (const auto& node : {canvas, panel, stretch, holder, underHolder, popup, inside}) {
        SCOPED_TRACE(node->Name());
        ASSERT_TRUE(seen.contains(node->Name()));
        const auto& state = seen.at(node->Name());
        EXPECT_EQ(state.world, node->WorldMatrix());
        const auto rect = node->GetComponent<RectTransform>().Lock();
        EXPECT_EQ(state.rect, rect ? rect->LocalRect() : Rect{});
    }
    EXPECT_EQ(seen.at("UnderHolder").rect.Size(), glm::vec2(50, 60)) << "no rectangle above: the size is its own";
}

} // namespace
} // namespace engine::testing
