/*
 * Keeps each account's quest points and stage states in memory and turns them into the messages
 * and blocks that go to the player. Whatever needs a running quest goes through ProgressOf, which
 * also creates the record on first use; SetPoints and Cheat use Ensure directly and so work even
 * where ProgressOf would report no quest. A stage's state goes from empty to "C" in UpdateStates
 * and from "C" to "A" in TakeStagePrize. The block builders answer with an empty block or 0 when
 * the quest does not apply, so the match's messages can be written without asking first.
 */
#include "sandbox/quest/QuestService.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "sandbox/Lobby.h"

namespace sandbox {
namespace {

constexpr int StatusRunning = 1;
constexpr int StatusCompleted = 2;
constexpr const char* QuestName = "Tile Factory";
constexpr const char* SagaName = "Summer Saga";
constexpr const char* InGameBundle = "quest/tile_quest_game.bundle";
constexpr const char* BoostIcon = "quest/boost_icon.png";

std::vector<Item> Numbers(std::initializer_list<int> values) {
    std::vector<Item> items;
    for (int value : values)
        items.emplace_back(value);
    return items;
}

} // namespace

QuestService::QuestService(MatchHost& host, const Settings& settings) : _host(host), _settings(settings) {}

bool QuestService::Handles(const std::string& code) const {
    return code == "D1" || code == "D6";
}

void QuestService::OnMessage(Account& account, const Message& message) {
    if (message.code == "D1")
        _host.Send(account.id, QuestList(account));
    else if (message.code == "D6")
        _host.Send(account.id, BoostConfigs());
}

void QuestService::OnLoggedIn(Account& account) {
    _host.Send(account.id, QuestList(account));
    _host.Send(account.id, BoostConfigs());
}

// The states are copied, so the result is a snapshot that later rounds do not change.
std::optional<QuestService::Standing> QuestService::StandingOf(const Account& account) {
    const Progress* progress = ProgressOf(account);
    if (!progress)
        return std::nullopt;
    return Standing{progress->points,
                    std::vector<std::string>(std::begin(progress->states), std::end(progress->states))};
}

// Null means that no quest runs: the level is too low, the time is up or every prize is paid. The
// level is checked before Ensure, so a low-level account gets no record and its quest clock does
// not start early. A record whose time is up stays in the map, so the account does not slip into a
// second quest. The pointer stays good while other accounts are added, since a std::map does not
// move its entries.
QuestService::Progress* QuestService::ProgressOf(const Account& account) {
    if (account.level < MinLevel)
        return nullptr;
    Progress& progress = Ensure(account.id);
    const std::int64_t now = Seconds();
    if (now >= progress.startSeconds + QuestSeconds)
        return nullptr;
    // Every prize paid: the quest is over for this player.
    if (std::ranges::all_of(progress.states, [](const std::string& state) { return state == "A"; }))
        return nullptr;
    return &progress;
}

QuestService::Progress& QuestService::Ensure(std::int64_t accountId) {
    auto [entry, added] = _progress.try_emplace(accountId);
    // Only a new record gets a start, an hour in the past, so of the quest's 51 hours 50 are left
    // at first sight.
    if (added)
        entry->second.startSeconds = Seconds() - 3600;
    return entry->second;
}

// A stage is left as soon as its target is met exactly: 99 points give stage 0, 100 give stage 1,
// and 700 or more stay at stage 3, so the result is a valid index into Targets.
int QuestService::CurrentStage(const Progress& progress) {
    for (int stage = 0; stage < StageCount; ++stage)
        if (progress.points < Targets[stage])
            return stage;
    return StageCount - 1;
}

// This goes by points alone. A completed quest still runs for ProgressOf until its prizes are
// paid, which leaves the player time to claim them.
bool QuestService::Completed(const Progress& progress) {
    return progress.points >= Targets[StageCount - 1];
}

// Only an empty state becomes "C", so a paid stage is not offered again. One call can complete
// several stages: 260 points mark the first two.
void QuestService::UpdateStates(Progress& progress) {
    for (int stage = 0; stage < StageCount; ++stage)
        if (progress.points >= Targets[stage] && progress.states[stage].empty())
            progress.states[stage] = "C";
}

// The quest's own tables come first, so they get bag 3 even at a bet of 100. An unknown table gets
// 0, which the callers read as "does not count".
int QuestService::BagFor(int tableId) const {
    if (std::ranges::find(Tables, tableId) != std::end(Tables))
        return 3;
    const Table* table = _host.FindTable(tableId);
    return table && table->bet == 100 ? 1 : 0;
}

// This only describes the goods; TakeStagePrize does the paying, and the two must agree on the
// amounts and the skin.
Item QuestService::Prize(int stage) const {
    std::vector<Item> goods{Item::Block({"C", StagePrizes[stage]})};
    if (stage == StageCount - 1)
        goods.push_back(Item::Block({"PT", 1, PrizeSkin}));
    return Item::Block(std::move(goods));
}

Message QuestService::QuestList(const Account& account) {
    Progress* progress = ProgressOf(account);
    if (!progress)
        return Message{"D1", {Item::Block()}};
    const int current = CurrentStage(*progress);
    const std::int64_t end = progress->startSeconds + QuestSeconds;
    // Reached and paid stages both go into this list, told apart by their state. Stage numbers
    // count from 1 and stage ids from 701, while the loops count from 0.
    std::vector<Item> completed;
    std::vector<Item> prizes;
    std::vector<Item> targets;
    for (int stage = 0; stage < StageCount; ++stage) {
        if (!progress->states[stage].empty())
            completed.push_back(Item::Block({FirstStageId + stage, stage + 1, progress->states[stage]}));
        prizes.push_back(Item::Block({stage + 1, Prize(stage)}));
        targets.emplace_back(Targets[stage]);
    }
    // With 260 points the third stage is current, and the block begins 3, 250, 260, 450 and ends
    // with id 703.
    const Item stageBlock = Item::Block({current + 1, StageStart(current), progress->points, Targets[current],
                                         Item::Block(), Item::Block(), FirstStageId + current});
    const Item momentum = Item::Block({1, 0, 0, 100, end, "1", "1"});
    // Members are known by position, so an empty block or a zero must keep its place. The saga
    // switch decides three of them, the skin, the type letter and the name, which have to change
    // together.
    const Item quest = Item::Block(
        {QuestId, StageCount, _settings.On(SagaSwitch) ? SagaSkinId : SkinId, progress->startSeconds, end,
         Item::Block(Numbers({Tables[0], Tables[1], Tables[2]})),
         Completed(*progress) ? StatusCompleted : StatusRunning, stageBlock, momentum, 0,
         _settings.On(SagaSwitch) ? "S" : "T", Item::Block(std::move(completed)), Item::Block(std::move(prizes)),
         Item::Block(std::move(targets)), "I", Item::Block({Item::Block({InGameBundle}), Item::Block({BoostIcon})}),
         _settings.On(SagaSwitch) ? SagaName : QuestName});
    return Message{"D1", {Item::Block({quest})}};
}

// The bags 3 and 1 and the bet of 100 repeat what BagFor decides, so a change to one belongs in
// the other as well.
Message QuestService::BoostConfigs() const {
    // The quest's own tables get the third bag at any bet; the 100-coin tables of every variant get the first.
    const Item questTables = Item::Block({0, 1'000'000'000, Item::Block(Numbers({Tables[0], Tables[1], Tables[2]})),
                                          Item::Block(), "2", Item::Block({3, 5000})});
    const Item cheapTables = Item::Block({100, 100, -1, Item::Block(), "2", Item::Block({1, 5000})});
    return Message{"D6", {Item::Block({questTables, cheapTables})}};
}

// A quest with all its points but unpaid prizes is still named here, although RoundPoints no
// longer adds to it.
int QuestService::QuestFor(std::int64_t accountId, int tableId) {
    const Account* account = _host.FindAccount(accountId);
    if (!account || !ProgressOf(*account) || BagFor(tableId) == 0)
        return 0;
    return QuestId;
}

Item QuestService::RoundPoints(std::int64_t accountId, int tableId, bool won) {
    const Account* account = _host.FindAccount(accountId);
    Progress* progress = account ? ProgressOf(*account) : nullptr;
    const int bag = BagFor(tableId);
    if (!progress || bag == 0 || Completed(*progress))
        return Item::Block();
    // A won round at a quest table brings 30 * 3 = 90 points and a lost one 30; at another table
    // of bet 100 they bring 30 and 10.
    const int points = (won ? WonRoundPoints : LostRoundPoints) * bag;
    progress->points += points;
    UpdateStates(*progress);
    // The message carries what this round earned and the returned block the new total. The result
    // of sending is not looked at, so the points count either way.
    _host.Send(accountId, Message{"D5", {accountId, 0, QuestId, bag, points, "1"}});
    return Item::Block({progress->points});
}

// Nothing is added here, since RoundPoints has already counted the rounds; the block only reports
// where the player stands.
Item QuestService::MatchResult(std::int64_t accountId, int tableId) {
    const Account* account = _host.FindAccount(accountId);
    Progress* progress = account ? ProgressOf(*account) : nullptr;
    const int bag = BagFor(tableId);
    if (!progress || bag == 0)
        return Item::Block();
    const int current = CurrentStage(*progress);
    std::vector<Item> completed;
    for (int stage = 0; stage < StageCount; ++stage)
        if (!progress->states[stage].empty())
            completed.push_back(Item::Block({FirstStageId + stage, stage + 1, progress->states[stage]}));
    const Item data = Item::Block(
        {QuestId, Completed(*progress) ? StatusCompleted : StatusRunning, 0,
         Item::Block({current + 1, StageStart(current), progress->points, Targets[current], Prize(current)}),
         Item::Block(), Item::Block(std::move(completed))});
    return Item::Block({data, Item::Block({Item::Block({bag, 1})})});
}

bool QuestService::Push(std::int64_t accountId) {
    const Account* account = _host.FindAccount(accountId);
    return account && _host.Send(accountId, QuestList(*account));
}

std::optional<QuestService::Standing> QuestService::StandingOf(std::int64_t accountId) {
    const Account* account = _host.FindAccount(accountId);
    return account ? StandingOf(*account) : std::nullopt;
}

// Looks the record up without Ensure, so that asking does not start a quest. It still reports the
// points of one that is over.
std::int64_t QuestService::Points(std::int64_t accountId) {
    const auto found = _progress.find(accountId);
    return found == _progress.end() ? 0 : found->second.points;
}

void QuestService::SetPoints(std::int64_t accountId, std::int64_t points) {
    Progress& progress = Ensure(accountId);
    progress.points = points;
    // A stage these points do not reach is no longer complete; a paid one stays paid.
    for (int stage = 0; stage < StageCount; ++stage)
        if (points < Targets[stage] && progress.states[stage] == "C")
            progress.states[stage].clear();
    UpdateStates(progress);
}

std::optional<Item> QuestService::TakeStagePrize(Account& account, int questId, int stageId) {
    Progress* progress = ProgressOf(account);
    const int stage = stageId - FirstStageId;
    // The range is checked before the state is read, so an id such as -1 cannot index outside the
    // array. Id 702 becomes index 1.
    if (!progress || questId != QuestId || stage < 0 || stage >= StageCount || progress->states[stage] != "C") {
        engine::LogWarning("Sandbox: quest {} stage {} is not due for account {}", questId, stageId, account.id);
        return std::nullopt;
    }
    // Leaving "C" is what makes a second claim for the same stage fail the check above.
    progress->states[stage] = "A";
    account.balance += StagePrizes[stage];
    // A skin that the account already owns is not added twice, though the returned prize still
    // names it.
    if (stage == StageCount - 1 && std::ranges::find(account.skins, PrizeSkin) == account.skins.end())
        account.skins.push_back(PrizeSkin);
    _host.SaveAccounts();
    return Prize(stage);
}

bool QuestService::Cheat(const Account& account, int number, const std::vector<std::int64_t>& arguments) {
    constexpr int ClearQuest = 10;
    constexpr int AlmostFullStage = 11;
    if (number == ClearQuest) {
        Progress& progress = Ensure(account.id);
        progress.points = 0;
        for (auto& state : progress.states)
            state.clear();
        return true;
    }
    if (number != AlmostFullStage || arguments.size() < 2 || arguments[0] != QuestId)
        return false;
    const std::int64_t stageId = arguments[1];
    // Id 703 and number 3 both give index 2; number 0 gives -1 and is refused below.
    const std::int64_t stage = stageId >= FirstStageId ? stageId - FirstStageId : stageId - 1;
    if (stage < 0 || stage >= StageCount)
        return false;
    Progress& progress = Ensure(account.id);
    // SetPoints takes back only "C", so paid states from this stage on are cleared here first;
    // otherwise the stage could not be completed again. For stage 3 the points then become 449,
    // and the two earlier stages are complete or stay paid.
    for (std::int64_t later = stage; later < StageCount; ++later)
        progress.states[later].clear();
    SetPoints(account.id, Targets[stage] - 1);
    return true;
}

} // namespace sandbox
