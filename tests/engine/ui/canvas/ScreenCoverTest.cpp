#include "engine/ui/canvas/ScreenCover.h"
#include "tests/engine/ui/UiFixture.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Mask.h"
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

// A cover that leaves some of the screen showing hides only the quads wholly inside it, less its inset: those of the
// canvases beneath and those its own canvas draws before it. One faded, turned or clipped hides nothing, and one
// beneath a full-screen cover hides nothing of it.
TEST_F(ScreenCoverTest, APanelHidesOnlyWhatLiesWhollyBehindIt) {
    game->SetActive(false);
    loading->SetActive(false);
    auto popups = dimmer->Parent().Lock();
    Panel("Under", lobby, {0, 0}, {200, 100});
    Panel("Straddling", lobby, {250, 0}, {200, 100});
    Panel("Beside", lobby, {500, 0}, {100, 100});
    auto before = Panel("Before", popups, {0, 0}, {100, 100});
    auto cover = Panel("Cover", popups, {0, 0}, {600, 400});
    cover->AddComponent<ui::ScreenCover>()->SetInset(20);
    Panel("Over", cover, {0, 0}, {100, 100});
    const auto quads = [] {
        Frame();
        renderer->BeginFrame();
        Ui().Draw(*renderer, {1280, 720});
        return renderer->Stats().quads;
    };
    // Straddling, beside, the cover and what lies over it.
    EXPECT_EQ(quads(), 4);

    const std::vector<std::tuple<std::string, std::function<void()>, int>> cases{
        {"half its size as it grows", [&] { cover->SetLocalScale({0.5f, 0.5f, 1}); }, 4},
        {"fading in", [&] { cover->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f); }, 6},
        {"turned", [&] { cover->SetLocalRotation(glm::angleAxis(glm::radians(5.0f), glm::vec3(0, 0, 1))); }, 6},
        {"its own image translucent", [&] { cover->GetComponent<ui::Image>()->SetAlpha(0.9f); }, 6},
        {"clipped by a mask", [&] { popups->AddComponent<ui::Mask>(); }, 6},
    };
    for (const auto& [name, change, expected] : cases) {
        SCOPED_TRACE(name);
        change();
        EXPECT_EQ(quads(), expected);
        cover->SetLocalScale({1, 1, 1});
        cover->SetLocalRotation(glm::quat(1, 0, 0, 0));
        cover->GetComponent<ui::Image>()->SetAlpha(1);
        if (auto group = cover->GetComponent<ui::CanvasGroup>())
            group->Destroy();
        if (auto mask = popups->GetComponent<ui::Mask>())
            mask->Destroy();
        Frame();
    }

    // Beneath the game, the panel hides nothing that the game draws, even where it lies.
    cover->SetSiblingIndex(game->SiblingIndex());
    before->SetSiblingIndex(cover->SiblingIndex());
    game->SetActive(true);
    Panel("GameArt", game, {0, 0}, {100, 100});
    EXPECT_EQ(quads(), 1);
}

} // namespace
} // namespace engine::testing
