#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Object.h"

namespace engine {
class Node;
}

namespace zuviva {

/// What a generic message popup shows: a title (none hides it), a text, up to two buttons and a close button.
struct MessageSettings {
    struct Button {
        std::string caption;
        std::function<void()> action;
    };
    std::string title;
    std::string description;
    std::vector<Button> buttons;
    bool closeButton = false;
};

/// The popups that the spine of the app shows, in front of the popup queue: one popup at a time on the popup layer,
/// each replacing the one before, and nothing at all once a termination has been shown.
class AppPopups final : public engine::Object {
public:
    /// A generic popup, shown in place of the current one. None once `dontShowPopUps` is set.
    engine::Ref<engine::Node> ShowMessage(MessageSettings settings);
    void ShowMaintenance();
    /// The store's newer version; a forced one has no close button and stays.
    void ShowUpdate(bool force);
    void ShowDisconnect();
    void CloseDisconnect();
    bool IsDisconnectShown() const;
    void ClearAllPopups();
    bool HasActivePopup() const;
    /// Closes the active popup when it has a close button; false when there is none to close.
    bool CloseActiveByBack();
    /// The title and text of the active popup, for logs and tests; empty without one.
    std::string ActiveText() const;

    /// Set by a termination: from then on no popup is shown.
    bool dontShowPopUps = false;

protected:
    void OnDestroyed() override;

private:
    engine::Ref<engine::Node> Show(const std::string& templateName, const std::string& name);
    void Close(const engine::Ref<engine::Node>& popup);

    engine::Ref<engine::Node> _active;
    bool _activeClosable = false;
    std::string _activeText;
};

} // namespace zuviva
