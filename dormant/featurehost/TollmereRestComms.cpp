/*
 * Sends the board game's commands as JSON requests and hands the parsed replies to the current
 * BaseTollmereController. Most commands go through SendCommandTask into a free coroutine that
 * awaits the sender, then calls the reply handler or the error sink; the FTUE end has a path and
 * error texts of its own. The void methods start such a task without waiting, while the Task
 * variants let a caller await the reply. Cheats without a reply handler refetch the plan, the
 * progress or both, which brings the changed state to the controller. Parsing builds fresh models,
 * but reading the progress also writes the controller's FTUE state.
 */
#include "dormant/featurehost/TollmereRestComms.h"

#include "comms/rest/QuorvaleRestClient.h"
#include "dormant/featurehost/FrameworkGameAdapter.h"
#include "economy/goods/framework/QuorvaleGoodsJsonParser.h"
#include "engine/log/Log.h"
#include "features/tollmere/controllers/BaseTollmereController.h"

#include <algorithm>
#include <fmt/format.h>

namespace zuviva {

namespace {

using Handler = std::function<void(const engine::Json& node)>;
using Reply = std::optional<RestResponse>;

// Looked up when a reply is handled, not when the command is sent, so a reply reaches whichever
// controller is current by then. It may be null, and callers test it before use.
std::shared_ptr<BaseTollmereController> Controller() {
    return BaseTollmereController::Instance();
}

// Anything but an array gives an empty list, so callers get a valid pointer even when the reply
// leaves the field out.
GoodsListPtr GoodsOf(const engine::Json& array) {
    return std::make_shared<QuorvaleGoodsList>(
        array.IsArray() ? QuorvaleGoodsJsonParser::ParseGoodsList(array, GoodsGeneration::Current)
                        : QuorvaleGoodsList(GoodsGeneration::Current));
}

/// Each good of the array as a list of its own.
std::vector<GoodsListPtr> OneGoodEach(const engine::Json& array) {
    std::vector<GoodsListPtr> lists;
    if (!array.IsArray())
        return lists;
    for (const auto& good : array.Items()) {
        auto list = std::make_shared<QuorvaleGoodsList>(GoodsGeneration::Current);
        // One list is pushed per element whatever the parser makes of it, so an index into the
        // result is also an index into the server's array.
        QuorvaleGoodsJsonParser::ParseGoods(good, *list);
        lists.push_back(std::move(list));
    }
    return lists;
}

// A missing array and one that is too short both give an empty path instead of an out-of-range
// read.
std::string GetRemotePathIfAble(const engine::Json& array, std::size_t index) {
    return array.IsArray() && index < array.Items().size() ? array.Items()[index].AsString() : std::string();
}

// All parameters are taken by value so that they live in the coroutine's own frame: the request
// suspends, and by the time it resumes the caller's arguments may be gone. The command is copied
// into the sender rather than moved because the error message still needs it afterwards.
engine::Task<Reply> SendCommand(TollmereRestComms::Sender send, TollmereRestComms::ErrorSink onError,
                                std::string command, std::string prefix, Handler onData,
                                std::vector<std::pair<std::string, int>> outgoing) {
    auto body = engine::Json::Object();
    for (const auto& [name, value] : outgoing)
        body.Set(name, value);
    auto reply = co_await send(command, std::move(prefix), std::move(body));
    // A missing reply and an unsuccessful one both end in the error sink. Neither throws, so an
    // awaiting caller has to look at the returned reply to learn of the failure.
    if (reply && reply->Success()) {
        if (onData)
            onData(reply->node);
    } else if (onError) {
        onError(TollmereRestComms::GetErrorMessage(reply, command));
    }
    co_return reply;
}

// Runs the requests strictly one after another: the first command, then the plan, then the
// progress. The later two come as functions, not tasks, so that they are not even created until
// the server has answered the first. They run even if the first reply is an error, but an
// exception from it skips them. The result is the first command's reply; those of the refetches
// are dropped.
engine::Task<Reply> FollowUp(engine::Task<Reply> first, std::function<engine::Task<Reply>()> plan,
                             std::function<engine::Task<Reply>()> progress) {
    auto reply = co_await std::move(first);
    if (plan)
        co_await plan();
    if (progress)
        co_await progress();
    co_return reply;
}

engine::Task<> Ignore(engine::Task<Reply> task) {
    try {
        co_await std::move(task);
    } catch (const engine::TaskCanceled&) {
        // Cancellation is passed on and not logged, since it is not a failed request. It needs its
        // own handler ahead of the general one, which would otherwise swallow it if it derives
        // from std::exception.
        throw;
    } catch (const std::exception& error) {
        engine::LogError("The board game's request failed: {}", error.what());
    }
}

// Dropping the task means the caller learns nothing of the outcome. Refusals by the server show up
// through the error sink, and exceptions in the log through Ignore.
void Start(engine::Task<Reply> task) {
    std::ignore = Ignore(std::move(task));
}

} // namespace

TollmereRestComms::TollmereRestComms(std::string host)
    : _quorvaleRestClient(std::make_shared<QuorvaleRestClient>(std::move(host), std::string())) {
    // The lambda holds its own shared reference to the client, so copies of the sender inside
    // running requests keep the client alive. It is a plain function that returns the client's
    // task, not a coroutine, so its captures are not needed once it has returned.
    _send = [client = _quorvaleRestClient](std::string command, std::string prefix,
                                           engine::Json body) -> engine::Task<Reply> {
        return client->SendRequest(std::move(command), std::move(body), {}, true, std::move(prefix));
    };
    // The host's adapter is locked for each message. When there is none to lock, the message goes
    // to the log so that it is not lost.
    _onError = [](const std::string& message) {
        if (auto adapter = framework::GameAdapter::Instance().Lock())
            adapter->OnCommsError(message);
        else
            engine::LogError("{}", message);
    };
}

// Takes the transport and the error sink from the caller and creates no REST client. Either may
// see calls from any command, and an empty error sink is allowed: failures are then passed over
// silently.
TollmereRestComms::TollmereRestComms(Sender sender, ErrorSink onError)
    : _send(std::move(sender)), _onError(std::move(onError)) {}

// Turns the views into owned strings and copies the sender and the sink before the coroutine
// starts, so the request does not depend on this object while it is in flight.
engine::Task<Reply> TollmereRestComms::SendCommandTask(std::string_view command, std::string_view prefix,
                                                       Handler onData,
                                                       std::vector<std::pair<std::string, int>> outgoing) {
    return SendCommand(_send, _onError, std::string(command), std::string(prefix), std::move(onData),
                       std::move(outgoing));
}

// A flag that is false becomes an empty function, which FollowUp skips.
engine::Task<Reply> TollmereRestComms::WithFollowUp(engine::Task<Reply> first, bool plan, bool progress) {
    return FollowUp(
        std::move(first),
        plan ? std::function<engine::Task<Reply>()>([this] { return SendGetTollmerePlanCommandTask(); }) : nullptr,
        progress ? std::function<engine::Task<Reply>()>([this] { return SendGetPlanProgressCommandTask(); }) : nullptr);
}

// The handler runs before the task completes, so whoever awaits it finds the controller already
// given the new plan.
engine::Task<Reply> TollmereRestComms::SendGetTollmerePlanCommandTask() {
    return SendCommandTask(COMMAND_GET_ACTIVE_PLAN, COMMAND_PREFIX, [](const engine::Json& node) {
        if (auto controller = Controller())
            controller->OnPlanMessageReceived(ParsePlanModel(node));
    });
}

// Parsing comes first and already replaces the controller's FTUE state, so
// OnPlanProgressMessageReceived sees the new FTUE state together with the new progress.
engine::Task<Reply> TollmereRestComms::SendGetPlanProgressCommandTask() {
    return SendCommandTask(COMMAND_GET_USER_PLAN_PROGRESS, COMMAND_PREFIX, [](const engine::Json& node) {
        if (auto controller = Controller())
            controller->OnPlanProgressMessageReceived(ParsePlanProgress(node));
    });
}

// The request names the type as a number, 0 for a tier and 1 for the plan, whereas the reply names
// it with a letter under the same key, which ParseCollectionModel reads.
engine::Task<Reply> TollmereRestComms::SendCollectCommandGenericTask(int type) {
    return SendCommandTask(COMMAND_COLLECT_PRIZE, COMMAND_PREFIX,
                           [](const engine::Json& node) {
                               if (auto controller = Controller())
                                   controller->OnCollectionMessageReceived(ParseCollectionModel(node));
                           },
                           {{"jTe", type}});
}

// Bypasses SendCommand because error numbers mean something else here: 2 is an internal error for
// this command, but an unknown action for the others. The lambda is static and gets the sender and
// sink as parameters, so the coroutine has no captures that could die before it resumes.
engine::Task<Reply> TollmereRestComms::SendFtueEndCommandTask() {
    return [](Sender send, ErrorSink onError) static -> engine::Task<Reply> {
        auto reply =
            co_await send(std::string(COMMAND_HANDLE_FTUE_DONE), std::string(COMMAND_PREFIX), engine::Json::Object());
        if ((!reply || !reply->Success()) && onError)
            onError(GetFtueErrorMessage(reply));
        co_return reply;
    }(_send, _onError);
}

void TollmereRestComms::SendGetTollmerePlanCommand() {
    Start(SendGetTollmerePlanCommandTask());
}
void TollmereRestComms::SendGetPlanProgressCommand() {
    Start(SendGetPlanProgressCommandTask());
}
void TollmereRestComms::SendGetTableConfigCommand() {
    Start(SendCommandTask(COMMAND_GET_IN_GAME_CONFIGURATIONS, COMMAND_PREFIX, [](const engine::Json& node) {
        if (auto controller = Controller())
            controller->OnConfigDataReceived(ParseTablePlanConfig(node));
    }));
}
void TollmereRestComms::SendRollDiceCommand() {
    Start(SendCommandTask(COMMAND_ROLL_DICE, COMMAND_PREFIX, [](const engine::Json& node) {
        if (auto controller = Controller())
            controller->OnRollDiceMessageReceived(ParseDiceModel(node));
    }));
}
void TollmereRestComms::SendCollectTierCommand() {
    Start(SendCollectCommandGenericTask(0));
}
void TollmereRestComms::SendCollectPlanCommand() {
    Start(SendCollectCommandGenericTask(1));
}
void TollmereRestComms::SendGoCollectCommand() {
    Start(SendCommandTask(COMMAND_GO_COMPLETED, COMMAND_PREFIX, [](const engine::Json& node) {
        if (auto controller = Controller())
            controller->OnGoCollectMessageReceived(ParseGOCollectionModel(node));
    }));
}
void TollmereRestComms::SendPrisonPayGemCommand() {
    Start(SendCommandTask(COMMAND_HANDLE_OUT_OF_PRISON, COMMAND_PREFIX, [](const engine::Json& node) {
        auto model = std::make_shared<TollmerePrisonPayGemModel>();
        model->gemsBalance = node["gBe"].AsInt();
        if (auto controller = Controller())
            controller->OnPayPrisonGemsMessageReceived(std::move(model));
    }));
}
void TollmereRestComms::SendFtueEndCommand() {
    Start(SendFtueEndCommandTask());
}
// The cheat has no reply handler, so both the plan and the progress are fetched afterwards to
// bring the new balance to the controller.
void TollmereRestComms::SendSetRollsCheatCommand(int rollsAmount) {
    Start(WithFollowUp(SendCommandTask(COMMAND_CHEATS_ROLLS_BALANCE, COMMAND_CHEATS_PREFIX, {}, {{"rBl", rollsAmount}}),
                       true, true));
}
void TollmereRestComms::SendSetBossHpCheatCommand(int bossHealth) {
    auto controller = Controller();
    const int maxHealth = controller ? controller->bossMaxHealth() : 0;
    // The server is told the damage dealt, not the health left. With a maximum of 100, a wanted
    // health of 30 sends 70, 150 sends 0 and -5 sends 100. Without a controller the maximum counts
    // as 0, and so does the damage. The inner max keeps the upper bound from falling below 0, for
    // which std::clamp is undefined.
    const int damage = std::clamp(maxHealth - bossHealth, 0, std::max(0, maxHealth));
    Start(WithFollowUp(SendCommandTask(COMMAND_CHEATS_BOSS_HP_BALANCE, COMMAND_CHEATS_PREFIX, {}, {{"bHb", damage}}),
                       false, true));
}
void TollmereRestComms::SendSetUserTierCheatCommand(int tier) {
    Start(WithFollowUp(SendCommandTask(COMMAND_CHEATS_TIER_ORDER_ID, COMMAND_CHEATS_PREFIX, {}, {{"tOd", tier}}), true,
                       false));
}
// The reply is read as an ordinary roll and goes to the same controller method as
// SendRollDiceCommand's, so this command needs no refetch.
void TollmereRestComms::SendSetNextDiceValueCheatCommand(int diceValue) {
    Start(SendCommandTask(COMMAND_CHEATS_NEXT_ROLL_VALUE, COMMAND_CHEATS_PREFIX,
                          [](const engine::Json& node) {
                              if (auto controller = Controller())
                                  controller->OnRollDiceMessageReceived(ParseDiceModel(node));
                          },
                          {{"nRl", diceValue}}));
}
void TollmereRestComms::SendPurgeUserPlanCheatCommand() {
    Start(WithFollowUp(SendCommandTask(COMMAND_CHEATS_PURGE_USER_PLAN, COMMAND_CHEATS_PREFIX, {}), true, false));
}
void TollmereRestComms::SendSetGoBarFillPercentageCheatCommand(int goBarFillAmount) {
    Start(
        WithFollowUp(SendCommandTask(COMMAND_CHEATS_FILL_GO_BAR, COMMAND_CHEATS_PREFIX, {}, {{"fLr", goBarFillAmount}}),
                     false, true));
}
void TollmereRestComms::SendSetGoBarFillWithItemsCheatCommand(int amount) {
    Start(WithFollowUp(SendCommandTask(COMMAND_CHEATS_SETUP_GO_BAR, COMMAND_CHEATS_PREFIX, {}, {{"gBi", amount}}),
                       false, true));
}
void TollmereRestComms::SendFillInGameBarCheatCommand(int amount) {
    Start(WithFollowUp(SendCommandTask(COMMAND_CHEATS_GAME_ITEMS_BAR, COMMAND_CHEATS_PREFIX, {}, {{"mIGi", amount}}),
                       false, true));
}

// A reply whose node is not an object is reported like a missing one, as it has no error number to
// read. Callers should come here only after a failure, because a successful reply would also be
// given an error text.
std::string TollmereRestComms::GetErrorMessage(const std::optional<RestResponse>& response, std::string_view command) {
    if (!response || !response->node.IsObject())
        return fmt::format("Quorvale Tollmere Server response for command {} is null.", command);
    const int error = response->node["eNr"].AsInt();
    switch (error) {
    case 1:
        return fmt::format("Quorvale Tollmere Server returned 'Plan Does Not Exist' error for command {}", command);
    case 2:
        return fmt::format("Quorvale Tollmere Server returned 'Unknown Action' error for command {}", command);
    case 3:
        return fmt::format("Quorvale Tollmere Server returned 'Insufficient Entry Fee' error for command {}", command);
    case 4:
        return fmt::format("Quorvale Tollmere Server returned 'Invalid Game Flow' error for command {}", command);
    case 5:
        return fmt::format("Quorvale Tollmere Server returned 'Internal Error' for command {}", command);
    default:
        return fmt::format(
            "Quorvale Tollmere Server returned error status {0} for command {1} which is unfamiliar to the client.",
            error, command);
    }
}

// Has its own table, not shared with GetErrorMessage: only 1 means the same in both, and 3 to 5
// are unfamiliar here.
std::string TollmereRestComms::GetFtueErrorMessage(const std::optional<RestResponse>& response) {
    if (!response || !response->node.IsObject())
        return "Quorvale Tollmere Server response for FTUE end is null.";
    switch (const int error = response->node["eNr"].AsInt()) {
    case 1:
        return "Quorvale Tollmere Server returned for FTUE end 'Plan Does Not Exist' error";
    case 2:
        return "Quorvale Tollmere Server returned for FTUE end 'Internal Error'";
    default:
        return fmt::format("Quorvale Tollmere Server returned for FTUE end error status {0} which is unfamiliar to "
                           "the client.",
                           error);
    }
}

std::shared_ptr<TollmerePlanModel> TollmereRestComms::ParsePlanModel(const engine::Json& node) {
    auto plan = std::make_shared<TollmerePlanModel>();
    plan->planId = node["pId"].AsInt();
    plan->dates.startDate = node["sDe"].AsLong();
    plan->dates.endDate = node["eDe"].AsLong();
    // The paths are told apart by position alone: lounge before in-game, icon before button. With
    // a single entry in "iAs" the icon gets its path and the button path stays empty.
    plan->assetPaths = AssetsPaths{.loungePath = GetRemotePathIfAble(node["bAs"], 0),
                                   .ingamePath = GetRemotePathIfAble(node["bAs"], 1),
                                   .iconImagePath = GetRemotePathIfAble(node["iAs"], 0),
                                   .buttonImagePath = GetRemotePathIfAble(node["iAs"], 1)};
    plan->diceBalance = node["dBl"].AsInt();
    std::vector<ChestGoods> legend;
    if (const auto& chests = node["chs"]; chests.IsObject())
        for (const auto& [key, chest] : chests.Members())
            legend.push_back({chest["rarity"].AsInt(), GoodsOf(chest["potentialGoods"])});
    // The chests come as members of an object whose keys are ignored, so their order is set here
    // by CompareTo. The sort is stable, so chests that compare equal keep the order in which they
    // were read.
    std::ranges::stable_sort(legend, [](const ChestGoods& a, const ChestGoods& b) { return a.CompareTo(&b) < 0; });
    plan->goLegend = std::move(legend);
    return plan;
}

std::shared_ptr<TollmereProgressModel> TollmereRestComms::ParsePlanProgress(const engine::Json& node) {
    auto progress = std::make_shared<TollmereProgressModel>();
    progress->doublePrizeEndDate = node["bLDEe"].AsLong();
    if (const auto& tiles = node["gBd"]; tiles.IsArray())
        for (const auto& tile : tiles.Items()) {
            // Each tile gets a list of its own, even if no good is read from it, so that positions
            // in tiles match those on the server's board.
            auto list = std::make_shared<QuorvaleGoodsList>(GoodsGeneration::Current);
            QuorvaleGoodsJsonParser::ParseGoods(tile["tollmereTile"], *list);
            progress->tiles.push_back(std::move(list));
        }
    progress->gemBalance = node["gBe"].AsInt();
    progress->diceAmount = node["dBe"].AsInt();
    progress->planState = node["pSs"].AsString();
    progress->diceAmountToBeAwarded = node["nRAd"].AsInt();
    progress->outOfPrisonRequiredRoll = node["oOPDe"].AsInt();
    progress->outOfPrisonPrice = node["oOPPe"].AsInt();
    progress->prisonEndDate = node["pEDe"].AsLong();
    progress->tiersAmount = node["nTPJt"].AsInt();
    // Spin goods stay separate, one list per entry, while the tier and plan prizes below are each
    // gathered into a single list.
    progress->spinGoods = OneGoodEach(node["sGs"]);
    progress->tierPrizes = GoodsOf(node["tJPs"]);
    progress->bossAccumulatedDamage = node["bHBe"].AsInt();
    progress->bossMaxHealth = node["bHTd"].AsInt();
    progress->currentTier = node["cTOd"].AsInt();
    progress->playerCurrentTile = node["pTLn"].AsInt();
    progress->planPrizes = GoodsOf(node["pJPs"]);
    progress->tierState = node["tSe"].AsString();
    progress->goBalance = node["gIBe"].AsInt();
    progress->goThreshold = node["gITd"].AsInt();
    // A side effect on the controller's model, not on the returned progress. The old FTUE state is
    // dropped first, so status 1 leaves none; with any other status a new one is made, for example
    // from an "iMRs" of 3 one that holds 3. Without a controller this step is skipped.
    if (auto controller = Controller()) {
        auto& ftue = controller->tollmereModel().ftue;
        ftue.reset();
        if (node["fSs"].AsInt() != 1)
            ftue = std::make_shared<TollmereFtueModel>(TollmereFtueModel{node["iMRs"].AsInt()});
    }
    return progress;
}

std::shared_ptr<TablePlanConfigModel> TollmereRestComms::ParseTablePlanConfig(const engine::Json& node) {
    auto model = std::make_shared<TablePlanConfigModel>();
    model->planId = node["pId"].AsInt();
    if (const auto& configs = node["iGCn"]; configs.IsArray())
        for (const auto& entry : configs.Items()) {
            const auto& filter = entry["dFr"];
            TableConfigData config;
            for (const auto& event : entry["eGs"].Items())
                config.gameEvents.push_back({event["eId"].AsInt(), event["itms"].AsInt()});
            // Without a filter object the factor keeps the default of TableConfigData.
            if (filter.IsObject())
                config.itemsFactor = filter["ftr"].AsFloat();
            model->configs.push_back(std::move(config));
            // One filter per configuration, in step with them; a configuration without one names no bounds.
            model->tableFilterData.push_back(QuorvaleGoodsJsonParser::ParseTableFilter(filter));
        }
    return model;
}

// The keys differ from those of the progress even for the same values: the dice balance is "dBa"
// here and "dBe" there, the go balance "gIb" and "gIBe". The boss damage is "bHBe" in both. A key
// must not be carried over from one parser to the other unchecked.
std::shared_ptr<TollmereRollDiceModel> TollmereRestComms::ParseDiceModel(const engine::Json& node) {
    auto roll = std::make_shared<TollmereRollDiceModel>();
    roll->doublePrizeEndDate = node["dPEd"].AsLong();
    roll->spinIndex = node["fSSGIx"].AsInt();
    roll->prisonEndDate = node["pEd"].AsLong();
    roll->outOfPrisonPrice = node["pRc"].AsInt();
    roll->bossAccumulatedDamage = node["bHBe"].AsInt();
    roll->coinsBalance = node["cBa"].AsLong();
    roll->diceBalance = node["dBa"].AsInt();
    roll->dice1 = node["dRe"].AsInt();
    roll->nextNewPlayerTile = node["nTLn"].AsInt();
    roll->newPlayerTile = node["tLn"].AsInt();
    roll->goBalance = node["gIb"].AsInt();
    roll->goods = GoodsOf(node["tPr"]);
    return roll;
}

std::shared_ptr<TollmereCollectionModel> TollmereRestComms::ParseCollectionModel(const engine::Json& node) {
    auto collection = std::make_shared<TollmereCollectionModel>();
    // "P" selects the plan, and "T" keeps the model's default type. Any other value is logged but
    // keeps that default too, and the collection with its goods is still returned.
    const auto type = node["jTe"].AsString();
    if (type == "P")
        collection->collectionType = TollmereCollectionModel::eCollectionType::plan;
    else if (type != "T")
        engine::LogError("No acceptable collection type was given");
    // A reply without the balance leaves the model's initial value in place, so a missing field is
    // not read as a balance sent by the server.
    if (node.Has("cBe"))
        collection->coinsBalance = node["cBe"].AsLong();
    collection->goods = GoodsOf(node["gLt"]);
    return collection;
}

std::shared_ptr<TollmereGoCollectModel> TollmereRestComms::ParseGOCollectionModel(const engine::Json& node) {
    auto collect = std::make_shared<TollmereGoCollectModel>();
    collect->chestRarity = node["rty"].AsInt();
    collect->goBalance = node["gIb"].AsInt();
    // Unlike the other goods fields, a missing array here leaves awardedGoods as the model
    // initialises it, and no empty list is put in its place.
    if (node["gJt"].IsArray())
        collect->awardedGoods = GoodsOf(node["gJt"]);
    return collect;
}

} // namespace zuviva
