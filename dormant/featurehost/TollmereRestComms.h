#pragma once

#include "comms/rest/RestCore.h"
#include "engine/async/Task.h"
#include "engine/json/Json.h"
#include "features/tollmere/comms/ITollmereCommunications.h"
#include "features/tollmere/models/TollmereModels.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zuviva {

class QuorvaleRestClient;

/// The board game's requests as signed JSON posts to the feature's own REST service, with its replies parsed into
/// the feature's models and handed to the controller. Only the framework-hosted controller uses it; the app's play
/// runs on the socket.
class TollmereRestComms final : public ITollmereCommunications {
public:
    static constexpr std::string_view COMMAND_PREFIX = "tollmere";
    static constexpr std::string_view COMMAND_GET_ACTIVE_PLAN = "getActivePlan";
    static constexpr std::string_view COMMAND_GET_USER_PLAN_PROGRESS = "getUserPlanProgress";
    static constexpr std::string_view COMMAND_GET_IN_GAME_CONFIGURATIONS = "getInGameConfigurations";
    static constexpr std::string_view COMMAND_ROLL_DICE = "rollDice";
    static constexpr std::string_view COMMAND_COLLECT_PRIZE = "collectPrize";
    static constexpr std::string_view COMMAND_GO_COMPLETED = "goCompleted";
    static constexpr std::string_view COMMAND_HANDLE_OUT_OF_PRISON = "handleOutOfPrison";
    static constexpr std::string_view COMMAND_HANDLE_FTUE_DONE = "handleFtueDone";
    static constexpr std::string_view COMMAND_CHEATS_PREFIX = "tollmere/cheats";
    static constexpr std::string_view COMMAND_CHEATS_ROLLS_BALANCE = "setRollsBalance";
    static constexpr std::string_view COMMAND_CHEATS_NEXT_ROLL_VALUE = "setNextRollValue";
    static constexpr std::string_view COMMAND_CHEATS_BOSS_HP_BALANCE = "setBossHpBalance";
    static constexpr std::string_view COMMAND_CHEATS_TIER_ORDER_ID = "setTierOrderId";
    static constexpr std::string_view COMMAND_CHEATS_PURGE_USER_PLAN = "purgeUserPlan";
    static constexpr std::string_view COMMAND_CHEATS_FILL_GO_BAR = "fillGoBarCheat";
    static constexpr std::string_view COMMAND_CHEATS_SETUP_GO_BAR = "setUpGoBar";
    static constexpr std::string_view COMMAND_CHEATS_GAME_ITEMS_BAR = "setInGameItemsBar";

    /// Posts one signed request: the command key, its prefix and the body; no reply for a failed exchange.
    using Sender = std::function<engine::Task<std::optional<RestResponse>>(std::string command, std::string prefix,
                                                                           engine::Json body)>;
    /// Where failures are reported; the framework host's comms error by default.
    using ErrorSink = std::function<void(const std::string& message)>;

    explicit TollmereRestComms(std::string host);
    TollmereRestComms(Sender sender, ErrorSink onError);

    ZUVIVA_TOLLMERE_REQUEST_OVERRIDES

    engine::Task<std::optional<RestResponse>> SendGetTollmerePlanCommandTask();
    engine::Task<std::optional<RestResponse>> SendGetPlanProgressCommandTask();
    engine::Task<std::optional<RestResponse>> SendCollectCommandGenericTask(int type);
    engine::Task<std::optional<RestResponse>> SendFtueEndCommandTask();

    static std::string GetErrorMessage(const std::optional<RestResponse>& response, std::string_view command);
    static std::string GetFtueErrorMessage(const std::optional<RestResponse>& response);

    static std::shared_ptr<TollmerePlanModel> ParsePlanModel(const engine::Json& node);
    /// Also replaces the controller's tutorial: none when "fSs" is 1, else one with "iMRs" dice.
    static std::shared_ptr<TollmereProgressModel> ParsePlanProgress(const engine::Json& node);
    static std::shared_ptr<TablePlanConfigModel> ParseTablePlanConfig(const engine::Json& node);
    static std::shared_ptr<TollmereRollDiceModel> ParseDiceModel(const engine::Json& node);
    static std::shared_ptr<TollmereCollectionModel> ParseCollectionModel(const engine::Json& node);
    static std::shared_ptr<TollmereGoCollectModel> ParseGOCollectionModel(const engine::Json& node);

private:
    using Handler = std::function<void(const engine::Json& node)>;
    engine::Task<std::optional<RestResponse>> SendCommandTask(std::string_view command, std::string_view prefix,
                                                              Handler onData,
                                                              std::vector<std::pair<std::string, int>> outgoing = {});
    /// The command's task, then the plan's and/or the progress's, each awaited in turn; the first reply is the result.
    engine::Task<std::optional<RestResponse>> WithFollowUp(engine::Task<std::optional<RestResponse>> first, bool plan,
                                                           bool progress);

    std::shared_ptr<QuorvaleRestClient> _quorvaleRestClient;
    Sender _send;
    ErrorSink _onError;
};

} // namespace zuviva
