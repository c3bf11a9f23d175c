#pragma once

#include "comms/rest/RestCore.h"
#include "engine/object/Object.h"
#include "features/minigames/comms/IMiniGameComm.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Json;
}

namespace zuviva {

class QuorvaleRestClient;

/// The mini-game server over REST: the same operations as the socket transport, as JSON posts to the mini-game
/// service, whose replies it writes into the model or hands to the controller. No flow of the app uses it.
class MiniGameRestImpl final : public engine::Object, public IMiniGameComm {
public:
    static constexpr std::string_view COMMAND_BASE = "minigame";
    static constexpr std::string_view COMMAND_GET_ACTIVE_PLANS = "getActivePlan";
    static constexpr std::string_view COMMAND_GET_USER_PLAN_PROGRESS = "getUserPlanProgress";
    static constexpr std::string_view COMMAND_PLAY = "play";
    static constexpr std::string_view CHEATS_COMMAND_BASE = "minigame/cheats";
    static constexpr std::string_view COMMAND_AWARD_GEMS_CHEAT = "awardGems";
    static constexpr std::string_view COMMAND_AWARD_TICKETS_CHEAT = "awardTickets";
    static constexpr std::string_view COMMAND_SKIP_STAGES_CHEAT = "skipStages";
    static constexpr std::string_view COMMAND_SKIP_TIERS_CHEAT = "skipTiers";
    static constexpr std::string_view COMMAND_PURGE_USER_PLAN_CHEAT = "purgeUserPlan";

    /// `dp` is the service's signing key, given by the creator. The host's login token goes with every request.
    MiniGameRestImpl(std::string baseUrl, std::string dp);

    engine::Task<> GetActivePlans() override;
    engine::Task<> GetUserPlanProgress(PlanType planType) override;
    engine::Task<> UserPlay(PlanType planType, UserAction userAction) override;
    engine::Task<> AwardGemsCheat(PlanType planType, int gemsNumber) override;
    engine::Task<> AwardTicketsCheat(PlanType planType, int ticketsNumber) override;
    engine::Task<> SkipStagesCheat(PlanType planType, int stageId) override;
    engine::Task<> SkipTiersCheat(PlanType planType, int tierId) override;
    engine::Task<> PurgeUserPlanCheat(PlanType planType) override;

    const std::shared_ptr<QuorvaleRestClient>& RestClient() const { return qvRestClient; }

    /// Writes an active-plan reply's node into the model; gives the address of the lobby's icon when it names one.
    static std::optional<std::string> ApplyActivePlan(const engine::Json& node, MiniGameModel& model);
    /// Writes a progress reply's node into the model.
    static void ApplyProgress(const engine::Json& node, MiniGameModel& model);
    /// Reads a play reply's node.
    static MiniGameActionModel ReadAction(const engine::Json& node);
    /// Throws the error that the reply's "sTs" stands for; logs a reply that never came.
    static void OutputErrorMessage(const std::optional<RestResponse>& reply);

private:
    static engine::Task<std::optional<RestResponse>> Post(std::shared_ptr<QuorvaleRestClient> client,
                                                          std::string prefix, std::string command, engine::Json body);
    engine::Task<> RunCheat(std::string command, engine::Json body, std::string failure, bool purge);

    std::shared_ptr<QuorvaleRestClient> qvRestClient;
};

} // namespace zuviva
