#pragma once

#include "comms/codec/MMessage.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/dispatch/Command.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

#include <string_view>

#include "engine/async/Task.h"
#include "engine/object/Object.h"

namespace zuviva {

/// The base of the commands that run a match: each reads its message into the models or a record and awaits the
/// match controller's flow while it holds the dispatch lock.
class GameplayCommand : public CommandBase {
public:
    explicit GameplayCommand(engine::Ref<ZuvivaGameController> controller) : _controller(std::move(controller)) {}

    static constexpr std::string_view NO_ACTIVE_GAME = "Gameplay command execution when there is no active game!";

protected:
    ZuvivaGameController& Controller() const { return *_controller.Get(); }
    BgCommander& Commander() const { return static_cast<BgCommander&>(Manager()); }

    /// Whether the game screen is shown; otherwise reports it, unless `silent`.
    bool HasRunningMatch(bool silent = false) const;

private:
    engine::Ref<ZuvivaGameController> _controller;
};

} // namespace zuviva
