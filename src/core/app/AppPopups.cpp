/*
 * Each popup goes through `Show`, which closes the current one, instantiates a template on the
 * popup layer and makes it `_active`. The text and the closable flag describe `_active`; `Show`
 * resets both, so callers set them after it. `Close` is the single way out and clears that state
 * only when the closed popup is the active one.
 */
#include "core/app/AppPopups.h"

#include "core/app/Bg.h"
#include "core/app/BgView.h"
#include "core/views/MessagePopupView.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace zuviva {

namespace {

constexpr std::string_view MESSAGE_TEMPLATE = "core/popups/message_popup";
constexpr std::string_view DISCONNECT_TEMPLATE = "core/popups/disconnect_popup";
constexpr std::string_view MAINTENANCE_TEMPLATE = "core/popups/maintenance_popup";
constexpr std::string_view UPDATE_TEMPLATE = "core/popups/update_popup";
constexpr std::string_view DISCONNECT_NAME = "DisconnectPopup";

} // namespace

// Both refusals come before the current popup is closed, so a call that cannot show anything
// leaves the screen as it was.
engine::Ref<engine::Node> AppPopups::Show(const std::string& templateName, const std::string& name) {
    if (dontShowPopUps)
        return {};
    auto* app = engine::Application::Current();
    auto layer = Bg::V().PopupsLayer;
    if (!app || !layer) {
        engine::LogWarning("No popup layer to show {} on", name);
        return {};
    }
    Close(_active);
    auto popup = app->Library().Instantiate(templateName, layer);
    popup->SetName(name);
    _active = popup;
    // Not closable unless the caller says so afterwards; the maintenance and disconnect popups
    // rely on this to withstand the back key.
    _activeClosable = false;
    _activeText.clear();
    return popup;
}

void AppPopups::Close(const engine::Ref<engine::Node>& popup) {
    if (auto node = popup.Lock()) {
        // Hidden first, because a destroy is carried out later and the old popup would otherwise
        // stay visible beside its successor.
        node->SetActive(false);
        node->Destroy();
    }
    // If popup A was replaced by B, a late close of A finds B active and leaves B's state alone.
    if (popup.Lock() == _active.Lock()) {
        _active = {};
        _activeText.clear();
    }
}

engine::Ref<engine::Node> AppPopups::ShowMessage(MessageSettings settings) {
    auto popup = Show(std::string(MESSAGE_TEMPLATE), "MessagePopup");
    if (!popup)
        return {};
    _activeClosable = settings.closeButton;
    _activeText = settings.title + "\n" + settings.description;
    // The callback names its own popup rather than `_active`, so a late click cannot close a
    // successor, and it checks that this object still exists.
    popup->GetComponentInChildren<MessagePopupView>()->Initialize(settings,
                                                                  [self = engine::Ref<AppPopups>::From(*this), popup] {
                                                                      if (self)
                                                                          self->Close(popup);
                                                                  });
    return popup;
}

void AppPopups::ShowMaintenance() {
    Show(std::string(MAINTENANCE_TEMPLATE), "MaintenancePopup");
    _activeText = "maintenance";
}

void AppPopups::ShowUpdate(bool force) {
    auto popup = Show(std::string(UPDATE_TEMPLATE), "UpdatePopup");
    if (!popup)
        return;
    // `ShowUpdate(false)` lets `CloseActiveByBack` close the popup and return true; with `true` it
    // returns false and the popup stays.
    _activeClosable = !force;
    _activeText = force ? "update forced" : "update";
    popup->GetComponentInChildren<UpdateVersionPopup>()->Initialize(
        force, [self = engine::Ref<AppPopups>::From(*this), popup] {
            if (self)
                self->Close(popup);
        });
}

void AppPopups::ShowDisconnect() {
    if (IsDisconnectShown())
        return;
    Show(std::string(DISCONNECT_TEMPLATE), std::string(DISCONNECT_NAME));
    _activeText = "disconnect";
}

void AppPopups::CloseDisconnect() {
    // Closes nothing when another popup has taken the place of the disconnect one, so a restored
    // connection does not remove an unrelated message.
    if (IsDisconnectShown())
        Close(_active);
}

bool AppPopups::IsDisconnectShown() const {
    auto active = _active.Lock();
    // Recognised by the node's name, so the name given to `Show` has to remain this constant.
    return active && active->Name() == DISCONNECT_NAME;
}

void AppPopups::ClearAllPopups() {
    Close(_active);
}

bool AppPopups::HasActivePopup() const {
    return static_cast<bool>(_active);
}

bool AppPopups::CloseActiveByBack() {
    if (!_active || !_activeClosable)
        return false;
    Close(_active);
    return true;
}

std::string AppPopups::ActiveText() const {
    // The node can vanish without passing through `Close`, which leaves the stored text behind;
    // hence the check.
    return _active ? _activeText : std::string();
}

void AppPopups::OnDestroyed() {
    Close(_active);
}

} // namespace zuviva
