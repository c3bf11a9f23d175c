#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "ui/popups/kinds/GenericPopup.h"

namespace zuviva {

class BgPopupManager;
struct PopupHost;

/// What a message box shows: a title (none hides it), a text, up to two buttons and a close button.
struct MessageSettings {
    struct Button {
        std::string caption;
        std::function<void()> action;
        /// The box closes before the action runs; a box that must stay up, such as a termination, keeps it.
        bool closes = true;
    };
    std::string title;
    std::string description;
    std::vector<Button> buttons;
    bool closeButton = false;
};

/// The app's own popups, each shown through the popup queue `Bg::C().popups`.
namespace app_popups {

/// The queue over the view root's layers, with the popup table of the content.
std::shared_ptr<BgPopupManager> CreateQueue();

/// The message box in place of the popup on screen; none once the queue refuses popups.
engine::Ref<GenericPopup> ShowMessage(MessageSettings settings);
/// The message box over the popup on screen, which comes back when the box closes.
engine::Ref<GenericPopup> ShowMessageOver(MessageSettings settings);
/// The message box behind the popups that wait.
engine::Ref<GenericPopup> AddMessage(MessageSettings settings);
/// The maintenance notice in place of the popup on screen; none when it cannot be made.
engine::Ref<engine::Component> ShowMaintenance();
/// The store's newer version; a forced one has no close button and stays.
void ShowUpdate(bool force);
/// The same as a step of the lobby's queue: it ends when the popup closes.
engine::Task<> ShowUpdateAndWaitForClose(bool force);
/// Covers whatever is on screen until the connection is back; the back key does nothing meanwhile.
void ShowDisconnect();
void CloseDisconnect();
bool IsDisconnectShown();
/// The lobby's question before the app quits.
void AskToQuit();
/// Opens a web page in the system's browser; when none takes it, a message box gives the address instead.
void OpenPage(const std::string& url);
/// Opens the store's page of a package; when that cannot be done, a message box says so.
void OpenStorePage(const std::string& packageId);
/// The title and text of the message box on screen, for logs and tests; empty without one.
std::string ActiveText();

} // namespace app_popups

} // namespace zuviva
