#include "core/views/DevModePanel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/storage/StateController.h"
#include "core/views/AppScenes.h"
#include "engine/ui/Text.h"
#include "tests/engine/content/MemorySource.h"
#include "tests/ui/popups/PopupFixture.h"

namespace zuviva::testing {
namespace {

constexpr const char* Badge = R"(<Node name="DevModePanel" size="156 62">
  <DevModePanel m_mode_text="#Mode" m_qa_server_text="#Server"/>
  <Node name="Mode" size="140 28"><Text style="label"/></Node>
  <Node name="Server" size="140 22"><Text style="secondary"/></Node>
</Node>)";

class DevModePanelTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        RegisterCore();
        app->Library().AddSource(std::make_shared<engine::testing::MemorySource>(
            std::map<std::string, std::string>{{"test/dev_mode_panel.xml", Badge}}));
    }
    void TearDown() override {
        PopupTest::TearDown();
        Bg::Destroy();
    }
    engine::Ref<engine::Node> Show(EnvironmentType environment) {
        Bg::M().Environment = environment;
        auto badge = app->Library().Instantiate("test/dev_mode_panel", overlay);
        journey->RunFrames(2);
        return badge;
    }
    static std::string TextOf(const engine::Ref<engine::Node>& badge, std::string_view name) {
        return badge->FindDescendant(name)->GetComponent<engine::ui::Text>()->Value();
    }
};

TEST_F(DevModePanelTest, ShowsOnTestServersOnlyAndFollowsTheQaServer) {
    EXPECT_FALSE(Show(EnvironmentType::Production)->ActiveSelf());

    auto staging = Show(EnvironmentType::Staging);
    EXPECT_TRUE(staging->ActiveSelf());
    EXPECT_EQ(TextOf(staging, "Mode"), "DEV MODE");
    EXPECT_EQ(TextOf(staging, "Server"), "");

    auto state = StateController::Create();
    state->SetQAEnvironment(3);
    auto qa = Show(EnvironmentType::QA);
    EXPECT_TRUE(qa->ActiveSelf());
    EXPECT_EQ(TextOf(qa, "Mode"), "QA MODE");
    EXPECT_EQ(TextOf(qa, "Server"), "ENV: QA-3");
    state->SetQAEnvironment(5);
    EXPECT_EQ(TextOf(qa, "Server"), "ENV: QA-5");
}

} // namespace
} // namespace zuviva::testing
