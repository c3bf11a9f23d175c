/*
 * Gives each test a fresh app, a journey that steps its clock, and the older popup stack loaded
 * under one root node. SetUp builds these in order of dependence and TearDown undoes them in
 * reverse. Derived fixtures call the base SetUp first and the base TearDown last, so their own
 * nodes and hooks live inside the app's lifetime.
 */
#pragma once

#include "dormant/popups/RegisterLegacyPopups.h"
#include "dormant/popups/SamplePopupManager.h"
#include "engine/app/Application.h"
#include "engine/async/Scheduler.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "tests/support/Journey.h"
#include "ui/UiComponents.h"
#include "ui/popups/RegisterPopups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zuviva::legacy::testing {

/// A headless 1280 x 720 app on the simulated clock with the sample older stack in it.
class LegacyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Flows belong to the scheduler and not to the app, so any left from an earlier test are
        // ended before a new app starts.
        engine::Scheduler::EndAllFlows();
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "legacy", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        // Component types have to be registered before the library instantiates templates that use
        // them.
        RegisterUiComponents();
        RegisterPopups();
        RegisterLegacyPopups();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/legacy/" + test->name());
        root = app->Library().Instantiate("ui/legacy/stack");
        stack = root->FindDescendant("Stack")->GetComponent<SamplePopupManager>();
        journey->RunFrames(1);
    }
    void TearDown() override {
        // The journey was built on a reference to the app, so it goes first; the nodes follow
        // while the app still exists.
        journey.reset();
        root->DestroyImmediately();
        app.reset();
    }

    engine::Ref<engine::Node> Make(const std::string& name) {
        // Parented to root, so TearDown destroys it with the rest.
        auto node = app->Library().Instantiate("ui/legacy/" + name, root);
        return node;
    }
    /// Lets every open and close animation run out.
    void Settle() { journey->Wait(engine::Seconds(0.8)); }
    static std::string TextOf(const engine::Ref<engine::Node>& node) {
        return node->GetComponent<engine::ui::Text>()->Value();
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    engine::Ref<engine::Node> root;
    engine::Ref<SamplePopupManager> stack;
};

} // namespace zuviva::legacy::testing
