/*
 * Drives the dice quest controller over a host made of lambdas and watches what it sends, shows
 * and stores. Quests go in through OnServerResponse as shared pointers, so a test that keeps its
 * pointer sees the controller's changes to points, stages and tables directly. The host reads
 * `now`, `level`, `zone`, `lineUp` and `inGame` at each call, which lets a test change the world
 * between two steps. What goes out is noted in `sent`, `bars`, `tags` and `askedTables`; time
 * limits and countdowns are driven with RunFor and RunFrames.
 */
#include "features/quest/controllers/DiceQuestController.h"

#include "../../../common/KernelFixture.h"
#include "comms/codec/MMessage.h"
#include "comms/models/lobby/TableModel.h"
#include "engine/time/Time.h"
#include "features/quest/controllers/QuestMatchModel.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

constexpr std::int64_t Day = 24 * 60 * 60;

engine::Task<> Done() {
    co_return;
}

// The list is taken by value: a coroutine keeps its parameters in its frame, so the tables outlive
// the caller's list.
engine::Task<std::vector<TablePtr>> Tables(std::vector<TablePtr> tables) {
    co_return tables;
}

// The co_return behind the throw is not reached, but it makes this a coroutine. The exception
// therefore ends up in the task and meets whoever awaits it, instead of leaving the call itself.
engine::Task<std::vector<TablePtr>> Refused() {
    throw std::runtime_error("Tables already requested: 21,22");
    co_return {};
}

// Stays suspended as long as the reply is open, which for a source that nobody completes means for
// good.
engine::Task<std::vector<TablePtr>> Awaited(engine::Task<std::vector<TablePtr>> reply) {
    co_return co_await std::move(reply);
}

/// The quest controller over a stand-in app that notes what it is asked.
class DiceQuestControllerTest : public KernelFixture {
protected:
    void SetUp() override {
        KernelFixture::SetUp();
        quest = engine::Object::Create<DiceQuestController>(
            model, QuestHost{
                       .send =
                           [this](const MMessage& message) {
                               // Only what goes out is noted. The returned flag tells the
                               // controller whether the message was sent, and a claim relies on it
                               // to fail at once when the line is down.
                               if (lineUp)
                                   sent.push_back(message.ToString());
                               return lineUp;
                           },
                       .now = [this] { return now; },
                       .playerLevel = [this] { return level; },
                       .minLevel = [] { return 5; },
                       .game = [this] { return &game; },
                       .questZone = [this] { return zone; },
                       .setPushTag = [this](std::string name, std::int64_t value) { tags[name] = value; },
                       .hasGame = [this] { return inGame; },
                       .updateGameQuestView =
                           [this](QuestProgressBarState state, std::optional<int> bag, bool) {
                               bars.push_back({state.Stage, state.Percent, bag.value_or(0)});
                               return Done();
                           },
                       .requestTables =
                           [this](std::vector<int> ids) {
                               // Noted before the reply is made, so refused requests count too. A
                               // test that fetches tables must set tablesReply first, since
                               // calling an empty std::function throws.
                               askedTables.push_back(std::move(ids));
                               return tablesReply();
                           },
                   });
        quest->Initialize();
    }

    void TearDown() override {
        // The controller is disposed, destroyed and let go before the base TearDown, because the
        // kernel fixture counts the objects that are still alive.
        quest->Dispose();
        quest->Destroy();
        quest.reset();
        KernelFixture::TearDown();
    }

