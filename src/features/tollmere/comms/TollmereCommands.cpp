/*
 * Turns the board game's socket messages into models for its controller, and builds some of its
 * outgoing requests. A dispatcher entry calls a command's `Execute`, which holds the app's queue,
 * checks the status where the reply has one, has `ParseData` read the parameters by position, and
 * passes the model to the controller through `OnDataReceived`. The commands keep no state of their
 * own: the controller is looked up afresh at each step, so it must exist before replies arrive or
 * they are logged and dropped. The cheat command stands apart from this path, with no queue lock
 * and no model.
 */
#include "features/tollmere/comms/TollmereCommands.h"

#include "comms/codec/BgMessages.h"
#include "comms/codec/MessageReadExtensions.h"
#include "economy/goods/framework/QuorvaleGoodsParamsParser.h"
#include "engine/log/Log.h"
#include "features/framework/host/base/IBaseFeature.h"
#include "features/tollmere/controllers/BaseTollmereController.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace zuviva {

namespace read = MessageReadExtensions;

namespace {

/// The wheel lays out twelve segments, 30 degrees apart: a wheel of more slices could not be shown.
constexpr std::size_t MAX_WHEEL_SLICES = 12;

/// Refuses a list from the server longer than the screen that shows it lays out.
void CheckCount(std::size_t count, std::size_t most, std::string_view what) {
    // The limit itself is allowed: 12 wheel slices pass and 13 throw. Too few entries are not
    // refused, so a missing block, which reads as an empty list, passes as well.
    if (count > most)
        throw std::invalid_argument(fmt::format("a progress of {} {}; at most {} are shown", count, what, most));
}

/// The goods block at a position, when it is full.
GoodsListPtr GoodsAt(const MMessage& message, int position) {
    // A block that is not full gives null instead of an error, so whoever reads a model's goods
    // must expect a null pointer.
    if (!read::IsFullComp(message, position))
        return nullptr;
    return std::make_shared<QuorvaleGoodsList>(
        QuorvaleGoodsParamsParser::ParseGoodsList(read::GetComp(message, position), GoodsGeneration::Current));
}

/// The goods-lists block at a position, when it is full.
std::vector<GoodsListPtr> GoodsListsAt(const MMessage& message, int position) {
    std::vector<GoodsListPtr> lists;
    // Here a block that is not full gives an empty list, never a null entry.
    if (!read::IsFullComp(message, position))
        return lists;
    for (auto& list : QuorvaleGoodsParamsParser::ParseMultipleGoodsLists(&read::GetComp(message, position),
                                                                         GoodsGeneration::Current))
        lists.push_back(std::make_shared<QuorvaleGoodsList>(std::move(list)));
    return lists;
}

// The returned shared pointer keeps the controller alive for the length of the caller's handling.
// Null means that the reply has nowhere to go; callers drop it, and the log line is the only
// trace.
std::shared_ptr<BaseTollmereController> Controller(std::string_view code) {
    auto controller = BaseTollmereController::Instance();
    if (!controller)
        engine::LogError("The board game's {} arrived before its controller exists", code);
    return controller;
}

} // namespace

