#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "engine/async/Event.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

enum class MissionStatus { NOT_STARTED = 0, ACTIVE = 1, COMPLETED = 2, AWARDED = 3, ENDED = 4 };
enum class ChallengeType {
    None = 0,
    PLAY_X_GAMES = 1,
    WIN_X_GAMES = 2,
    WIN_X_GAMES_IN_A_ROW = 3,
    WIN_CASH_AMOUNT = 4,
    WIN_X_BIG_WINS = 5,
    WIN_X_ZORIVIVAVAS = 6
};

/// One challenge of a lobby mission: a count to reach at given tables.
class ChallengeModel {
public:
    int currentCount() const { return _currentCount; }
    /// Kept within 0..`totalCount`.
    void SetCurrentCount(int count) { _currentCount = std::clamp(count, 0, std::max(totalCount, 0)); }

    int id = 0;
    std::optional<std::string> state;
    ChallengeType challengeTypeId = ChallengeType::None;
    int totalCount = 0;
    std::optional<std::vector<int>> tableList;
    std::optional<std::vector<float>> prize;
    bool isActive = false;
    bool showNewChallengeTableMessage = true;
    int startGameCount = 0;
    std::int64_t bet = 0;
    std::optional<std::string> betOperator;
    std::shared_ptr<IMSGoodsList> goods;

private:
    int _currentCount = 0;
};

/// A lobby mission: challenges played at given tables within a time window.
class MissionModel {
public:
    int id = 0;
    std::int64_t startDate = 0;
    std::int64_t endDate = 0;
    std::optional<std::string> name;
    std::optional<std::vector<float>> prize;
    MissionStatus status = MissionStatus::NOT_STARTED;
    std::vector<std::shared_ptr<ChallengeModel>> challenges;
    std::shared_ptr<IMSGoodsList> goods;
    bool showChallengesView = false;

    bool hasExpired() const;
    /// Negative once ended.
    std::int64_t timeLeft() const;
    /// The first table of each challenge that names any.
    std::vector<int> GetTableIds() const;
};

/// The lobby's missions by id, as the server's records carry them, kept in the model root (`BgModel::Get`).
class MissionRecords {
public:
    const std::map<int, std::shared_ptr<MissionModel>>& missions() const { return _missions; }
    /// Asks for the tables of every mission's challenges.
    void SetMissions(std::map<int, std::shared_ptr<MissionModel>> missions);

    /// The ids of the tables that the missions just named and that the lobby may not hold yet.
    engine::Event<std::vector<int>> onTablesWanted;

private:
    std::map<int, std::shared_ptr<MissionModel>> _missions;
};

} // namespace zuviva
