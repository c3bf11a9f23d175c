/*
 * Prepares the surroundings that host tests run in, on top of the kernel's frame loop. Set-up
 * registers the component types, installs a Ui service with an atlas, points the template library
 * at the content folder and makes a canvas node for test objects to hang from. A log hook feeds
 * `lines` and `errors`, which tests read to check what was reported. The free helpers wrap
 * coroutines and keep their counters and flags in shared pointers, so a test can read them while a
 * routine is suspended or after it has ended.
 */
#pragma once

#include "common/frame/Ticker.h"
#include "economy/RegisterEconomyViews.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/object/Service.h"
#include "engine/render/Atlas.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/ContentFolder.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/text/Text.h"
#include "features/framework/host/RegisterFeatureHost.h"
#include "tests/common/KernelFixture.h"
#include "ui/UiComponents.h"

#include <string>
#include <vector>

namespace zuviva {

namespace host_testing {

// Both arguments are taken by value so that they live in the coroutine's frame across each wait.
// The loop has no exit of its own and ends through the token given to NextFrame.
inline engine::Task<> CountFrames(std::shared_ptr<int> steps, engine::CancellationToken token) {
    for (;;) {
        ++*steps;
        co_await engine::NextFrame(token);
    }
}

// The routine gets an empty token, so nothing cancels it from here. If it throws, `done` stays
// false.
inline engine::Task<> RunToEnd(Routine routine, std::shared_ptr<bool> done) {
    co_await routine({});
    *done = true;
}

} // namespace host_testing

/// A routine that counts the frames it has run, until it is stopped.
inline Routine Counting(std::shared_ptr<int> steps) {
    // The lambda keeps the pointer, so several runs of one Routine add to the same counter: three
    // runs raise it by three a frame.
    return [steps](engine::CancellationToken token) { return host_testing::CountFrames(steps, std::move(token)); };
}

/// Runs `routine` by itself and says when it has ended.
inline std::shared_ptr<bool> Started(Routine routine) {
    auto done = std::make_shared<bool>(false);
    // The task is dropped and the routine runs on by itself. A routine that has nothing to wait
    // for sets the flag before this function returns.
    std::ignore = host_testing::RunToEnd(std::move(routine), done);
    return done;
}

/// The kernel's frame loop with the tweens, a live canvas of 1280 x 720, the app's built templates, and every log
/// line of the test.
class HostFixture : public KernelFixture {
protected:
    void SetUp() override {
        KernelFixture::SetUp();
        engine::Tweens::AddPhase(loop);
        engine::RegisterEngine();
        RegisterUiComponents();
        RegisterEconomyViews();
        RegisterFeatureHost();
        auto ui = std::make_shared<engine::ui::Ui>();
        ui->SetScreenSize({1280, 720});
        engine::ContentFolder folder;
        atlas = std::make_shared<engine::Atlas>(engine::Atlas::Load(folder.Path()));
        ui->SetAtlas(atlas);
        engine::Services::Install(ui);
        templates.AddSource(std::make_shared<engine::FolderSource>(folder.Path()));
        // The atlas is looked up through the fixture when a key is checked, so it has to be loaded
        // by then.
        templates.SetAssetCheck("sprite", [this](std::string_view key) { return atlas->Has(key); });
        // Style keys are accepted unseen; sprite keys are the ones really checked.
        templates.SetAssetCheck("style", [](std::string_view) { return true; });
        engine::Scene::CreateEmpty("UI");
        canvas = engine::Node::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        // Hooked in late, so what the registrations above log is not recorded. An error goes into
        // both lists.
        engine::SetLogHook([this](engine::LogLevel level, std::string_view line) {
            lines.emplace_back(line);
            if (level == engine::LogLevel::Error)
                errors.emplace_back(line);
        });
        RunFrames(1);
    }
    void TearDown() override {
        // Tweens go first, while the kernel they run on still stands.
        engine::Tweens::KillAll();
        KernelFixture::TearDown();
        // A blank Ui takes the place of the one holding this test's atlas.
        engine::Services::Install(std::make_shared<engine::ui::Ui>());
    }

    /// A text on its own node under the canvas.
    engine::Ref<engine::ui::Text> NewText(std::string name, std::string value = {}) {
        auto node = engine::Node::Create(std::move(name), canvas);
        node->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 40});
        auto text = node->AddComponent<engine::ui::Text>();
        text->SetText(std::move(value));
        return text;
    }

    std::size_t LinesWith(std::string_view text) const {
        // Counts lines, not occurrences: a line with the text twice counts once.
        return static_cast<std::size_t>(
            std::ranges::count_if(lines, [text](const std::string& line) { return line.contains(text); }));
    }

    std::shared_ptr<engine::Atlas> atlas;
    engine::TemplateLibrary templates;
    engine::Ref<engine::Node> canvas;
    std::vector<std::string> lines;
};

} // namespace zuviva