    /// A running tile quest of stages 0-100, 100-300 and 300-600 (ids 11 to 13), the player at `points`.
    std::shared_ptr<QuestModel> Quest(int id, int status, std::int64_t points, int stageIndex) {
        auto made = std::make_shared<QuestModel>();
        made->id = id;
        made->questType = &QuestType::Tile;
        made->status = status;
        made->startDate = now - Day;
        made->endDate = now + Day;
        made->stagesNum = 3;
        made->currentStageIndex = stageIndex;
        made->currentQuestPoints = points;
        // The stage list is optional and has to exist before the loop adds to it.
        made->questStages.emplace();
        const std::int64_t ranges[][2] = {{0, 100}, {100, 300}, {300, 600}};
        for (int i = 0; i < 3; ++i) {
            auto stage = std::make_shared<QuestStageModel>();
            stage->questId = id;
            stage->stageId = 11 + i;
            // `index` counts from one, while currentStageIndex counts from zero: the stage with
            // index 2 is the current one when currentStageIndex is 1.
            stage->index = i + 1;
            stage->startingDicePoints = ranges[i][0];
            stage->targetDicePoints = ranges[i][1];
            made->questStages->push_back(stage);
        }
        return made;
    }

    // One call of updateGameQuestView, with a missing bag noted as 0.
    struct Bar {
        int stage;
        float percent;
        int bag;
    };

    std::shared_ptr<QuestsModel> model = std::make_shared<QuestsModel>();
    std::shared_ptr<DiceQuestController> quest;
    std::vector<std::string> sent;
    std::map<std::string, std::int64_t> tags;
    std::vector<Bar> bars;
    QuestMatchModel game;
    std::optional<QuestZone> zone;
    std::vector<std::vector<int>> askedTables;
    std::function<engine::Task<std::vector<TablePtr>>()> tablesReply;
    // The host's clock in seconds. RunFor does not move it, so quest dates are judged against a
    // fixed instant however long a test runs.
    std::int64_t now = 1'800'000'000;
    // One above the host's minimum of 5, so the quest is open unless a test lowers it.
    int level = 6;
    bool inGame = false;
    bool lineUp = true;
};

TEST_F(DiceQuestControllerTest, LookupsTellRunningCompletedAndTheMatchsQuest) {
    auto ended = Quest(1, 1, 0, 0);
    // The end is exactly now, the edge of the running check: the end date has to lie after the
    // present.
    ended->endDate = now;
    auto running = Quest(2, 1, 0, 0);
    auto completed = Quest(3, 2, 600, 2);
    completed->endDate = now - 10;
    quest->OnServerResponse({ended, running, completed});
    EXPECT_EQ(quest->TryGetRunningDiceQuest(), running) << "a quest that ends now is not running";
    EXPECT_EQ(quest->TryGetCompletedDiceQuest(), completed);
    EXPECT_EQ(quest->TryGetRunningOrCompletedQuest(), completed) << "a completed quest comes first, whatever its dates";
    EXPECT_EQ(quest->GetCurrentQuest(), ended) << "the list's first quest";
    EXPECT_EQ(quest->ResolveGameDiceQuest(), nullptr);
    game.currentDiceQuestId = 1;
    EXPECT_EQ(quest->ResolveGameDiceQuest(), ended) << "the match's quest is not held to its dates";
    game.currentDiceQuestId = 3;
    EXPECT_EQ(quest->ResolveGameDiceQuest(), nullptr) << "nor may it be completed";

    // An empty list is a valid answer: it leaves no quest, and both push tags go to -1 and do not
    // keep the old quest's values.
    quest->OnServerResponse(std::vector<std::shared_ptr<QuestModel>>{});
    EXPECT_EQ(tags["dice_id"], -1);
    EXPECT_EQ(tags["dice_stage"], -1);
}

