#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "comms/dispatch/Command.h"

namespace zuviva {

/// The registry of handlers by message code, with the older dispatch by queue type that other managers use.
class CommandsManager {
public:
    CommandsManager() = default;
    CommandsManager(const CommandsManager&) = delete;
    CommandsManager& operator=(const CommandsManager&) = delete;
    virtual ~CommandsManager() = default;

    /// Runs the handler of the message's code, or queues the message while its queue type is closed.
    virtual void ExecuteCommand(const MMessage& message);

    /// A code registered twice throws std::invalid_argument.
    void RegisterCommand(const std::string& code, std::shared_ptr<Command> command);
    /// Replaces a code's handler; an unregistered code is registered, with a warning.
    void OverrideCommand(const std::string& code, std::shared_ptr<Command> command);
    /// Opens the queue type and runs its oldest waiting message.
    void EnableCommandsQueue(QueueTypes queueType);
    /// Empties and opens every queue type.
    void ClearCommandsQueues();

    const std::map<std::string, std::shared_ptr<Command>, std::less<>>& Commands() const { return _commands; }
    /// The handler, or null.
    std::shared_ptr<Command> FindCommand(std::string_view code) const;

private:
    std::map<std::string, std::shared_ptr<Command>, std::less<>> _commands;
    std::array<std::deque<MMessage>, 3> _queues;
    std::array<bool, 3> _open{true, true, true};
};

} // namespace zuviva
