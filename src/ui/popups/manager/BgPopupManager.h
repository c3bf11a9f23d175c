#pragma once

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "ui/popups/base/IPopup.h"
#include "ui/popups/manager/PopupSettings.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zuviva {

class BgPopupBase;
class GameplayPopup;
class Preloader;

/// What the popup queue needs of the view root: its two popup layers with the shared dimmer, the loading overlay,
/// how to make a template, and the lobby's command queue.
struct PopupHost {
    engine::Ref<engine::Node> popupsLayer;
    engine::Ref<engine::Node> bgPopupsLayer;
    /// One dimmer shared by all popups, with an image whose alpha the queue sets.
    engine::Ref<engine::Node> modalBackground;
    std::shared_ptr<Preloader> preloader;
    PopupSettings settings;
    /// Builds a view template under a parent; by default the running application's library.
    std::function<engine::Ref<engine::Node>(const std::string& name, const engine::Ref<engine::Node>& parent)>
        instantiate;
    std::function<void()> clearCommandQueue;
    /// The app is in the foreground; nothing is shown while it is not.
    std::function<bool()> isActive;
};

/// The single popup queue: one active popup at the head, shown over a shared dimmer; popups wait behind it, show
/// at once over it or instead of it, and are made by type from the popup table, reused while they are registered.
class BgPopupManager : public engine::Object {
public:
    static constexpr float MODAL_BG_ALPHA = 0.8f;
    static constexpr float MODAL_BG_ALPHA_DARKER = 0.9f;
    static constexpr float MODAL_BG_ALPHA_PROMO = 0.8f;

    explicit BgPopupManager(PopupHost host);

    /// The popup table that popups are made by.
    const PopupSettings& Settings() const { return _host.settings; }

    /// The queue that popups close themselves through: the one made last and not yet destroyed.
    static engine::Ref<BgPopupManager> Current();

    void AddPopUp(engine::Ref<engine::Component> popup, bool fifo);
    void ShowPopup(engine::Ref<engine::Component> popup, bool removeCurrent, bool fifo, bool shouldCloseImmediately);
    void DisplayPopup(engine::Ref<engine::Component> popup, PopupDisplayMode displayMode,
                      bool shouldCloseImmediately = false);
    /// The factory's popup, entered by mode once it is made. A factory that gives none fails the task.
    engine::Task<engine::Ref<engine::Component>>
    DisplayPopup(std::function<engine::Task<engine::Ref<engine::Component>>()> popupFactory,
                 PopupDisplayMode displayMode);

    /// The registered popup of the type, or a new one, entered by mode.
    template <typename T>
    engine::Task<engine::Ref<T>> DisplayPopup(PopupType popupType, PopupDisplayMode displayMode) {
        auto popup = co_await DisplayPopupOfType(popupType, displayMode);
        auto typed = popup.template As<T>();
        if (!typed)
            throw std::runtime_error("The popup of type " + std::string(PopupTypeName(popupType)) +
                                     " is not of the class asked for");
        co_return typed;
    }
    /// The same, not awaited, for a popup of any class; nothing when the type is registered.
    void DisplayPopup(PopupType popupType, PopupDisplayMode displayMode);

    template <typename T>
    engine::Task<engine::Ref<T>> CreatePopup(PopupType popupType) {
        auto popup = co_await CreatePopupOfType(popupType);
        co_return popup.template As<T>();
    }
    /// The new popup's root node; throws for a type the table lacks or a template that cannot be made.
    engine::Ref<engine::Node> CreatePopupObject(PopupType popupType);

    engine::Task<bool> CloseActivePopupAsync(bool shouldCloseImmediately);
    engine::Task<bool> CloseDisconnectPopupAsync();
    /// Closes that popup: with its exit when it is the active one, else it is taken out and destroyed.
    engine::Task<bool> ClosePopUp(engine::Ref<engine::Component> popup);
    /// Closes the T that is registered or queued, and leaves the others.
    template <typename T>
    engine::Task<bool> ClosePopUp() {
        auto found = TryGetActivePopup<T>();
        if (!found)
            co_return false;
        co_return co_await ClosePopUp(engine::Ref<engine::Component>(found));
    }
    void ClearAllPopups();

