/*
 * Builds the popup queue and shows the app's message boxes, notices and link failures through it.
 * The three message functions differ only in the display mode they pass to Message, which asks the
 * queue for a box, ties each button to it and then fills it in. The maintenance and update popups
 * are instead made from templates under the view's popup layer and handed to the queue. Nearly
 * everything looks the queue up afresh through Queue and does nothing, or returns an empty handle,
 * while there is none.
 */
#include "core/app/shell/AppMessages.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "core/views/StartUpPopups.h"
#include "engine/app/Application.h"
#include "engine/content/ContentSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "platform/PlatformServices.h"
#include "platform/opener/UrlOpener.h"
#include "ui/popups/kinds/GenericPopup.h"
#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva::app_popups {

namespace {

constexpr std::string_view POPUP_TABLE = "ui/popups/popup_table.xml";
constexpr std::string_view MAINTENANCE_TEMPLATE = "core/popups/maintenance_popup";
constexpr std::string_view UPDATE_TEMPLATE = "core/popups/update_popup";

// The pointer is borrowed from the controller root, so it is fetched for each call and not kept.
BgPopupManager* Queue() {
    if (!Bg::HasC() || !Bg::C().popups)
        return nullptr;
    return Bg::C().popups.get();
}

PopupSettings LoadTable() {
    const auto text = engine::FolderSource().Read(POPUP_TABLE);
    // A missing table throws, so CreateQueue fails at once and no queue is made without its
    // settings.
    if (!text)
        throw std::runtime_error("The popup table " + std::string(POPUP_TABLE) + " is missing");
    return PopupSettings::Parse(*text);
}

// Captions and actions become two lists matched by position: button 0 has ButtonTexts[0] and
// ButtonActions[0]. Both are filled in the same loop and must stay as long as ButtonCount says.
GenericPopup::Settings ToSettings(MessageSettings settings) {
    GenericPopup::Settings box{.DescriptionText = std::move(settings.description),
                               .TitleText = std::move(settings.title),
                               .ButtonCount = static_cast<int>(settings.buttons.size()),
                               .ShouldShowCloseButton = settings.closeButton};
    for (auto& button : settings.buttons) {
        box.ButtonTexts.push_back(std::move(button.caption));
        box.ButtonActions.push_back(std::move(button.action));
    }
    return box;
}

engine::Ref<GenericPopup> Message(MessageSettings settings, PopupDisplayMode mode) {
    auto* queue = Queue();
    // When popups are refused the settings are dropped, and none of the button actions will run.
    // Callers have to allow for the empty handle.
    if (!queue || queue->dontShowPopUps)
        return {};
    // The box is asked for before it is filled, because each button's action needs a handle on the
    // box it closes.
    auto shown = queue->DisplayPopup<GenericPopup>(PopupType::Generic_Message, mode);
    if (!shown.IsSucceeded()) {
        engine::LogError("The message box could not be shown: {}", settings.title);
        return {};
    }
    auto popup = shown.Get();
    // Each button closes the box it belongs to, and only then acts: the action may show the next message.
    for (auto& button : settings.buttons)
        button.action = [box = popup, action = std::move(button.action), closes = button.closes] {
            // The handle is locked at the press, since the box may have gone by then. With closes
            // set to false the box stays up and only the action runs.
            if (auto target = box.Lock(); target && closes)
                target->ClosePopup();
            if (action)
                action();
        };
    // Has to follow the loop above: it moves the settings away, and the box must receive the
    // wrapped actions, not the bare ones.
    popup->Initialize(ToSettings(std::move(settings)));
    return popup;
}

/// A popup of the app's own templates, which the popup table does not list.
template <typename T>
engine::Ref<T> Instantiate(std::string_view name) {
    auto* app = engine::Application::Current();
    auto layer = Bg::V().BgPopupsLayer;
    if (!app || !layer)
        return {};
    auto node = app->Library().Instantiate(name, layer);
    // Kept hidden until the queue displays it, so it does not appear ahead of its turn. The handle
    // returned is empty if the template has no such component, which is why callers test it.
    node->SetActive(false);
    return node->GetComponent<T>();
}

std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
    // A text whose own node is switched off counts as empty, so a hidden title's leftover wording
    // is not reported.
    return text && text->GetNode()->ActiveSelf() ? text->Value() : std::string();
}

} // namespace