namespace TollmereParser {

// Reading starts at position 1 because position 0 holds the status that `Execute` has already
// checked.
std::shared_ptr<TollmerePlanModel> ParsePlanCommand(const MMessage& message) {
    auto plan = std::make_shared<TollmerePlanModel>();
    plan->planId = read::GetInt(message, 1);
    plan->dates = BaseFeatureParser::ParseFeatureDates(message, 2, 3, -1, -1);
    plan->diceBalance = read::GetInt(message, 4);
    plan->assetPaths =
        BaseFeatureParser::ParseAssetPaths(read::IsComp(message.Params(), 5) ? &read::GetComp(message, 5) : nullptr);
    // The legend is built only from usable chests. Of three chests whose second has no full goods
    // block, two entries remain, so an entry's index may differ from the chest's place in the
    // message; the number read from the chest's position 0 is what identifies it.
    if (read::IsFullComp(message, 6)) {
        std::vector<ChestGoods> legend;
        const auto& chests = read::GetComp(message, 6);
        for (int i = 0; i < static_cast<int>(chests.Params().size()); ++i) {
            if (!read::IsFullComp(chests, i))
                continue;
            const auto& chest = read::GetComp(chests, i);
            if (!read::IsFullComp(chest, 1))
                continue;
            legend.push_back(
                {read::GetInt(chest, 0), std::make_shared<QuorvaleGoodsList>(QuorvaleGoodsParamsParser::ParseGoodsList(
                                             read::GetComp(chest, 1), GoodsGeneration::Current))});
        }
        // Assigned only when the block was full. If every chest in it was skipped, the legend
        // becomes an empty list, while a block that is not full leaves the field as the model set
        // it.
        plan->goLegend = std::move(legend);
    }
    return plan;
}

// All the numbers and both states are required, up to position 20, so one missing value refuses
// the whole progress and the controller never gets a half-filled model. Goods blocks that are not
// full are tolerated.
std::shared_ptr<TollmereProgressModel> ParseProgressCommand(const MMessage& message) {
    auto progress = std::make_shared<TollmereProgressModel>();
    progress->planState = read::GetString(message, 1);
    progress->tierState = read::GetString(message, 2);
    progress->outOfPrisonRequiredRoll = read::GetInt(message, 3);
    progress->diceAmount = read::GetInt(message, 4);
    progress->playerCurrentTile = read::GetInt(message, 5);
    progress->currentTier = read::GetInt(message, 6);
    progress->planPrizes = GoodsAt(message, 7);
    progress->tierPrizes = GoodsAt(message, 8);
    progress->bossMaxHealth = read::GetInt(message, 9);
    progress->bossAccumulatedDamage = read::GetInt(message, 10);
    progress->prisonEndDate = read::GetLong(message, 11);
    progress->outOfPrisonPrice = read::GetInt(message, 12);
    progress->doublePrizeEndDate = read::GetLong(message, 13);
    progress->tiersAmount = read::GetInt(message, 14);
    progress->goThreshold = read::GetInt(message, 15);
    progress->goBalance = read::GetInt(message, 16);
    progress->spinGoods = GoodsListsAt(message, 17);
    // A list that is too long throws before the model is returned. `Execute` catches it and the
    // controller hears an error instead of receiving a progress that the wheel cannot show.
    CheckCount(progress->spinGoods.size(), MAX_WHEEL_SLICES, "wheel slices");
    progress->gemBalance = read::GetInt(message, 18);
    progress->tiles = GoodsListsAt(message, 19);
    // The limit comes from the controller's own board size, so the parser and the board cannot
    // drift apart when that constant changes.
    CheckCount(progress->tiles.size(), static_cast<std::size_t>(BaseTollmereController::BOARD_TILES), "board tiles");
    progress->diceAmountToBeAwarded = read::GetInt(message, 20);
    return progress;
}

// This push carries no status, so its fields start at position 0, one earlier than in the replies
// that have one.
std::shared_ptr<AwardDataModel> ParseAwardItemsCommand(const MMessage& message) {
    auto award = std::make_shared<AwardDataModel>();
    award->planId = read::GetInt(message, 0);
    award->iconAssetIndex = read::GetInt(message, 1);
    award->gameEvent = read::GetInt(message, 2);
    award->awardedItemsAmount = read::GetInt(message, 3);
    award->stageThreshold = read::GetInt(message, 4);
    award->gameItemsBalance = read::GetInt(message, 5);
    // Positions 6 and 7 are read leniently, but position 8 is required again. A push therefore
    // needs at least nine parameters, even when these two have nothing to say.
    award->chestAssetIndex = read::TryGetInt(message, 6);
    award->gameId = read::TryGetString(message, 7);
    award->awardedGameItemsAmount = read::GetInt(message, 8);
    // The marks at position 9 exist only from ten parameters up; a shorter push is still a valid
    // award, with both mark lists left unset.
    if (message.Params().size() >= 10) {
        const auto& marks = read::GetComp(message, 9);
        // The texts are read outside the `try`, so a failure there refuses the whole award. Marks
        // of "1" and "x" keep both texts but leave the list of numbers empty, not holding a lone
        // 1.
        award->goodsTrianglesPositionsString = read::ToStringListWithEmpty(marks);
        try {
            award->goodsTrianglesPositions = read::ToIntList(marks);
        } catch (const MessageReadError&) {
            // The texts are enough for the marks; only the numbers are left unset.
            award->goodsTrianglesPositions.clear();
        }
    }
    return award;
}

std::shared_ptr<TollmereRollDiceModel> ParseTollmereRollDiceCommand(const MMessage& message) {
    auto roll = std::make_shared<TollmereRollDiceModel>();
    roll->dice1 = read::GetInt(message, 1);
    roll->coinsBalance = read::GetLong(message, 2);
    roll->diceBalance = read::GetInt(message, 3);
    roll->goods = GoodsAt(message, 4);
    roll->bossAccumulatedDamage = read::GetInt(message, 5);
    roll->newPlayerTile = read::GetInt(message, 6);
    // Positions 7 to 10 are lenient, yet 11 and 12 after them are required. The server must keep
    // the places of absent values: a reply cut short after position 6 is refused.
    roll->nextNewPlayerTile = read::TryGetInt(message, 7);
    roll->prisonEndDate = read::TryGetLong(message, 8);
    roll->outOfPrisonPrice = read::TryGetInt(message, 9);
    roll->doublePrizeEndDate = read::TryGetLong(message, 10);
    roll->goBalance = read::GetInt(message, 11);
    roll->spinIndex = read::GetInt(message, 12);
    return roll;
}

std::shared_ptr<TollmereGoCollectModel> ParseTollmereGoCollectCommand(const MMessage& message) {
    auto collect = std::make_shared<TollmereGoCollectModel>();
    collect->chestRarity = read::GetInt(message, 1);
    // Null when the reply has no full goods block; the rarity and the bar's balance are still
    // delivered.
    collect->awardedGoods = GoodsAt(message, 2);
    collect->goBalance = read::GetInt(message, 3);
    return collect;
}

std::shared_ptr<TollmerePrisonPayGemModel> ParseTollmerePayPrisonGemsCommand(const MMessage& message) {
    auto pay = std::make_shared<TollmerePrisonPayGemModel>();
    pay->gemsBalance = read::GetInt(message, 1);
    return pay;
}

// Although the server pushes this message, it does have a status at position 0, so the dice count
// sits at 1. That count is read leniently, unlike the required numbers of the other replies.
std::shared_ptr<TollmereFtueModel> ParseTollmereFtueCommand(const MMessage& message) {
    auto ftue = std::make_shared<TollmereFtueModel>();
    ftue->dicesAwarded = read::TryGetInt(message, 1);
    return ftue;
}

// No status precedes the count, which is why it is read at position 0. The command's `HasStatus`
// must go on answering false to match.
std::shared_ptr<TollmereAwardedRollModel> ParseAwardedTollmereRollCommand(const MMessage& message) {
    auto rolls = std::make_shared<TollmereAwardedRollModel>();
    rolls->awardedRolls = read::GetInt(message, 0);
    return rolls;
}

} // namespace TollmereParser