    engine::Ref<engine::Component> TryGetActivePopup(PopupType popupType) const;
    /// The popup on screen when it is of that group, none otherwise.
    engine::Ref<engine::Component> ActivePopupOfGroup(BgPopupGroup group) const;
    template <typename T>
    engine::Ref<T> TryGetActivePopup() const {
        for (const auto& [type, popup] : _activePopupsByPopupType)
            if (auto typed = popup.template As<T>(); typed && Counts(popup))
                return typed;
        return GetPopupInQueue<T>();
    }
    template <typename T>
    engine::Ref<T> GetPopupInQueue() const {
        for (const auto& popup : _popups)
            if (auto typed = popup.template As<T>(); typed && Counts(popup))
                return typed;
        return {};
    }

    /// Ends when a close leaves the queue empty, at once when it is; clearing the queue ends it as cancelled.
    engine::Task<> WaitForPopupQueueEmpty();
    /// Ends once the popup is the one on screen, true, or once it has gone without showing, false.
    engine::Task<bool> WaitUntilShown(engine::Ref<engine::Component> popup);
    void SetModalAlpha(float value);
    float ModalAlpha() const;
    /// The dimmer the queue keeps under its popups, at the bottom of their layer.
    engine::Ref<engine::Node> ModalBackground() const { return _host.modalBackground; }
    /// Shows a popup over a feature's popup, outside the queue.
    void OpenPopupOnTop(engine::Ref<BgPopupBase> popupInstance, engine::Ref<engine::Node> parent, int sortingOrder);
    /// Gives the node a canvas of its own, drawn at `sortingOrder` over its parent's, that takes taps.
    static void DrawOnTop(engine::Node& node, int sortingOrder);

    /// Asks the current queue to close a popup that it knows; false when there is none or it does not.
    static bool CloseThroughQueue(engine::Component& popup);
    /// Active, queued or registered.
    bool Knows(const engine::Ref<engine::Component>& popup) const;
    const engine::Ref<engine::Component>& ActivePopup() const { return _activePopup; }
    const std::vector<engine::Ref<engine::Component>>& Queue() const { return _popups; }
    bool dontShowPopUps = false;

    engine::Event<> PopupQueueEmpty;
    engine::Event<engine::Ref<engine::Component>> onPopupAdded;
    engine::Event<engine::Ref<engine::Component>> onPopupRemoved;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    /// Present and not closing: a popup playing its exit no longer stands for its type.
    static bool Counts(const engine::Ref<engine::Component>& popup) {
        auto found = PopupOf(popup);
        return found && !found->IsClosing();
    }
    engine::Task<engine::Ref<engine::Component>> DisplayPopupOfType(PopupType popupType, PopupDisplayMode displayMode);
    engine::Task<engine::Ref<engine::Component>> CreatePopupOfType(PopupType popupType);
    engine::Task<> ShowPopupFlow(engine::Ref<engine::Component> popup, bool removeCurrent, bool fifo,
                                 bool shouldCloseImmediately);
    void ProcessNextPopUp(bool removeFromStage);
    void Add(const engine::Ref<engine::Component>& popup);
    engine::Ref<engine::Node> SetSelectedParent(ReferenceResolution referenceResolution);
    void SetModalState(bool value);
    /// Closes the active popup and shows the next, with `_closing` set meanwhile.
    engine::Task<bool> RunClose(bool shouldCloseImmediately);
    engine::Task<> RemoveActivePopupAndShowNextAsync(bool shouldCloseImmediately);
    engine::Task<> RemoveActivePopup(bool shouldCloseImmediately);
    engine::Task<> SetModalAlphaLater(float alpha, float delaySeconds);
    void OnPopupRemoved(const engine::Ref<engine::Component>& popup);
    /// Hears the popup's destruction, once however often it comes back.
    void Watch(const engine::Ref<engine::Component>& popup);
    void Enqueue(const engine::Ref<engine::Component>& popup, bool atTail);
    void RemoveFromQueue(const engine::Ref<engine::Component>& popup);
    bool IsQueued(const engine::Ref<engine::Component>& popup) const;
    bool EndGamePopupExists() const;
    void RaiseQueueEmpty();

    PopupHost _host;
    std::map<PopupType, engine::Ref<engine::Component>> _activePopupsByPopupType;
    /// The type each popup was made for, kept until it is destroyed.
    std::vector<std::pair<engine::Ref<engine::Component>, PopupType>> _madeAs;
    std::vector<engine::Ref<engine::Component>> _popups;
    std::vector<engine::Ref<engine::Component>> _watched;
    engine::Ref<engine::Component> _activePopup;
    std::vector<engine::TaskCompletionSource<>> _queueEmptyWaiters;
    bool _closing = false;
    bool _showNextPopupInProcess = false;
    bool _clearAllPopups = false;
};

} // namespace zuviva
