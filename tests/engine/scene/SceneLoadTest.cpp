/*
 * Checks loading and unloading scenes by name against a builder that makes one recorded root per
 * scene and throws for one name. The frames after Scene::Load carry the load out, so the tests run
 * Frame before looking at its outcome. The journal shows when the built nodes wake and go, and the
 * last test runs the same steps through the frame loop.
 */
#include "engine/async/FrameLoop.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class SceneLoadTest : public SceneTest {
protected:
    std::vector<std::string> journal;

    void SetUp() override {
        SceneTest::SetUp();
        Scene::SetBuilder([this](std::string_view name) {
            if (name == "Broken")
                throw std::runtime_error("bad content");
            // The root must stay asleep while it is built: the held load expects nothing from this
            // recorder before activation.
            auto root = Object::Create<Node>(std::string(name) + "Root");
            root->AddComponent<Recorder>(&journal, std::string(name));
            return std::vector<std::shared_ptr<Node>>{root};
        });
    }
    // The scenes go first, while the journal can still take their last entries; then the builder
    // is replaced, as it holds a pointer to this fixture.
    void TearDown() override {
        SceneTest::TearDown();
        Scene::SetBuilder({});
    }
};

TEST_F(SceneLoadTest, AHeldLoadWaitsBuiltAndAsleepUntilItsActivationIsAllowed) {
    auto load = Scene::Load("Main", Scene::Mode::Additive);
    load->SetAllowActivation(false);
    int doneCalls = 0;
    // The load finishes in a later frame, not inside Load, so a callback set here is not too late.
    load->onDone = [&](SceneLoad&) { ++doneCalls; };
    Frame();
    Frame();
    // Progress stands at 0.9 while activation is held back; only activation brings it to 1.
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_TRUE(journal.empty()) << "built but not woken";

    load->SetAllowActivation(true);
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(doneCalls, 1);
    EXPECT_FLOAT_EQ(load->Progress(), 1);
    EXPECT_THAT(journal, ElementsAre("Main:created", "Main:enabled", "Main:start", "Main:update", "Main:late"));
    EXPECT_TRUE(Scene::Find("Main"));
}

TEST_F(SceneLoadTest, LoadsAndUnloadsAreToldByNameInTheOrderOfSubscribing) {
    // Held by this test and not by a scene, so the single loads below replace the scenes and leave
    // the subscribers.
    auto first = Object::Create<Node>("First");
    auto second = Object::Create<Node>("Second");
    std::vector<std::string> heard;
    Scene::SceneLoaded().Subscribe(*first, [&](const std::string& scene) { heard.push_back("first loaded " + scene); });
    Scene::SceneLoaded().Subscribe(*second,
                                   [&](const std::string& scene) { heard.push_back("second loaded " + scene); });
    Scene::SceneUnloaded().Subscribe(*first, [&](const std::string& scene) { heard.push_back("unloaded " + scene); });

    Scene::Load("UI");
    Scene::Load("Broken", Scene::Mode::Additive);
    Frame();
    Frame();
    Scene::Load("Main", Scene::Mode::Additive);
    Frame();
    Frame();
    EXPECT_THAT(heard, ElementsAre("first loaded UI", "second loaded UI", "first loaded Main", "second loaded Main"))
        << "a failed load is not told";

    heard.clear();
    Scene::Load("Game");
    Frame();
    Frame();
    // Load replaces the open scenes unless it is given Additive, so UI and Main are told as
    // unloaded, in the order they were loaded, before Game is told as loaded.
    EXPECT_THAT(heard, ElementsAre("unloaded UI", "unloaded Main", "first loaded Game", "second loaded Game"));

    heard.clear();
    // Only first listened for unloads, so once it is gone the unload below reaches neither
    // callback.
    first->DestroyImmediately();
    Scene::Unload(Scene::Find("Game"));
    EXPECT_TRUE(heard.empty()) << "a destroyed subscriber hears no more";
    // The callbacks write to the local list by reference, so their subscribers go before the test
    // returns.
    second->DestroyImmediately();
}

TEST_F(SceneLoadTest, ASingleLoadReplacesOtherScenesButNotTheNodesKeptAcrossLoads) {
    auto ui = Scene::Load("UI");
    Frame();
    Frame();
    auto kept = Node::Create("Kept");
    Scene::KeepAcrossLoads(kept);
    auto lobby = Node::Create("Lobby");
    EXPECT_TRUE(lobby->GetScene() == ui->GetScene()) << "new roots join the active scene";

    Scene::Load("Game");
    Frame();
    Frame();
    EXPECT_FALSE(Scene::Find("UI"));
    EXPECT_FALSE(lobby);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(Scene::Active() == Scene::Find("Game"));
    EXPECT_THAT(journal, ::testing::Contains("UI:destroyed"));
}

TEST_F(SceneLoadTest, AFailedLoadReportsItsErrorAndKeepsTheCurrentScene) {
    Scene::Load("UI");
    Frame();
    Frame();
    auto load = Scene::Load("Broken");
    Frame();
    // A failed load counts as done too, so a caller has to look at Error to tell it from a
    // finished one.
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Error(), "bad content");
    EXPECT_TRUE(Scene::Find("UI"));
}

TEST_F(SceneLoadTest, TheFrameLoopDrivesTheScenesAndDestroysAtTheFrameEnd) {
    FrameLoop loop;
    Scene::AddPhases(loop);
    auto node = Node::Create("Node");
    node->AddComponent<Recorder>(&journal, "n");
    loop.RunFrame();
    // The disabled entry is written here; only the destroyed one waits for the second RunFrame.
    node->Destroy();
    loop.RunFrame();
    EXPECT_THAT(journal,
                ElementsAre("n:created", "n:enabled", "n:start", "n:update", "n:late", "n:disabled", "n:destroyed"));
}

} // namespace
} // namespace engine::testing