TEST_F(DiceQuestControllerTest, AnAwardMovesOneStageAtMostAndFillsTheMatchsBar) {
    const auto held = Quest(5, 1, 90, 0);
    quest->OnServerResponse({held});
    inGame = true;
    QuestBoostModel award(5, 3, 250, 1);
    EXPECT_TRUE(quest->AwardQuestBoost(award));
    // 90 + 250 = 340, which lies past the targets 100 and 300, yet the index goes only from 0 to
    // 1.
    EXPECT_EQ(held->currentQuestPoints, 340);
    EXPECT_EQ(held->currentStageIndex, 1) << "two targets passed, one stage moved";
    EXPECT_EQ(award.levelsPassed, 1);
    ASSERT_EQ(bars.size(), 1u);
    // The bar shows the stage just reached, counted from one. That stage runs from 100 to 300, so
    // 340 points would fill it 1.2 times; the value is held to 1.
    EXPECT_EQ(bars[0].stage, 2);
    EXPECT_FLOAT_EQ(bars[0].percent, 1);
    EXPECT_EQ(bars[0].bag, 3);

    // The first of these awards brings 740 points and the move to the last stage; the second has
    // no stage left to move to. The same object is passed twice, so the controller must write
    // levelsPassed anew and not leave the earlier call's value.
    QuestBoostModel last(5, 1, 400, 1);
    quest->AwardQuestBoost(last);
    quest->AwardQuestBoost(last);
    EXPECT_EQ(held->currentStageIndex, 2) << "never past the last stage";
    EXPECT_EQ(last.levelsPassed, 0);

    QuestBoostModel unknown(9, 1, 50, 1);
    EXPECT_FALSE(quest->AwardQuestBoost(unknown)) << "a quest that the app does not hold awards nothing";
    // The award for the unknown quest also leaves a D1 message as the last one sent.
    EXPECT_EQ(sent.back(), "[Message: code=D1, params=]");
}

TEST_F(DiceQuestControllerTest, TheQuestsTablesComeFromItsZoneAndNeedTwoAtLeast) {
    const auto held = Quest(5, 1, 0, 0);
    quest->OnServerResponse({held});
    EXPECT_FALSE(quest->TryGetQuestTableList(held)) << "no zone";
    struct Case {
        std::vector<int> ids;
        bool valid;
    };
    // One id is too few, be it -1 or a real table; two are the least that pass.
    for (const auto& [ids, valid] : std::vector<Case>{{{}, false}, {{-1}, false}, {{4}, false}, {{4, 5}, true}}) {
        zone = QuestZone{"quest/lounge.bundle", ids};
        EXPECT_EQ(quest->IsQuestValid(held), valid) << ids.size() << " ids";
    }
    // IsQuestValid does more than answer: it has copied the zone's bundle path to the quest.
    EXPECT_EQ(held->loungeBundlePath, "quest/lounge.bundle");
    EXPECT_EQ(quest->TryValidateAndGetDiceQuest(), held);

    // A dice quest with skin 1 that brings its own table list. With the zone gone, the list must
    // come from the quest itself.
    auto gallery = Quest(6, 1, 0, 0);
    gallery->questType = &QuestType::Dice;
    gallery->skinId = 1;
    gallery->tableList = std::vector<int>{148, 149, 150};
    zone.reset();
    EXPECT_EQ(quest->TryGetQuestTableList(gallery), gallery->tableList) << "the gallery quest needs no zone";
}

TEST_F(DiceQuestControllerTest, AQuestsTablesThatNeverComeDoNotHoldItsOpening) {
    const auto held = Quest(5, 1, 0, 0);
    quest->OnServerResponse({held});
    zone = QuestZone{"quest/lounge.bundle", {21, 22}};
    auto table = std::make_shared<TableModel>();
    table->id = 21;
    // Held by the test for the whole loop, so the third case's task stays open and only the
    // controller's own time limit can end the fetch.
    engine::TaskCompletionSource<std::vector<TablePtr>> never;
    struct Case {
        const char* what;
        std::function<engine::Task<std::vector<TablePtr>>()> reply;
        double waited;
        std::optional<std::size_t> tables;
    };
    const Case cases[] = {
        {"answered", [table] { return Tables({table}); }, 0, 1},
        {"refused at once", [] { return Refused(); }, 0, std::nullopt},
        {"never answered", [&never] { return Awaited(never.GetTask()); }, DiceQuestController::ANSWER_SECONDS,
         std::nullopt},
    };
    // The first two cases must be over after one frame. The last is looked at on both sides of the
    // limit: half a second before it the fetch is still open, and 0.6 seconds later, 0.1 past the
    // limit, it is done.
    for (const auto& [what, reply, waited, tables] : cases) {
        tablesReply = reply;
        auto fetch = quest->FetchTablesForQuest(held);
        RunFrames(1);
        if (waited > 0) {
            RunFor(waited - 0.5);
            EXPECT_FALSE(fetch.IsDone()) << what;
            RunFor(0.6);
        }
        ASSERT_TRUE(fetch.IsDone()) << what;
        const auto got = fetch.Get();
        // A refusal and a missing answer both come back as nullopt, so the server's exception does
        // not reach the caller. The answered case gives one table, although two were asked for.
        EXPECT_EQ(got ? std::optional(got->size()) : std::nullopt, tables) << what;
        EXPECT_EQ(askedTables.back(), (std::vector<int>{21, 22})) << what;
        // The ids stay on the quest even when the tables themselves did not come.
        EXPECT_EQ(held->tableList, (std::vector<int>{21, 22})) << what;
    }
}

