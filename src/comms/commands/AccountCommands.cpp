/*
 * Handles four server answers about the player's account, each taking a CommandLock on the
 * commander that lasts until Execute ends. Only the statistics answer changes the player model;
 * the install-data answer logs a failing status, and the other two do nothing beyond the lock.
 */
#include "comms/commands/AccountCommands.h"

#include <fmt/format.h>

#include "comms/codec/MessageReadExtensions.h"
#include "comms/commands/ConnectionCommands.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/player/PlayerModel.h"
#include "engine/log/Log.h"

namespace zuviva {

namespace MR = MessageReadExtensions;

void UserStatisticCommand::Execute(const MMessage& message) {
    // The cast is to a reference, so a manager that is not a BgCommander throws std::bad_cast
    // instead of giving null.
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    const ParamList& items = message.Params();
    const int gamePlayed = MR::GetInt(items, GAME_PLAYED_IDX);
    // Read only to check the message; the app shows none of them.
    (void)MR::GetFloat(items, WIN_RATIO_IDX);
    for (int index : {WIN_STREAK_IDX, DOUBLE_OFFER_IDX, HIGHEST_DOUBLE_IDX, HIGHEST_BET_IDX, TOURNAMENT_PLAYED_IDX,
                      TOURNAMENT_WON_IDX})
        (void)MR::GetInt(items, index);
    (void)MR::GetFloat(items, DOUBLE_ACCEPTED_RATIO_IDX);
    (void)MR::GetLong(items, BIGGEST_WIN_IDX);
    const int bestRing = MR::GetInt(items, BEST_RING_WON_IDX);
    // Items 11 and 12 are passed over unread, yet the list must hold at least 14 items or this
    // read throws.
    const int cupId = MR::GetInt(items, CUP_ID_IDX);
    // Assigned only after every read has succeeded, so a short or malformed message leaves the
    // player as it was.
    _player->gamePlayed = gamePlayed;
    _player->SetBestRing(bestRing);
    _player->SetCupId(cupId);
}

void SendInstallDataCommand::Execute(const MMessage& message) {
    // An unreadable status throws before the lock is taken, whereas a nonzero one is logged and
    // the lock still follows.
    const int status = MR::GetInt(message.Params(), STATUS_IDX);
    if (status != 0)
        engine::LogError("Install Data sent Failure. status:{}", status);
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
}

void SendInviteFriendsCommand::Execute(const MMessage&) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
}

void SendGiftsCommand::Execute(const MMessage&) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
}

// The player must not be null, since the statistics command dereferences it without a check.
void RegisterAccountCommands(BgCommander& commander, std::shared_ptr<PlayerModel> player) {
    commander.Create<UserStatisticCommand>(false, {}, std::move(player));
    commander.Create<SendInstallDataCommand>();
    commander.Create<SendInviteFriendsCommand>();
    commander.Create<SendGiftsCommand>();
}

} // namespace zuviva
