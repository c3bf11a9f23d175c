/*
 * Keeps the handlers by message code and dispatches them by queue type. Running a message closes
 * its queue type, so later messages of that type wait until EnableCommandsQueue opens it and runs
 * the oldest. Registration also gives each handler its way back to the dispatcher.
 */
#include "comms/dispatch/CommandsManager.h"

#include <stdexcept>

#include "engine/log/Log.h"

namespace zuviva {

CommandsManager& Command::Manager() const {
    if (!_manager)
        throw std::logic_error(ClassName() + " is not registered with a dispatcher");
    return *_manager;
}

const std::string& Command::ClassName() const {
    if (_className.empty()) {
        auto name = DebugName();
        // Cuts up to the last separator, so "a::b::Foo" becomes "Foo".
        if (auto colon = name.rfind("::"); colon != std::string::npos)
            name.erase(0, colon + 2);
        _className = std::move(name);
    }
    return _className;
}

void CommandsManager::ExecuteCommand(const MMessage& message) {
    auto command = FindCommand(message.Code());
    if (!command) {
        engine::LogError("Unknown command for Code: {}", message.Code());
        return;
    }
    const auto queue = static_cast<std::size_t>(command->QueueType());
    // None is exempt from waiting, although its slot is also marked closed below.
    if (command->QueueType() != QueueTypes::None && !_open[queue]) {
        _queues[queue].push_back(message);
        return;
    }
    _open[queue] = false;
    command->Execute(message);
}

void CommandsManager::RegisterCommand(const std::string& code, std::shared_ptr<Command> command) {
    // Checked first, so a refused handler is not bound to this manager.
    if (_commands.contains(code))
        throw std::invalid_argument("code:" + code + " Already exists");
    command->SetManager(*this);
    _commands.emplace(code, std::move(command));
}

void CommandsManager::OverrideCommand(const std::string& code, std::shared_ptr<Command> command) {
    auto found = _commands.find(code);
    if (found == _commands.end()) {
        engine::LogWarning("tried to override unregistered command. registering instead.");
        RegisterCommand(code, std::move(command));
        return;
    }
    command->SetManager(*this);
    found->second = std::move(command);
}

void CommandsManager::EnableCommandsQueue(QueueTypes queueType) {
    const auto queue = static_cast<std::size_t>(queueType);
    // Opened before the message is run, or ExecuteCommand would put it back in the queue; running
    // it closes the type again.
    _open[queue] = true;
    if (_queues[queue].empty())
        return;
    auto message = std::move(_queues[queue].front());
    _queues[queue].pop_front();
    ExecuteCommand(message);
}

void CommandsManager::ClearCommandsQueues() {
    for (std::size_t i = 0; i < _queues.size(); ++i) {
        _queues[i].clear();
        _open[i] = true;
    }
}

std::shared_ptr<Command> CommandsManager::FindCommand(std::string_view code) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto found = _commands.find(code);
    return found == _commands.end() ? nullptr : found->second;
}

} // namespace zuviva