TEST_F(DiceQuestControllerTest, ATablesBoostIsTheFirstConfigurationThatMatchesIt) {
    quest->OnServerResponse({Quest(5, 1, 0, 0)});
    const auto config = [](std::vector<int> tables, std::int64_t maxBet, std::vector<ZuvivaGameVariant> variants,
                           SpecialTableType special, int bag) {
        QuestBoostConfigModel made;
        made.tableList = std::move(tables);
        made.minBet = 100;
        made.maxBet = maxBet;
        made.tableGameVariants = std::move(variants);
        made.specialTableType = special;
        made.bagId = bag;
        return made;
    };
    // The order matters, since the first match wins. The Draw table 7 at bet 500 fits the second
    // entry and also the last, where -1 stands for any table, and gets bag 4 from the second.
    model->SetBoostConfigs({config({}, 1000, {}, SpecialTableType::All, 5),
                            config({7}, 1000, {ZuvivaGameVariant::Draw}, SpecialTableType::All, 4),
                            config({7}, 500, {}, SpecialTableType::OnlySpecial, 3),
                            config({-1}, 1000, {}, SpecialTableType::NonSpecial, 2)});
    TableModel table;
    table.id = 7;
    table.bet = 500;
    table.variant = ZuvivaGameVariant::Draw;
    const auto bag = [&] {
        // No configuration has bag 0, so 0 can stand for no boost.
        const auto found = quest->ResolveTableBoost(&table);
        return found ? found->bagId : 0;
    };
    EXPECT_EQ(bag(), 4) << "an empty table list matches no table";
    table.variant = ZuvivaGameVariant::Block;
    // As a Block table it fails the second entry's variant, and the third wants a special table,
    // so the last one answers.
    EXPECT_EQ(bag(), 2);
    table.isSpecial = true;
    // Now special, the table fits the third entry. Its bet of 500 equals that entry's maxBet, so
    // the upper bound is included.
    EXPECT_EQ(bag(), 3);
    table.bet = 2000;
    // A bet of 2000 lies above the maximum of all four entries.
    EXPECT_EQ(bag(), 0);
    table.bet = 500;
    level = 3;
    EXPECT_EQ(bag(), 0) << "no boosts up to level 3";
    level = 4;
    // The level went to 4 first, so the rule for level 3 is out of the way and the lock is what
    // this check rests on.
    table.SetLockMode(LockMode::LOCKED);
    EXPECT_EQ(bag(), 0) << "nor on a locked table";
    EXPECT_FALSE(quest->ResolveTableBoost(nullptr));
}

