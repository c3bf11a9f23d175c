#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <memory>

namespace zuviva {

/// What the in-app messages look at: they hold their decisions back while a Game popup is up.
enum class BgPopupGroup { Application = 0, Game = 1, FatalError = 100 };

/// Which popup layer a popup goes to: full-HD popups to the upper one, the others to the one with the dimmer.
enum class ReferenceResolution { FullHD = 0, HD = 1, NONE = 2 };

/// How a popup enters the queue.
enum class PopupDisplayMode {
    /// At the head, shown now; the current popup is removed first.
    ShowAndRemove = 1,
    /// At the head, shown now over the current popup, which stays queued behind it.
    ShowAndKeep = 2,
    /// At the head, waiting while a popup is displayed.
    AddNext = 3,
    /// At the tail, waiting while a popup is displayed.
    AddLast = 4,
};

struct PopupDisplayModes {
    static PopupDisplayMode Create(bool add, bool fifo, bool removeCurrent) {
        if (add)
            return fifo ? PopupDisplayMode::AddLast : PopupDisplayMode::AddNext;
        return removeCurrent ? PopupDisplayMode::ShowAndRemove : PopupDisplayMode::ShowAndKeep;
    }
};

/// The contract of every popup that the queue shows. Popups are components; the queue holds them by `Ref`.
class IPopup {
public:
    virtual ~IPopup() = default;

    /// Raised when the popup's object is destroyed.
    virtual engine::Event<>& OnPopupRemoved() = 0;
    virtual BgPopupGroup PopupGroup() const = 0;
    /// The root node, which the queue moves to its layer.
    virtual engine::Ref<engine::Node> Transform() const = 0;
    virtual bool ShowModalBackground() const = 0;
    /// Seconds before the dimmer comes up.
    virtual float ShowDelay() const = 0;
    /// Removes the popup at once, without its exit.
    virtual void DestroyPopup(bool isCallBackAllow, bool callDestroyDirect) = 0;
    /// The popup's object exists and is active in the scene.
    virtual bool IsDisplayed() const = 0;
    /// Plays the exit and destroys the popup; false when an exit already runs.
    virtual engine::Task<bool> AnimatePopupExit() = 0;
    virtual ReferenceResolution GetReferenceResolution() const = 0;
    virtual void AnimatePopupEnter() = 0;
    /// Ends when the popup's object is destroyed; the token ends only this wait.
    virtual engine::Task<> WaitForPopupClose(engine::CancellationToken token) = 0;
    virtual void OnPopupEnabled() = 0;
    /// A close has started: the popup no longer stands for its type.
    virtual bool IsClosing() const = 0;
};

/// The popup component behind a `Ref`, while it is present.
inline std::shared_ptr<IPopup> PopupOf(const engine::Ref<engine::Component>& ref) {
    return std::dynamic_pointer_cast<IPopup>(ref.Lock());
}

} // namespace zuviva

namespace engine {
template <>
struct EnumNames<zuviva::BgPopupGroup> {
    static constexpr std::array values{std::pair{"Application", zuviva::BgPopupGroup::Application},
                                       std::pair{"Game", zuviva::BgPopupGroup::Game},
                                       std::pair{"FatalError", zuviva::BgPopupGroup::FatalError}};
};
} // namespace engine
