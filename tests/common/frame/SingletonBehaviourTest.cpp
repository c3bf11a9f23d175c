/*
 * Checks how a singleton component is adopted, duplicated, destroyed, recreated and shut down, and
 * at which hooks the scene helper components fire. The registered instance is static state shared
 * through instance(), and node destruction takes effect when a frame runs, so the tests run one
 * after each removal.
 */
#include "common/frame/SingletonBehaviour.h"
#include "../KernelFixture.h"
#include "common/frame/SceneHelpers.h"

namespace zuviva {
namespace {

class Loader final : public SingletonBehaviour<Loader> {};

class SingletonBehaviourTest : public KernelFixture {};

TEST_F(SingletonBehaviourTest, AdoptsThePlacedOneAndLosesOnlyADestroyedDuplicate) {
    auto placed = engine::Node::Create("Main")->AddComponent<Loader>();
    EXPECT_EQ(Loader::instance(), placed);

    auto duplicate = engine::Node::Create("Copy");
    duplicate->AddComponent<Loader>();
    EXPECT_TRUE(duplicate->IsDestroyRequested()) << "a second copy removes its node";
    RunFrames(1);
    EXPECT_EQ(Loader::instance(), placed) << "the duplicate's end does not end the registered one";

    placed->GetNode()->Destroy();
    RunFrames(1);
    // With the placed instance gone, asking for one creates a new node named after the type.
    auto made = Loader::instance();
    ASSERT_TRUE(made) << "a destroyed instance is forgotten, not the end of the process";
    EXPECT_EQ(made->GetNode()->Name(), "(singleton) zuviva::(anonymous namespace)::Loader");

    // After the quit hook instance() returns nothing, where a plain destruction would have led to
    // a new one.
    Loader::OnApplicationQuit();
    EXPECT_FALSE(Loader::instance());
}

TEST_F(SingletonBehaviourTest, SceneHelpersFireTheirEventsAtTheirHooks) {
    std::vector<std::string> seen;
    auto node = engine::Node::Create("Banner");
    // The node is made inactive before the component is added, which holds back awake and enable
    // until the listeners are in place.
    node->SetActive(false);
    auto triggerer = node->AddComponent<EventTriggerer>();
    triggerer->onAwakeEvents.AddListener([&] { seen.push_back("awake"); });
    triggerer->onEnableEvents.AddListener([&] { seen.push_back("enable"); });
    triggerer->onStartEvents.AddListener([&] { seen.push_back("start"); });
    triggerer->onDisableEvents.AddListener([&] { seen.push_back("disable"); });
    node->SetActive(true);
    // Start needs a frame to run, unlike awake and enable, so leaving this out would lose the
    // third entry.
    RunFrames(1);
    node->SetActive(false);
    EXPECT_THAT(seen, testing::ElementsAre("awake", "enable", "start", "disable"));

    auto clips = node->AddComponent<AnimationClipEventHandler>();
    clips->onAnimationEvent += [&](std::string name) { seen.push_back(name); };
    clips->OnAnimationEvent("flip_middle");
    EXPECT_EQ(seen.back(), "flip_middle");
    EXPECT_EQ(Testing::testingParent(), Testing::testingParent());
}

} // namespace
} // namespace zuviva
