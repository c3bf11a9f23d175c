/*
 * Gives popup tests a running app, three canvas layers and a popup manager wired to them, with
 * helpers to make message boxes, let time pass and read which box is in front. SetUp builds from
 * the bottom up: app, popup registration, journey, layers, then the manager, whose host struct
 * takes the layers and the preloader. TearDown takes the journey and the manager away while the
 * app still exists. Time moves only when the journey runs frames or waits, so a test decides how
 * far an animation has come.
 */
#pragma once

#include "engine/app/Application.h"
#include "engine/async/Scheduler.h"
#include "engine/content/ContentSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "tests/support/Journey.h"
#include "ui/popups/RegisterPopups.h"
#include "ui/popups/kinds/GenericPopup.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/loading/Preloader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zuviva::testing {

/// The app's popup layers on a headless 1280 x 720 app on the simulated clock, with a queue over them.
class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Flows that earlier tests left waiting on a loop that no longer runs would hold shared state, such as the
        // views' pending sweep.
        engine::Scheduler::EndAllFlows();
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "popups", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterPopups();
        // The test's own name goes into the output path, which keeps the files of differently
        // named tests apart.
        journey =
            std::make_unique<engine::Journey>(*app, ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                                              ::testing::TempDir() + "journeys/popups/" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The sorting orders stack the layers: background popups lowest, popups above them and the
        // overlay, which the preloader uses, on top.
        bgPopupsLayer = Layer("BgPopupsLayer", 10);
        popupsLayer = Layer("PopupsLayer", 20);
        overlay = Layer("OverlayCanvas", 30);
        // Sits inside the background layer and starts hidden; the manager receives it as its modal
        // background.
        modal = engine::Node::Create("PopupLayerBgModal", bgPopupsLayer);
        Stretch(modal);
        modal->AddComponent<engine::ui::Image>()->SetColor({0.02f, 0.03f, 0.1f, 1});
        modal->SetActive(false);
        preloader = std::make_shared<Preloader>(app->Library(), overlay);
        // The table must be readable, as its value is taken without a check. Table() is called
        // from here and not from a constructor, so that a subclass's override takes effect.
        const auto table = engine::FolderSource().Read("ui/popups/popup_table.xml");
        manager = engine::Object::Create<BgPopupManager>(PopupHost{
            .popupsLayer = popupsLayer,
            .bgPopupsLayer = bgPopupsLayer,
            .modalBackground = modal,
            .preloader = preloader,
            .settings = Table(PopupSettings::Parse(table.value())),
            .clearCommandQueue = [this] { ++commandQueueClears; },
        });
        // One frame gives the new layers a layout before the test body starts.
        journey->RunFrames(1);
    }
    // The journey and the manager were set up on the running app, so both go before it. The
    // manager is destroyed immediately, as no further frame will run to finish a deferred
    // destruction.
    void TearDown() override {
        journey.reset();
        manager->DestroyImmediately();
        manager.reset();
        app.reset();
    }

    /// The popup table the queue is made with: the shipped one, unless a test adds rows.
    virtual PopupSettings Table(PopupSettings shipped) { return shipped; }

    // Adds the RectTransform if the node has none. With anchors at the parent's corners and a size
    // delta of zero, the node takes exactly its parent's size and follows it.
    static void Stretch(const engine::Ref<engine::Node>& node) {
        auto rect = node->GetComponent<engine::RectTransform>();
        if (!rect)
            rect = node->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
    }
    static engine::Ref<engine::Node> Layer(std::string name, int sortingOrder) {
        auto node = engine::Node::Create(std::move(name));
        Stretch(node);
        node->AddComponent<engine::ui::Canvas>()->SetSortingOrder(sortingOrder);
        node->AddComponent<engine::ui::GraphicRaycaster>();
        return node;
    }

    /// A message box of its own, outside the by-type registry, so that several can queue.
    engine::Ref<GenericPopup> Message(const std::string& title, std::function<void()> onFirst = {}) {
        // Instantiated straight from the library, so the manager does not know the box yet; the
        // test has to hand it over. Without onFirst, the single button gets an empty action.
        auto node = app->Library().Instantiate("ui/popups/generic_message", popupsLayer);
        node->SetName("Message " + title);
        auto popup = node->GetComponent<GenericPopup>();
        popup->Initialize({.DescriptionText = "About " + title,
                           .TitleText = title,
                           .ButtonTexts = {"OK " + title},
                           .ButtonCount = 1,
                           .ShouldShowCloseButton = true,
                           .ButtonActions = {std::move(onFirst)}});
        return popup;
    }
    /// The title of the popup that the queue shows, or "".
    std::string ActiveTitle() const {
        // The cast comes out empty both when nothing is shown and when the active popup is of
        // another kind, so an empty title does not prove that the queue is idle.
        auto active = manager->ActivePopup().As<GenericPopup>();
        if (!active)
            return "";
        return active->GetNode()->FindDescendant("Title")->GetComponent<engine::ui::Text>()->Value();
    }
    // Waits 0.6 simulated seconds, longer than the message box's closing clip, which is over
    // within 0.4.
    void Settle() { journey->Wait(engine::Seconds(0.6)); }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    engine::Ref<engine::Node> bgPopupsLayer;
    engine::Ref<engine::Node> popupsLayer;
    engine::Ref<engine::Node> overlay;
    engine::Ref<engine::Node> modal;
    std::shared_ptr<Preloader> preloader;
    std::shared_ptr<BgPopupManager> manager;
    // Raised by the clearCommandQueue hook. The hook captures the fixture, so the manager must not
    // call it after the fixture is gone.
    int commandQueueClears = 0;
};

} // namespace zuviva::testing
