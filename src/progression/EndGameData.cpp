/*
 * Picks the main player's and the opponent's entries out of a match result by comparing each id
 * with MainPlayerId.
 */
#include "progression/EndGameData.h"

#include "progression/SingleEntry.h"

namespace zuviva {

namespace {

void RequireOneOpponent(const std::vector<EndGameData::PlayerData>& entries, std::int64_t mainPlayerId) {
    SingleEntry(entries, "the opponent", [mainPlayerId](const auto& entry) { return entry.PlayerId != mainPlayerId; });
}

} // namespace

const EndGameData::PlayerData& EndGameData::MainPlayerData() const {
    RequireOneOpponent(PlayersData, MainPlayerId);
    return SingleEntry(PlayersData, "the player", [this](const auto& entry) { return entry.PlayerId == MainPlayerId; });
}

const EndGameData::PlayerData& EndGameData::OpponentData() const {
    // Called for its checks alone: a result without exactly one entry of the main player throws
    // here, before the opponent is looked up.
    MainPlayerData();
    return SingleEntry(PlayersData, "the opponent",
                       [this](const auto& entry) { return entry.PlayerId != MainPlayerId; });
}

} // namespace zuviva
