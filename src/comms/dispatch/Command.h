#pragma once

#include <string>
#include <string_view>

#include "comms/codec/MMessage.h"
#include "engine/object/Object.h"

namespace zuviva {

class CommandsManager;

/// The queue a handler asks for under the older dispatch rules; the game's dispatcher keeps one queue for all.
enum class QueueTypes { None = 0, Game = 1, Other = 2 };

/// The handler of one incoming socket message code. A handler class names its code in a static `CODE`, two
/// characters: a letter, then a letter or a digit.
class Command : public engine::Object {
public:
    virtual void Execute(const MMessage& message) = 0;
    virtual QueueTypes QueueType() const = 0;

    /// The dispatcher that the handler is registered with; set at registration.
    CommandsManager& Manager() const;
    void SetManager(CommandsManager& manager) { _manager = &manager; }

    /// The class name without its namespace, as log lines show it; worked out once, as each message logs it.
    const std::string& ClassName() const;

private:
    mutable std::string _className;
    // The dispatcher owns its handlers, so it outlives them.
    CommandsManager* _manager = nullptr;
};

/// The base of the app's own handlers.
class CommandBase : public Command {
public:
    QueueTypes QueueType() const override { return QueueTypes::None; }
};

/// A handler that carries its code itself instead of a static `CODE`.
class FeatureCommandBase : public CommandBase {
public:
    virtual std::string Code() const = 0;
};

} // namespace zuviva
