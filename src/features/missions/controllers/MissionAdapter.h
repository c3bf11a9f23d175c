#pragma once

#include "features/missions/models/MissionModels.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comms/rest/RestCore.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/json/Json.h"
#include "engine/render/Sprite.h"

namespace zuviva {
class CompositeParam;
struct IMSInteractionZone;
} // namespace zuviva

namespace zuviva::missions {

class MissionController;
class MissionModelParser;

/// What the missions ask of the running app. The missions outlive a restart of the app, so every hook reaches the
/// run of the moment when it is called and keeps nothing of an earlier one.
struct MissionHost {
    /// The player's level; none while there is no player.
    std::function<std::optional<int>()> playerLevel;
    /// The level from which missions show.
    std::function<int()> missionMinLevel;
    std::function<std::int64_t()> balance;
    std::function<void(std::int64_t balance)> updateBalance;
    /// Applies a prize's goods other than coins.
    std::function<void(std::shared_ptr<IMSGoodsList> goods)> updateGoods;
    /// Posts a signed command to the mission service.
    std::function<void(std::string command, engine::Json body, ResponseDelegate reply)> sendRequest;
    /// The in-app message zones in their order.
    std::function<std::vector<std::shared_ptr<IMSInteractionZone>>()> zones;
    std::function<engine::Task<std::optional<engine::Sprite>>(std::shared_ptr<IMSInteractionZone> zone)> loadZoneSprite;
};

/// The entry point of the missions: the one parser, controller and store, the four commands of the mission service
/// and the event of their fetches.
///
/// Each request owns its callback: it runs once, with the reply, or with failure when the request times out or is
/// cancelled, and is then dropped.
class MissionAdapter {
public:
    /// Seconds a features request waits for its reply.
    static constexpr int TIMES_OUT = 10;
    /// Seconds a claim waits; the REST client itself gives up after about as long.
    static constexpr int CLAIM_TIMES_OUT = 30;

    using FeaturesCallback = std::function<void(std::optional<bool> result)>;
    using ChallengeClaimCallback =
        std::function<void(bool success, std::int64_t nextMissionDate, std::vector<ChallengeGoodsCollection> prizes)>;
    using MissionClaimCallback = std::function<void(bool success, std::int64_t nextMissionDate,
                                                    std::optional<MissionGoodsCollectionData> prize)>;

    MissionAdapter() = delete;

    /// Makes the parser, the controller and the store unless they exist, so a restart keeps the missions.
    static void Initialize();
    static bool IsInitialized();
    /// Puts the app's services in place; each run installs them anew.
    static void SetHost(MissionHost host);
    static const MissionHost& Host();
    /// Forgets everything, for a test that starts afresh.
    static void Reset();

    static std::shared_ptr<MissionModelParser> Parser();
    static std::shared_ptr<MissionController> Controller();
    static std::shared_ptr<MissionModelManager> Model();

    /// Raised after each features reply with its result, whoever asked: true with missions, false for a refusal or
    /// none, and none when it came before `Initialize`. The lobby banner redraws on it.
    static engine::Event<std::optional<bool>>& OnGetFeaturesCompleted();

    /// The last features reply was a refusal or never came through, such as the look after a claim while the line
    /// was down: what the app holds of the missions may then be behind the server's.
    static bool IsBehind();

    /// Sends "getFeatures"; `callback` runs once, with the first reply to come or with false after `timesOut`
    /// seconds or when `cancel` fires.
    static void GetFeatures(FeaturesCallback callback, int timesOut = TIMES_OUT, engine::CancellationToken cancel = {});
    /// Fetches the missions and claimable prizes. True when missions came; false when refused, empty, timed out or
    /// cancelled, at once for a token already cancelled. A reply after the time-out still updates the store.
    static engine::Task<std::optional<bool>> TryGetEndpointFeatures(engine::CancellationToken cancel = {},
                                                                    int timesOut = TIMES_OUT);

    /// "claimChallengePrize" for the 1-based challenge order.
    static void ClaimSingleChallengeReward(int missionID, int challengeOrder, ChallengeClaimCallback callback);
    /// "claimChallengesPrizes": every challenge prize of the mission at once.
    static void ClaimChallengesRewards(int missionID, ChallengeClaimCallback callback);
    static void ClaimMissionReward(int missionID, MissionClaimCallback onComplete);

    /// Applies the mission update of the player's own block of an end-of-round ("R2", item 7) or end-of-game
    /// ("G5", item 13) message. Nothing happens before `Initialize`. Throws for an update that cannot be read.
    static void ApplyPlayerMissionData(const CompositeParam& playerData, int index);

    // The reply handlers, reached through the requests.
    static void OnGetFeaturesResponse(bool success, const engine::Json& data);

private:
    struct State;
    static State& GetState();
};

} // namespace zuviva::missions