TEST_F(DiceQuestControllerTest, EachAnswerGoesToTheClaimOfItsStageAndOneGrantRunsOneFlow) {
    const auto held = Quest(5, 2, 600, 2);
    quest->OnServerResponse({held});
    std::vector<std::string> results;
    // The name is captured by value, because the callback runs long after this call has returned;
    // the results are shared by reference.
    const auto note = [&](std::string name) {
        return [&results, name](const QuestClaimResult& result) {
            results.push_back(name +
                              (result.isSuccess    ? " paid "
                               : result.unanswered ? " lost "
                                                   : " refused ") +
                              std::to_string(result.stageId));
        };
    };
    // A negative stage makes a refusal that names neither the quest nor the stage.
    const auto refusal = [](int stageId) {
        return ClaimGoodsCommandData{1, stageId < 0 ? -1 : 5, stageId, nullptr, 0};
    };
    // Two claims wait at the same time, so an answer has to be matched by its stage and not by the
    // order of sending.
    quest->SendClaimStageReward(5, 11, note("first"));
    quest->SendClaimStageReward(5, 12, note("second"));
    EXPECT_EQ(sent.back(), "[Message: code=B4, params=1,{5,12}]");
    // Stages 11 and 12 are not the last one; the flag turns only with the claim of stage 13 below.
    EXPECT_FALSE(quest->TriggerQuestCompletionEvent);

    // The refusal of the later claim is not the earlier claim's.
    quest->OnGoodsClaimFailed(QUEST_STAGE_AWARD, refusal(12));
    EXPECT_EQ(results, (std::vector<std::string>{"second refused 12"}));
    // A claim made again replaces the one that waits: the grant runs one flow.
    quest->SendClaimStageReward(5, 11, note("retry"));
    quest->OnGoodsReceived(QUEST_STAGE_AWARD, {0, 5, 11, nullptr, 1000});
    quest->OnGoodsReceived(AwardType{2}, {0, 5, 12, nullptr, 1000});
    // "first" appears nowhere: its claim was replaced by "retry", which alone gets the grant of
    // stage 11.
    EXPECT_EQ(results, (std::vector<std::string>{"second refused 12", "retry paid 11"}))
        << "another feature's goods are not the quest's";
    // The paid stage is marked A. Stage 12 was refused, and the goods of the other award type must
    // not mark it either.
    EXPECT_EQ((*held->questStages)[0]->state, "A");
    EXPECT_FALSE((*held->questStages)[1]->state);
    quest->OnGoodsClaimFailed(QUEST_STAGE_AWARD, refusal(11));
    EXPECT_EQ(results.size(), 2u) << "an answer for a claim that no longer waits calls nobody";

    // A refusal that names no stage answers the oldest claim.
    quest->SendClaimStageReward(5, 12, note("third"));
    // Stage 12 was claimed before stage 13, so the refusal without a stage goes to "third".
    quest->SendClaimStageReward(5, 13, note("fourth"));
    EXPECT_TRUE(quest->TriggerQuestCompletionEvent) << "the final stage";
    quest->OnGoodsClaimFailed(QUEST_STAGE_AWARD, refusal(-1));
    EXPECT_EQ(results.back(), "third refused 12");
    // The claim of stage 13 still waits: a refusal without a stage ends one claim, not all of
    // them.
    EXPECT_TRUE(quest->HasPendingClaims());
}