// The body stands here and not in the header, so a command over a new model type has to be
// instantiated in this source file; from elsewhere it would not link.
template <typename T>
void TollmereBaseCommand<T>::Execute(const MMessage& message) {
    // Taken before anything is read, so that the queue is already held while the controller
    // applies the model.
    lockQueue();
    try {
        if (HasStatus()) {
            // Read inside the `try`, so a reply without even a status is handled like any other
            // unreadable one.
            const int status = read::GetInt(message, QuorvaleFeatureCommand<std::shared_ptr<T>>::STATUS);
            if (status != 0) {
                if (ReportsErrors())
                    OnErrorReceived(this->Code(), this->GetStatusString(status));
                // This early return skips the release at the end, so it needs its own. A refused
                // reply is never parsed, because its remaining positions need not hold the model's
                // fields.
                unlockQueue();
                return;
            }
        }
        // Exceptions thrown by the controller while it takes the model are caught below too, and
        // reported in the same way as a parsing failure.
        this->OnDataReceived(this->ParseData(message));
    } catch (const std::exception& error) {
        // Logged even for commands that do not report errors; for those, this line is all that
        // remains of an unreadable reply. A refusal by status is not logged here.
        engine::LogError("The board game's {} could not be handled: {}", this->Code(), error.what());
        if (ReportsErrors())
            OnErrorReceived(this->Code(), error.what());
    }
    // Reached after success and after a caught failure alike.
    unlockQueue();
}

