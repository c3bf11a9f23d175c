#pragma once

#include "engine/async/Event.h"
#include "engine/async/Promise.h"
#include "engine/async/Task.h"
#include "ui/popups/base/IPopup.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <optional>

namespace zuviva {

/// Runs the lobby's asynchronous steps strictly one after the other, so that the popups of a lobby sequence come up
/// one at a time in the order they were queued. Held by `shared_ptr`: a step may settle after its queue is gone.
class BgCommandQueue : public std::enable_shared_from_this<BgCommandQueue> {
public:
    using Command = std::function<engine::Promise<>()>;
    /// Hands a popup to the popup queue. The popup's own type is erased: the queue only waits for it to close.
    using PopupDisplay = std::function<void(std::shared_ptr<void> popup, PopupDisplayMode mode)>;

    static std::shared_ptr<BgCommandQueue> Create(PopupDisplay display = {});

    /// A step added to an empty queue starts, and may finish, inside this call.
    void AddCommand(Command command, bool insertFirst = false);
    /// An action that throws ends its step as a failure, which is reported; the queue goes on.
    void AddCommand(std::function<void()> action, bool insertFirst = false);

    /// A popup step: the factory is called when the step's turn comes, its popup is shown and the step lasts until the
    /// popup closes. No popup, or a failed factory, ends the step at once. T needs `Task<> WaitForPopupClose()`.
    template <typename T>
    void AddPopupCommand(std::function<engine::Promise<std::shared_ptr<T>>()> popupFactory, PopupDisplayMode mode,
                         bool shouldDisplayFirst = false) {
        std::weak_ptr<BgCommandQueue> self = weak_from_this();
        AddCommand(Command([self, popupFactory = std::move(popupFactory), mode]() -> engine::Promise<> {
                       return ShowPopupAndWaitForClose<T>(self, popupFactory(), mode);
                   }),
                   shouldDisplayFirst);
    }

    /// Drops every waiting step and forgets the running one, whose later completion is then ignored.
    void ClearCommandQueue();
    /// Completes at once when the queue is empty, otherwise when it next drains or is cleared.
    engine::Task<> WaitForQueueEmpty();

    bool IsEmpty() const;
    bool IsExecutingCommand() const;

    /// Raised each time the last step settles, and on every clear.
    engine::Event<> OnQueueComplete;

private:
    struct Step {
        Command command;
    };
    using StepPtr = std::shared_ptr<Step>;

    explicit BgCommandQueue(PopupDisplay display) : _display(std::move(display)) {}

    void ExecuteCommand(const StepPtr& step);
    void RemoveCommand(const StepPtr& step, std::uint64_t run);
    void ShowPopup(std::shared_ptr<void> popup, PopupDisplayMode mode) const;

    template <typename T>
    static engine::Task<> ShowPopupAndWaitForClose(std::weak_ptr<BgCommandQueue> self,
                                                   engine::Promise<std::shared_ptr<T>> factory, PopupDisplayMode mode) {
        std::shared_ptr<T> popup;
        try {
            popup = co_await factory;
        } catch (const engine::TaskCanceled&) {
            throw;
        } catch (...) {
            // A popup that could not be made leaves nothing to wait for; the next step goes on.
            co_return;
        }
        if (!popup)
            co_return;
        if (auto queue = self.lock())
            queue->ShowPopup(popup, mode);
        co_await popup->WaitForPopupClose();
    }

    PopupDisplay _display;
    std::list<StepPtr> _queue;
    /// The completion of the running step; it settles after the step's own promise and its failure report.
    std::optional<engine::Task<>> _currentCommand;
    std::optional<engine::TaskCompletionSource<>> _currentSource;
    /// Which run is current: a completion that carries another number belongs to a step from before a clear.
    std::uint64_t _runningStep = 0;
    std::uint64_t _runs = 0;
};

} // namespace zuviva