TEST_F(DiceQuestControllerTest, AClaimWithoutAnAnswerFailsUnansweredWhenUnsentWhenTheLineGoesOrInItsTime) {
    quest->OnServerResponse({Quest(5, 1, 600, 2)});
    std::vector<std::string> results;
    const auto note = [&results](const QuestClaimResult& result) {
        results.push_back(std::to_string(result.stageId) + (result.unanswered ? " unanswered" : " refused"));
    };
    quest->SendClaimStageReward(5, 11, note);
    quest->SendClaimStageReward(5, 12, note);
    EXPECT_TRUE(results.empty());
    // Fails all waiting claims, the oldest first, and marks them unanswered and not refused, so
    // that a caller can tell a lost line from the server's no.
    quest->FailPendingClaims();
    EXPECT_EQ(results, (std::vector<std::string>{"11 unanswered", "12 unanswered"})) << "the line went";
    EXPECT_FALSE(quest->HasPendingClaims());
    // A grant that comes after the failure finds no waiting claim and must not call the callback a
    // second time.
    quest->OnGoodsReceived(QUEST_STAGE_AWARD, {0, 5, 11, nullptr, 1000});
    EXPECT_EQ(results.size(), 2u) << "the failed claims are not called again";

    lineUp = false;
    quest->SendClaimStageReward(5, 13, note);
    EXPECT_EQ(results.back(), "13 unanswered") << "a claim that cannot be sent fails at once";
    // An unsent claim may not stay in the waiting list, or its time limit would report it once
    // more.
    EXPECT_FALSE(quest->HasPendingClaims());

    // The line stays up, but the server never answers: the claim gives up in its time, and only once.
    lineUp = true;
    // Claimed at 0 and again half a second before the limit. At 0.1 past the first limit nothing
    // is called, because the second claim has replaced the first and has its own full time. After
    // one more ANSWER_SECONDS that one fails, which brings the results from 3 to 4.
    quest->SendClaimStageReward(5, 12, note);
    RunFor(DiceQuestController::ANSWER_SECONDS - 0.5);
    EXPECT_EQ(results.size(), 3u);
    quest->SendClaimStageReward(5, 12, note);
    RunFor(0.6);
    EXPECT_EQ(results.size(), 3u) << "the claim made again waits its own time";
    RunFor(DiceQuestController::ANSWER_SECONDS);
    EXPECT_EQ(results.back(), "12 unanswered");
    EXPECT_EQ(results.size(), 4u);
    EXPECT_FALSE(quest->HasPendingClaims());
}

TEST_F(DiceQuestControllerTest, TheMatchsEndAndAResumedMatchMoveTheStages) {
    const auto held = Quest(5, 1, 90, 0);
    quest->OnServerResponse({held});
    // A copy, not the same object, so the check below shows that the controller carries the change
    // over to the match's stage.
    game.lastDiceQuestStageModel = std::make_shared<QuestStageModel>(*(*held->questStages)[0]);
    CompositeParam stage;
    // The first item is the stage counted from one, the third the player's points and the last the
    // stage's target: stage 2 becomes index 1 with 150 points, and its target moves from 300 to
    // 320.
    for (const int item : {2, 100, 150, 320})
        stage.AddValueParam(item);
    quest->TryUpdateDiceQuestStagesData(5, &stage);
    EXPECT_EQ(held->currentStageIndex, 1);
    EXPECT_EQ(held->currentQuestPoints, 150);
    EXPECT_EQ((*held->questStages)[1]->targetDicePoints, 320);
    EXPECT_EQ(tags["dice_stage"], 2) << "a new stage reached in the match";
    // The stage is named by its number here too: 1 is the first entry, which gets the new id 41
    // and the state C.
    quest->UpdateQuestStagesInfo(5, 1, 41, "C");
    EXPECT_EQ((*held->questStages)[0]->stageId, 41);
    EXPECT_EQ(game.lastDiceQuestStageModel->state, "C") << "the match's copy of its first stage follows";

    CompositeParam outside;
    // Stage 9 of a list of three. The zeros behind it must not reach the points or the target.
    for (const int item : {9, 0, 0, 0})
        outside.AddValueParam(item);
    quest->TryUpdateDiceQuestStagesData(5, &outside);
    EXPECT_EQ(held->currentStageIndex, 1) << "a stage outside the list is reported and changes nothing";

    // A resumed match can only raise the points: 100 is below the 150 held and is ignored.
    quest->UpdateDataOnReconnect(*held, 100);
    EXPECT_EQ(held->currentQuestPoints, 150) << "fewer points than the app holds";
    // 450 passes the second stage's target, now 320, so the quest moves to the last stage.
    quest->UpdateDataOnReconnect(*held, 450);
    EXPECT_EQ(held->currentQuestPoints, 450);
    EXPECT_EQ(held->currentStageIndex, 2);
}

