/*
 * Turns round, turn and boneyard messages into calls on the match controller and its view. Each
 * Execute starts its Flow only while a match is running, so a message that comes without one is
 * dropped, and it returns without waiting for the Flow to finish. The Flow takes the message by
 * value because it can outlive the caller's reference. It keeps the commander's hold until it
 * ends, so the hold spans both the reading of the positional parameters and the presentation
 * awaited after it.
 */
#include "zuviva/match/commands/MatchCommands.h"

#include "comms/codec/MessageReadExtensions.h"
#include "progression/results/ResultMessages.h"
#include "progression/stars/StarsModel.h"
#include "zuviva/match/model/rules/Helper.h"

namespace zuviva {

namespace Read = MessageReadExtensions;

void StartRoundCommand::Execute(const MMessage& message) {
    if (HasRunningMatch())
        static_cast<void>(Flow(message));
}

engine::Task<> StartRoundCommand::Flow(MMessage message) {
    auto hold = Commander().Hold();
    // This reference is used only before the wait. The game model is replaced whole for every
    // match, so a reference kept across the await could point at a model that is gone.
    auto& game = *Controller().Models().game;
    // The round's values go into the model before StartRound is called, which takes no arguments
    // and so has to find them there.
    game.RoundIndex = Read::GetInt(message, 1);
    game.StartingPlayerId = Read::GetLong(message, 2);
    const auto tiles = Read::ToStringList(Read::GetComp(message, 3, 0));
    game.PlayerTiles.emplace(tiles.begin(), tiles.end());
    game.OpponentInitialNumOfTiles = ReadTileCount(message.Params(), 4, "An opponent's hand");
    co_await Controller().StartRound();
}

void StartTurnCommand::Execute(const MMessage& message) {
    if (HasRunningMatch())
        static_cast<void>(Flow(message));
}

engine::Task<> StartTurnCommand::Flow(MMessage message) {
    auto hold = Commander().Hold();
    StartTurnData turn;
    // Parameters 1 and 3 of this message are not read here.
    turn.StartingPlayerId = Read::GetLong(message, 2);
    turn.RemainingGlobalTime = Read::GetInt(message, 4);
    turn.TurnType = static_cast<ZuvivaTurnType>(Read::GetInt(message, 5));
    turn.StartTimeStamp = Read::GetLong(message, 6);
    turn.EndTimeStamp = Read::GetLong(message, 7);
    co_await Controller().StartTurn(turn);
}

void PlayCommand::Execute(const MMessage& message) {
    if (HasRunningMatch())
        static_cast<void>(Flow(message));
}

engine::Task<> PlayCommand::Flow(MMessage message) {
    auto hold = Commander().Hold();
    PlayTurnData turn;
    turn.PlayerId = Read::GetLong(message, IDX_PLAYER_ID);
    turn.HandIndex = Read::TryGetInt(message, IDX_HAND_INDEX);
    turn.NewTileIndex = Read::GetString(message, IDX_NEW_TILE);
    turn.MatchingTileIndex = Read::GetString(message, IDX_MATCHING_TILE);
    turn.MatchType = static_cast<TileSide>(Read::TryGetInt(message, IDX_MATCHING_TYPE));
    auto& game = Controller().Game();
    // Other variants do not read the score or the stars, and MoveScore keeps the default that
    // PlayTurnData gives it.
    if (game.Variant == ZuvivaGameVariant::AllFives) {
        turn.MoveScore = Read::GetInt(message, IDX_MOVE_SCORE);
        // The standing goes into the game's shared settings, not into the turn data, and is in
        // place before PlayTurn runs. A game without stars settings skips the block.
        if (const auto& stars = game.StarsSettings)
            stars->StarsData = ResultMessages::ReadStarsStanding(Read::GetComp(message, IDX_STARS_DATA));
    }
    co_await Controller().PlayTurn(turn);
}

void OpenBoneyardCommand::Execute(const MMessage& message) {
    if (HasRunningMatch())
        static_cast<void>(Flow(message));
}

engine::Task<> OpenBoneyardCommand::Flow(MMessage message) {
    auto hold = Commander().Hold();
    // Shared ownership lets the controller keep the data for longer than this flow lasts.
    auto data = std::make_shared<OpenBoneyardCommandData>();
    data->PlayerId = Read::GetLong(message, IDX_PLAYER_ID);
    data->BoneyardTiles = Read::ToBoolList(Read::GetComp(message, IDX_TILES_IN_BONEYARD));
    // An empty block reads as one empty item, and the empty index would be the undecided joker: it means no tile.
    const auto given = Read::TryGetString(Read::GetComp(message, IDX_PLAYER_DATA), 0, {});
    data->GivenTileIndex = given.empty() ? std::string(OpenBoneyardCommandData::NO_TILE) : given;
    data->GivenTileMarks = Helper::ReadTileMarks(Read::GetComp(message, IDX_TILE_MARKS));
    co_await Controller().OpenBoneyardAsync(data);
}

void TakeTileFromBoneyardCommand::Execute(const MMessage& message) {
    if (HasRunningMatch())
        static_cast<void>(Flow(message));
}

engine::Task<> TakeTileFromBoneyardCommand::Flow(MMessage message) {
    auto hold = Commander().Hold();
    // The user's own draw ends here, before the slot and the playable flag are read, because the
    // call below presents a tile going to the opponent. Returning early also releases the hold.
    if (Read::GetLong(message, IDX_PLAYER_ID) == Controller().Models().player->user_id())
        co_return;
    const int slot = Read::GetInt(message, IDX_BONEYARD_TILE_INDEX);
    const bool playable = Read::GetBool(message, IDX_IS_TILE_PLAYABLE);
    co_await Controller().View()->GiveBoneyardTileToOpponent(slot, playable);
}

} // namespace zuviva
