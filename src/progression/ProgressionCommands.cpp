/*
 * Turns two server messages into progression calls, each under a `CommandLock` that lasts for the
 * whole `Execute`. A level-up is read against the player model and passed to the level-up
 * controller; a profile answer goes to the profile controller, while the lobby and the popups are
 * reached through hooks that may be empty.
 */
#include "progression/ProgressionCommands.h"

#include "comms/commands/ConnectionCommands.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/player/PlayerModel.h"
#include "progression/levels/LevelUpController.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"

namespace zuviva {

void LevelUpdateCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    // The model still holds the level from before: it takes the new one when the match's result is shown.
    const auto data = LevelUpData::Read(message, _player->level());
    // The bonus hook gets the same message and has returned before `LevelUp` runs.
    if (_readRateUsBonus)
        _readRateUsBonus(message);
    _levelUp->LevelUp(data);
}

void UpdateDetailsCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    const int status = MessageReadExtensions::GetInt(message, STATUS_IDX);
    if (status == STATUS_OK) {
        _profile->ApplyAcceptedDetails();
        if (_refreshLobby)
            _refreshLobby();
    }
    // Popups are cleared for a refused change too, and before the status is handled, so one that
    // the handler opens is not closed here.
    if (_clearAllPopups)
        _clearAllPopups();
    _profile->HandleUpdateDetailsResponseStatus(status);
}

void RegisterProgressionCommands(BgCommander& commander, std::shared_ptr<PlayerModel> player,
                                 LevelUpController& levelUp, std::shared_ptr<ZuvivaPlayerProfileController> profile,
                                 ProgressionCommandHooks hooks) {
    commander.Create<LevelUpdateCommand>(false, {}, std::move(player), engine::Ref<LevelUpController>::From(levelUp),
                                         std::move(hooks.readRateUsBonus));
    commander.Create<UpdateDetailsCommand>(false, {}, std::move(profile), std::move(hooks.refreshLobby),
                                           std::move(hooks.clearAllPopups));
}

} // namespace zuviva
