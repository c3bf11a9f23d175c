/*
 * Shows the badge that marks a test server and checks its two texts against the environment. A
 * headless, simulated app loads the badge from a template held in memory, and each Show sets the
 * environment in the models before creating a new badge. The number of the QA server comes from
 * the StateController, which the last part changes while a badge is on screen.
 */
#include "core/views/DevModePanel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/storage/StateController.h"
#include "engine/app/Application.h"
#include "engine/async/Scheduler.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/text/Text.h"
#include "tests/engine/content/MemorySource.h"
#include "tests/support/Journey.h"

#include <gtest/gtest.h>

namespace zuviva::testing {
namespace {

// A value such as "#Mode" ties a field of the component to the node of that name below it.
// Renaming a node means changing the attribute as well.
constexpr const char* Badge = R"(<Node name="DevModePanel" size="156 62">
  <DevModePanel m_mode_text="#Mode" m_qa_server_text="#Server"/>
  <Node name="Mode" size="140 28"><Text style="label"/></Node>
  <Node name="Server" size="140 22"><Text style="secondary"/></Node>
</Node>)";

/// A headless app with only the badge's own component known, so that later tests of content still find the
/// others unknown.
class DevModePanelTest : public ::testing::Test {
protected:
    // Flows left over from earlier tests are ended first, so that they don't go on running in the
    // new app. The component has to be registered before the template that names it is
    // instantiated.
    void SetUp() override {
        engine::Scheduler::EndAllFlows();
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "badge", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        engine::RegisterComponent<DevModePanel>("DevModePanel");
        app->Library().AddSource(std::make_shared<engine::testing::MemorySource>(
            std::map<std::string, std::string>{{"test/dev_mode_panel.xml", Badge}}));
        journey = std::make_unique<engine::Journey>(*app, "badge", ::testing::TempDir() + "journeys/badge");
        overlay = engine::Node::Create("Overlay");
        overlay->AddComponent<engine::RectTransform>();
        overlay->AddComponent<engine::ui::Canvas>();
    }
    // The journey was built on the app, so it goes first. The models go last, once no panel is
    // left to read them.
    void TearDown() override {
        journey.reset();
        app.reset();
        Bg::Destroy();
    }
    // The environment has to be set before the badge is created, since the panel takes its state
    // from it. The two frames let the new component start before a test looks at it.
    engine::Ref<engine::Node> Show(EnvironmentType environment) {
        Bg::M().Environment = environment;
        auto badge = app->Library().Instantiate("test/dev_mode_panel", overlay);
        journey->RunFrames(2);
        return badge;
    }
    // The name must be that of a node in the template that carries a Text, because neither lookup
    // is checked.
    static std::string TextOf(const engine::Ref<engine::Node>& badge, std::string_view name) {
        return badge->FindDescendant(name)->GetComponent<engine::ui::Text>()->Value();
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    engine::Ref<engine::Node> overlay;
};

TEST_F(DevModePanelTest, ShowsOnTestServersOnlyAndFollowsTheQaServer) {
    EXPECT_FALSE(Show(EnvironmentType::Production)->ActiveSelf());

    auto staging = Show(EnvironmentType::Staging);
    EXPECT_TRUE(staging->ActiveSelf());
    EXPECT_EQ(TextOf(staging, "Mode"), "DEV MODE");
    // Staging has no server number, so the second line stays empty.
    EXPECT_EQ(TextOf(staging, "Server"), "");

    auto state = StateController::Create();
    // The number is set before the QA badge appears, which shows that the panel picks up a value
    // already stored.
    state->SetQAEnvironment(3);
    auto qa = Show(EnvironmentType::QA);
    EXPECT_TRUE(qa->ActiveSelf());
    EXPECT_EQ(TextOf(qa, "Mode"), "QA MODE");
    EXPECT_EQ(TextOf(qa, "Server"), "ENV: QA-3");
    // No frame runs between this change and the check, so the text has to follow the change itself
    // and not a later update.
    state->SetQAEnvironment(5);
    EXPECT_EQ(TextOf(qa, "Server"), "ENV: QA-5");
}

} // namespace
} // namespace zuviva::testing