TEST_F(DiceQuestControllerTest, TheCountdownRunsWithinAHundredDaysAndStopsWithItsPopup) {
    auto held = Quest(5, 1, 0, 0);
    // One second over a hundred days is too far off for a countdown; exactly a hundred days, set
    // below, is the last value that gets one.
    held->endDate = now + 100 * Day + 1;
    quest->OnServerResponse({held});
    EXPECT_FALSE(quest->questTimer());
    held->endDate = now + 100 * Day;
    quest->InitializeQuestTimer();
    ASSERT_TRUE(quest->questTimer());
    EXPECT_EQ(quest->questTimer()->remainingCount(), 100 * Day);

    // Notes a disabled text as -1 in the same list as the seconds, so the order of the two kinds
    // of call can be checked.
    struct Popup final : engine::Object, IQuestPopup {
        void UpdateTimerText(int seconds) override { shown.push_back(seconds); }
        void DisableTimerText() override { shown.push_back(-1); }
        std::vector<int> shown;
    };
    auto popup = engine::Object::Create<Popup>();
    quest->InitializeTimerView(*popup, engine::Ref<engine::Object>(popup), *popup);
    RunFor(2.01);
    // The first value comes at once, then one for each full second: 100 days are 8,640,000
    // seconds, and 2.01 seconds give two more.
    EXPECT_EQ(popup->shown, (std::vector<int>{8'640'000, 8'639'999, 8'639'998}));
    // The open popup follows the countdowns of the lists to come: gone with a far end, back with a near one.
    held->endDate = now + 200 * Day;
    quest->OnServerResponse({held});
    EXPECT_EQ(popup->shown.back(), -1);
    held->endDate = now + 10;
    quest->OnServerResponse({held});
    EXPECT_EQ(popup->shown.back(), 10) << "at once";
    popup->shown.clear();
    // DestroyPending completes the removal here and not at some later frame. The test's reference
    // keeps the object readable, so its list can still be looked at.
    popup->Destroy();
    engine::Object::DestroyPending();
    RunFor(1.01);
    quest->OnServerResponse({held});
    EXPECT_TRUE(popup->shown.empty()) << "a closed popup is not updated";
}

TEST_F(DiceQuestControllerTest, TheDataWaitEndsAtOnceBelowTheLevelOrForAListAlreadyThere) {
    // One below the minimum of 5, so there is no quest to wait for and the wait must not hold its
    // caller.
    level = 4;
    auto wait = quest->WaitForDataFetch();
    RunFrames(1);
    EXPECT_TRUE(wait.IsDone());
    level = 5;
    // A list without quests counts as an answer, so the wait that follows has nothing left to wait
    // for.
    quest->OnServerResponse(std::vector<std::shared_ptr<QuestModel>>{});
    auto early = quest->WaitForDataFetch();
    RunFrames(1);
    EXPECT_TRUE(early.IsDone()) << "the list came before the wait";
    // The early wait has used that list up, so this one stays open until the next list.
    auto pending = quest->WaitForDataFetch();
    RunFrames(1);
    EXPECT_FALSE(pending.IsDone());
    quest->OnServerResponse({Quest(5, 1, 0, 0)});
    RunFrames(1);
    EXPECT_TRUE(pending.IsDone());
}

TEST_F(DiceQuestControllerTest, TheUnlocksWaitWaitsForTheListItAskedFor) {
    // A level-4 login: the server's empty list comes, and the lobby's wait ends at once below the quest's level.
    level = 4;
    quest->OnServerResponse(std::vector<std::shared_ptr<QuestModel>>{});
    auto lobby = quest->WaitForDataFetch();
    RunFrames(1);
    EXPECT_TRUE(lobby.IsDone());
    // The level-up to 5 asks for the quest; its wait is for that answer, not the login's list.
    quest->RequestQuestData();
    // Raised only after the request, so the request itself, made at level 4, has to set the
    // login's list aside.
    level = 5;
    auto unlock = quest->WaitForDataFetch();
    RunFrames(1);
    EXPECT_FALSE(unlock.IsDone()) << "the login's empty list does not count";
    quest->OnServerResponse({Quest(5, 1, 0, 0)});
    RunFrames(1);
    EXPECT_TRUE(unlock.IsDone());
    EXPECT_TRUE(quest->TryGetRunningDiceQuest());
    EXPECT_FALSE(quest->IsAwaitingQuestData());

    // A list asked for that never comes is not awaited for good: the banner is told to settle.
    int refreshes = 0;
    quest->onRefreshQuestBanner.Subscribe(*quest, [&refreshes] { ++refreshes; });
    // The answer to this request is left out on purpose. At half a second before the limit the
    // data is still awaited; 0.1 past it the wait is given up, with exactly one refresh for the
    // banner.
    quest->SendGetDiceQuestDataCommand();
    RunFor(DiceQuestController::ANSWER_SECONDS - 0.5);
    EXPECT_TRUE(quest->IsAwaitingQuestData());
    RunFor(0.6);
    EXPECT_FALSE(quest->IsAwaitingQuestData());
    EXPECT_EQ(refreshes, 1);
}

