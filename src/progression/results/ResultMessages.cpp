/*
 * Turns the two result messages, end of match and end of round, into plain result structs by
 * reading items at fixed positions. The two public reads share `ReadPlayers`, which walks the
 * block of player entries and hands each one to the per-player reader for that message.
 * Enumerations go through `ReadEnum`, so an unknown number throws and never reaches a result. The
 * optional stars state is the only thing written outside the returned value, and both reads touch
 * it last.
 */
#include "progression/results/ResultMessages.h"

#include "comms/codec/MessageReadExtensions.h"

#include <fmt/format.h>

namespace zuviva::ResultMessages {

namespace R = MessageReadExtensions;

namespace {

// `last` is the highest valid number and is itself accepted: with `last` 3, 3 is cast, while 4 and
// -1 throw. The enumeration must therefore run from 0 without holes, and a new enumerator needs a
// higher `last` at the call.
template <typename Enumeration>
Enumeration ReadEnum(int value, int last, const char* what) {
    if (value < 0 || value > last)
        throw MessageReadError(fmt::format("Unknown {}: {}", what, value));
    return static_cast<Enumeration>(value);
}

EndGameData::PlayerData ReadEndGamePlayer(const CompositeParam& block) {
    EndGameData::PlayerData player;
    player.PlayerId = R::GetLong(block, 0);
    player.NumOfWinningTimes = R::GetInt(block, 1);
    player.TotalPoints = R::GetInt(block, 2);
    player.XpDelta = R::GetInt(block, 3);
    player.XpTotal = R::GetInt(block, 4);
    player.BalanceDelta = R::GetLong(block, 5);
    player.BalanceTotal = R::GetLong(block, 6);
    // Level and progress may be left out and then read as 0, while the ids and totals above go
    // through the strict getters.
    player.Level = R::TryGetInt(block, 7, 0);
    player.XpProgressRatio = R::TryGetInt(block, 8, 0);
    player.HasLeveledUp = R::GetBool(block, 9);
    // The packs a player won (11) are the albums' to read, from the message itself.
    return player;
}

EndRoundData::PlayerData ReadEndRoundPlayer(const CompositeParam& block) {
    EndRoundData::PlayerData player;
    player.PlayerId = R::GetLong(block, 0);
    player.RemainingTiles = R::ToStringList(R::GetComp(block, 1));
    player.DeltaPoints = R::TryGetInt(block, 2, 0);
    player.TotalScore = R::TryGetInt(block, 3, 0);
    // Without a rounding block, `ScoreRoundData` stays as it was constructed. A block without a
    // type counts as `DO_NOTHING`.
    if (R::IsComp(block, 4)) {
        const auto& rounding = R::GetComp(block, 4);
        const int type = R::TryGetInt(rounding, 0, static_cast<int>(ScoreRoundingType::DO_NOTHING));
        if (type != static_cast<int>(ScoreRoundingType::DO_NOTHING) &&
            type != static_cast<int>(ScoreRoundingType::ROUND))
            throw MessageReadError(fmt::format("Unknown score rounding: {}", type));
        player.ScoreRoundData.ScoreType = static_cast<ScoreRoundingType>(type);
        player.ScoreRoundData.RoundedScore = R::TryGetInt(rounding, 1, 0);
    }
    // The bonus sits one level deeper than the rounding: item 6 is a block whose first item is the
    // pair of numbers.
    if (R::IsFullComp(block, 6)) {
        const auto& bonus = R::GetComp(R::GetComp(block, 6), 0);
        player.BonusData = EndRoundData::BonusData{R::GetInt(bonus, 0), R::GetInt(bonus, 1)};
    }
    return player;
}

template <typename Player, typename Read>
std::vector<Player> ReadPlayers(const MMessage& message, int position, Read read) {
    // Keeps the order of the message; an empty block gives an empty list.
    std::vector<Player> players;
    for (const auto& entry : R::GetComp(message, position).Params()) {
        const auto* block = dynamic_cast<const CompositeParam*>(entry.get());
        if (!block)
            throw ParamKindError(fmt::format("A player entry is not a block: {}", entry->ToString()));
        players.push_back(read(*block));
    }
    return players;
}

} // namespace

StarsData ReadStarsBlock(const CompositeParam& block) {
    return StarsData{R::GetInt(block, 0), R::GetLong(block, 1), R::GetInt(block, 2)};
}

// Unlike `ReadStarsBlock`, which requires its three items, this read tolerates gaps: a block of 5,
// an empty item and 2 gives a gap of 5, leader 0 and multiplier 2.
StarsData ReadStarsStanding(const CompositeParam& block) {
    // The leader is a user id, which takes 64 bits.
    return StarsData{R::TryGetInt(block, 0, 0), R::IsEmpty(block.Params(), 1) ? 0 : R::GetLong(block, 1),
                     R::TryGetInt(block, 2, 0)};
}

EndGameData ReadEndGame(const MMessage& message, std::int64_t mainPlayerId, StarsSettings* stars) {
    EndGameData result;
    result.MainPlayerId = mainPlayerId;
    result.WinningPlayerId = R::GetLong(message, 1);
    result.TargetScore = R::GetInt(message, 2);
    result.PlayersData = ReadPlayers<EndGameData::PlayerData>(message, 3, ReadEndGamePlayer);
    result.Type = ReadEnum<GameEndType>(R::GetInt(message, 4), 3, "end of game");
    if (stars) {
        // Parsed into a local first, so a malformed block throws while the shared state still
        // holds its old value.
        const auto data = ReadStarsBlock(R::GetComp(message, 5));
        stars->StarsData = data;
        // Gap and multiplier come from the message, the thresholds from the state as it already
        // stands, and the last flag tells whether the main player is the leader.
        result.StarsBarData = StarsBarData{stars->MultiplierThresholdData, data.PointGap, data.CurrentMultiplier,
                                           data.IsPlayerLeading(mainPlayerId)};
    }
    return result;
}

EndRoundData ReadEndRound(const MMessage& message, std::int64_t mainPlayerId, StarsSettings* stars) {
    EndRoundData result;
    result.MainPlayerId = mainPlayerId;
    // Positions differ from the end of a match: here the winner is item 2 and the players are item
    // 4, there they are 1 and 3.
    result.WinningPlayerId = R::GetLong(message, 2);
    result.EndRoundType = ReadEnum<EndRoundType>(R::TryGetInt(message, 3), 4, "end of round");
    result.PlayersData = ReadPlayers<EndRoundData::PlayerData>(message, 4, ReadEndRoundPlayer);
    result.EndRoundScoringType = ReadEnum<EndRoundScoringType>(R::TryGetInt(message, 5), 1, "round scoring");
    if (stars) {
        // A table with stars always sends the round's standing.
        stars->StarsData = ReadStarsStanding(R::GetComp(message, 6));
    }
    return result;
}

} // namespace zuviva::ResultMessages
