/*
 * Checks the node helpers on small trees built by hand: searches and their order, paths,
 * destruction, and the dimming of a button's caption. The search results are compared as lists of
 * names, so that order and duplicates count as well as membership. The destruction test separates
 * what changes at once from what changes only when the frame ends.
 */
#include "ui/geometry/SceneObjects.h"

#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace zuviva {
namespace {

using SceneObjectsTest = engine::testing::UiTest;
using engine::Node;

// Keeps the order and the duplicates of the list. Each node must still be alive, as it is
// dereferenced for its name.
std::vector<std::string> Names(const std::vector<engine::Ref<Node>>& nodes) {
    std::vector<std::string> names;
    for (const auto& node : nodes)
        names.push_back(node->Name());
    return names;
}

TEST_F(SceneObjectsTest, SearchesInTheirDocumentedOrder) {
    // A{B{D{F}, E}, C{X}, X}: the direct X wins over C's.
    auto a = Node::Create("A", canvas);
    auto b = Node::Create("B", a);
    auto c = Node::Create("C", a);
    auto d = Node::Create("D", b);
    Node::Create("E", b);
    Node::Create("F", d);
    auto deepX = Node::Create("X", c);
    // Created after C's X and inactive, so neither creation order nor activity can explain why it
    // is found first; its smaller depth does.
    auto directX = Node::Create("X", a);
    directX->SetActive(false);
    EXPECT_EQ(SceneObjects::FindDeepChild(*a.Lock(), "X").Lock(), directX.Lock()) << "inactive nodes count too";
    EXPECT_EQ(SceneObjects::FindDeepChild(*c.Lock(), "X").Lock(), deepX.Lock());
    EXPECT_FALSE(SceneObjects::FindDeepChild(*a.Lock(), "Z"));

    EXPECT_THAT(Names(SceneObjects::Descendants(*a.Lock())), ::testing::ElementsAre("B", "C", "X", "D", "E", "F", "X"))
        << "the children, then each child's own descendants in turn: D's F comes before C's X";
    EXPECT_THAT(Names(SceneObjects::FindDeepChildren(*a.Lock(), "X")), ::testing::ElementsAre("X", "X"));
    std::vector<engine::Ref<Node>> found;
    // Seven is the full count of nodes below A; the node that the search starts from is not part
    // of its result.
    EXPECT_TRUE(SceneObjects::FindDeepChildrenContains(*a.Lock(), "", found));
    EXPECT_EQ(found.size(), 7u);

    EXPECT_EQ(SceneObjects::GetPath(*d.Lock()), "/Canvas/A/B/D");
    EXPECT_EQ(SceneObjects::GetFullPathInScene(*d.Lock()), "Canvas/A/B/D");
    EXPECT_EQ(SceneObjects::GetPath(*canvas.Lock()), "/Canvas");
    EXPECT_EQ(SceneObjects::GetFullPathInScene(*canvas.Lock()), "Canvas");
}

TEST_F(SceneObjectsTest, DestroyingTakesNodesOutWithinTheFrame) {
    auto list = Node::Create("List", canvas);
    for (auto name : {"One", "Two", "Three"})
        Node::Create(name, list);
    // Taken before the destruction, since Child(0) would be "Two" afterwards.
    auto first = list->Child(0);
    EXPECT_TRUE(SceneObjects::Destroy(first));
    EXPECT_EQ(list->ChildCount(), 2u) << "gone from its parent before the frame ends";
    EXPECT_FALSE(SceneObjects::IsDisplayed(first));
    EXPECT_FALSE(SceneObjects::Destroy(first)) << "a second destroy does nothing";
    SceneObjects::DestroyChildren(*list.Lock());
    EXPECT_EQ(list->ChildCount(), 0u);
    // Destroying takes a node out of its parent straight away, but the reference turns empty only
    // once a frame has run. Until then IsDisplayed and a second Destroy can still be called with
    // it, and both answer false.
    Frame();
    EXPECT_FALSE(first);
}

TEST_F(SceneObjectsTest, ADisabledButtonDimsItsCaption) {
    auto node = Panel("Button", canvas, {0, 0}, {100, 50});
    auto button = node->AddComponent<engine::ui::Button>();
    auto caption = Box("Caption", node, {0, 0}, {100, 50})->AddComponent<engine::ui::Text>();
    caption->SetColor({1, 0, 0, 1});
    button->SetInteractable(false);
    // The helper goes by the button's state at the time of the call, so it follows each
    // SetInteractable. Only alpha changes, from 1 to 0.5 and back; the caption's red stays.
    SceneObjects::EnableDisableButtonText(*button.Lock());
    EXPECT_EQ(caption->GetColor(), glm::vec4(1, 0, 0, 0.5f));
    button->SetInteractable(true);
    SceneObjects::EnableDisableButtonText(*button.Lock());
    EXPECT_EQ(caption->GetColor(), glm::vec4(1, 0, 0, 1));
}

} // namespace
} // namespace zuviva