TEST_F(DiceQuestControllerTest, TheLobbysWaitAndTheLevelUpsWaitAtOnceBothEndWithTheList) {
    level = 5;
    // The two waits overlap, so each has to be ended by the list on its own; the second may not
    // take the first one's place.
    auto lobby = quest->WaitForDataFetch();
    auto unlock = quest->WaitForDataFetch();
    RunFrames(1);
    EXPECT_FALSE(lobby.IsDone()) << "the second wait does not end the first";
    EXPECT_FALSE(unlock.IsDone());
    quest->OnServerResponse({Quest(5, 1, 0, 0)});
    RunFrames(1);
    // Succeeded and not just done, since a wait that was cancelled or failed would be done as
    // well.
    EXPECT_EQ(lobby.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(unlock.Status(), engine::TaskStatus::Succeeded);
    // Both over, the next wait is for the next list.
    auto next = quest->WaitForDataFetch();
    RunFrames(1);
    // The list that ended the two waits does not count for a wait that starts after them.
    EXPECT_FALSE(next.IsDone());
}

TEST_F(DiceQuestControllerTest, BundlePathsAndTextKeysFollowTheQuestsKindAndSkin) {
    auto held = Quest(5, 1, 0, 0);
    held->questType = &QuestType::Dice;
    held->skinId = 4;
    held->loungeBundlePath = "quest/a.PNG";
    // The ending is compared without regard to case, so .PNG is a picture. The built-in name is
    // used instead, made from the quest's kind, the place and the skin: dice, lounge, 4.
    EXPECT_EQ(quest->ResolveQuestBundlePath(*held, true), "quest_dice_lounge_4") << "a picture is no bundle";
    held->loungeBundlePath = "quest/a.bundle.zip";
    EXPECT_EQ(quest->ResolveQuestBundlePath(*held, true), "quest/a.bundle.zip");
    held->inGameBundlePath = "quest/game.bundle";
    EXPECT_EQ(quest->ResolveQuestBundlePath(*held, false), "quest/game.bundle");
    held->questType = &QuestType::Tile;
    held->inGameBundlePath.clear();
    // With no path from the server, a tile quest's match bundle takes a name without the kind in
    // it.
    EXPECT_EQ(quest->ResolveQuestBundlePath(*held, false), "quest_game_4");
    EXPECT_EQ(DiceQuestController::ResolveCallToActionTextKey(*held), "saga 4 title txt");

    // A server path that climbs out of the content root, or names a host, is refused, and nothing is loaded.
    for (const char* unsafe : {"../quest/a.bundle", "http://elsewhere/a.bundle", "quest\\a.bundle"}) {
        // Both paths get the same value, so the lounge and the match lookups are held to the same
        // rule. The answer is an empty string, not the built-in name that a picture path falls
        // back to.
        held->loungeBundlePath = unsafe;
        held->inGameBundlePath = unsafe;
        EXPECT_EQ(quest->ResolveQuestBundlePath(*held, true), "") << unsafe;
        EXPECT_EQ(quest->ResolveQuestBundlePath(*held, false), "") << unsafe;
    }
}

} // namespace
} // namespace zuviva
