/*
 * Each operation goes through Post and comes back as an optional reply, which static readers turn
 * into model fields or an action for the controller. An active-plan reply for the lobby leads
 * straight on to a progress request. When a game command fails, the host adapter is notified
 * first, then OutputErrorMessage logs a missing reply or throws for a refused one; cheats share
 * RunCheat, which only logs. The replies land in the one MiniGameModel instance, and the
 * controller is looked up anew for each reply, as it may be absent.
 */
#include "features/minigames/comms/MiniGameRestImpl.h"

#include "comms/rest/QuorvaleRestClient.h"
#include "economy/goods/framework/QuorvaleGoodsJsonParser.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "features/framework/host/adapter/GameAdapter.h"
#include "features/minigames/comms/SocketDataExtensionMethods.h"
#include "features/minigames/controllers/MiniGamesController.h"

#include <algorithm>
#include <stdexcept>

namespace zuviva {
namespace Goods = QuorvaleGoodsJsonParser;

namespace {

// Plan types and actions travel as one-character strings, and their enum values are the character
// codes: 'A' becomes "A". SingleCharacter is the way back.
std::string Letter(char value) {
    return std::string(1, value);
}

// An empty or longer text throws rather than being cut to its first character and cast to some
// enum value. `key` serves only the error text.
char SingleCharacter(const engine::Json& value, std::string_view key) {
    const auto text = value.AsString();
    if (text.size() != 1)
        throw std::runtime_error(fmt::format("The mini game's \"{}\" is not one character: '{}'", key, text));
    return text.front();
}

// A missing or non-object field gives a default currency. The entry fee threshold is not part of
// this object; ApplyProgress fills it in afterwards.
MiniGameCurrency Currency(const engine::Json* object) {
    if (!object || !object->IsObject())
        return {};
    return {.id = (*object)["id"].AsString(), .balance = (*object)["quy"].AsLong()};
}

std::vector<MiniGameAssistant> Prompts(const engine::Json& array) {
    std::vector<MiniGameAssistant> prompts;
    for (const auto& item : array.Items())
        prompts.push_back({.sentenceId = item["sntcId"].AsString(),
                           .openId = item["oId"].AsString(),
                           .closeId = item["cId"].AsString()});
    return prompts;
}

void NotifyNetworkError(std::string_view command) {
    if (auto adapter = GameAdapter::Instance())
        adapter->OnNetworkError(std::string(command));
}

} // namespace

// The login token is set through a static call, so it belongs to the client class and not to this
// one client. Without an adapter the token already there stays.
MiniGameRestImpl::MiniGameRestImpl(std::string baseUrl, std::string dp)
    : qvRestClient(std::make_shared<QuorvaleRestClient>(std::move(baseUrl), std::move(dp))) {
    if (auto adapter = GameAdapter::Instance())
        QuorvaleRestClient::SetLoginToken(adapter->GetLoginToken());
}

// Static and by value throughout: the coroutine's frame owns the client and the strings, so the
// request does not depend on the caller's arguments while it is suspended.
engine::Task<std::optional<RestResponse>> MiniGameRestImpl::Post(std::shared_ptr<QuorvaleRestClient> client,
                                                                 std::string prefix, std::string command,
                                                                 engine::Json body) {
    co_return co_await client->SendRequest(std::move(command), std::move(body), {}, false, std::move(prefix));
}

// Returns normally only when there is no reply at all; any reply passed in makes it throw. Callers
// therefore do their notifying beforehand, and the co_return after the call serves the
// missing-reply case.
void MiniGameRestImpl::OutputErrorMessage(const std::optional<RestResponse>& reply) {
    if (!reply) {
        engine::LogError("Quorvale MiniGame Server response is null.");
        return;
    }
    const auto* status = reply->node.Find("sTs");
    // A refused reply without "sTs" is reported with status 0.
    throw std::runtime_error(SocketDataExtensionMethods::ErrorText(status ? status->AsInt() : 0));
}

engine::Task<> MiniGameRestImpl::GetActivePlans() {
    const auto reply = co_await Post(qvRestClient, std::string(COMMAND_BASE), std::string(COMMAND_GET_ACTIVE_PLANS),
                                     engine::Json::Object());
    if (!reply || !reply->Success()) {
        NotifyNetworkError(COMMAND_GET_ACTIVE_PLANS);
        OutputErrorMessage(reply);
        co_return;
    }
    const auto& model = MiniGameModel::Instance();
    // The icon's sprite is awaited before the progress request below. If the reply names no icon,
    // or there is no controller, the model keeps the sprite it had.
    if (const auto icon = ApplyActivePlan(reply->node, *model)) {
        if (auto controller = MiniGamesController::Instance())
            model->MiniGameLobbyIcon = co_await controller->GetSpriteFromCDN(*icon);
    }
    // Awaited inside this task, so for a lobby plan GetActivePlans ends only after the progress
    // reply is handled too, and an error there reaches its caller.
    if (model->Plan == PlanType::Lobby)
        co_await GetUserPlanProgress(PlanType::Lobby);
}

std::optional<std::string> MiniGameRestImpl::ApplyActivePlan(const engine::Json& node, MiniGameModel& model) {
    model.assetBundlePath = node.At("bAs").At(0).AsString();
    model.assistantTextPath = node["lPh"].AsString();
    model.StartDate = node["sDe"].AsLong();
    model.EndDate = node["eDe"].AsLong();
    model.ActivePlan = node["pId"].AsInt();
    model.MainCurrencyMaxCapacity = node["tCp"].AsInt();
    model.Plan = static_cast<PlanType>(SingleCharacter(node["tPe"], "tPe"));
    // The lobby's icon is the second entry, so a list of one entry counts as naming no icon.
    if (const auto* icons = node.Find("iAs"); icons && icons->IsArray() && icons->Count() > 1)
        return (*icons)[1].AsString();
    return std::nullopt;
}

// Optional blocks differ when absent: prizes, jackpot and assistant keep the model's earlier
// values, while the tier goods are reset to an empty list.
void MiniGameRestImpl::ApplyProgress(const engine::Json& node, MiniGameModel& model) {
    const auto plan = static_cast<PlanType>(SingleCharacter(node["pTe"], "pTe"));
    const int stages = node["nSs"].AsInt();
    // Checked before the model is touched, so that a refused reply leaves it as it was.
    SocketDataExtensionMethods::CheckProgressCounts(stages, node["sSs"].Items().size(), node["rCs"].Items().size());
    // Looked up here and used again further down: the number of other prizes is checked now, and
    // the goods are parsed after the plain fields.
    const auto* prizes = node.Find("sPs");
    if (prizes)
        SocketDataExtensionMethods::CheckOtherPrizes((*prizes)["rmGs"].Items().size());
    model.Plan = plan;
    model.State = node["sTe"].AsString();
    model.StagesAmount = stages;
    // The server counts stages from 1 and the model from 0: 5 becomes 4, 1 becomes 0, and a 0 for
    // no stage yet stays 0 instead of turning into -1.
    model.MaxStageReached = std::max(node["tMSr"].AsInt() - 1, 0);
    model.CurrentStage = std::max(node["cSe"].AsInt() - 1, 0);
    // Emptied first, because the loop appends and would otherwise add to the previous reply's
    // stages. These numbers are stored as sent, without the shift by one used above.
    model.SafeStages.clear();
    for (const auto& stage : node["sSs"].Items())
        model.SafeStages.push_back(stage.AsInt());
    model.SetCooldownEndDate(node["cEn"].AsLong());
    model.MainCurrency = Currency(node.Find("uMb"));
    model.UpdateMainCurrencyBalance(model.MainCurrency.balance);
    // Has to follow the assignment of MainCurrency, which replaces the whole struct and with it
    // any threshold set before. The same goes for the secondary currency below.
    model.MainCurrency.entryFeeThreshold = node["mEFt"].AsInt();
    model.SecondaryItemCurrency = Currency(node.Find("uGb"));
    model.SecondaryItemCurrency.entryFeeThreshold = node["gEFt"].AsInt();
    model.ReviveCostList.clear();
    for (const auto& cost : node["rCs"].Items())
        model.ReviveCostList.push_back(cost.AsInt());
    // The list holds one cost for each revive still available, so three costs such as 10, 20 and
    // 40 mean three left. The total is a separate field of the reply.
    model.RevivesLeft = static_cast<int>(model.ReviveCostList.size());
    model.RevivesTotal = node["tRs"].AsInt();
    model.PlanId = node["pId"].AsInt();
    if (prizes) {
        model.NextStageWonGoods = Goods::ParseGoodsList((*prizes)["gLt"], GoodsGeneration::Older);
        model.NextStageOtherGoods = Goods::ParseMultipleGoodsLists((*prizes)["rmGs"], GoodsGeneration::Older);
    }
    const auto* tier = node.Find("uATp");
    model.TierGoods =
        tier ? Goods::ParseGoodsList(*tier, GoodsGeneration::Older) : QuorvaleGoodsList(GoodsGeneration::Older);
    if (const auto* jackpot = node.Find("tJp"))
        model.JackpotGoods = Goods::ParseGoodsList((*jackpot)["jts"], GoodsGeneration::Older);
    if (const auto* assistant = node.Find("aSe"))
        model.Assistant = Prompts((*assistant)["ses"]);
}

// The controller, if there is one, hears of the outcome on each of three paths: a failed request,
// an unreadable reply and a good one. Anything added between the reply and those calls must not
// throw past them, or a waiting opening would stay waiting.
engine::Task<> MiniGameRestImpl::GetUserPlanProgress(PlanType planType) {
    const auto reply =
        co_await Post(qvRestClient, std::string(COMMAND_BASE), std::string(COMMAND_GET_USER_PLAN_PROGRESS),
                      engine::Json::Object({{"pTe", Letter(static_cast<char>(planType))}}));
    const auto& model = MiniGameModel::Instance();
    auto controller = MiniGamesController::Instance();
    if (!reply || !reply->Success()) {
        NotifyNetworkError(COMMAND_GET_USER_PLAN_PROGRESS);
        // A waiting opening is released whatever the error.
        if (controller)
            std::ignore = controller->OnMiniGameCommandReceived(model, false);
        // Comes last because it throws for a refused reply; the controller has to be told before
        // that.
        OutputErrorMessage(reply);
        co_return;
    }
    try {
        ApplyProgress(reply->node, *model);
    } catch (const std::exception&) {
        // A reply that cannot be read ends a waiting opening as a failed one does.
        NotifyNetworkError(COMMAND_GET_USER_PLAN_PROGRESS);
        // C++ forbids co_await inside a catch handler, so the controller's task is started here
        // without being awaited.
        if (controller)
            std::ignore = controller->OnMiniGameCommandReceived(model, false);
        // Rethrown after the release, so that whoever awaits the progress still gets the original
        // error.
        throw;
    }
    // Awaited, unlike the failure calls, so the task ends only after the controller has dealt with
    // the new progress.
    if (controller)
        co_await controller->OnMiniGameCommandReceived(model, true);
}

// Fills a separate action and leaves the model alone; UserPlay passes the result to the
// controller. "uMb" and "uGb" are plain balances here, whereas in a progress reply the same names
// hold objects with an id and a balance. Absent tier, prize or assistant blocks leave the action's
// defaults.
MiniGameActionModel MiniGameRestImpl::ReadAction(const engine::Json& node) {
    MiniGameActionModel action;
    action.RevivesLeft = node["rLt"].AsInt();
    action.GameType = node["gTe"].AsInt();
    action.ActionType = static_cast<UserAction>(SingleCharacter(node["aTe"], "aTe"));
    action.MainCurrency = node["uMb"].AsLong();
    action.SecondaryItemCurrency = node["uGb"].AsLong();
    action.State = node["sTe"].AsString();
    action.PlanId = node["pId"].AsInt();
    if (const auto* tier = node.Find("uATp"))
        action.TierGoods = Goods::ParseGoodsList(*tier, GoodsGeneration::Older);
    if (const auto* prizes = node.Find("sPs")) {
        // The count is checked before either prize list is parsed, as ApplyProgress does.
        SocketDataExtensionMethods::CheckOtherPrizes((*prizes)["rmGs"].Items().size());
        action.WonGoods = Goods::ParseGoodsList((*prizes)["gLt"], GoodsGeneration::Older);
        action.OtherGoods = Goods::ParseMultipleGoodsLists((*prizes)["rmGs"], GoodsGeneration::Older);
    }
    if (const auto* assistant = node.Find("aSe"))
        action.Assistant = Prompts((*assistant)["ses"]);
    return action;
}

engine::Task<> MiniGameRestImpl::UserPlay(PlanType planType, UserAction userAction) {
    const auto reply = co_await Post(qvRestClient, std::string(COMMAND_BASE), std::string(COMMAND_PLAY),
                                     engine::Json::Object({{"pTe", Letter(static_cast<char>(planType))},
                                                           {"aTe", Letter(static_cast<char>(userAction))}}));
    if (!reply || !reply->Success()) {
        // Notified first, since the next call throws for a refused reply. No opening is released
        // here; only the progress request does that.
        NotifyNetworkError(COMMAND_PLAY);
        OutputErrorMessage(reply);
        co_return;
    }
    // With no controller the reply is dropped unread, so a malformed one raises no error in that
    // case.
    if (auto controller = MiniGamesController::Instance())
        controller->OnPlayerAction(ReadAction(reply->node));
}

// Shared by the five cheats, which post under their own command base. A failure is only logged
// with the given text: the adapter is not notified and nothing is thrown for a refused reply.
engine::Task<> MiniGameRestImpl::RunCheat(std::string command, engine::Json body, std::string failure, bool purge) {
    const auto reply =
        co_await Post(qvRestClient, std::string(CHEATS_COMMAND_BASE), std::move(command), std::move(body));
    if (!reply || !reply->Success()) {
        engine::LogError("{}", failure);
        co_return;
    }
    // A purge asks the host to log in again and returns before the popup is closed here. The other
    // cheats close the popup and leave the login alone.
    if (purge) {
        if (auto adapter = GameAdapter::Instance())
            adapter->Relogin();
        co_return;
    }
    if (auto controller = MiniGamesController::Instance())
        controller->CloseMiniGamePopup();
}

// Not a coroutine itself: it builds the arguments and returns RunCheat's task, whose frame owns
// them. For 50 gems the body holds the plan's letter and a "qTy" of 50.
engine::Task<> MiniGameRestImpl::AwardGemsCheat(PlanType planType, int gemsNumber) {
    return RunCheat(std::string(COMMAND_AWARD_GEMS_CHEAT),
                    engine::Json::Object({{"pTe", Letter(static_cast<char>(planType))}, {"qTy", gemsNumber}}),
                    "Award gems cheat was Unsuccessful", false);
}

engine::Task<> MiniGameRestImpl::AwardTicketsCheat(PlanType planType, int ticketsNumber) {
    return RunCheat(std::string(COMMAND_AWARD_TICKETS_CHEAT),
                    engine::Json::Object({{"pTe", Letter(static_cast<char>(planType))}, {"qTy", ticketsNumber}}),
                    "Award tickets cheat was Unsuccessful", false);
}

// The stage number goes out as given. ApplyProgress subtracts one from the stages it reads, so a
// stage taken from the model is one lower than the server's number for it.
engine::Task<> MiniGameRestImpl::SkipStagesCheat(PlanType planType, int stageId) {
    return RunCheat(std::string(COMMAND_SKIP_STAGES_CHEAT),
                    engine::Json::Object({{"pTe", Letter(static_cast<char>(planType))}, {"nSI", stageId}}),
                    "Skip stages cheat was Unsuccessful", false);
}

// The tier number is sent unchanged too, under its own key "nTI" instead of the stage cheat's
// "nSI".
engine::Task<> MiniGameRestImpl::SkipTiersCheat(PlanType planType, int tierId) {
    return RunCheat(std::string(COMMAND_SKIP_TIERS_CHEAT),
                    engine::Json::Object({{"pTe", Letter(static_cast<char>(planType))}, {"nTI", tierId}}),
                    "Skip tiers cheat was Unsuccessful", false);
}

// The quantity is a fixed 0 in the same body shape as the award cheats; the final `true` selects
// the new login in RunCheat.
engine::Task<> MiniGameRestImpl::PurgeUserPlanCheat(PlanType planType) {
    return RunCheat(std::string(COMMAND_PURGE_USER_PLAN_CHEAT),
                    engine::Json::Object({{"pTe", Letter(static_cast<char>(planType))}, {"qTy", 0}}),
                    "Purge plan cheat was Unsuccessful", true);
}

} // namespace zuviva