// Does nothing, and logs nothing, without a controller or host. Lock and unlock each look both up
// again, so they pair up only while the same controller and host last through the handling.
template <typename T>
void TollmereBaseCommand<T>::lockQueue() {
    if (auto controller = BaseTollmereController::Instance())
        if (auto host = controller->baseFeature())
            host->LockComms();
}

template <typename T>
void TollmereBaseCommand<T>::unlockQueue() {
    if (auto controller = BaseTollmereController::Instance())
        if (auto host = controller->baseFeature())
            host->UnlockComms();
}

template <typename T>
void TollmereBaseCommand<T>::OnErrorReceived(const std::string& code, const std::string& error) {
    if (auto controller = Controller(code))
        controller->OnErrorReceived(code, error);
}

// The commands below follow this pattern: `ParseData` only reads the message and never touches the
// controller, and `OnDataReceived` gives the model away, so it must not be used after the call.
std::shared_ptr<TollmerePlanModel> TollmereGetPlanCommand::ParseData(const MMessage& message) {
    return TollmereParser::ParsePlanCommand(message);
}
void TollmereGetPlanCommand::OnDataReceived(std::shared_ptr<TollmerePlanModel> model) {
    if (auto controller = Controller(CODE))
        controller->OnPlanMessageReceived(std::move(model));
}

std::shared_ptr<AwardDataModel> TollmereAwardItemsCommand::ParseData(const MMessage& message) {
    return TollmereParser::ParseAwardItemsCommand(message);
}
void TollmereAwardItemsCommand::OnDataReceived(std::shared_ptr<AwardDataModel> model) {
    if (auto controller = Controller(CODE))
        controller->OnAwardDataReceived(std::move(model));
}

std::shared_ptr<TablePlanConfigModel> TollmereGetLobbyConfigCommand::ParseData(const MMessage& message) {
    return std::make_shared<TablePlanConfigModel>(
        BaseFeatureParser::ParseTablePlanConfig(message, "TollmereGetLobbyConfigCommand", "configs are empty comp"));
}
void TollmereGetLobbyConfigCommand::OnDataReceived(std::shared_ptr<TablePlanConfigModel> model) {
    if (auto controller = Controller(CODE))
        controller->OnConfigDataReceived(std::move(model));
}

std::shared_ptr<TollmereProgressModel> TollmereGetProgressPlanCommand::ParseData(const MMessage& message) {
    return TollmereParser::ParseProgressCommand(message);
}
void TollmereGetProgressPlanCommand::OnDataReceived(std::shared_ptr<TollmereProgressModel> model) {
    if (auto controller = Controller(CODE))
        controller->OnPlanProgressMessageReceived(std::move(model));
}

std::shared_ptr<TollmereRollDiceModel> TollmereRollDiceCommand::ParseData(const MMessage& message) {
    return TollmereParser::ParseTollmereRollDiceCommand(message);
}
void TollmereRollDiceCommand::OnDataReceived(std::shared_ptr<TollmereRollDiceModel> model) {
    if (auto controller = Controller(CODE))
        controller->OnRollDiceMessageReceived(std::move(model));
}

