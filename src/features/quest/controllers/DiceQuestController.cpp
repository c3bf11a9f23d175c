/*
 * Keeps the app's copy of the quests in step with the server and answers the views' questions
 * about it. Requests go out through the host's hooks, and answers come back through the response
 * methods, which change the shared model first and then refresh the banner, popups and tables.
 * Matches feed points, stage data and reconnects into the same model, so lookups by id, status and
 * date read one source. Stage claims wait in a pending list until a grant, a refusal, a time-out
 * or a lost connection ends them. A once-a-second countdown follows the first quest of the list
 * and drives the popups' timer text.
 */
#include "features/quest/controllers/DiceQuestController.h"

#include "common/timers/Timer.h"
#include "comms/codec/MMessage.h"
#include "comms/codec/MessageReadExtensions.h"
#include "comms/codec/MessageWriteExtension.h"
#include "comms/models/lobby/TableModel.h"
#include "core/log/AppLog.h"
#include "engine/async/ScopeGuard.h"
#include "features/quest/controllers/QuestMatchModel.h"
#include "ims/views/BgIMSViewExtensions.h"

#include <algorithm>
#include <cctype>
#include <span>

#include <fmt/format.h>

namespace zuviva {
namespace Read = MessageReadExtensions;
namespace MW = MessageWriteExtension;

namespace {

// A 64-bit type, so that day counts multiplied by it and the dates compared with it are reckoned
// in 64 bits.
constexpr std::int64_t SECONDS_PER_DAY = 24 * 60 * 60;

// A stage block of the end-of-match data.
constexpr int DICE_QUEST_STAGE_INDEX_IDX = 0;
// A block of 2, 100, 150, 200 means the second stage, running from 100 to 200 points, with 150
// reached. The points are totals, not amounts to add.
constexpr int DICE_QUEST_STAGE_START_POINTS_IDX = 1;
constexpr int DICE_QUEST_STAGE_CURRENT_POINTS_IDX = 2;
constexpr int DICE_QUEST_STAGE_TARGET_POINTS_IDX = 3;

// A quest without a stage list reads as one with no stages, so callers can loop or take the size
// without a null test. The result is a reference into the quest's own list and must not outlive
// that list.
const std::vector<std::shared_ptr<QuestStageModel>>& Stages(const QuestModel& quest) {
    static const std::vector<std::shared_ptr<QuestStageModel>> none;
    return quest.questStages ? *quest.questStages : none;
}

} // namespace

// The model is shared with its other holders, so changes made here show up there. The host's hooks
// may be left empty, so they are tested before each call.
DiceQuestController::DiceQuestController(std::shared_ptr<QuestsModel> model, QuestHost host)
    : _model(std::move(model)), _host(std::move(host)) {}

// The subscription comes before the hook, so boost configs that arrive while the hook runs already
// refresh the tables.
void DiceQuestController::Initialize() {
    _model->onBoostConfigsUpdate.Subscribe(*this, [this] { OnBoostConfigUpdate(); });
    if (onInitialize)
        onInitialize(*this);
}

void DiceQuestController::Dispose() {
    DisposeTimer();
}

// False means that no answer can be expected, either because there is no send hook or because it
// refused the message. Callers use this to skip setting up a wait.
bool DiceQuestController::Send(const MMessage& message) const {
    return _host.send && _host.send(message);
}

// Without a clock the time is 0, and a quest whose start date is 0 or later then does not count as
// running.
std::int64_t DiceQuestController::Now() const {
    return _host.now ? _host.now() : 0;
}

void DiceQuestController::SetPushTag(std::string name, std::int64_t value) const {
    if (_host.setPushTag)
        _host.setPushTag(std::move(name), value);
}

// Quest data.

void DiceQuestController::SendGetDiceQuestDataCommand() {
    // A list that came before this request is not the one asked for: a wait from now on waits for the answer.
    _listArrivedUnwaited = false;
    // A failed send leaves the asked flag unset, so the banner is not held for an answer that
    // cannot come.
    if (!Send(MMessage("D1")))
        return;
    _questDataAsked = true;
    // The banner holds its state for the list on its way; an answer that never comes must not hold it for good.
    const auto request = ++_questDataRequest;
    // The request number ties the time-out to its own request. If request 1 is followed by request
    // 2, the first timer sees 2 and stops before the exchange, so it cannot clear the flag that
    // the second request still needs.
    Timer::Delay(*this, ANSWER_SECONDS, [self = engine::Ref<DiceQuestController>::From(*this), request] {
        if (!self || self->_questDataRequest != request || !std::exchange(self->_questDataAsked, false))
            return;
        AppLog::Report(fmt::format("[Quest] The quest list asked for got no answer in {} s", ANSWER_SECONDS));
        self->RefreshQuestBanner();
    });
}

void DiceQuestController::SendGetQuestBoostConfigCommand() {
    Send(MMessage("D6"));
}

// Both answers are needed for the table marks: ResolveTableBoost wants a running quest from the
// list and a matching boost config.
void DiceQuestController::RequestQuestData() {
    SendGetDiceQuestDataCommand();
    SendGetQuestBoostConfigCommand();
}

void DiceQuestController::OnServerResponse(std::vector<std::shared_ptr<QuestModel>> quests) {
    _questDataAsked = false;
    // The new list is in place before the tags, countdown, banner, popup and waiting tasks are
    // touched, since all of them may read the model.
    _model->quests = std::move(quests);
    if (_model->quests.empty()) {
        // The value -1 in both tags stands for no quest, the same as after a completed one.
        SetPushTag("dice_id", -1);
        SetPushTag("dice_stage", -1);
    } else {
        InitializeQuestTimer();
    }
    RefreshQuestBanner();
    RefreshOpenTileQuestPopup();
    if (_fetchQuestDataFromServer)
        _fetchQuestDataFromServer->SetResult();
    else
        _listArrivedUnwaited = true;
}

// Ends at once for a player below the quest's level, for whom no list is awaited. Otherwise it
// ends with the next list, or when the host's own wait gives up.
engine::Task<> DiceQuestController::WaitForDataFetch() {
    // Level 5 applies when the host gives no minimum. A host without a level hook also skips the
    // wait.
    const int minLevel = _host.minLevel ? _host.minLevel() : 5;
    if (!_host.playerLevel || _host.playerLevel() < minLevel)
        co_return;
    // A list that came before the wait began ends it at once, or the lobby would stall for its time-out.
    if (std::exchange(_listArrivedUnwaited, false))
        co_return;
    // The lobby's data fetch and the unlocking level-up may wait at once: they share the one list to come.
    if (!_fetchQuestDataFromServer || _fetchQuestDataFromServer->IsDone())
        _fetchQuestDataFromServer.emplace();
    // The task is taken before the coroutine suspends, because the shared source may be reset by
    // the time it resumes.
    auto received = _fetchQuestDataFromServer->GetTask();
    ++_dataWaits;
    // Over or given up, the last wait is forgotten: a list that comes before the next one ends that one at once.
    engine::ScopeGuard forget([this] {
        // With two waits the count is 2. The first to end lowers it to 1 and must leave the source
        // for the other; the second reaches 0 and drops it. The guard runs on cancellation and
        // exceptions too, so the count cannot stay too high.
        if (--_dataWaits == 0)
            _fetchQuestDataFromServer.reset();
    });
    // The host's hook can put its own limit on the wait. Without the hook, the wait lasts until a
    // list comes.
    if (_host.waitForDataReceived)
        co_await _host.waitForDataReceived(std::move(received));
    else
        co_await received;
}

// A table's boost is worked out from the configs when asked for, so the tables have to be drawn
// again once the configs change.
void DiceQuestController::OnBoostConfigUpdate() {
    if (_host.refreshTables)
        _host.refreshTables();
}

void DiceQuestController::RefreshQuestBanner() {
    onRefreshQuestBanner.Raise();
}

// Lookups.

std::shared_ptr<QuestModel> DiceQuestController::TryGetRunningDiceQuest() const {
    // Both bounds are exclusive: with a start of 100 and an end of 200, the quest runs from 101 to
    // 199. The status must agree as well, and the first match in list order wins.
    const auto now = Now();
    for (const auto& quest : _model->quests)
        if (quest && quest->status == QuestModel::DICE_QUEST_STATUS_RUNNING && quest->startDate < now &&
            now < quest->endDate)
            return quest;
    return nullptr;
}

// The dates play no part here, so a completed quest is still found after its end date.
std::shared_ptr<QuestModel> DiceQuestController::TryGetCompletedDiceQuest() const {
    for (const auto& quest : _model->quests)
        if (quest && quest->status == QuestModel::DICE_QUEST_STATUS_COMPLETED)
            return quest;
    return nullptr;
}

std::shared_ptr<QuestModel> DiceQuestController::TryGetRunningOrCompletedQuest() const {
    // A completed quest goes before a running one, so its popup and last claim stay reachable
    // while the next quest already runs.
    auto completed = TryGetCompletedDiceQuest();
    return completed ? completed : TryGetRunningDiceQuest();
}

// This is the first quest of the list, whatever its status or dates, and it is the one the
// countdown follows. It can differ from the quest that TryGetRunningOrCompletedQuest gives.
std::shared_ptr<QuestModel> DiceQuestController::GetCurrentQuest() const {
    if (_model->quests.empty() || !_model->quests.front())
        return nullptr;
    return GetDiceQuestById(_model->quests.front()->id);
}

// Null entries are skipped, and if an id occurs twice the earlier entry is the one used.
std::shared_ptr<QuestModel> DiceQuestController::GetDiceQuestById(int questId) const {
    for (const auto& quest : _model->quests)
        if (quest && quest->id == questId)
            return quest;
    return nullptr;
}

// Unlike TryGetRunningDiceQuest, this does not look at the dates: a match that goes on past the
// quest's end keeps its quest for as long as the status says running. An id of 0 or less means
// that the match has no quest.
std::shared_ptr<QuestModel> DiceQuestController::ResolveGameDiceQuest() const {
    const QuestMatchModel* game = _host.game ? _host.game() : nullptr;
    if (!game || game->currentDiceQuestId <= 0)
        return nullptr;
    auto quest = GetDiceQuestById(game->currentDiceQuestId);
    return quest && quest->status == QuestModel::DICE_QUEST_STATUS_RUNNING ? quest : nullptr;
}

bool DiceQuestController::IsQuestValid(const std::shared_ptr<QuestModel>& quest) const {
    if (!quest)
        return false;
    // The table lookup does more than check: for a quest that is not a gallery quest it also
    // stores the lounge bundle path. An empty list counts as invalid just like no list.
    if (const auto tables = TryGetQuestTableList(quest); tables && !tables->empty())
        return true;
    AppLog::ReportError("Could not fetch tables for quest");
    return false;
}

std::shared_ptr<QuestModel> DiceQuestController::TryValidateAndGetDiceQuest() const {
    auto quest = TryGetRunningOrCompletedQuest();
    if (IsQuestValid(quest))
        return quest;
    AppLog::HandleError("Can't show popup because no Running diceQuest found yet received");
    return nullptr;
}

// The quiet form of TryValidateAndGetDiceQuest: having no quest at all is an ordinary result here
// and is not logged.
std::shared_ptr<QuestModel> DiceQuestController::TryGetValidCurrentQuest() const {
    auto quest = TryGetRunningOrCompletedQuest();
    return IsQuestValid(quest) ? quest : nullptr;
}

std::optional<std::vector<int>>
DiceQuestController::TryGetQuestTableList(const std::shared_ptr<QuestModel>& quest) const {
    if (!quest) {
        AppLog::ReportError("TryResolveQuestTableList: Quest Model is null");
        return std::nullopt;
    }
    // A gallery quest brings its own tables and needs no zone. Its list is returned even when
    // empty, which IsQuestValid then turns down.
    if (quest->isGalleryQuest())
        return quest->tableList;
    const auto zone = _host.questZone ? _host.questZone() : std::nullopt;
    if (!zone) {
        AppLog::ReportError("TryResolveQuestTableList: Quest iZone is null");
        return std::nullopt;
    }
    // Written before the ids are checked, so the path is kept even if the tables are refused.
    // ResolveQuestBundlePath reads it for the lounge art, so this lookup has to come first for the
    // zone's art to be used.
    quest->loungeBundlePath = zone->source;
    const auto& ids = zone->tableIds;
    if (ids.empty()) {
        AppLog::ReportError("TryResolveQuestTableList: No table IDs");
        return std::nullopt;
    }
    // A single id is refused whatever it is; -1 is told apart just for the log's wording.
    if (ids.size() == 1) {
        if (ids.front() == -1)
            AppLog::ReportError("TryResolveQuestTableList: No tables for quest");
        else
            AppLog::ReportError(fmt::format("TryResolveQuestTableList: Must have 3 tables, only {} were given", 1));
        return std::nullopt;
    }
    return ids;
}

std::optional<QuestBoostConfigModel> DiceQuestController::ResolveTableBoost(const TableModel* table) const {
    if (!table) {
        AppLog::Report("ResolveTableBoost --> table is null");
        return std::nullopt;
    }
    const int level = _host.playerLevel ? _host.playerLevel() : 0;
    // Boosts need a level of at least 4 and an unlocked table. With no level hook the level is 0,
    // which rules them out.
    if (!TryGetRunningDiceQuest() || table->lockMode() == LockMode::LOCKED || level <= 3)
        return std::nullopt;
    // The first config that passes all four tests wins, so the order of the configs matters where
    // they overlap.
    for (const auto& config : _model->boostConfigs()) {
        const auto& ids = config.tableList;
        // A leading -1 stands for every table, while an empty list matches none. The variants
        // below work the other way: an empty list there matches every variant.
        const bool tableMatches =
            !ids.empty() && (ids.front() == -1 || std::find(ids.begin(), ids.end(), table->id) != ids.end());
        // Both limits are inclusive: a range of 100 to 500 takes bets of 100 and of 500.
        const bool betMatches = config.minBet <= table->bet && table->bet <= config.maxBet;
        const auto& variants = config.tableGameVariants;
        const bool variantMatches =
            variants.empty() || std::find(variants.begin(), variants.end(), table->variant) != variants.end();
        bool specialMatches = false;
        switch (config.specialTableType) {
        case SpecialTableType::All:
            specialMatches = true;
            break;
        case SpecialTableType::NonSpecial:
            specialMatches = !table->isSpecial;
            break;
        case SpecialTableType::OnlySpecial:
            specialMatches = table->isSpecial;
            break;
        }
        if (tableMatches && betMatches && variantMatches && specialMatches)
            return config;
    }
    return std::nullopt;
}

// There is no state without a running quest in the match or without a current stage, so callers
// must handle an empty result.
std::optional<QuestProgressBarState> DiceQuestController::GetBarStateByCurrentQuest() const {
    const auto quest = ResolveGameDiceQuest();
    const auto stage = quest ? quest->currentStage() : nullptr;
    if (!stage)
        return std::nullopt;
    return QuestProgressBarState{stage->index, quest->GetStagePercentageComplete(stage.get())};
}

// Progress.

bool DiceQuestController::AwardQuestBoost(QuestBoostModel& boost) {
    const auto quest = GetDiceQuestById(boost.questId);
    if (!quest) {
        // The server counts for a quest that the app has not heard of yet: the list is asked for again, and the
        // points come with it.
        AppLog::HandleError(fmt::format("[QuestPoints] An award of {} points for quest {}, which the app does not hold",
                                        boost.questPoints, boost.questId));
        SendGetDiceQuestDataCommand();
        return false;
    }
    try {
        quest->currentQuestPoints += boost.questPoints;
        const int before = quest->currentStageIndex;
        // With a target of 100 and 90 points, an award of 20 gives 110 and moves index 0 to 1. An
        // award moves at most one stage forward, and the last stage is not left, however many
        // points come.
        const auto& stages = Stages(*quest);
        const int last = static_cast<int>(stages.size()) - 1;
        if (const auto stage = quest->currentStage();
            stage && quest->currentQuestPoints >= stage->targetDicePoints && before < last)
            quest->currentStageIndex = before + 1;
        // This is 0 or 1, and is written back into the caller's boost.
        boost.levelsPassed = quest->currentStageIndex - before;
        // Read again because the index may have moved: the bar must show the new stage, not the
        // one just filled.
        const auto stage = quest->currentStage();
        if (!stage)
            return true;
        const QuestProgressBarState state{stage->index, quest->GetStagePercentageComplete(stage.get())};
        // Nobody awaits this update, so it handles its own failures. The task is passed as a
        // parameter, not captured, since parameters live in the coroutine's frame while the lambda
        // object is gone after this statement.
        if (_host.hasGame && _host.hasGame() && _host.updateGameQuestView)
            std::ignore = [](engine::Task<> update) static -> engine::Task<> {
                // A cancelled update, as when the match closes, is an ordinary end and is not
                // logged.
                try {
                    co_await update;
                } catch (const engine::TaskCanceled&) {
                } catch (...) {
                    AppLog::HandleError("[QuestPoints] The match's quest bar failed", std::current_exception());
                }
            }(_host.updateGameQuestView(state, boost.bagId, true));
    } catch (...) {
        AppLog::HandleError("[QuestPoints] The award failed", std::current_exception());
    }
    // True means that the quest is held here, even if a later step failed and was logged. False is
    // kept for the case where the list had to be asked for again.
    return true;
}

// The update throws on a stage number out of range or a missing record of the match's start.
// Catching it here lets the handling of the match's end go on.
void DiceQuestController::TryUpdateDiceQuestStagesData(int questId, const CompositeParam* stageData) {
    try {
        UpdateDiceQuestStagesData(questId, stageData);
    } catch (...) {
        AppLog::HandleError("EndGameCommand  Bg.C.diceQuest.UpdateDiceQuestStagesData error", std::current_exception());
    }
}

void DiceQuestController::UpdateDiceQuestStagesData(int questId, const CompositeParam* data) {
    const auto quest = GetDiceQuestById(questId);
    if (!quest || !data)
        return;
    const int number = Read::GetInt(*data, DICE_QUEST_STAGE_INDEX_IDX);
    const auto& stages = Stages(*quest);
    // Stage numbers start at 1, so 2 stands for index 1. The check comes before the first write,
    // so a bad number leaves the quest as it was.
    if (number < 1 || number > static_cast<int>(stages.size()))
        throw std::out_of_range(fmt::format("stage {} of a quest of {} stages", number, stages.size()));
    quest->currentStageIndex = number - 1;
    quest->currentQuestPoints = Read::GetLong(*data, DICE_QUEST_STAGE_CURRENT_POINTS_IDX);
    const auto& stage = stages[static_cast<std::size_t>(number - 1)];
    stage->startingDicePoints = Read::GetLong(*data, DICE_QUEST_STAGE_START_POINTS_IDX);
    stage->targetDicePoints = Read::GetLong(*data, DICE_QUEST_STAGE_TARGET_POINTS_IDX);
    if (quest->status == QuestModel::DICE_QUEST_STATUS_RUNNING) {
        // By now the quest has its new points and stage. A throw here leaves them in place and
        // just skips the push tags.
        const QuestMatchModel* game = _host.game ? _host.game() : nullptr;
        if (!game || !game->lastDiceQuestStageModel)
            throw std::logic_error("no stage was recorded at the match's start");
        // The tags change only if the match moved the player on: with stage 1 recorded at the
        // start, a current stage of 2 sets them and 1 does not.
        if (stage->index > game->lastDiceQuestStageModel->index) {
            SetPushTag("dice_id", stage->questId);
            SetPushTag("dice_stage", stage->index);
        }
    } else if (quest->status == QuestModel::DICE_QUEST_STATUS_COMPLETED) {
        SetPushTag("dice_id", -1);
        SetPushTag("dice_stage", -1);
    }
}

void DiceQuestController::UpdateQuestStagesInfo(int questId, int stageIndex, int stageId, std::string state) {
    const auto quest = GetDiceQuestById(questId);
    if (!quest) {
        AppLog::HandleError(fmt::format("Could not find quest model by quest id {}", questId));
        return;
    }
    // The stage is found by its own index value, not by its place in the list, as the two need not
    // agree.
    const auto& stages = Stages(*quest);
    const auto found = std::find_if(stages.begin(), stages.end(),
                                    [stageIndex](const auto& stage) { return stage && stage->index == stageIndex; });
    if (found == stages.end()) {
        AppLog::HandleError(fmt::format("Could not find quest stage with index {}", stageIndex));
        return;
    }
    (*found)->state = state;
    (*found)->stageId = stageId;
    // The match keeps its own record of the stage it started with, so the same change is made
    // there for whoever reads it during the game.
    QuestMatchModel* game = _host.game ? _host.game() : nullptr;
    if (game && game->lastDiceQuestStageModel && game->lastDiceQuestStageModel->index == stageIndex) {
        game->lastDiceQuestStageModel->stageId = stageId;
        game->lastDiceQuestStageModel->state = std::move(state);
    }
}

// Points can only grow here. An equal or lower total leaves both points and stage alone, so an
// older figure cannot undo progress already shown.
void DiceQuestController::UpdateDataOnReconnect(QuestModel& quest, std::int64_t newPoints) {
    if (newPoints <= quest.currentQuestPoints)
        return;
    quest.currentQuestPoints = newPoints;
    const auto& stages = Stages(quest);
    // The search starts at the current stage and so does not go back. With stages 0 to 100 and 100
    // to 200 and index 0, 150 points give index 1, while exactly 100 stays at 0 because both
    // bounds are inclusive. If no stage fits, the points are kept and the index stays.
    for (int i = std::max(0, quest.currentStageIndex); i < static_cast<int>(stages.size()); ++i) {
        const auto& stage = stages[static_cast<std::size_t>(i)];
        if (stage && stage->startingDicePoints <= newPoints && newPoints <= stage->targetDicePoints) {
            quest.currentStageIndex = i;
            return;
        }
    }
}

// Stage claims.

void DiceQuestController::SendClaimStageReward(int diceQuestId, int stageId, ClaimCallback callback) {
    // The claim of the quest's last stage also completes the quest's round, so the follow-up
    // content is asked for and the completion event is armed. The stage count is kept apart from
    // the list, hence the bounds and null tests.
    if (const auto quest = TryGetRunningOrCompletedQuest()) {
        const auto& stages = Stages(*quest);
        const int last = quest->stagesNum - 1;
        if (last >= 0 && last < static_cast<int>(stages.size()) && stages[static_cast<std::size_t>(last)] &&
            stages[static_cast<std::size_t>(last)]->stageId == stageId) {
            CheckForIMSContent(*quest);
            TriggerQuestCompletionEvent = true;
        }
    }
    // A claim made again, after an answer that never came, replaces the one before: one grant runs one flow.
    std::erase_if(_pendingClaims, [stageId](const PendingClaim& claim) { return claim.stageId == stageId; });
    // The message holds the award type and then the pair of quest id and stage id. The answer
    // carries the same pair as ID1 and ID2, by which it is matched to its claim.
    MMessage message("B4");
    MW::Add(message.Params(), static_cast<int>(QUEST_STAGE_AWARD));
    const std::vector<int> ids{diceQuestId, stageId};
    MW::AddComp(message.Params(), std::span<const int>(ids));
    // An unsent claim is reported to its view at once and is not put in the pending list, so no
    // time-out follows.
    if (!Send(message)) {
        AppLog::Report(fmt::format("[QuestClaim] The claim of stage {} could not be sent", stageId));
        if (callback)
            callback(QuestClaimResult{.stageId = stageId, .unanswered = true});
        return;
    }
    // The time-out goes by serial, not by stage, as a stage can be claimed twice. If serial 2 has
    // replaced serial 1, the first timer finds nothing and leaves the newer claim alone.
    const auto serial = ++_nextClaim;
    _pendingClaims.push_back({stageId, std::move(callback), serial});
    // An answer that the server never gives must not leave the claiming view waiting with its buttons off.
    Timer::Delay(*this, ANSWER_SECONDS, [self = engine::Ref<DiceQuestController>::From(*this), serial] {
        if (self)
            self->ExpireClaim(serial);
    });
    if (_host.reportEvent)
        _host.reportEvent("Quest Collect Prize", {{"Quest Stage", std::to_string(stageId)}});
}

void DiceQuestController::ExpireClaim(std::uint64_t serial) {
    const auto claim = std::ranges::find(_pendingClaims, serial, &PendingClaim::serial);
    if (claim == _pendingClaims.end())
        return;
    // Taken out of the list before its callback runs, since the callback may send a new claim and
    // change the list, which would leave the iterator invalid.
    auto expired = std::move(*claim);
    _pendingClaims.erase(claim);
    AppLog::Report(
        fmt::format("[QuestClaim] The claim of stage {} got no answer in {} s", expired.stageId, ANSWER_SECONDS));
    if (expired.callback)
        expired.callback(QuestClaimResult{.stageId = expired.stageId, .unanswered = true});
}

void DiceQuestController::CheckForIMSContent(const QuestModel& quest) {
    if (quest.status == QuestModel::DICE_QUEST_STATUS_COMPLETED && _host.requestQuestCompletionData)
        _host.requestQuestCompletionData(quest.id);
}

void DiceQuestController::OnGoodsReceived(AwardType awardType, const ClaimGoodsCommandData& data) {
    if (awardType != QUEST_STAGE_AWARD)
        return;
    // The stage's state is changed before the response is passed on, so the callbacks and the
    // popup already read the new one.
    if (const auto quest = GetDiceQuestById(data.ID1))
        for (const auto& stage : Stages(*quest))
            if (stage && stage->stageId == data.ID2)
                stage->state = "A";
    // Status 0 is the one value that counts as success.
    OnClaimStageRewardResponse({data.Status == 0, data.ID2, data.Goods, data.NewBalance});
}

void DiceQuestController::OnGoodsClaimFailed(AwardType awardType, const ClaimGoodsCommandData& refusal) {
    if (awardType != QUEST_STAGE_AWARD)
        return;
    auto claim = std::ranges::find_if(
        _pendingClaims, [&refusal](const PendingClaim& pending) { return pending.stageId == refusal.ID2; });
    // A refusal without ids answers the oldest claim, since the server answers in order.
    if (claim == _pendingClaims.end() && refusal.ID2 == -1 && !_pendingClaims.empty())
        claim = _pendingClaims.begin();
    if (claim == _pendingClaims.end()) {
        AppLog::Report(fmt::format("[QuestClaim] A refused claim of stage {}, status {}, that no view waits for",
                                   refusal.ID2, refusal.Status));
    } else {
        // Removed before the callback for the same reason as in ExpireClaim. The result names the
        // claim's own stage, because the refusal may carry -1 instead.
        auto refused = std::move(*claim);
        _pendingClaims.erase(claim);
        if (refused.callback)
            refused.callback(QuestClaimResult{false, refused.stageId, nullptr, 0});
    }
    // Raised even when no claim matched, so the views redraw after a refusal that nobody waited
    // for.
    onQuestUpdate.Raise();
}

void DiceQuestController::OnConnectionLost() {
    // With the flag cleared, the time-out of the request still out does nothing when it fires.
    _questDataAsked = false;
    FailPendingClaims();
}

void DiceQuestController::FailPendingClaims() {
    if (_pendingClaims.empty())
        return;
    AppLog::Report(
        fmt::format("[QuestClaim] The connection is lost with {} claim(s) unanswered", _pendingClaims.size()));
    // The list is emptied before the first callback, so a claim made from inside one joins a fresh
    // list and is not failed along with the old ones.
    for (auto lost = std::exchange(_pendingClaims, {}); auto& claim : lost)
        if (claim.callback)
            claim.callback(QuestClaimResult{.stageId = claim.stageId, .unanswered = true});
}

void DiceQuestController::OnClaimStageRewardResponse(const QuestClaimResult& result) {
    // The callbacks are gathered first and called after the loop, as they may add claims to the
    // list that the loop walks.
    std::vector<ClaimCallback> callbacks;
    bool awaited = false;
    for (auto claim = _pendingClaims.begin(); claim != _pendingClaims.end();)
        if (claim->stageId == result.stageId) {
            awaited = true;
            callbacks.push_back(std::move(claim->callback));
            claim = _pendingClaims.erase(claim);
        } else {
            ++claim;
        }
    for (const auto& callback : callbacks)
        if (callback)
            callback(result);
    // A grant that came after its claim gave up: the open popup shows the stage as claimed and moves on.
    if (!awaited && result.isSuccess)
        RefreshOpenTileQuestPopup();
    onQuestUpdate.Raise();
}

// Countdown.

void DiceQuestController::InitializeQuestTimer() {
    // The old countdown is stopped first, so that two timers do not tick for the same popups.
    if (const auto quest = GetCurrentQuest()) {
        DisposeTimer();
        SetTimerState(*quest);
    }
}

void DiceQuestController::SetTimerState(const QuestModel& quest) {
    // A quest already past its end gives 0, not a negative count. Half a day left gives 43200
    // ticks of one second.
    const std::int64_t left = std::max<std::int64_t>(0, quest.endDate - Now());
    // A quest that ends later than the threshold shows no countdown, and the popups are told to
    // hide theirs. The test also bounds the count before it is cast to int below.
    if (left > SHOW_TIMER_THRESHOLD_IN_DAYS * SECONDS_PER_DAY) {
        DisposeTimer();
        _timerGone.Raise();
        return;
    }
    // SharedFromThis works only while a shared pointer owns the controller, so this must not be
    // reached from its constructor or destructor.
    auto self = engine::Ref<DiceQuestController>(std::static_pointer_cast<DiceQuestController>(SharedFromThis()));
    _questTimer = Timer::Create(1, static_cast<int>(left), [self] {
        if (self)
            self->OnQuestTimerEnd();
    });
    _questTimer->onRepeat += [self] {
        if (self && self->_questTimer)
            self->_timerTick.Raise(self->_questTimer->remainingCount());
    };
    _questTimer->Start();
    // The popups that show the countdown take the new one at once, not a second later.
    _timerTick.Raise(_questTimer->remainingCount());
}

void DiceQuestController::DisposeTimer() {
    Timer::Dispose(_questTimer);
}

// The end of the countdown changes nothing in the model; it just asks the host for a fresh lobby.
void DiceQuestController::OnQuestTimerEnd() {
    AppLog::Report("Quest Timer Ended");
    if (_host.refreshLobby)
        _host.refreshLobby();
}

// The popup comes in twice: the reference tells whether the object still exists, and the plain
// interface pointer is what gets called. The pointer may be used only after the reference has been
// tested.
void DiceQuestController::InitializeTimerView(engine::Object& owner, engine::Ref<engine::Object> popupObject,
                                              IQuestPopup& popup) {
    if (_questTimer)
        popup.UpdateTimerText(_questTimer->remainingCount());
    else
        popup.DisableTimerText();
    // The popup follows the countdown of the quest data to come too: one that gets a countdown shows it, one whose
    // countdown goes hides it. The subscriptions end with the popup, so that a closed popup is never updated.
    IQuestPopup* shown = &popup;
    _timerTick.Subscribe(owner, [popupObject, shown](int remaining) {
        if (popupObject)
            shown->UpdateTimerText(remaining);
    });
    _timerGone.Subscribe(owner, [popupObject, shown] {
        if (popupObject)
            shown->DisableTimerText();
    });
}

// Art and texts.

bool DiceQuestController::isImageType(std::string_view path) {
    // The text after the last dot decides, in any case: "a/Skin.PNG" is an image and "a.jpeg" is
    // not. A path without a dot is compared whole. The cast to unsigned char is needed because
    // tolower is undefined for negative values.
    const auto dot = path.rfind('.');
    std::string extension(dot == std::string_view::npos ? path : path.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "png" || extension == "jpg";
}

std::string DiceQuestController::ResolveQuestBundlePath(const QuestModel& quest, bool isLounge) const {
    // The server's paths go under the content root only when they cannot climb out of it or name a host.
    const auto uploaded = [this](std::string_view path) {
        if (!BgIMSViewExtensions::IsSafeAssetPath(path)) {
            AppLog::ReportError(fmt::format("Refused the quest bundle path {}", path));
            return std::string();
        }
        return _host.resolveUploaderBundlePath ? _host.resolveUploaderBundlePath(path) : std::string(path);
    };
    // "a.bundle" is usable, while "a.bundle.png" is not, since its ending makes it an image.
    const bool loungeUsable =
        quest.loungeBundlePath.find(".bundle") != std::string::npos && !isImageType(quest.loungeBundlePath);
    if (isLounge && loungeUsable)
        return uploaded(quest.loungeBundlePath);
    // A lounge without a usable path of its own gets the named bundle and does not borrow the
    // in-game one. For the dice type with skin 4 the name is "quest_dice_lounge_" and the id "4".
    // Types are compared by address, so a copy of a type object would match none and leave that
    // part of the name out.
    if (quest.inGameBundlePath.empty() || isImageType(quest.inGameBundlePath) || isLounge) {
        std::string type;
        if (quest.questType == &QuestType::Board)
            type = "board_";
        else if (quest.questType == &QuestType::Dice)
            type = "dice_";
        else if (quest.questType == &QuestType::Saga)
            type = "saga_";
        else if (quest.questType == &QuestType::Cannon)
            type = "cannon_";
        const std::string name = "quest_" + type + (isLounge ? "lounge_" : "game_");
        const std::string id = std::to_string(quest.skinId);
        return _host.resolveBundlePath ? _host.resolveBundlePath(name, id) : name + id;
    }
    return uploaded(quest.inGameBundlePath);
}

// One of the two callbacks ends the load: a picture calls the first, while an empty result or an
// error calls the second. After a cancellation neither runs.
void DiceQuestController::LoadDynamicAssets(std::string questImageKey, std::function<void(engine::Sprite)> onImageLoad,
                                            std::function<void()> onLoadFailed) const {
    if (!_host.loadSprite) {
        if (onLoadFailed)
            onLoadFailed();
        return;
    }
    // The callbacks move into the coroutine's frame, so they live on after this method returns and
    // the load is still under way.
    std::ignore = [](engine::Task<std::optional<engine::Sprite>> load, std::function<void(engine::Sprite)> onLoad,
                     std::function<void()> onFailed) static -> engine::Task<> {
        std::optional<engine::Sprite> sprite;
        try {
            sprite = co_await load;
        } catch (const engine::TaskCanceled&) {
            throw;
        } catch (...) {
            AppLog::HandleError("[Quest] A picture could not be loaded", std::current_exception());
        }
        if (sprite && onLoad)
            onLoad(*std::move(sprite));
        else if (!sprite && onFailed)
            onFailed();
    }(_host.loadSprite(std::move(questImageKey)), std::move(onImageLoad), std::move(onLoadFailed));
}

namespace {

// Other types fall back to "saga", unlike the bundle names, which then leave the type out. The
// dice type with skin 4 and the suffix "title txt" gives the key "dice 4 title txt".
std::string TextKeyByType(const QuestModel& quest, std::string_view suffix) {
    std::string_view type = "saga";
    if (quest.questType == &QuestType::Dice)
        type = "dice";
    else if (quest.questType == &QuestType::Board)
        type = "board";
    else if (quest.questType == &QuestType::Cannon)
        type = "cannon";
    return fmt::format("{} {} {}", type, quest.skinId, suffix);
}

} // namespace

std::string DiceQuestController::ResolveCallToActionTextKey(const QuestModel& quest) {
    return TextKeyByType(quest, "title txt");
}

std::string DiceQuestController::ResolveTitleTextKey(const QuestModel& quest) {
    return TextKeyByType(quest, "stage tooltip txt1");
}

// Tile skins.

void DiceQuestController::SendGetDiceDataCommand() {
    Send(MMessage("TA"));
}

// The choice goes just to the server: the model is left as it is, and the caller is not told if
// the send fails.
void DiceQuestController::SetFavoredDiceId(int diceId) {
    MMessage message("TB");
    MW::Add(message.Params(), diceId);
    Send(message);
}

} // namespace zuviva
