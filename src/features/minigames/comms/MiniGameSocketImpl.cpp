/*
 * Sends the mini-game's requests over the game socket and turns the reply commands that come back
 * into model state. The two halves meet in `_awaiting`: `Request` puts an empty answer there under
 * its command code, sends the message and waits, while the reply command, run by the app's
 * dispatcher, reads the message and fills that answer through the free function `Answer`. The
 * request then wakes and judges the result, with a time-out counting as a failure. The answer is a
 * plain bool; data goes to `MiniGameModel` or the controller before it turns true.
 */
#include "features/minigames/comms/MiniGameSocketImpl.h"

#include "comms/codec/MessageReadExtensions.h"
#include "comms/dispatch/BgCommander.h"
#include "core/app/Bg.h"
#include "economy/goods/framework/QuorvaleGoodsParamsParser.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "features/framework/host/adapter/GameAdapter.h"
#include "features/minigames/comms/SocketDataExtensionMethods.h"
#include "features/minigames/controllers/MiniGamesController.h"

#include <algorithm>

namespace zuviva {
namespace Read = MessageReadExtensions;
namespace Ext = SocketDataExtensionMethods;
namespace Goods = QuorvaleGoodsParamsParser;

namespace {

// Turns a missing adapter into a `std::logic_error`, so callers use the reference without a null
// test.
GameAdapter& Adapter() {
    auto adapter = GameAdapter::Instance();
    if (!adapter)
        throw std::logic_error("The mini-games need the app's game adapter");
    return *adapter;
}

/// The controller's socket transport, when it has one: only that one waits for answers.
std::shared_ptr<MiniGameSocketImpl> SocketTransport() {
    auto controller = MiniGamesController::Instance();
    return controller ? std::dynamic_pointer_cast<MiniGameSocketImpl>(controller->comms) : nullptr;
}

// The reply commands' way back to the waiting request. With no controller, or with one that talks
// over REST, there is no request to wake and the answer is dropped.
void Answer(std::string_view code, bool value) {
    if (auto socket = SocketTransport())
        socket->OnCommandReceived(std::string(code), value);
}

/// Holds the app's command queue for a reply, and frees it however the reply ends; once the dispatcher's time-out
/// has freed it, a late end leaves the queue to whoever holds it now.
CommandLock HoldQueue() {
    return Adapter().HoldCommandQueue(QueueTypes::Other);
}

QuorvaleGoodsList GoodsAt(const ParamList& list, int index) {
    return Goods::ParseGoodsList(Read::GetComp(list, index), GoodsGeneration::Older);
}

// The path sits one level down: the entry at `index` is a block whose string at 0 is the path. A
// missing or empty block throws, but an empty string is returned as it is, so a caller for whom
// the path is optional tests for that.
std::string PathFromComposite(const CompositeParam& content, int index) {
    if (!Read::ContainsComp(content.Params(), index))
        throw std::runtime_error(fmt::format("Could not fine composite params in CDN data at index {}", index));
    const auto& block = Read::GetComp(content, index);
    if (Read::IsEmptyComp(block.Params()))
        throw std::runtime_error(fmt::format("Composite Params at index {} are empty", index));
    return Read::GetString(block, 0);
}

} // namespace

// Both lists are parsed before either output is assigned, so a block that throws leaves `won` and
// `others` as they were. A block with no child at 1 empties `others`.
void ReadStagePrizes(const CompositeParam& block, QuorvaleGoodsList& won, std::vector<QuorvaleGoodsList>& others) {
    const CompositeParam* rest = Read::ContainsComp(block.Params(), 1) ? &Read::GetComp(block, 1) : nullptr;
    // Counts just the children that are blocks, since each of those is one box. Two of them pass
    // beside the picked box, a third makes `CheckOtherPrizes` throw before any goods are parsed.
    if (rest)
        Ext::CheckOtherPrizes(static_cast<std::size_t>(std::ranges::count_if(rest->Params(), [](const auto& item) {
            return dynamic_cast<const CompositeParam*>(item.get()) != nullptr;
        })));
    auto read = GoodsAt(block.Params(), 0);
    others = rest ? Goods::ParseMultipleGoodsLists(rest, GoodsGeneration::Older) : std::vector<QuorvaleGoodsList>{};
    won = std::move(read);
}

// Runs from `OnCreated`, so the reply commands are in place before this transport can send its
// first request.
void MiniGameSocketImpl::RegisterCommands() {
    auto& adapter = Adapter();
    adapter.RegisterCommand(std::string(MiniGameGetActivePlansCommand::CODE),
                            engine::Object::Create<MiniGameGetActivePlansCommand>());
    adapter.RegisterCommand(std::string(MiniGameGetUserPlanProgressCommand::CODE),
                            engine::Object::Create<MiniGameGetUserPlanProgressCommand>());
    adapter.RegisterCommand(std::string(MiniGameUserPlayCommand::CODE),
                            engine::Object::Create<MiniGameUserPlayCommand>());
    adapter.RegisterCommand(std::string(MiniGameCheatCommand::CODE), engine::Object::Create<MiniGameCheatCommand>());
}

// Null means refused: the caller must then send nothing. Replacing an answered entry does not
// disturb the earlier request, which still holds its own pointer to the old answer.
MiniGameSocketImpl::Answer MiniGameSocketImpl::AddToAwaiting(const std::string& code) {
    // A request whose reply has been handled is no longer in flight, though it is judged only on a later frame: a
    // press in between is sent, or it would wait for a reply that has already come.
    if (const auto found = _awaiting.find(code); found != _awaiting.end() && !found->second->has_value()) {
        engine::LogError("MinigameSocketImpl Error - Trying to invoke command {} when response for this very command "
                         "has not been received yet.",
                         code);
        return nullptr;
    }
    auto answer = std::make_shared<std::optional<bool>>();
    _awaiting.insert_or_assign(code, answer);
    return answer;
}

// Compares the pointers, not the values. If request A was answered and B was sent before A woke,
// the map holds B's answer; A's clean-up finds a different pointer and leaves B waiting.
void MiniGameSocketImpl::RemoveFromAwaiting(const std::string& code, const Answer& answer) {
    const auto found = _awaiting.find(code);
    if (found == _awaiting.end()) {
        engine::LogError("MinigameSocketImpl Error - Handle command {} when response for this very command has already "
                         "been handled.",
                         code);
        return;
    }
    // A later request of the code holds it now.
    if (found->second == answer)
        _awaiting.erase(found);
}

// Fills the answer but leaves the entry in the map; the request erases it when it wakes and ends.
void MiniGameSocketImpl::OnCommandReceived(const std::string& commandCode, bool returnValue) {
    const auto found = _awaiting.find(commandCode);
    if (found == _awaiting.end()) {
        engine::LogWarning("[MiniGame] An answer to {} came with no request waiting for it", commandCode);
        return;
    }
    // The first answer stands: "NA" is also confirmed by the app's bridge after its reply command.
    if (!found->second->has_value())
        *found->second = returnValue;
}

// A copy of the values, so a caller can keep it while requests come and go. The pointers need no
// null test, as `AddToAwaiting` stores none that is empty.
std::map<std::string, std::optional<bool>, std::less<>> MiniGameSocketImpl::AwaitingCommandResponse() const {
    std::map<std::string, std::optional<bool>, std::less<>> awaiting;
    for (const auto& [code, answer] : _awaiting)
        awaiting.emplace(code, *answer);
    return awaiting;
}

// The limit itself counts as reached: with a length of 5, a request started at 100.0 times out at
// 105.0.
bool MiniGameSocketImpl::HasReachedTimeout(engine::Seconds start) const {
    return engine::Time::Realtime() - start >= engine::Seconds{static_cast<double>(RequestTimeoutLength)};
}

// The shared path of all requests: mark the code, build and send, wait, judge. The arguments are
// taken by value because the coroutine goes on after its caller's own copies are gone. A refused
// request ends here without calling `judge`.
engine::Task<> MiniGameSocketImpl::Request(std::string code, std::function<MMessage()> build, Judge judge) {
    const Answer answer = AddToAwaiting(code);
    if (!answer)
        co_return;
    // Set before the message is built and sent, so that a throw from either, or a cancelled wait,
    // frees the code. Without it the code would stay marked and later requests of it would be
    // refused.
    engine::ScopeGuard free([this, code, answer] { RemoveFromAwaiting(code, answer); });
    Adapter().SendMessage(build());
    if (code == MiniGameGetActivePlansCommand::CODE)
        Bg::Report("[MiniGameBanner] Send: MiniGameGetActivePlansCommand");
    // The clock starts after the send, so building the message does not use up waiting time.
    const auto start = engine::Time::Realtime();
    co_await engine::Until([this, answer, start] { return answer->has_value() || HasReachedTimeout(start); });
    // An answer that never came reads as false, the same as a refused one. The code is still
    // marked while `judge` runs, so after a time-out a request of the same code sent from inside
    // `judge` would be refused.
    judge(answer->value_or(false));
}

namespace {

// The values become the parameters in the order given, from index 0. A revive in a lobby plan, for
// example, goes out as "NC" with 1 and then 3.
MMessage Message(std::string_view code, std::initializer_list<int> values) {
    MMessage message{std::string(code)};
    for (const int value : values)
        message.Params().push_back(std::make_shared<SimpleParam>(value));
    return message;
}

/// "NA", "NB" and "NC" only learn whether the answer was good; a bad one is the host's network error.
std::function<void(bool)> NetworkJudge(std::string code, std::function<void()> onFailure = {}) {
    // A good answer needs nothing more, because the reply command has already applied its data. On
    // a bad one `onFailure` runs first, so whatever waits is ended before the host shows its
    // error.
    return [code = std::move(code), onFailure = std::move(onFailure)](bool answered) {
        if (answered)
            return;
        if (onFailure)
            onFailure();
        Adapter().OnNetworkError(code);
    };
}

} // namespace

engine::Task<> MiniGameSocketImpl::GetActivePlans() {
    return Request(
        std::string(MiniGameGetActivePlansCommand::CODE),
        [] { return Message(MiniGameGetActivePlansCommand::CODE, {}); },
        NetworkJudge(std::string(MiniGameGetActivePlansCommand::CODE)));
}

// The plan is converted inside the builder, after the code is marked, so a plan type without a
// number throws from the request and not from this call.
engine::Task<> MiniGameSocketImpl::GetUserPlanProgress(PlanType planType) {
    // A request that fails or times out also ends the opening that waits on it.
    return Request(
        std::string(MiniGameGetUserPlanProgressCommand::CODE),
        [planType] { return Message(MiniGameGetUserPlanProgressCommand::CODE, {Ext::AsSocketServerEnum(planType)}); },
        NetworkJudge(std::string(MiniGameGetUserPlanProgressCommand::CODE), [] {
            if (auto controller = MiniGamesController::Instance())
                controller->CancelOpening();
        }));
}

engine::Task<> MiniGameSocketImpl::UserPlay(PlanType planType, UserAction userAction) {
    return Request(
        std::string(MiniGameUserPlayCommand::CODE),
        [planType, userAction] {
            return Message(MiniGameUserPlayCommand::CODE,
                           {Ext::AsSocketServerEnum(planType), Ext::AsSocketServerEnum(userAction)});
        },
        NetworkJudge(std::string(MiniGameUserPlayCommand::CODE)));
}

// Sends the cheat's number, the plan and, when there is one, the amount. 50 gems in a ticket plan
// go out as 2, 2, 50, while a purge sends two values. The reply carries a status and no new state,
// so the judge brings the app up to date itself.
engine::Task<> MiniGameSocketImpl::Cheat(int cheat, PlanType planType, std::optional<int> amount) {
    return Request(
        std::string(MiniGameCheatCommand::CODE),
        [cheat, planType, amount] {
            auto message = Message(MiniGameCheatCommand::CODE, {cheat, Ext::AsSocketServerEnum(planType)});
            if (amount)
                message.Params().push_back(std::make_shared<SimpleParam>(*amount));
            return message;
        },
        [cheat](bool answered) {
            if (!answered) {
                Adapter().OnNetworkError(std::string(MiniGameCheatCommand::CODE));
                return;
            }
            // A purge logs in again in place of closing the popup; the other cheats close it.
            if (cheat == PURGE_USER_PLAN) {
                Adapter().Relogin();
                return;
            }
            if (auto controller = MiniGamesController::Instance())
                controller->CloseMiniGamePopup();
        });
}

engine::Task<> MiniGameSocketImpl::AwardGemsCheat(PlanType planType, int gemsNumber) {
    return Cheat(AWARD_ADD_GEMS, planType, gemsNumber);
}

engine::Task<> MiniGameSocketImpl::AwardTicketsCheat(PlanType planType, int ticketsNumber) {
    return Cheat(AWARD_ADD_TICKET, planType, ticketsNumber);
}

// The stage id travels in the amount's place, as the tier id does below.
engine::Task<> MiniGameSocketImpl::SkipStagesCheat(PlanType planType, int stageId) {
    return Cheat(SKIP_STAGE, planType, stageId);
}

engine::Task<> MiniGameSocketImpl::SkipTiersCheat(PlanType planType, int tierId) {
    return Cheat(SKIP_TIER, planType, tierId);
}

engine::Task<> MiniGameSocketImpl::PurgeUserPlanCheat(PlanType planType) {
    return Cheat(PURGE_USER_PLAN, planType, std::nullopt);
}

void MiniGameGetActivePlansCommand::Execute(const MMessage& message) {
    // The icon's download holds the queue; the flow releases it when it ends.
    std::ignore = Run(message);
}

// Takes the message by value: the coroutine may wait for the icon's download long after `Execute`
// and its reference are gone.
engine::Task<> MiniGameGetActivePlansCommand::Run(MMessage message) {
    CommandLock hold = HoldQueue();
    bool handled = false;
    // Covers each way out by exception, cancellation included, so the request is told at once and
    // does not sit out its time-out. Being declared after `hold`, it answers before the queue is
    // freed.
    engine::ScopeGuard answerFailure([&handled] {
        if (!handled)
            Answer(CODE, false);
    });
    const int status = Read::GetInt(message, STATUS);
    if (status != 0) {
        hold.Release();
        // Set before answering, or the guard would answer a second time on the way out.
        handled = true;
        Answer(CODE, false);
        Ext::AsErrorMessage(status);
        co_return;
    }
    const auto& model = MiniGameModel::Instance();
    const auto& plan = Read::GetComp(message, PLAN_DATA);
    model->StartDate = Read::GetLong(plan, START_DATE);
    model->EndDate = Read::GetLong(plan, END_DATE);
    model->ActivePlan = Read::GetInt(plan, ACTIVE_PLAN);
    model->MainCurrencyMaxCapacity = Read::GetInt(plan, MAIN_CURRENCY_CAP);
    model->Plan = Ext::AsPlanType(Read::GetInt(plan, PLAN_TYPE));
    model->SetCooldownEndDate(Read::GetLong(plan, COOLDOWN));
    const auto& content = Read::GetComp(plan, CDN_DATA);
    model->assistantTextPath = Read::GetString(content, ASSISTANT_TEXT_PATH);
    // Both paths need their block to be there, or the reply fails. For the icon an empty string is
    // allowed and skips the download.
    model->assetBundlePath = PathFromComposite(content, ASSET_BUNDLE_PATH);
    const auto iconPath = PathFromComposite(content, LOBBY_ICON_PATH);
    if (!iconPath.empty()) {
        auto controller = MiniGamesController::Instance();
        try {
            if (controller)
                model->MiniGameLobbyIcon = co_await controller->GetSpriteFromCDN(iconPath);
        } catch (const engine::TaskCanceled&) {
            throw;
        } catch (const std::exception& error) {
            // Without its icon the button keeps its own picture.
            engine::LogWarning("[MiniGameBanner] The lobby icon {} did not load: {}", iconPath, error.what());
        }
    }
    // The controller is fetched again, as `Initialize` or `Release` may have replaced or dropped
    // it during the download.
    if (auto controller = MiniGamesController::Instance(); controller && model->Plan == MiniGameModel::PlanType::Lobby)
        controller->OnPlansMessageReceived(model->Plan);
    // Marked before the listeners run, so one that throws cannot turn an applied plan into a
    // failed answer.
    handled = true;
    Answer(CODE, true);
    if (auto controller = MiniGamesController::Instance(); controller && controller->activePlansReceived)
        controller->activePlansReceived();
}

// Reads the values that can be refused into locals, checks them, and then writes the model and
// tells the controller. A bad status or a throw answers false and ends the opening that waits for
// this progress.
void MiniGameGetUserPlanProgressCommand::Execute(const MMessage& message) {
    CommandLock hold = HoldQueue();
    const auto controller = MiniGamesController::Instance();
    const auto& model = MiniGameModel::Instance();
    const auto fail = [&] {
        hold.Release();
        Answer(CODE, false);
    };
    int status = 0;
    try {
        // Read inside the `try`, so a message without a readable status also answers its request.
        status = Read::GetInt(message, STATUS);
        if (status == 0) {
            const int activePlan = Read::GetInt(message, ACTIVE_PLAN);
            const auto plan = Ext::AsPlanType(Read::GetInt(message, PLAN_TYPE));
            const int stages = Read::GetInt(message, NUM_STAGES);
            auto safeStages = Read::AsIntList(Read::GetComp(message, SAFE_STAGES));
            auto reviveCosts = Read::AsIntList(Read::GetComp(message, REVIVE_COST_LIST));
            // Checked before the model is touched, so that a refused reply leaves it as it was.
            Ext::CheckProgressCounts(stages, safeStages.size(), reviveCosts.size());
            const bool hasPrizes = !Read::IsEmptyComp(message, STAGE_PRIZES);
            QuorvaleGoodsList won(GoodsGeneration::Older);
            std::vector<QuorvaleGoodsList> others;
            // Parsed ahead of the first write for the same reason as the counts: a stage with too
            // many boxes throws here.
            if (hasPrizes)
                ReadStagePrizes(Read::GetComp(message, STAGE_PRIZES), won, others);
            model->ActivePlan = activePlan;
            model->Plan = plan;
            model->State = Read::GetString(message, STATE);
            model->StagesAmount = stages;
            // Stage numbers lose one on their way into the model, and never go below 0: 3 becomes
            // 2, while 1 and 0 both become 0. The same holds for the current stage.
            model->MaxStageReached = std::max(Read::GetInt(message, MAX_STAGE_REACHED) - 1, 0);
            model->CurrentStage = std::max(Read::GetInt(message, CURRENT_STAGE) - 1, 0);
            model->SafeStages = std::move(safeStages);
            model->SetCooldownEndDate(Read::GetLong(message, COOLDOWN_EXPIRATION));
            model->MainCurrency = Ext::AsMiniGameCurrency(Read::GetComp(message, MAIN_CURRENCY));
            model->SecondaryItemCurrency = Ext::AsMiniGameCurrency(Read::GetComp(message, SECONDARY_ITEM_CURRENCY));
            model->ReviveCostList = std::move(reviveCosts);
            // The reply lists one price for each life left, so three prices mean three revives. It
            // must follow the assignment above, as it counts the model's new list.
            model->RevivesLeft = static_cast<int>(model->ReviveCostList.size());
            model->RevivesTotal = Read::GetInt(message, TOTAL_REVIVES);
            // With no prizes in the reply the model keeps its earlier next-stage goods. The
            // jackpot below is kept the same way, while tier goods and prompts are reset to empty.
            if (hasPrizes) {
                model->NextStageWonGoods = std::move(won);
                model->NextStageOtherGoods = std::move(others);
            }
            model->TierGoods = Read::IsEmptyComp(message, ACCUMULATED_TIER_GOODS)
                                   ? QuorvaleGoodsList(GoodsGeneration::Older)
                                   : GoodsAt(message.Params(), ACCUMULATED_TIER_GOODS);
            if (!Read::IsEmptyComp(message, TIER_JACKPOT_PRIZES))
                model->JackpotGoods = GoodsAt(message.Params(), TIER_JACKPOT_PRIZES);
            model->Assistant = Read::IsEmptyComp(message, ASSISTANT)
                                   ? std::vector<MiniGameAssistant>{}
                                   : Ext::AsMiniGameAssistant(Read::GetComp(message, ASSISTANT));
        }
    } catch (...) {
        // Wakes the request and frees the queue before the opening is cancelled; the exception
        // then goes on to the dispatcher.
        fail();
        if (controller)
            controller->CancelOpening();
        throw;
    }
    if (status != 0) {
        fail();
        Ext::AsErrorMessage(status);
        // False makes the controller cancel the opening and leave the refresh event alone.
        if (controller)
            std::ignore = controller->OnMiniGameCommandReceived(model, false);
        return;
    }
    // Freed before the controller is told, because the opening that may follow downloads files and
    // the app's other messages should not wait for it.
    hold.Release();
    if (controller)
        std::ignore = controller->OnMiniGameCommandReceived(model, true);
    Answer(CODE, true);
}

// Collects the whole reply in a local `action` and hands it over once it is complete, so a message
// that throws halfway changes nothing in the model. Blocks that are empty leave the action's
// defaults in place.
void MiniGameUserPlayCommand::Execute(const MMessage& message) {
    CommandLock hold = HoldQueue();
    MiniGameActionModel action;
    try {
        const int status = Read::GetInt(message, STATUS);
        if (status != 0) {
            hold.Release();
            Answer(CODE, false);
            Ext::AsErrorMessage(status);
            return;
        }
        action.RevivesLeft = Read::GetInt(message, REVIVES_LEFT);
        action.ActionType = Ext::AsUserAction(Read::GetInt(message, ACTION_TYPE));
        action.MainCurrency = Read::GetLong(message, MAIN_CURRENCY_BALANCE);
        action.SecondaryItemCurrency = Read::GetLong(message, SECONDARY_ITEM_BALANCE);
        action.State = Read::GetString(message, STATE);
        if (!Read::IsEmptyComp(message, TIER_GOODS))
            action.TierGoods = GoodsAt(message.Params(), TIER_GOODS);
        if (!Read::IsEmptyComp(message, STAGE_PRIZES))
            ReadStagePrizes(Read::GetComp(message, STAGE_PRIZES), action.WonGoods, action.OtherGoods);
        // Asks first whether the field is a block at all, since a reply may carry something else
        // there.
        if (Read::IsComp(message.Params(), ASSISTANT) && !Read::IsEmptyComp(message, ASSISTANT))
            action.Assistant = Ext::AsMiniGameAssistant(Read::GetComp(message, ASSISTANT));
    } catch (...) {
        hold.Release();
        Answer(CODE, false);
        throw;
    }
    // Applied while the queue is still held, so queued messages that follow find the balances and
    // state of this action. The reveal of a stage goes on afterwards by itself.
    if (auto controller = MiniGamesController::Instance())
        controller->OnPlayerAction(std::move(action));
    hold.Release();
    Answer(CODE, true);
}

// Passes the status on as the answer: 0 is good, anything else is logged and becomes a network
// error in the judge that `Cheat` set up.
void MiniGameCheatCommand::Execute(const MMessage& message) {
    CommandLock hold = HoldQueue();
    int status = -1;
    try {
        status = Read::GetInt(message, 0);
    } catch (...) {
        hold.Release();
        Answer(CODE, false);
        throw;
    }
    if (status != 0)
        engine::LogError("MiniGame cheat command failed, server returned status {}", status);
    Answer(CODE, status == 0);
    hold.Release();
}

} // namespace zuviva
