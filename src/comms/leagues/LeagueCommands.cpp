/*
 * Handles the reserved league messages by taking a command lock and releasing it at once, leaving
 * the message unread. The handlers share one helper, and registration creates four of the five.
 */
#include "comms/leagues/LeagueCommands.h"

#include "comms/dispatch/BgCommander.h"

namespace zuviva {

namespace {

// The reference cast throws std::bad_cast when the manager is not a BgCommander.
void Consume(CommandsManager& manager) {
    CommandLock lock(dynamic_cast<BgCommander&>(manager));
}

} // namespace

void GetLeagueDataCommand::Execute(const MMessage&) {
    Consume(Manager());
}

void GetLeagueCountriesCommand::Execute(const MMessage&) {
    Consume(Manager());
}

void EndLeaguePlayerRewardCommand::Execute(const MMessage&) {
    Consume(Manager());
}

void EndLeagueCountryRewardCommand::Execute(const MMessage&) {
    Consume(Manager());
}

void GetLeaguePlayersCommand::Execute(BgCommander& commander, const MMessage&) const {
    Consume(commander);
}

void RegisterLeagueCommands(BgCommander& commander) {
    commander.Create<GetLeagueDataCommand>();
    commander.Create<GetLeagueCountriesCommand>();
    commander.Create<EndLeaguePlayerRewardCommand>();
    commander.Create<EndLeagueCountryRewardCommand>();
}

} // namespace zuviva
