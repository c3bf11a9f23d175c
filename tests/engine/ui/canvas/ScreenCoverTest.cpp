#include "engine/ui/canvas/ScreenCover.h"
#include "tests/engine/ui/UiFixture.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/window/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace engine::testing {
namespace {

/// A graphic that only counts how often it is asked to draw.
class CountedGraphic : public ui::Graphic {
public:
    void Draw(ui::DrawContext&) override { ++draws; }
    int draws = 0;
};

/// Counts the frames that reach it.
class Ticking : public Component {
public:
    int updates = 0;

protected:
    void OnUpdate(float) override { ++updates; }
};

/// The lobby on the main canvas, a popup canvas above it with a dimmer, a full-screen game and a dialog over the game,
/// a canvas above them all, and a world drawn into a texture beneath everything.
class ScreenCoverTest : public UiTest {
protected:
    static void SetUpTestSuite() {
        window = Window::Open({.title = "test", .size = {1280, 720}, .hidden = true});
        renderer = std::make_unique<Renderer>();
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
    }

    void SetUp() override {
        UiTest::SetUp();
        lobby = Counted("Lobby", canvas, {0, 0}, {0, 0});
        lobby->AddComponent<Ticking>();
        auto popups = RootCanvas("Popups", 20);
        dimmer = Counted("Dimmer", popups, {0, 0}, {0, 0});
        loading = Counted("Loading", popups, {0, 0}, {0, 0});
        loading->AddComponent<ui::ScreenCover>();
        game = Counted("Game", popups, {0, 0}, {0, 0});
        game->AddComponent<ui::ScreenCover>();
        dialog = Counted("Dialog", popups, {0, 0}, {-600, -400});
        above = Counted("Above", RootCanvas("Above", 40), {0, 0}, {-1000, -600});
        auto worldNode = RootCanvas("World", -1000);
        auto worldCanvas = worldNode->GetComponent<ui::Canvas>();
        auto camera = Camera::Overlay({64, 64});
        camera.target = RenderTexture::Create({64, 64});
        worldCanvas->SetCamera(camera);
        worldCanvas->SetMode(ui::RenderMode::Camera);
        world = Counted("Sky", worldNode, {0, 0}, {0, 0});
        Frame();
    }

    static Ref<Node> RootCanvas(std::string name, int order) {
        auto node = Node::Create(std::move(name));
        node->AddComponent<RectTransform>();
        node->AddComponent<ui::Canvas>()->SetSortingOrder(order);
        return node;
    }
    /// A counted box; a size of 0 0 stretches it over its parent, other sizes are added to the parent's.
    static Ref<Node> Counted(std::string name, const Ref<Node>& parent, glm::vec2 position, glm::vec2 grow) {
        auto node = Box(std::move(name), parent, position, grow);
        node->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        node->AddComponent<CountedGraphic>();
        return node;
    }
    static int Draws(const Ref<Node>& node) { return node->GetComponent<CountedGraphic>()->draws; }

    /// Draws one frame and gives how often each view drew in it.
    std::vector<int> DrawFrame() {
        for (const auto& node : {lobby, dimmer, loading, game, dialog, above, world})
            node->GetComponent<CountedGraphic>()->draws = 0;
        renderer->BeginFrame();
        Ui().Draw(*renderer, {1280, 720});
        return {Draws(lobby), Draws(dimmer), Draws(loading), Draws(game), Draws(dialog), Draws(above), Draws(world)};
    }

    static inline std::unique_ptr<Window> window;
    static inline std::unique_ptr<Renderer> renderer;
    Ref<Node> lobby, dimmer, loading, game, dialog, above, world;
};

TEST_F(ScreenCoverTest, AFullScreenCoverHidesWhatLiesBeneathUntilItGoes) {
    // Beneath the game: the lobby's canvas, the dimmer and the covered loading view; the dialog after it in the tree,
    // the canvas above and the world's texture still draw.
    EXPECT_EQ(DrawFrame(), (std::vector{0, 0, 0, 1, 1, 1, 1}));
    const int updates = lobby->GetComponent<Ticking>()->updates;
    Frame();
    EXPECT_EQ(lobby->GetComponent<Ticking>()->updates, updates + 1) << "a covered view goes on updating";

    game->SetActive(false);
    Frame();
    EXPECT_EQ(DrawFrame(), (std::vector{0, 0, 1, 0, 1, 1, 1})) << "the earlier cover takes over";
    loading->GetComponent<ui::ScreenCover>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(DrawFrame(), (std::vector{1, 1, 1, 0, 1, 1, 1})) << "the first frame uncovered draws everything";
}

TEST_F(ScreenCoverTest, ACoverThatLeavesAnyOfTheScreenShowingHidesNothing) {
    loading->SetActive(false);
    const std::vector<std::pair<std::string, std::function<void(Node&)>>> cases{
        {"scaled in from the centre", [](Node& node) { node.SetLocalScale({0.9f, 0.9f, 1}); }},
        {"sliding in", [](Node& node) { node.GetComponent<RectTransform>()->SetAnchoredPosition({0, -100}); }},
        {"turned", [](Node& node) { node.SetLocalRotation(glm::angleAxis(glm::radians(5.0f), glm::vec3(0, 0, 1))); }},
        {"fading in", [](Node& node) { node.AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f); }},
        {"its own graphic translucent", [](Node& node) { node.GetComponent<CountedGraphic>()->SetAlpha(0.9f); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        auto shown = Counted("Shown", game->Parent(), {0, 0}, {0, 0});
        shown->SetSiblingIndex(game->SiblingIndex());
        shown->AddComponent<ui::ScreenCover>();
        game->SetActive(false);
        change(*shown);
        Frame();
        DrawFrame();
        EXPECT_EQ(Draws(lobby), 1);
        EXPECT_EQ(Draws(dimmer), 1);
        shown->Destroy();
        game->SetActive(true);
        Frame();
    }
    // Turned over, as a render texture's picture is, it still covers every pixel.
    game->SetLocalScale({1, -1, 1});
    Frame();
    EXPECT_EQ(DrawFrame(), (std::vector{0, 0, 0, 1, 1, 1, 1}));
}

} // namespace
} // namespace engine::testing
