#pragma once

#include "comms/models/parsing/ModelParser.h"
#include "features/missions/models/MissionModels.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {
class CompositeParam;
}

namespace zuviva::missions {

/// Turns the mission service's JSON into missions, challenges and prizes in the store, and reads the mission update
/// that the game server sends with the end of a round or a match.
class MissionModelParser final : public ModelParser {
public:
    /// One line of an end-game mission update: the new state of one challenge and of its mission.
    struct MissionEndGameData {
        int missionId = 0;
        std::optional<MissionType> missionType;
        MissionStatus missionStatus = MissionStatus::Active;
        /// 1-based.
        int challengeOrder = 0;
        int challengeProgress = 0;
        ChallengeStatus challengeStatus = ChallengeStatus::Uninitialized;
        std::shared_ptr<IMSGoodsList> goodslist = std::make_shared<IMSGoodsList>();
    };
    struct EndGameMissionUpdateData {
        std::vector<MissionEndGameData> missionEndGameDataList;
    };

    /// A table offer of a mission's dynamic content.
    struct Match {
        enum class GameType { Block = 0, Draw = 1, Fives = 2 };
        enum class LockMode { Unlocked = 0, Locked = 1 };
        std::string ID;
        std::string RoomID;
        GameType Game_Type = GameType::Block;
        int TargetPoints = 0;
        int Level = 0;
        int Bet = 0;
        LockMode Lock_Mode = LockMode::Unlocked;
        std::string PromoText;
        int PromoIDS = 0;
        int BoardID = 0;
        int StarsMaxMultiplier = 0;
    };

    explicit MissionModelParser(std::shared_ptr<MissionModelManager> model);

    /// The missions of a "msns" array into the store, each replacing the stored one of its type. False, with an
    /// error in the log, when there are none.
    bool ParseMissions(const engine::Json& node);
    /// Refills the claimable mission prizes from "mAGs".
    void ParseMissionGoodsCollection(const engine::Json& node);
    /// Refills the claimable challenge prizes from "cAGs".
    void ParseChallengeGoodsCollection(const engine::Json& node);
    /// Goods codes that missions do not pay are left out. `whoInvokeMe` names the caller, for the logs.
    std::shared_ptr<IMSGoodsList> ParseGoodsList(const engine::Json& array, std::string_view whoInvokeMe);
    /// None for an object without members.
    MissionPtr ParseMission(const engine::Json& node);
    ChallengePtr ParseChallenge(const engine::Json& node);

    static MissionStatus GetMissionStatus(std::optional<std::string_view> letter);
    /// Now on the device's clock plus the whole seconds.
    static MissionClock GetEndDateAsDateTime(double seconds);
    static MissionPtr CreateMission(MissionClock endDate) { return std::make_shared<MissionModelData>(endDate); }

    /// The update at item `index` of a player's block in an end-of-round or end-of-game message: none when the
    /// block has no such item, or when the item is empty, which marks the stored play mission `Unknown`. The item
    /// is Base64 of gzip of the JSON, or the JSON itself. Throws `engine::JsonError` for text that is not JSON.
    std::optional<EndGameMissionUpdateData> GetMissionUpdateData(const CompositeParam& playerData, int index);
    /// None when "chs" is missing.
    std::optional<EndGameMissionUpdateData> ParseMissionUpdateData(const engine::Json& node);

    /// The cashier of a mission's offer; none for a missing node.
    CashierPtr ParseCashier(const engine::Json* node) override;
    /// Seconds since the device's epoch of the next mission, as 100-nanosecond ticks; -1 without "nMDe".
    static std::int64_t ParseNextMissionDate(const engine::Json& node);
    static Match ParseDynamicContent(const engine::Json& node);

    std::shared_ptr<TableFilterData> ParseTableFilterData(const engine::Json&) override {
        return std::make_shared<TableFilterData>();
    }
    std::shared_ptr<TableFilterData> CreateTableFilterdata() override { return std::make_shared<TableFilterData>(); }

    const std::shared_ptr<MissionModelManager>& Model() const { return _model; }

private:
    std::shared_ptr<MissionModelManager> _model;
};

using EndGameMissionUpdateData = MissionModelParser::EndGameMissionUpdateData;
using MissionEndGameData = MissionModelParser::MissionEndGameData;

} // namespace zuviva::missions