std::shared_ptr<TollmereCollectionModel> TollmereCollectPrizeCommand::ParseData(const MMessage& message) {
    const int type = read::GetInt(message, 1);
    // Checked before the model is built, since the choice below would otherwise take any number
    // but 1 for a tier.
    if (type != 0 && type != 1) {
        engine::LogError("something went wrong action id for {0} expected 0 or 1 and it was {1}",
                         "TollmereCollectPrizeCommand", type);
        // Throwing sends the reply down the error path, so the controller is told that the
        // collection failed.
        throw MessageReadError(std::string(INVALID_ACTION_ID));
    }
    auto collection = std::make_shared<TollmereCollectionModel>();
    collection->collectionType =
        type == 1 ? TollmereCollectionModel::eCollectionType::plan : TollmereCollectionModel::eCollectionType::tier;
    // Balance and goods are both optional. The size is tested first because indexing past the end
    // is undefined. A reply of status 0 and type 1 alone is a plan collection with null goods and
    // the balance as the model set it.
    if (message.Params().size() > 2 && !read::IsEmpty(message.Params()[2]))
        collection->coinsBalance = read::GetLong(message, 2);
    collection->goods = message.Params().size() > 3 ? GoodsAt(message, 3) : nullptr;
    return collection;
}
void TollmereCollectPrizeCommand::OnDataReceived(std::shared_ptr<TollmereCollectionModel> model) {
    if (auto controller = Controller(CODE))
        controller->OnCollectionMessageReceived(std::move(model));
}
// The 0 here and the 1 for the plan are the same numbers that `ParseData` accepts as the type in
// the reply, so the two must change together.
MMessage TollmereCollectPrizeCommand::CollectTier() {
    return QuorvaleMessages::Create(TollmereCollectPrizeCommand(), 0);
}
MMessage TollmereCollectPrizeCommand::CollectPlan() {
    return QuorvaleMessages::Create(TollmereCollectPrizeCommand(), 1);
}

std::shared_ptr<TollmereGoCollectModel> TollmereGoCollectCommand::ParseData(const MMessage& message) {
    return TollmereParser::ParseTollmereGoCollectCommand(message);
}
void TollmereGoCollectCommand::OnDataReceived(std::shared_ptr<TollmereGoCollectModel> model) {
    if (auto controller = Controller(CODE))
        controller->OnGoCollectMessageReceived(std::move(model));
}

std::shared_ptr<TollmerePrisonPayGemModel> TollmerePayPrisonGemsCommand::ParseData(const MMessage& message) {
    return TollmereParser::ParseTollmerePayPrisonGemsCommand(message);
}
void TollmerePayPrisonGemsCommand::OnDataReceived(std::shared_ptr<TollmerePrisonPayGemModel> model) {
    if (auto controller = Controller(CODE))
        controller->OnPayPrisonGemsMessageReceived(std::move(model));
}

std::shared_ptr<TollmereFtueModel> TollmereFtueCommand::ParseData(const MMessage& message) {
    return TollmereParser::ParseTollmereFtueCommand(message);
}
void TollmereFtueCommand::OnDataReceived(std::shared_ptr<TollmereFtueModel> model) {
    if (auto controller = Controller(CODE))
        controller->OnFtueMessageReceived(std::move(model));
}

std::shared_ptr<TollmereAwardedRollModel> TollmereAwardedTollmereRollsCommand::ParseData(const MMessage& message) {
    return TollmereParser::ParseAwardedTollmereRollCommand(message);
}
void TollmereAwardedTollmereRollsCommand::OnDataReceived(std::shared_ptr<TollmereAwardedRollModel> model) {
    if (auto controller = Controller(CODE))
        controller->OnAwardedTollmereRollsMessageReceived(std::move(model));
}

void TollmereDebugCommand::Execute(const MMessage& message) {
    const int status = read::TryGetInt(message, 0);
    engine::LogInfo("{0}: status: {1} ", "TollmereDebugCommand", status);
    // A successful cheat stops here: the controller is not told, and only the log shows it.
    if (status == 0)
        return;
    // A refused cheat is all the answer that comes: the controls that the cheat took come back.
    static constexpr std::string_view statuses[] = {"ok status", "no active plan", "internal server error"};
    // The range is tested before the table is indexed: 2 gives "internal server error", while 7 or
    // -1 gives "unknown error". The first text is never chosen, as 0 has already returned, but it
    // keeps the others at their own numbers.
    const auto text = status > 0 && status < 3 ? statuses[status] : std::string_view("unknown error");
    if (auto controller = Controller(CODE))
        controller->OnErrorReceived(std::string(CODE), std::string(text));
}

