/*
 * Builds the cheat requests and answers their replies by ending the connection and restarting the
 * app. ChangeUserDetailsCheatCommand does so only when the reply's status is 0, and closes the
 * options panel first; CheatsCommand does so for every reply. Both share Relogin, and both are
 * registered only in a test build.
 */
#include "comms/commands/CheatCommands.h"

#include <vector>

#include "comms/codec/BgMessages.h"
#include "comms/codec/MessageReadExtensions.h"
#include "comms/commands/IOptionsPanel.h"
#include "comms/connection/CommsController.h"
#include "comms/dispatch/BgCommander.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/views/AppScenes.h"
#include "engine/log/Log.h"

namespace zuviva {

namespace MR = MessageReadExtensions;

namespace {

/// The cheats of the codec's own; the features number theirs beside these.
enum Cheat {
    // The value itself goes into the request, so SetUserLevel(5) sends cheat 9 with the argument
    // 5.
    SET_USER_LEVEL = 9,
    GET_BOOSTS = 17,
};

MMessage Plain(Cheat cheat, int argument) {
    return BgMessages::Create<CheatsCommand>(static_cast<int>(cheat), argument);
}

MMessage Block(Cheat cheat, std::vector<int> arguments) {
    return BgMessages::Create<CheatsCommand>(static_cast<int>(cheat), arguments);
}

} // namespace

void CheatCommandBase::Relogin() {
    // Both steps below need the controller, so without one the call does nothing.
    if (!Bg::HasC())
        return;
    Bg::C().comms->ShutDown(CommsController::TerminationReason::Cheat);
    Bg::C().RestartApp();
}

void CheatCommandBase::HideOptionsPanel() {
    // The panel goes with its root, so a cheat answered after a restart reaches no old panel.
    if (const auto panel = Bg::HasC() ? Bg::C().Find<IOptionsPanel>() : nullptr)
        panel->CloseAfterCheat();
}

MMessage ChangeUserDetailsCheatCommand::Create(int userId, CheatType type, std::optional<int> value) {
    // This tests whether a value is present, not what it is, so a value of 0 is still sent as the
    // third argument.
    if (value)
        return BgMessages::Create<ChangeUserDetailsCheatCommand>(userId, static_cast<int>(type), *value);
    return BgMessages::Create<ChangeUserDetailsCheatCommand>(userId, static_cast<int>(type));
}

void ChangeUserDetailsCheatCommand::Execute(const MMessage& message) {
    // A reply with fewer than three items makes GetInt throw, so it neither logs NOT_APPLIED nor
    // restarts the app.
    if (MR::GetInt(message.Params(), IDX_STATUS) != STATUS_OK) {
        engine::LogError("{}", NOT_APPLIED);
        return;
    }
    // Done while the current root still stands, because a lookup after the restart would no longer
    // reach its panel.
    HideOptionsPanel();
    Relogin();
}

MMessage CheatsCommand::SetUserLevel(int userLevel) {
    return Plain(SET_USER_LEVEL, userLevel);
}
MMessage CheatsCommand::GetBoosts(int numberOfBoosts, int boost) {
    // The block reverses the parameter order: GetBoosts(3, 7) sends {7,3}, boost 7 three times.
    return Block(GET_BOOSTS, {boost, numberOfBoosts});
}
MMessage CheatsCommand::Numbered(int cheat) {
    return BgMessages::Create<CheatsCommand>(cheat);
}
MMessage CheatsCommand::Numbered(int cheat, int argument) {
    return BgMessages::Create<CheatsCommand>(cheat, argument);
}
MMessage CheatsCommand::Numbered(int cheat, std::vector<int> arguments) {
    return BgMessages::Create<CheatsCommand>(cheat, arguments);
}

void CheatsCommand::Execute(const MMessage& /*message*/) {
    engine::LogInfo("{}", RELOGGING);
    Relogin();
}

void RegisterCheatCommands(BgCommander& commander) {
    if (!Main::IsTestBuild())
        return;
    commander.Create<ChangeUserDetailsCheatCommand>();
    commander.Create<CheatsCommand>();
}

} // namespace zuviva
