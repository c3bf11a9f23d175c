#pragma once

#include "engine/app/Application.h"
#include "engine/object/Service.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine::testing {

/// A live overlay canvas of 1280 x 720 on a screen of that size, with no atlas or fonts: plain rectangles only.
class UiTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterEngine();
        auto ui = std::make_shared<ui::Ui>();
        ui->SetScreenSize({1280, 720});
        Services::Install(ui);
        Scene::CreateEmpty("UI");
        canvas = Node::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvasComponent = canvas->AddComponent<ui::Canvas>();
        raycaster = canvas->AddComponent<ui::GraphicRaycaster>();
        Frame();
    }
    void TearDown() override {
        SceneTest::TearDown();
        Services::Install(std::make_shared<ui::Ui>());
    }

public:
    static ui::Ui& Ui() { return Service<ui::Ui>(); }

    /// A node with a rectangle of `size` centred `position` away from its parent's centre.
    static Ref<Node> Box(std::string name, const Ref<Node>& parent, glm::vec2 position, glm::vec2 size) {
        auto node = Node::Create(std::move(name), parent);
        auto rect = node->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return node;
    }
    /// The same with a plain image that takes hits.
    static Ref<Node> Panel(std::string name, const Ref<Node>& parent, glm::vec2 position, glm::vec2 size) {
        auto node = Box(std::move(name), parent, position, size);
        node->AddComponent<ui::Image>();
        return node;
    }

    static void Frame() {
        Time::BeginFrame();
        Scene::Update(1.0f / 60);
        Scene::LateUpdate();
        Ui().Layout();
        Object::DestroyPending();
    }

    /// Screen points, from the bottom-left; the canvas's centre is at 640 360.
    static void Pointer(PointerPhase phase, glm::vec2 at) {
        Ui().Events().Handle(PointerEvent{phase, at, phase != PointerPhase::Up});
    }
    static void Tap(glm::vec2 at) {
        Pointer(PointerPhase::Down, at);
        Pointer(PointerPhase::Up, at);
    }
    static void Drag(glm::vec2 from, glm::vec2 to, int steps = 8) {
        Pointer(PointerPhase::Down, from);
        for (int i = 1; i <= steps; ++i) {
            Pointer(PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        Pointer(PointerPhase::Up, to);
    }
    /// The name of the topmost element at the point, or "".
    static std::string TopAt(glm::vec2 at) {
        auto hits = Ui().Events().Raycast(at);
        return hits.empty() ? "" : hits.front().node->Name();
    }

    static constexpr glm::vec2 Centre{640, 360};

    Ref<Node> canvas;
    Ref<ui::Canvas> canvasComponent;
    Ref<ui::GraphicRaycaster> raycaster;
};

} // namespace engine::testing