namespace {
// Position 0 of a cheat request is the sub-command; the overload below adds the value at position
// 1.
MMessage Debug(int subCommand) {
    MMessage message{std::string(TollmereDebugCommand::CODE)};
    message.Params().push_back(std::make_shared<SimpleParam>(subCommand));
    return message;
}
MMessage Debug(int subCommand, int value) {
    auto message = Debug(subCommand);
    message.Params().push_back(std::make_shared<SimpleParam>(value));
    return message;
}
} // namespace

MMessage TollmereDebugCommand::SetRolls(int rollsAmount) {
    return Debug(SET_ROLLS, rollsAmount);
}
MMessage TollmereDebugCommand::SetBossHp(int bossHealth, int bossMaxHealth) {
    // The request carries damage, not health: 30 left of 100 sends 70. Out-of-range input is
    // pulled in, so 150 of 100 sends 0 and -20 of 100 sends 100. The inner `max` keeps the upper
    // bound from falling below 0, because `std::clamp` is undefined when its bounds are reversed.
    return Debug(SET_BOSS_HP, std::clamp(bossMaxHealth - bossHealth, 0, std::max(0, bossMaxHealth)));
}
MMessage TollmereDebugCommand::SetUserTier(int tier) {
    return Debug(SET_TIER, tier);
}
MMessage TollmereDebugCommand::SetNextDiceValue(int diceValue) {
    // Values off the die move to the nearest face: 0 sends 1 and 9 sends 6.
    return Debug(SET_NEXT_DICE_VALUE, std::clamp(diceValue, 1, 6));
}
MMessage TollmereDebugCommand::PurgeUserPlan() {
    // The one cheat without a value, so its message has a single parameter.
    return Debug(PURGE_PLAN);
}
MMessage TollmereDebugCommand::SetGoBarFillPercentage(int goBarFillAmount) {
    // Kept to a percentage: 130 sends 100 and -5 sends 0. The two cheats below send their amounts
    // as given.
    return Debug(FILL_GO_BAR_PERCENTAGE, std::clamp(goBarFillAmount, 0, 100));
}
MMessage TollmereDebugCommand::FillInGameBar(int amount) {
    return Debug(FILL_IN_GAME_BAR, amount);
}
MMessage TollmereDebugCommand::SetGoBarFillWithItems(int amount) {
    return Debug(FILL_GO_BAR_WITH_ITEMS, amount);
}

namespace {
// Wraps a typed command as the untyped entry that the dispatcher takes. The lambda holds a shared
// pointer to the command, which keeps it alive as long as the handler; a plain reference would
// dangle once this function's argument is gone.
template <typename T>
std::shared_ptr<QuorvaleSocketsCommand> NewQuorvaleSocketCommand(std::shared_ptr<T> command) {
    const auto queueType = command->QueueType();
    auto code = command->Code();
    return std::make_shared<QuorvaleSocketsCommand>([command](const MMessage& message) { command->Execute(message); },
                                                    queueType, std::move(code));
}
} // namespace

// Each call makes fresh commands. A new command has to be added here to be wrapped for dispatch;
// the cheat command is left out, so this list gives its reply no handler.
std::vector<std::shared_ptr<QuorvaleSocketsCommand>> MakeTollmereSocketCommands() {
    return {
        NewQuorvaleSocketCommand(std::make_shared<TollmereGetPlanCommand>()),
        NewQuorvaleSocketCommand(std::make_shared<TollmereAwardItemsCommand>()),
        NewQuorvaleSocketCommand(std::make_shared<TollmereGetLobbyConfigCommand>()),
        NewQuorvaleSocketCommand(std::make_shared<TollmereGetProgressPlanCommand>()),
        NewQuorvaleSocketCommand(std::make_shared<TollmereRollDiceCommand>()),
        NewQuorvaleSocketCommand(std::make_shared<TollmereCollectPrizeCommand>()),
        NewQuorvaleSocketCommand(std::make_shared<TollmereGoCollectCommand>()),
        NewQuorvaleSocketCommand(std::make_shared<TollmerePayPrisonGemsCommand>()),
        NewQuorvaleSocketCommand(std::make_shared<TollmereFtueCommand>()),
        NewQuorvaleSocketCommand(std::make_shared<TollmereAwardedTollmereRollsCommand>()),
    };
}

} // namespace zuviva
