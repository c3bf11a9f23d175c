#include "tools/gallery/Gallery.h"

#include "core/app/AppPopups.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/text/TextModel.h"
#include "core/views/AppScenes.h"
#include "core/views/LoadingScreenView.h"
#include "core/views/MessagePopupView.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"

namespace zuviva::gallery {
namespace {

void Table(engine::Application& app) {
    app.Library().Instantiate("gallery/table_backdrop");
}

/// A popup of the start-up's own, over the lobby's room.
engine::Ref<engine::Node> StartUpPopup(engine::Application& app, std::string_view name) {
    RegisterCore();
    Bg::M().text->Load(TextModel::languages().front());
    app.Library().Instantiate("lobby/lobby_view");
    auto layer = app.Library().Instantiate("gallery/popup_layer");
    return app.Library().Instantiate(name, layer);
}

void Message(engine::Application& app, MessageSettings settings) {
    auto popup = StartUpPopup(app, "core/popups/message_popup");
    popup->GetComponentInChildren<MessagePopupView>()->Initialize(settings, {});
}

} // namespace

std::vector<Entry> Entries() {
    return {
        {"loading_screen",
         [](engine::Application& app) {
             RegisterCore();
             auto screen = app.Library().Instantiate("core/loading_screen");
             screen->GetComponent<LoadingScreenView>()->UpdatePreloadPercent(1);
             screen->GetComponent<LoadingScreenView>()->UpdateStatusPercent("2 - loadXMLFile complete");
         }},
        {"maintenance_popup", [](engine::Application& app) { StartUpPopup(app, "core/popups/maintenance_popup"); }},
        {"update_popup",
         [](engine::Application& app) {
             StartUpPopup(app, "core/popups/update_popup")->GetComponent<UpdateVersionPopup>()->Initialize(false, {});
         }},
        {"disconnect_popup", [](engine::Application& app) { StartUpPopup(app, "core/popups/disconnect_popup"); }},
        {"no_connection_popup",
         [](engine::Application& app) {
             Message(app, {.title = "No Internet Connection",
                           .description = "Please check your connection and try again.",
                           .buttons = {{"Reconnect", {}}}});
         }},
        {"other_device_popup",
         [](engine::Application& app) {
             Message(app, {.title = "Connection Lost",
                           .description = "Multitasking?\n\nYou can only play on one device at any given time"});
         }},
        {"login_error_popup",
         [](engine::Application& app) {
             Message(app, {.title = "LOGIN ERROR",
                           .description = "Unfortunately, it seems like there’s an issue with your account.  Please "
                                          "contact customer support to resolve this issue.",
                           .buttons = {{"SUPPORT", {}}},
                           .closeButton = true});
         }},
        {"quit_question",
         [](engine::Application& app) {
             Message(app,
                     {.description = "Are you sure you would like to quit?", .buttons = {{"Yes", {}}, {"No", {}}}});
         }},
        {"example_popup",
         [](engine::Application& app) {
             Table(app);
             app.Library().Instantiate("ui/example_popup");
         }},
    };
}

} // namespace zuviva::gallery