// Needs the view root to exist, as its layers are read here once. The two callbacks look Bg up
// again on each call.
std::shared_ptr<BgPopupManager> CreateQueue() {
    BgView& view = Bg::V();
    return engine::Object::Create<BgPopupManager>(PopupHost{
        .popupsLayer = view.PopupsLayer,
        .bgPopupsLayer = view.BgPopupsLayer,
        .modalBackground = view.PopupLayerBgModal,
        .preloader = view.preloader(),
        .settings = LoadTable(),
        .clearCommandQueue = [] { Bg::V().ClearLobbyCommandQueue(); },
        .isActive = [] { return Bg::isActive(); },
    });
}

engine::Ref<GenericPopup> ShowMessage(MessageSettings settings) {
    return Message(std::move(settings), PopupDisplayMode::ShowAndRemove);
}

engine::Ref<GenericPopup> ShowMessageOver(MessageSettings settings) {
    return Message(std::move(settings), PopupDisplayMode::ShowAndKeep);
}

engine::Ref<GenericPopup> AddMessage(MessageSettings settings) {
    return Message(std::move(settings), PopupDisplayMode::AddLast);
}

engine::Ref<engine::Component> ShowMaintenance() {
    auto* queue = Queue();
    if (!queue)
        return {};
    engine::Ref<engine::Component> popup = Instantiate<MaintenancePopup>(MAINTENANCE_TEMPLATE);
    if (popup)
        queue->DisplayPopup(popup, PopupDisplayMode::ShowAndRemove, false);
    return popup;
}

namespace {

engine::Ref<UpdateVersionPopup> Update(bool force) {
    auto* queue = Queue();
    if (!queue)
        return {};
    auto popup = Instantiate<UpdateVersionPopup>(UPDATE_TEMPLATE);
    if (popup) {
        // Set before the popup is queued, so it is already in its forced or optional form when its
        // turn comes.
        popup->SetForce(force);
        queue->DisplayPopup(engine::Ref<engine::Component>(popup), PopupDisplayMode::AddNext, false);
    }
    return popup;
}

} // namespace

void ShowUpdate(bool force) {
    std::ignore = Update(force);
}

engine::Task<> ShowUpdateAndWaitForClose(bool force) {
    // If no popup could be made the task ends at once, so the lobby's queue is not held up by a
    // popup that never appears.
    if (auto popup = Update(force))
        co_await popup->WaitForPopupClose({});
}

void ShowDisconnect() {
    auto* queue = Queue();
    // Repeated news of a lost connection does not stack a second popup on the first.
    if (!queue || IsDisconnectShown())
        return;
    queue->DisplayPopup(PopupType::Disconnect, PopupDisplayMode::ShowAndKeep);
}

void CloseDisconnect() {
    if (auto* queue = Queue())
        std::ignore = queue->CloseDisconnectPopupAsync();
}

bool IsDisconnectShown() {
    auto* queue = Queue();
    return queue && queue->TryGetActivePopup(PopupType::Disconnect);
}

void AskToQuit() {
    // An empty action, as on No, still closes the box, because Message wraps each button. The
    // application is looked up at the press and not captured.
    ShowMessage({.description = "Are you sure you would like to quit?",
                 .buttons = {{"Yes",
                              [] {
                                  if (auto* app = engine::Application::Current())
                                      app->Quit();
                              }},
                             {"No", {}}},
                 .closeButton = true});
}

void OpenPage(const std::string& url) {
    engine::LogInfo("Opening {}", url);
    // Covers both a platform without an opener and an opener that reports failure; either way the
    // player gets the address in a box over the current popup.
    if (Platform().opener && Platform().opener->Open(url))
        return;
    engine::LogError("The address could not be opened: {}", url);
    ShowMessageOver({.title = "No browser",
                     .description = "The page could not be opened here. Its address is " + url,
                     .buttons = {{"OK", {}}}});
}

void OpenStorePage(const std::string& packageId) {
    engine::LogInfo("Opening the store page of {}", packageId);
    // Falls back as OpenPage does, but the package id goes only to the log and not into the
    // message.
    if (Platform().opener && Platform().opener->OpenStorePage(packageId))
        return;
    engine::LogError("The store page of {} could not be opened", packageId);
    ShowMessageOver({.title = "No store",
                     .description = "The store could not be opened here. Look the game up in it to update.",
                     .buttons = {{"OK", {}}}});
}

std::string ActiveText() {
    auto* queue = Queue();
    if (!queue)
        return {};
    auto box = queue->ActivePopup().As<GenericPopup>();
    // A box that is already closing counts as gone, though the queue may still name it as active.
    if (!box || box->IsClosing())
        return {};
    // The line break is added even when one part is empty: a box with a hidden title and the text
    // "Continue?" gives a line break followed by "Continue?".
    return TextOf(box->TitleText()) + "\n" + TextOf(box->DescriptionText());
}

} // namespace zuviva::app_popups
