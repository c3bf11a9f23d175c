#pragma once

#include "common/frame/AppTools.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/object/Service.h"
#include "engine/render/Atlas.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/ContentFolder.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "tests/engine/anim/AnimFixture.h"
#include "ui/UiComponents.h"

#include <algorithm>
#include <string>

namespace zuviva {

/// The toolkit's templates, loaded strictly from the built content onto a live 1280 x 720 canvas, on a simulated
/// clock whose frames run the scene, the waits and the tweens.
class ToolkitTest : public engine::testing::AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        AppTools::Reset();
        engine::RegisterEngine();
        RegisterUiComponents();
        auto ui = std::make_shared<engine::ui::Ui>();
        ui->SetScreenSize({1280, 720});
        engine::Services::Install(ui);
        AppTools::SetScreenSource([] { return AppTools::ScreenSize{1280, 720}; });
        engine::ContentFolder folder;
        atlas = std::make_shared<engine::Atlas>(engine::Atlas::Load(folder.Path()));
        ui->SetAtlas(atlas);
        templates.AddSource(std::make_shared<engine::FolderSource>(folder.Path()));
        templates.SetAssetCheck("sprite", [this](std::string_view key) { return atlas->Has(key); });
        templates.SetAssetCheck("style", [](std::string_view) { return true; });
        engine::Scene::CreateEmpty("UI");
        canvas = engine::Node::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        RunFrames(1);
    }
    void TearDown() override {
        // Views sweep unused assets a frame after they go: let that sweep end with the test.
        if (canvas)
            canvas->Destroy();
        RunFrames(2);
        AppTools::Reset();
        AnimTest::TearDown();
        engine::Services::Install(std::make_shared<engine::ui::Ui>());
    }

    /// A template of the toolkit under the canvas; fails the test when it does not load.
    engine::Ref<engine::Node> Load(const std::string& name) {
        auto node = templates.Instantiate(name, canvas);
        EXPECT_TRUE(node) << name;
        return node;
    }
    static engine::Ref<engine::Node> Box(std::string name, const engine::Ref<engine::Node>& parent, glm::vec2 size,
                                         glm::vec2 position = {}) {
        auto node = engine::Node::Create(std::move(name), parent);
        auto rect = node->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return node;
    }
    static engine::RectTransform& Rect(const engine::Ref<engine::Node>& node) {
        return *node->GetComponent<engine::RectTransform>().Lock();
    }
    /// The error lines that hold `text`.
    int Errors(std::string_view text) const {
        return static_cast<int>(std::ranges::count_if(
            errors, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    std::shared_ptr<engine::Atlas> atlas;
    engine::TemplateLibrary templates;
    engine::Ref<engine::Node> canvas;
};

} // namespace zuviva
