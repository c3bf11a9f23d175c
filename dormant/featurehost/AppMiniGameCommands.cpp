/*
 * Turns the replies of the mini-game plan protocol into model objects and builds the play and
 * debug requests. The handlers that read replies first take the dispatcher's lock where there is
 * one, then read fields by position, filling a fresh model that replaces the published one only
 * when it is complete. Optional blocks are tested with IsFullBlock first, so that an absent or
 * empty one leaves the model's defaults.
 */
#include "dormant/featurehost/AppMiniGameCommands.h"

#include "comms/codec/MessageReadExtensions.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/parsing/BgModelParser.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace zuviva::app_minigame {
namespace Read = MessageReadExtensions;

namespace {

/// Holds the dispatcher's lock for a reply, when the handler is registered with one.
std::optional<CommandLock> Hold(const Command& command) {
    // A manager of another type, or an exception while getting it or the lock, means no lock, and
    // the handler runs without one. Callers keep the result in a local variable so that the lock
    // lasts until Execute returns.
    try {
        if (auto* commander = dynamic_cast<BgCommander*>(&command.Manager()))
            return CommandLock(*commander);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

IMSGoodsList Goods(const CompositeParam& block) {
    auto goods = BgModelParser::ParseGoodsListJavaServer(block);
    // A block that does not parse gives an empty list, so callers need no null test.
    return goods ? *goods : IMSGoodsList{};
}

std::vector<IMSGoodsList> GoodsLists(const CompositeParam& block) {
    std::vector<IMSGoodsList> lists;
    for (const auto& goods : BgModelParser::ParseListOfGoodsListJavaServer(block))
        lists.push_back(goods ? *goods : IMSGoodsList{});
    return lists;
}

bool IsFullBlock(const ParamList& list, int index) {
    return Read::ContainsComp(list, index) && !Read::IsEmptyComp(list, index);
}

// Position 0 holds the prizes won and position 1 the lists of the others. A missing position
// leaves its output argument untouched.
void ReadStagePrizes(const CompositeParam& block, IMSGoodsList& won, std::vector<IMSGoodsList>& others) {
    if (Read::ContainsComp(block.Params(), 0))
        won = Goods(Read::GetComp(block, 0));
    if (Read::ContainsComp(block.Params(), 1))
        others = GoodsLists(Read::GetComp(block, 1));
}

} // namespace

MiniGameCurrency ReadCurrency(const CompositeParam& block) {
    if (Read::IsEmptyComp(block.Params()))
        return {};
    return {.id = Read::GetString(block, 0),
            .balance = Read::GetInt(block, 1),
            .entryFeeThreshold = Read::GetInt(block, 2)};
}

// Each parameter of the block is itself a block of six fields, read by position, and the result
// keeps their order.
std::vector<MiniGameAssistant> ReadAssistants(const CompositeParam& block) {
    std::vector<MiniGameAssistant> prompts;
    for (int i = 0; i < static_cast<int>(block.Params().size()); ++i) {
        const auto& item = Read::GetComp(block, i);
        auto closeId = Read::GetString(item, 5);
        prompts.push_back({.imageId = Read::GetString(item, 0),
                           .locationId = Read::GetString(item, 1),
                           .buttonsInMessage = Read::AsIntList(Read::GetComp(item, 2)),
                           .sentenceId = Read::GetString(item, 3),
                           .openId = Read::GetString(item, 4),
                           .closeId = closeId == "3" ? "0" : closeId});
    }
    return prompts;
}

void MiniGameGetActivePlansCommand::Execute(const MMessage& message) {
    auto lock = Hold(*this);
    // With a non-zero status or no shared model, the earlier list of active plans stays in place.
    if (Read::GetInt(message, STATUS) == 0 && _plans)
        _plans->activePlans = Read::AsIntList(Read::GetComp(message, PLANS));
}

void MiniGameGetUserPlanProgressCommand::Execute(const MMessage& message) {
    auto lock = Hold(*this);
    const int status = Read::GetInt(message, STATUS);
    // A failed reply returns before `plan` is touched, so the last good record remains.
    if (status != 0) {
        engine::LogError("MiniGameGetUserPlanProgressCommand failed. status:{}", status);
        return;
    }
    auto model = std::make_shared<MiniGameModel>();
    model->GameType = Read::GetInt(message, GAME_TYPE);
    model->planType = static_cast<PlanType>(Read::GetInt(message, PLAN_TYPE));
    model->state = Read::GetString(message, STATE);
    model->stagesAmount = Read::GetInt(message, NUM_STAGES);
    // Stage numbers are stored one lower than in the reply and never below 0: 5 becomes 4, while 1
    // and 0 both become 0.
    model->maxStageReached = std::max(Read::GetInt(message, MAX_STAGE_REACHED) - 1, 0);
    model->currentStage = std::max(Read::GetInt(message, CURRENT_STAGE) - 1, 0);
    model->safeStages = Read::AsIntList(Read::GetComp(message, SAFE_STAGES));
    model->cooldownEndDate = Read::GetLong(message, COOLDOWN_EXPIRATION);
    model->mainCurrency = ReadCurrency(Read::GetComp(message, MAIN_CURRENCY));
    model->secondaryItemCurrency = ReadCurrency(Read::GetComp(message, SECONDARY_ITEM_CURRENCY));
    model->reviveCostList = Read::AsIntList(Read::GetComp(message, REVIVE_COST_LIST));
    // The number of revives is not read from the reply but counted from the cost list, so three
    // costs mean three revives. The list must therefore be filled first.
    model->revivesLeft = static_cast<int>(model->reviveCostList.size());
    if (IsFullBlock(message.Params(), STAGE_PRIZES))
        ReadStagePrizes(Read::GetComp(message, STAGE_PRIZES), model->nextStageWonGoods, model->nextStageOtherGoods);
    if (IsFullBlock(message.Params(), ACCUMULATED_PRIZE_LIST))
        model->tierGoods = Goods(Read::GetComp(message, ACCUMULATED_PRIZE_LIST));
    if (IsFullBlock(message.Params(), TIER_JACKPOT_PRIZES))
        model->jackpotGoods = Goods(Read::GetComp(message, TIER_JACKPOT_PRIZES));
    if (IsFullBlock(message.Params(), ASSISTANT))
        model->assistant = ReadAssistants(Read::GetComp(message, ASSISTANT));
    model->planId = Read::GetInt(message, PLAN_ID);
    // Published last, so an exception while reading leaves the former record. Anyone who still
    // holds that record keeps it unchanged.
    plan = std::move(model);
}

// The returned views point at string literals and so stay valid for the whole run. Codes without a
// case share one text.
std::string_view MiniGameUserPlayCommand::GetErrorMessage(int status) {
    switch (status) {
    case 0:
        return "OK";
    case 1:
        return "PLAN_DOES_NOT_EXIST";
    case 2:
        return "UNKNOWN_ACTION";
    case 3:
        return "INSUFFICIENT_ENTRY_FEE";
    case 4:
        return "INVALID_GAME_FLOW";
    case 5:
        return "INTERNAL_SERVER_ERROR";
    default:
        return "UNKNOWN_ERROR";
    }
}

void MiniGameUserPlayCommand::Execute(const MMessage& message) {
    auto lock = Hold(*this);
    auto result = std::make_shared<MiniGameActionModel>();
    // Read before the status test, so that the record of a refused action still carries its
    // prompts.
    if (IsFullBlock(message.Params(), ASSISTANT))
        result->assistant = ReadAssistants(Read::GetComp(message, ASSISTANT));
    const int status = Read::GetInt(message, STATUS);
    if (status != 0) {
        // Unlike the plan progress handler, a failure here replaces the record: `action` becomes
        // one marked INVALID, with the other fields apart from the prompts at their defaults.
        result->actionType = UserAction::INVALID;
        engine::LogError("{}", GetErrorMessage(status));
        action = std::move(result);
        return;
    }
    result->gameType = Read::GetInt(message, GAME_TYPE);
    result->planType = static_cast<PlanType>(Read::GetInt(message, PLAN_TYPE));
    result->actionType = static_cast<UserAction>(Read::GetInt(message, ACTION_TYPE));
    result->state = Read::GetString(message, STATE);
    // Here the reply states the remaining revives itself, and the two currencies are plain
    // balances without an id or threshold.
    result->revivesLeft = Read::GetInt(message, REVIVES_LEFT);
    result->mainCurrency = Read::GetInt(message, MAIN_BALANCE);
    result->secondaryItemCurrency = Read::GetInt(message, SECONDARY_ITEM_BALANCE);
    if (IsFullBlock(message.Params(), TIER_GOODS))
        result->tierGoods = Goods(Read::GetComp(message, TIER_GOODS));
    if (IsFullBlock(message.Params(), STAGES_SORTED_PRIZES))
        ReadStagePrizes(Read::GetComp(message, STAGES_SORTED_PRIZES), result->wonGoods, result->otherGoods);
    result->planId = Read::GetInt(message, PLAN_ID);
    action = std::move(result);
}

namespace {

// The values become parameters in the order given. The receiver tells them apart by position, so
// that order is part of the protocol.
MMessage WithValues(std::string_view code, std::initializer_list<int> values) {
    MMessage message{std::string(code)};
    for (const int value : values)
        message.Params().push_back(std::make_shared<SimpleParam>(value));
    return message;
}

} // namespace

MMessage MiniGameUserPlayCommand::GetPlayMessage(PlanType planType, UserAction userAction) {
    // The plan type goes first and the action second.
    return WithValues(CODE, {static_cast<int>(planType), static_cast<int>(userAction)});
}

MMessage MiniGameDebugCommand::PurgeUserPlan(PlanType planType) {
    // The leading number selects the debug operation: 0 here, 1 in AddItems. The plan type follows
    // in both.
    return WithValues(CODE, {0, static_cast<int>(planType)});
}

MMessage MiniGameDebugCommand::AddItems(PlanType planType, int itemQuantity) {
    auto message = WithValues(CODE, {1, static_cast<int>(planType)});
    // The quantity travels inside a nested block as the third parameter: for 50 items the
    // parameters are 1, the plan type, and a block holding 50.
    auto block = std::make_shared<CompositeParam>();
    block->AddValueParam(itemQuantity);
    message.Params().push_back(std::move(block));
    return message;
}

} // namespace zuviva::app_minigame
