#include "tools/gallery/Gallery.h"

#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "ui/popups/GenericPopup.h"
#include "ui/views/PreloaderBase.h"
#include "ui/views/PreloaderView.h"

namespace zuviva::gallery {
namespace {

void Table(engine::Application& app) {
    app.Library().Instantiate("gallery/table_backdrop");
}

/// The top canvas that loading overlays go under.
engine::Ref<engine::Node> Overlay() {
    auto node = engine::Node::Create("OverlayCanvas");
    auto rect = node->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    node->AddComponent<engine::ui::Canvas>()->SetSortingOrder(100);
    node->AddComponent<engine::ui::GraphicRaycaster>();
    return node;
}

} // namespace

std::vector<Entry> Entries() {
    return {
        {"example_popup",
         [](engine::Application& app) {
             Table(app);
             app.Library().Instantiate("ui/example_popup");
         }},
        {"message_box",
         [](engine::Application& app) {
             Table(app);
             auto box = app.Library().Instantiate("ui/popups/generic_message", Overlay())->GetComponent<GenericPopup>();
             box->Initialize({.DescriptionText = "Are you sure you would like to quit?",
                              .TitleText = "QUIT GAME",
                              .ButtonTexts = {"NO", "YES"},
                              .ButtonCount = 2,
                              .ShouldShowCloseButton = true});
         }},
        {"bundle_overlay",
         [](engine::Application& app) {
             Table(app);
             PreloaderBase overlay(app.Library(), Overlay());
             overlay.View()->areAllBundlesCached = [](const std::vector<std::string>&) { return false; };
             overlay.Show({"quest/stage.bundle", "quest/board.bundle"});
             overlay.View()->UpdateProgress(0.9f, "quest/stage.bundle");
             overlay.View()->UpdateProgress(0.4f, "quest/board.bundle");
         }},
        {"spinner_overlay",
         [](engine::Application& app) {
             Table(app);
             PreloaderBase overlay(app.Library(), Overlay());
             overlay.View()->areAllBundlesCached = [](const std::vector<std::string>&) { return true; };
             overlay.Show({"quest/stage.bundle"});
         }},
    };
}

} // namespace zuviva::gallery
