/*
 * Checks how the loader screen fits its canvas to the screen shape and how it hands over to the
 * lobby scene. A scene builder set in SetUp notes each requested scene name and returns a single
 * node, so a load can be followed without real scene content.
 */
#include "dormant/popups/RegisterLegacyPopups.h"
#include "engine/object/Service.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "tests/ui/ToolkitFixture.h"
#include "ui/widgets/DynamicLoader.h"

#include <string>
#include <vector>

namespace zuviva::legacy {
namespace {

class LoaderControllerTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        RegisterLegacyPopups();
        // The builder is global and captures this fixture, so TearDown resets it before the base
        // fixture is taken down.
        engine::Scene::SetBuilder([this](std::string_view name) {
            built.emplace_back(name);
            return std::vector<std::shared_ptr<engine::Node>>{engine::Object::Create<engine::Node>("Lobby")};
        });
    }
    void TearDown() override {
        engine::Scene::SetBuilder({});
        ToolkitTest::TearDown();
    }
    engine::Ref<engine::Node> Loader(glm::vec2 screen) {
        // The size has to be set before the load, since the canvas mode is checked without running
        // a frame in between.
        engine::Service<engine::ui::Ui>().SetScreenSize(screen);
        return Load("ui/legacy/loader");
    }

    std::vector<std::string> built;
};

TEST_F(LoaderControllerTest, AScreenWiderThanSixteenByNineFitsTheHeight) {
    const struct {
        glm::vec2 screen;
        engine::ui::ScreenMatch match;
    } cases[] = {{{1440, 720}, engine::ui::ScreenMatch::Match}, {{1280, 720}, engine::ui::ScreenMatch::Expand}};
    // 1440 / 720 is 2.0, wider than 16:9 at about 1.78, so the canvas matches the height. 1280 /
    // 720 is exactly 16:9 and still expands.
    for (const auto& c : cases) {
        auto loader = Loader(c.screen);
        auto canvas = loader->GetComponent<engine::ui::Canvas>();
        EXPECT_EQ(canvas->GetScreenMatch(), c.match) << c.screen.x;
        if (c.match == engine::ui::ScreenMatch::Match)
            EXPECT_FLOAT_EQ(canvas->MatchWidthOrHeight(), 1);
        EXPECT_TRUE(loader->Find("NativeLoader")->ActiveSelf());
        EXPECT_FALSE(loader->Find("BrowserLoader")->ActiveSelf());
        // Removes this loader before the next case loads one at another size.
        loader->DestroyImmediately();
    }
}

TEST_F(LoaderControllerTest, TheLobbySceneLoadsInPlaceOfTheLoader) {
    auto loader = Loader({1280, 720});
    auto bar = loader->Find("NativeLoader/Bar")->GetComponent<DynamicLoader>();
    // A single frame leaves the bar at 0 and requests no scene; the load only shows up in the
    // longer run below.
    RunFrames(1);
    EXPECT_FLOAT_EQ(bar->Current(), 0);
    EXPECT_TRUE(built.empty()) << "the load starts a frame after the loader";
    Run(1);
    // The scene is requested under the name Game, although the node the builder returns is called
    // Lobby. An exact list also rules out a second load.
    EXPECT_EQ(built, std::vector<std::string>{"Game"});
    EXPECT_FALSE(loader) << "the lobby's scene replaces the loader's";
    ASSERT_TRUE(engine::Scene::Find("Game"));
}

} // namespace
} // namespace zuviva::legacy
