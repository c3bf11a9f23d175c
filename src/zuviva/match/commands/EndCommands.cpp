/*
 * Carries the server's end-of-round and end-of-game results into the match. Each command checks
 * for a running match and starts a coroutine that holds the command queue, reads the message into
 * shared data, offers the players block to the features' readers and then awaits the controller's
 * own ending.
 */
#include "zuviva/match/commands/MatchCommands.h"

#include "comms/codec/MessageReadExtensions.h"
#include "core/log/AppLog.h"
#include "progression/results/ResultMessages.h"

#include <fmt/format.h>

namespace zuviva {

namespace {

/// The user's own block among the players, or none.
const CompositeParam* UserBlock(const CompositeParam& players, std::int64_t userId) {
    namespace Read = MessageReadExtensions;
    // A player's block has the user id as its first value; entries that are not composite are
    // passed over. The pointer returned belongs to the players block and is valid only as long as
    // that is.
    for (const auto& entry : players.Params()) {
        const auto* block = dynamic_cast<const CompositeParam*>(entry.get());
        if (block && Read::GetLong(block->Params(), 0) == userId)
            return block;
    }
    return nullptr;
}

/// Hands a result's players block to the features' readers. A damaged block costs the features' data only, never
/// the results.
void HandToReaders(const MMessage& message, int playersIndex, std::int64_t userId, const MatchAddOns& addOns,
                   void (IMatchMessageReader::*read)(const MatchResult&)) {
    // The try covers the readers as well, so a MessageReadError from one of them is reported here
    // too; other exceptions pass through. A user without a block does not stop the readers, who
    // get null for it.
    try {
        const auto& players = MessageReadExtensions::GetComp(message, playersIndex);
        const MatchResult result{message, players, UserBlock(players, userId)};
        addOns.ForEachReader(message.Code(), [&result, read](IMatchMessageReader& reader) { (reader.*read)(result); });
    } catch (const MessageReadError& error) {
        AppLog::ReportError(fmt::format("The players of {} could not be read: {}", message.Code(), error.what()));
    }
}

} // namespace

void EndRoundCommand::Execute(const MMessage& message) {
    // The task is not awaited, so Execute returns while the flow may still be running. That is why
    // Flow takes the message by value: the caller's reference may be gone by then.
    if (HasRunningMatch())
        static_cast<void>(Flow(message));
}

engine::Task<> EndRoundCommand::Flow(MMessage message) {
    // The hold covers the reading too: a malformed result must not hold the queue until the time-out.
    auto hold = Commander().Hold();
    auto& models = Controller().Models();
    auto game = models.game;
    // Read in full before the game model is touched, so a throw here leaves the scores as they
    // were.
    auto data = std::make_shared<EndRoundData>(
        ResultMessages::ReadEndRound(message, models.player->user_id(), game->StarsSettings.get()));
    game->WinnerRoundedScore = data->WinnerData().ScoreRoundData.RoundedScore;
    game->CurrentPlayerScore = data->MainPlayerData().TotalScore;
    // Takes the first player who is not the main one as the opponent; further players do not
    // change the score.
    for (const auto& entry : data->PlayersData)
        if (entry.PlayerId != data->MainPlayerId) {
            game->CurrentOpponentScore = entry.TotalScore;
            break;
        }
    // The readers run before the ending is awaited, so the features have their data by the time it
    // plays.
    HandToReaders(message, IDX_PLAYERS_DATA, models.player->user_id(), Controller().AddOns(),
                  &IMatchMessageReader::ReadRoundResult);
    AppLog::Report("Starting End Round flow");
    co_await Controller().EndRound(data);
    AppLog::Report("Finished End Round flow");
}

void EndGameCommand::Execute(const MMessage& message) {
    if (HasRunningMatch(true))
        static_cast<void>(Flow(message));
}

engine::Task<> EndGameCommand::Flow(MMessage message) {
    // Lives until the coroutine ends, so later commands wait for the whole ending and not just for
    // the reading.
    auto hold = Commander().Hold();
    auto& models = Controller().Models();
    auto data = std::make_shared<EndGameData>(
        ResultMessages::ReadEndGame(message, models.player->user_id(), models.game->StarsSettings.get()));
    HandToReaders(message, IDX_PLAYERS_DATA, models.player->user_id(), Controller().AddOns(),
                  &IMatchMessageReader::ReadMatchResult);
    co_await Controller().EndGame(data);
}

} // namespace zuviva
