#pragma once

#include "comms/models/lobby/TableModel.h"
#include "zuviva/match/model/board/ZuvivaTree.h"
#include "zuviva/match/model/rules/GameVariant.h"
#include "zuviva/match/model/tiles/ZuvivaTile.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zuviva {

// The stars records belong to end-of-match progression; the game model only carries them.
struct StarsSettings;
struct StarsBarData;

/// A date and time with its offset from UTC, as the server's start-of-match stamp gives it.
struct ServerTime {
    std::chrono::sys_time<std::chrono::milliseconds> utc{};
    std::chrono::minutes offset{0};
};

/// The tiles in the player's hand by their unique index, in the order they were dealt and drawn: the hand is
/// laid out in that order.
class HandTiles {
public:
    HandTiles() = default;
    template <typename Iterator>
    HandTiles(Iterator first, Iterator last) {
        for (; first != last; ++first)
            insert(*first);
    }

    /// Appends a tile that is not in the hand yet.
    void insert(const std::string& tile) {
        if (!contains(tile))
            _tiles.push_back(tile);
    }
    /// Puts a tile that is not in the hand yet back at `position` of the order, or last when the hand is shorter.
    void insert(const std::string& tile, std::size_t position) {
        if (!contains(tile))
            _tiles.insert(_tiles.begin() + static_cast<std::ptrdiff_t>(std::min(position, _tiles.size())), tile);
    }
    void erase(const std::string& tile) { std::erase(_tiles, tile); }
    /// Where a tile stands in the order; the hand's size for a tile not in it.
    std::size_t index_of(const std::string& tile) const {
        return static_cast<std::size_t>(std::ranges::find(_tiles, tile) - _tiles.begin());
    }
    bool contains(const std::string& tile) const { return std::ranges::find(_tiles, tile) != _tiles.end(); }
    bool empty() const { return _tiles.empty(); }
    std::size_t size() const { return _tiles.size(); }
    auto begin() const { return _tiles.begin(); }
    auto end() const { return _tiles.end(); }
    const std::vector<std::string>& Tiles() const { return _tiles; }

private:
    std::vector<std::string> _tiles;
};

/// The match in progress: what its start fixed, what each round deals, the board and the scores. A plain record: it is
/// replaced whole for every match, so readers fetch it anew.
struct GameModel {
    std::int64_t GameId = 0;
    ZuvivaGameVariant Variant = ZuvivaGameVariant::Block;
    GameVariantCode VariantCode = GameVariantCode::C;
    /// A score counts when it is a non-zero multiple of it; 0 never counts, -1 counts any non-zero score.
    int VariantScoreDivider = 5;
    int ScoreTarget = 0;
    int Bet = 0;
    int Prize = 0;
    ServerTime ServerTimeUTC;
    int BoardId = 0;
    int RoundIndex = 0;
    std::int64_t StartingPlayerId = 0;
    std::optional<HandTiles> PlayerTiles;
    int OpponentInitialNumOfTiles = 0;
    std::shared_ptr<zuviva::ZuvivaTree> ZuvivaTree;
    std::optional<std::string> BoneyardGivenTileIndex;
    std::shared_ptr<ZuvivaTile> CurrentlyPressedTile;
    int CurrentPlayerScore = 0;
    int CurrentOpponentScore = 0;
    int WinnerRoundedScore = 0;
    bool IsGameEnded = false;
    zuviva::BoneyardSettings BoneyardSettings;
    std::optional<zuviva::SpinnersSettings> SpinnersSettings;
    std::shared_ptr<zuviva::StarsSettings> StarsSettings;
    std::shared_ptr<StarsBarData> VisualStarsData;
    int rematchTimeout = 0;
    int turnTimerDelay = 0;
};

/// How the current match was entered.
struct GameCollectionModel {
    static constexpr int FTUE_TABLE_BALANCE = 300;

    int roomId = 0;
    int tableId = 0;
    std::optional<TableGameType> tableType;
    OpenTableRequestOrigin gameOrigin = OpenTableRequestOrigin::Unknown;
    /// The first match of a rematch series; the rematch requests carry it.
    std::int64_t firstGameId = 0;
};

} // namespace zuviva
