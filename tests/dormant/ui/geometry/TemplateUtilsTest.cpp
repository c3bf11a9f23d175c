/*
 * Checks the helpers that shift canvas sorting orders through a tree, quiet a template's
 * animations and index a scene. The sorting tests build a chain of nested canvases, apply one
 * helper to a node and compare the orders of the whole chain. Several steps work on the result of
 * the step before, so their order matters. The scene test follows one indexing component from its
 * first frame until its node is destroyed.
 */
#include "dormant/ui/geometry/TemplateUtils.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/particles/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "tests/ui/ToolkitFixture.h"
#include "ui/geometry/SceneUtils.h"

#include <vector>

namespace zuviva {
namespace {

// Toolkit fixture with helpers that build a chain of nested canvases and read its orders back.
class TemplateUtilsTest : public ToolkitTest {
protected:
    /// A chain of nodes under the canvas, each with a canvas of the given order.
    std::vector<engine::Ref<engine::Node>> Chain(std::initializer_list<int> orders) {
        std::vector<engine::Ref<engine::Node>> nodes;
        // Each node becomes the parent of the next, so a helper applied to the first one reaches
        // the whole chain.
        engine::Ref<engine::Node> parent = canvas;
        for (int order : orders) {
            auto node = Box("Layer" + std::to_string(nodes.size()), parent, {10, 10});
            node->AddComponent<engine::ui::Canvas>()->SetSortingOrder(order);
            nodes.push_back(node);
            parent = node;
        }
        return nodes;
    }
    // The orders in chain order; each node must carry a canvas.
    static std::vector<int> Orders(const std::vector<engine::Ref<engine::Node>>& nodes) {
        std::vector<int> orders;
        for (const auto& node : nodes)
            orders.push_back(node->GetComponent<engine::ui::Canvas>()->SortingOrder());
        return orders;
    }
};

TEST_F(TemplateUtilsTest, AnOffsetSparesTheHighLayersBelowTheNode) {
    auto nodes = Chain({150, 150, 5});
    TemplateUtils::SetSortingOffset(nodes[0], 10, false);
    // The node itself moves though it is at 150, its child at 150 is spared, and the 5 below that
    // still moves to 15.
    EXPECT_EQ(Orders(nodes), (std::vector<int>{160, 150, 15}));
    TemplateUtils::SetSortingOffset(nodes[0], 10, true);
    EXPECT_EQ(Orders(nodes), (std::vector<int>{160, 150, 25})) << "the node itself follows the flag";

    // Only the canvas on the node with this name gets the 40; those above and below it keep their
    // orders.
    TemplateUtils::ResetSortingOrderToOriginal(nodes[0], "Layer1", 40);
    EXPECT_EQ(Orders(nodes), (std::vector<int>{160, 40, 25}));
    TemplateUtils::SetExactSortingOffset(nodes[1], 7);
    // An exact value replaces the orders of the node and of what lies below it; the parent keeps
    // its 160.
    EXPECT_EQ(Orders(nodes), (std::vector<int>{160, 7, 7}));
    EXPECT_EQ(TemplateUtils::GetObjectPath(nodes[1]), "/Canvas/Layer0/Layer1");
}

TEST_F(TemplateUtilsTest, TheBoundsMoveOnlyByTheActiveLayers) {
    auto nodes = Chain({50, 3, 7, 1});
    nodes[3]->SetActive(false);
    // The orders are now 3, 3, 7 and an inactive 1.
    nodes[0]->GetComponent<engine::ui::Canvas>()->SetSortingOrder(3);
    TemplateUtils::SetMinimumSortingOrder(nodes[0], 0);
    // The lowest active order is 3, so the shift is -3. The inactive layer does not set the shift
    // but moves with it, from 1 to -2.
    EXPECT_EQ(Orders(nodes), (std::vector<int>{0, 0, 4, -2})) << "the inactive 1 does not count";

    auto pair = Chain({3, 7});
    TemplateUtils::SetMaximumSortingOrder(pair[0], 100);
    // The highest order, 7, has to reach 100, so both move by 93 and keep their distance.
    EXPECT_EQ(Orders(pair), (std::vector<int>{96, 100}));

    // An inactive first node makes its child inactive in the tree as well.
    pair[0]->SetActive(false);
    TemplateUtils::SetMinimumSortingOrder(pair[0], 0);
    TemplateUtils::SetMaximumSortingOrder(pair[0], 0);
    EXPECT_EQ(Orders(pair), (std::vector<int>{96, 100})) << "with nothing active nothing moves";
}

TEST_F(TemplateUtilsTest, QuietingATemplateStopsItsAnimatorsAndHidesItsEmitters) {
    auto root = Box("Reward", canvas, {10, 10});
    auto animated = Box("Shine", root, {10, 10});
    auto animator = animated->AddComponent<engine::Animator>();
    auto sparks = Box("Sparks", root, {10, 10});
    sparks->AddComponent<engine::ParticleEmitter>();
    // Placed under the emitter to show that hiding the emitter does not end the walk there.
    auto underSparks = Box("Glow", sparks, {10, 10});
    auto glowAnimator = underSparks->AddComponent<engine::Animator>();
    TemplateUtils::DisableAnimations(root);
    EXPECT_FALSE(animator->Enabled());
    EXPECT_FALSE(sparks->ActiveSelf());
    EXPECT_FALSE(glowAnimator->Enabled()) << "the walk goes on below a hidden emitter";
    EXPECT_TRUE(animated->ActiveSelf());
}

TEST_F(TemplateUtilsTest, SceneUtilsIndexesRootsAndComponentsOnce) {
    auto hidden = Box("Hidden", canvas, {10, 10});
    hidden->SetActive(false);
    hidden->AddComponent<engine::ui::Image>();
    auto keeper = engine::Node::Create("Services");
    auto first = keeper->AddComponent<SceneUtils>();
    // The index and the instance are in place once the component has had a frame.
    RunFrames(1);
    ASSERT_EQ(SceneUtils::Instance(), first.Lock());
    EXPECT_TRUE(first->GetStoredComponent<engine::ui::Image>()) << "inactive nodes are indexed";
    EXPECT_TRUE(first->GetRootObject("Canvas"));

    // A failed lookup returns nothing and logs one error, which is counted by its text.
    EXPECT_FALSE(first->GetRootObject("Lobby"));
    EXPECT_EQ(Errors("no game object called Lobby found"), 1);
    EXPECT_FALSE(first->GetStoredComponent<engine::Animator>());
    EXPECT_EQ(Errors("No component of type Animator found"), 1);
    // This node sits under the canvas, so it is not a root and is refused.
    first->AddUndestroyableRootObject(hidden);
    EXPECT_EQ(Errors("Hidden is not root object and won't be added to the protected list"), 1);

    auto later = engine::Node::Create("LaterScene");
    later->AddComponent<SceneUtils>();
    RunFrames(1);
    EXPECT_FALSE(later) << "a second one destroys its node";
    EXPECT_EQ(SceneUtils::Instance(), first.Lock());
    first->GetNode()->Destroy();
    RunFrames(1);
    // Destroying the holder clears the instance, which leaves room for another one.
    EXPECT_FALSE(SceneUtils::Instance());
}

} // namespace
} // namespace zuviva
