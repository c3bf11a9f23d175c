/*
 * Finds a round's entries by player id, where "the opponent" and "the loser" are whoever does not
 * carry the given id. The score and entry lookups throw on a result that does not fit, while the
 * tile lookups take the first match or give nothing.
 */
#include "progression/EndRoundData.h"

#include "progression/SingleEntry.h"

#include <functional>

namespace zuviva {

namespace {

auto BelongsTo(std::int64_t playerId) {
    return [playerId](const EndRoundData::PlayerData& entry) { return entry.PlayerId == playerId; };
}

std::optional<std::vector<std::string>> TilesOfFirst(const std::vector<EndRoundData::PlayerData>& entries,
                                                     auto belongs) {
    const auto entry = std::ranges::find_if(entries, belongs);
    // Copies the tiles. A player who went out gives an empty list, which is not the same as
    // nothing.
    return entry == entries.end() ? std::nullopt : std::optional(entry->RemainingTiles);
}

} // namespace

const EndRoundData::PlayerData& EndRoundData::WinnerData() const {
    return SingleEntry(PlayersData, "the winner", BelongsTo(WinningPlayerId));
}

const EndRoundData::PlayerData& EndRoundData::MainPlayerData() const {
    return SingleEntry(PlayersData, "the player", BelongsTo(MainPlayerId));
}

const EndRoundData::PlayerData& EndRoundData::OpponentData() const {
    return SingleEntry(PlayersData, "the opponent", std::not_fn(BelongsTo(MainPlayerId)));
}

int EndRoundData::WinnerScore() const {
    return WinnerData().DeltaPoints;
}

int EndRoundData::LoserScore() const {
    // With winner 7 and entries 7 and 9, this reads the points of 9. If the winner's id matched
    // neither entry, both would count as losers and the lookup would throw.
    return SingleEntry(PlayersData, "the loser", std::not_fn(BelongsTo(WinningPlayerId))).DeltaPoints;
}

std::optional<std::vector<std::string>> EndRoundData::PlayerTiles() const {
    return TilesOfFirst(PlayersData, BelongsTo(MainPlayerId));
}

std::optional<std::vector<std::string>> EndRoundData::OpponentTiles() const {
    return TilesOfFirst(PlayersData, std::not_fn(BelongsTo(MainPlayerId)));
}

} // namespace zuviva
