#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

/// Why a round ended. `Zuviva` means that a player went out.
enum class EndRoundType { Zuviva = 0, BlockedGame = 1, Forfeit = 2, TargetReached = 3, GlobalTimerEnd = 4 };

/// What the winner of a round scores.
enum class EndRoundScoringType { PIP_SUM_DIFF = 0, LOSER_PIP_SUM = 1 };

enum class ScoreRoundingType { DO_NOTHING = -1, ROUND = 0 };

/// The server's verdict on a round.
struct EndRoundData {
    struct ScoreRoundData {
        ScoreRoundingType ScoreType = ScoreRoundingType::DO_NOTHING;
        int RoundedScore = 0;
    };

    struct BonusData {
        int BonusDelta = 0;
        int ScoreAfterBonus = 0;
    };

    struct PlayerData {
        std::int64_t PlayerId = 0;

        /// The unique indices of the tiles left in the hand.
        std::vector<std::string> RemainingTiles;

        int DeltaPoints = 0;
        int TotalScore = 0;
        EndRoundData::ScoreRoundData ScoreRoundData;
        std::optional<EndRoundData::BonusData> BonusData;
    };

    zuviva::EndRoundType EndRoundType = zuviva::EndRoundType::Zuviva;
    zuviva::EndRoundScoringType EndRoundScoringType = zuviva::EndRoundScoringType::PIP_SUM_DIFF;
    std::vector<PlayerData> PlayersData;
    std::int64_t WinningPlayerId = 0;

    /// The user, from whose side the result is read.
    std::int64_t MainPlayerId = 0;

    bool HasMainPlayerWon() const { return WinningPlayerId == MainPlayerId; }

    /// These throw std::runtime_error unless exactly one entry fits.
    const PlayerData& WinnerData() const;
    const PlayerData& MainPlayerData() const;
    const PlayerData& OpponentData() const;
    int WinnerScore() const;
    int LoserScore() const;

    /// Nothing when the result has no entry for that player.
    std::optional<std::vector<std::string>> PlayerTiles() const;
    std::optional<std::vector<std::string>> OpponentTiles() const;
};

} // namespace zuviva
