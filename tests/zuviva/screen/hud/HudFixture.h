#pragma once

#include "app/GameComponents.h"
#include "engine/anim/Anim.h"
#include "engine/anim/clips/ClipLibrary.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/input/InputEvent.h"
#include "engine/object/Service.h"
#include "engine/render/Atlas.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/ContentFolder.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasTree.h"
#include "engine/ui/events/EventSystem.h"
#include "platform/PlatformServices.h"
#include "tests/engine/anim/AnimFixture.h"
#include "zuviva/screen/hud/HudEffects.h"

#include <string>
#include <vector>

namespace zuviva::testing {

/// Keeps what the panels play and feel, in order: "sound:9", "haptic:HeavyImpact".
class RecordedEffects final : public HudEffects {
public:
    void PlaySound(HudSound sound) override { played.push_back("sound:" + std::to_string(static_cast<int>(sound))); }
    void PlayHaptic(HapticPreset preset) override { played.push_back("haptic:" + std::string(ToString(preset))); }
    long Count(const std::string& what) const { return std::ranges::count(played, what); }
    std::vector<std::string> played;
};

/// The shipped match panels, built from the built content on a 1280 x 720 canvas, with a frame loop that runs the
/// scene, the tweens and the UI's layout.
class HudTest : public engine::testing::AnimTest {
protected:
    void SetUp() override {
        // The panels reach the phone's haptics, which the app has from its start: they are made before the test
        // counts what it makes, and go after.
        engine::Services::Install(std::make_shared<PlatformServices>());
        engine::testing::AnimTest::SetUp();
        engine::RegisterEngine();
        RegisterGameComponents();
        auto ui = std::make_shared<engine::ui::Ui>();
        ui->SetScreenSize({1280, 720});
        engine::Services::Install(ui);
        engine::Services::Install<HudEffects>(effects);
        engine::ContentFolder folder;
        ui->Styles().Load(folder.Read("ui/styles.xml").value(), "ui/styles.xml");
        auto source = std::make_shared<engine::FolderSource>(folder.Path());
        auto atlas = std::make_shared<engine::Atlas>(engine::Atlas::Load(folder.Path()));
        ui->SetAtlas(atlas);
        clips = std::make_shared<engine::ClipLibrary>();
        clips->AddSource(source);
        engine::Services::Install(clips);
        library.AddSource(source);
        clips->Install(library);
        library.SetAssetCheck("sprite", [atlas](std::string_view key) { return atlas->Has(key); });
        library.SetAssetCheck("style", [ui](std::string_view name) { return ui->Styles().Has(name); });
        layout = loop.AddPhase(300, "layout", [] { engine::Service<engine::ui::Ui>().Layout(); });
        canvas = engine::Node::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::GraphicRaycaster>();
    }
    void TearDown() override {
        if (canvas)
            canvas->Destroy();
        RunFrames(1);
        loop.RemovePhase(layout);
        engine::Services::Install<HudEffects>(nullptr);
        engine::Services::Install(std::make_shared<engine::ClipLibrary>());
        engine::Services::Install(std::make_shared<engine::ui::Ui>());
        engine::testing::AnimTest::TearDown();
        engine::Services::Install<PlatformServices>(nullptr);
    }

    /// The match panels, started.
    engine::Ref<engine::Node> Hud() {
        auto hud = library.Instantiate("zuviva/screen/hud/match_hud", canvas);
        RunFrames(2);
        return hud;
    }

    /// Where a node's rectangle is drawn, in screen points from the bottom-left.
    static glm::vec2 ScreenCentre(const engine::Node& node) {
        const auto rect = node.GetComponent<engine::RectTransform>().Lock();
        const auto found = node.GetComponentInParent<engine::ui::Canvas>().Lock();
        const glm::ivec2 screen = engine::Service<engine::ui::Ui>().ScreenSize();
        const auto camera = engine::ui::CanvasTree::RootOf(*found)->ViewCamera(screen);
        return glm::vec2(camera.WorldToScreen(node.TransformPoint(glm::vec3(rect->LocalRect().Center(), 0)), screen));
    }
    /// A finger's tap at a screen point, through the UI's hit-test.
    static void Tap(glm::vec2 at) {
        auto& events = engine::Service<engine::ui::Ui>().Events();
        events.Handle(engine::PointerEvent{engine::PointerPhase::Down, at, true});
        events.Handle(engine::PointerEvent{engine::PointerPhase::Up, at, false});
    }

    std::shared_ptr<RecordedEffects> effects = std::make_shared<RecordedEffects>();
    std::shared_ptr<engine::ClipLibrary> clips;
    engine::TemplateLibrary library;
    engine::Ref<engine::Node> canvas;
    engine::FrameLoop::PhaseId layout = 0;
};

} // namespace zuviva::testing
