/*
 * Runs the saga popup and its parts from their real templates on a hidden, simulated app, with a
 * real quest controller behind them. A test builds a quest, gives it to the controller and the
 * popup, lets simulated time pass, then reads nodes, labels and buttons. Outgoing messages are
 * recorded as text instead of being sent, and server replies are played by calling the
 * controller's handlers directly, so a claim can be followed from the tap to the grant or refusal.
 * The final test needs no quest and checks how rows of stage cards fill and shift.
 */
#include "features/quest/saga/SagaQuestPopup.h"

#include "app/GameComponents.h"
#include "common/timers/Timer.h"
#include "comms/codec/MMessage.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/lobby/TableModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/text/TextModel.h"
#include "economy/goods/GoodsController.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/saga/QuestBigGoods.h"
#include "features/quest/saga/QuestInfoPopups.h"
#include "features/quest/saga/SagaRouteViews.h"
#include "features/quest/saga/TableGroupView.h"
#include "features/quest/views/QuestStageContainers.h"
#include "lobby/screen/LobbyTableView.h"
#include "tests/engine/content/MemorySource.h"
#include "tests/support/Journey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zuviva {
namespace {

// In seconds, the unit of the quest's start and end dates.
constexpr std::int64_t Day = 24 * 60 * 60;
constexpr std::string_view POPUP = "features/quest/saga/saga_quest";

/// The saga's views on a headless app, over a quest controller whose messages the test reads.
class SagaQuestViewsTest : public ::testing::Test {
protected:
    // The order matters: global state is cleared before the app exists, and components are
    // registered and texts loaded before any template is created, since the tests compare captions
    // such as COLLECT.
    void SetUp() override {
        Bg::Destroy();
        // The timers' loop carries on across apps: this test's delays count from its own clock.
        Timer::ResetManager();
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "saga", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterGameComponents();
        Bg::M().text->Load(TextModel::languages().front());
        journey = std::make_unique<engine::Journey>(*app, "saga", ::testing::TempDir() + "journeys/saga");
        // The host stands in for the connection. It records each message and returns true, so the
        // controller takes every send as done, and its clock gives simulated UTC time in seconds.
        quest = engine::Object::Create<DiceQuestController>(
            std::make_shared<QuestsModel>(), QuestHost{.send =
                                                           [this](const MMessage& message) {
                                                               sent.push_back(message.ToString());
                                                               return true;
                                                           },
                                                       .now = [] { return engine::Time::UtcMilliseconds() / 1000; }});
        // The popups are never handed the controller by the tests; this static is the one link
        // made here between the two.
        DiceQuestController::standAlone = quest;
    }
    // Undoes the setup from the top down: the static reference goes first, the controller is
    // destroyed while the app still runs, and the journey, which was built on the app, goes before
    // it.
    void TearDown() override {
        DiceQuestController::standAlone.reset();
        quest->Destroy();
        Timer::ResetManager();
        journey.reset();
        app.reset();
        Bg::Destroy();
    }

    /// A saga quest of `stages` stages of 100 points each, the player at `points`, with the stage states given.
    std::shared_ptr<QuestModel> Saga(int stages, std::int64_t points, std::vector<std::string> states = {}) {
        auto made = std::make_shared<QuestModel>();
        made->id = 9;
        made->questType = &QuestType::Saga;
        made->status = QuestModel::DICE_QUEST_STATUS_RUNNING;
        made->skinId = 3;
        made->stagesNum = stages;
        // Read from the same clock as the controller's, so the quest, one day old with one day
        // left, counts as running by both.
        const std::int64_t now = engine::Time::UtcMilliseconds() / 1000;
        made->startDate = now - Day;
        made->endDate = now + Day;
        made->currentQuestPoints = points;
        // 150 points give index 1. The cap handles a finished quest: 400 points in four stages
        // would give index 4, one past the last, and become 3.
        made->currentStageIndex = static_cast<int>(std::min<std::int64_t>(points / 100, stages - 1));
        made->questStages.emplace();
        for (int i = 0; i < stages; ++i) {
            auto stage = std::make_shared<QuestStageModel>();
            stage->questId = made->id;
            // Ids run from 901, so stage 904 is the last of four; the expected claims below rely
            // on this.
            stage->stageId = 901 + i;
            stage->index = i + 1;
            // Each stage starts at the target of the one before, leaving no gap or overlap: 0 to
            // 100, 100 to 200 and so on.
            stage->startingDicePoints = 100 * i;
            stage->targetDicePoints = 100 * (i + 1);
            stage->goods = std::make_shared<IMSGoodsList>();
            // Every stage pays a different sum, 1000 for the first and 4000 for the fourth.
            stage->goods->Coins.emplace_back(1000 * (i + 1), 0);
            // An empty string, or a list shorter than the stages, leaves the stage with its
            // default state.
            if (i < static_cast<int>(states.size()) && !states[i].empty())
                stage->state = states[i];
            made->questStages->push_back(stage);
        }
        // The controller gets the quest as if a server had just answered; without this it would
        // have no current quest for the views to work on.
        quest->OnServerResponse({made});
        return made;
    }

    engine::Ref<DynamicQuestPopup> Popup(const std::shared_ptr<QuestModel>& model) {
        auto popup = app->Library().Instantiate(POPUP)->GetComponent<DynamicQuestPopup>();
        // The model is set before any frame runs, so the popup's first update already sees it.
        popup->SetModel(model);
        return popup;
    }

    // A successful reply for quest 9, the id that Saga gives.
    static ClaimGoodsCommandData Granted(int stageId, std::int64_t coins) {
        ClaimGoodsCommandData reply;
        reply.Status = 0;
        reply.ID1 = 9;
        reply.ID2 = stageId;
        reply.Goods = std::make_shared<IMSGoodsList>();
        reply.Goods->Coins.emplace_back(coins, 0);
        // Differs on purpose from the 50'000 that the completed panel's test sets, so a view that
        // applied this balance itself would be noticed.
        reply.NewBalance = 99'000;
        return reply;
    }

    /// The claims sent, each as "B4{items}".
    std::vector<std::string> Claims() const {
        // Cuts the fixed head and the final character from the logged text and wraps the rest
        // again: a claim of stage 901 in quest 9 reads B4{1,{9,901}}. Messages with another code
        // are left out, so the list can be compared in full.
        constexpr std::string_view Head = "[Message: code=B4, params=";
        std::vector<std::string> claims;
        for (const auto& message : sent)
            if (message.starts_with(Head))
                claims.push_back("B4{" + message.substr(Head.size(), message.size() - Head.size() - 1) + "}");
        return claims;
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    std::shared_ptr<DiceQuestController> quest;
    // Every message the controller sends, in order, as text. It grows through the test unless the
    // test clears it.
    std::vector<std::string> sent;
};

// At 150 points the second stage, from 100 to 200, is half done, so the pin belongs midway between
// the first and second stage nodes.
TEST_F(SagaQuestViewsTest, FourStagesTakeTheFourStageRouteAndThePinStandsAsFarAlongAsTheStageIsDone) {
    auto popup = Popup(Saga(4, 150));
    // The pin walks and its label counts up when the popup opens; the wait lets both finish before
    // they are read.
    journey->Wait(engine::Seconds(1.2));
    const auto root = popup->GetNode();
    EXPECT_TRUE(root->Find("Content/Route/Four")->ActiveSelf());
    EXPECT_FALSE(root->Find("Content/Route/Default")->ActiveSelf());
    EXPECT_EQ(root->Find("Content/Route/Avatar/Percent/Label")->GetComponent<engine::ui::Text>()->Value(), "50%");

    const auto route = root->GetComponentInChildren<QuestStagesRouteView>(true);
    const auto avatar = root->Find("Content/Route/Avatar");
    const auto stage = [&](int i) { return route->Stages()[static_cast<std::size_t>(i)]->GetNode()->WorldPosition(); };
    EXPECT_NEAR(glm::distance(avatar->WorldPosition(), (stage(0) + stage(1)) * 0.5f), 0, 0.5f) << "half way on";

    // Unanimated, from the start point to the first stage, and onto the last one when it is full.
    const auto start = root->Find("Content/Route/Four/Start")->WorldPosition();
    // The expected place is a function, so node positions are read at the time of the comparison,
    // after the route has been set up for that case.
    struct Case {
        std::int64_t points;
        std::function<glm::vec3()> where;
        const char* shown;
    };
    // At 100 points the first stage is full and the second has just begun, so the pin stands on
    // the first node and the label is back at 0%. At 399 it is 99% of the way from the third node
    // to the fourth.
    for (const auto& [points, where, shown] :
         {Case{0, [&] { return start; }, "0%"}, Case{100, [&] { return stage(0); }, "0%"},
          Case{399, [&] { return stage(2) + (stage(3) - stage(2)) * 0.99f; }, "99%"}}) {
        Saga(4, points);
        route->SetModel(quest->GetCurrentQuest());
        // Passing false skips the walk, so the position can be checked at once without waiting.
        route->UpdateDiceQuestStages(false);
        EXPECT_NEAR(glm::distance(avatar->WorldPosition(), where()), 0, 0.5f) << points;
        EXPECT_EQ(root->Find("Content/Route/Avatar/Percent/Label")->GetComponent<engine::ui::Text>()->Value(), shown);
    }
}

TEST_F(SagaQuestViewsTest, OtherCountsTakeTheDefaultRouteAndSetUpOnlyTheStagesBothHave) {
    // At 120 points the second of three stages is in progress. The first is marked A, which the
    // views show as claimed.
    auto popup = Popup(Saga(3, 120, {"A"}));
    journey->Wait(engine::Seconds(1.2));
    const auto root = popup->GetNode();
    EXPECT_TRUE(root->Find("Content/Route/Default")->ActiveSelf());
    EXPECT_FALSE(root->Find("Content/Route/Four")->ActiveSelf());
    const auto stages = root->GetComponentInChildren<QuestStagesRouteView>(true)->Stages();
    // The default route has six stage nodes whatever the quest's count, so three of them are left
    // over here and must stay without a model.
    ASSERT_EQ(stages.size(), 6u);
    using S = SeasonalStageView::State;
    // The three states follow from the points: the first range is full, the second is under way
    // and the third is not yet reached.
    EXPECT_EQ(stages[0]->state(), S::Completed);
    EXPECT_EQ(stages[1]->state(), S::Active);
    EXPECT_EQ(stages[2]->state(), S::Off);
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(stages[static_cast<std::size_t>(i)]->stageModel(), nullptr) << "stage " << i << " is not the quest's";
    // A claimed stage shows its open chest and the tick; a passed one its quiet ring.
    const auto first = stages[0]->GetNode();
    EXPECT_TRUE(first->Find("Chest/Open")->ActiveSelf());
    EXPECT_FALSE(first->Find("Chest/Shut")->ActiveSelf());
    EXPECT_TRUE(first->Find("Tick")->ActiveSelf());
    EXPECT_TRUE(first->Find("Off")->ActiveSelf());
    EXPECT_FALSE(first->Find("Prize/Goods")->ActiveSelf()) << "a claimed prize is gone";
}

TEST_F(SagaQuestViewsTest, ACollectSendsOneClaimARefusalLetsItBeTappedAgainAndAGrantFliesAndTicksTheStage) {
    // At 250 points the first two stages are done, and their state C means that the prize waits to
    // be collected.
    auto popup = Popup(Saga(4, 250, {"C", "C"}));
    journey->Wait(engine::Seconds(1.2));
    const auto stages = popup->GetNode()->GetComponentInChildren<QuestStagesRouteView>(true)->Stages();
    const auto prize = stages[0]->GoodsContainer();
    ASSERT_TRUE(prize->GetNode()->Find("Collect")->ActiveSelf());
    // The route sets its stages up again each time it shows: one tap still sends one claim.
    popup->GetNode()->GetComponentInChildren<QuestStagesRouteView>(true)->UpdateDiceQuestStages(false);
    std::vector<std::shared_ptr<const IMSGoodsList>> flown;
    // The event hands over the goods to be flown; the list shows how often it fires and with what.
    prize->OnCollectResponseEvent.Subscribe(*popup,
                                            [&](std::shared_ptr<const IMSGoodsList> goods, engine::Ref<engine::Node>) {
                                                flown.push_back(std::move(goods));
                                            });

    prize->CollectButton()->clicked.Raise();
    // The claim names the quest and then the stage, and the exact match rules out a second one
    // from the repeated setup above.
    EXPECT_THAT(Claims(), ::testing::ElementsAre("B4{1,{9,901}}"));
    EXPECT_FALSE(prize->CollectButton()->IsInteractable()) << "no second claim while one is on its way";

    // A refusal carries a status other than 0, followed by the same quest and stage ids, no goods
    // and no balance. The ids lead the reply back to this button.
    quest->OnGoodsClaimFailed(QUEST_STAGE_AWARD, {3, 9, 901, nullptr, 0});
    EXPECT_TRUE(prize->CollectButton()->IsInteractable()) << "a refusal gives the button back";
    EXPECT_TRUE(flown.empty());

    prize->CollectButton()->clicked.Raise();
    // Only the granted reply raises the event, so exactly one flight is expected after a refusal
    // and a retry.
    quest->OnGoodsReceived(QUEST_STAGE_AWARD, Granted(901, 1000));
    ASSERT_EQ(flown.size(), 1u);
    EXPECT_EQ(flown[0]->CoinsValue(), 1000);
    EXPECT_EQ(Claims().size(), 2u) << "the retry is the only other claim";
    // The button and the tick change after a short delay, not in the same call as the grant.
    journey->Wait(engine::Seconds(0.6));
    EXPECT_FALSE(prize->GetNode()->Find("Collect")->ActiveSelf());
    EXPECT_TRUE(stages[0]->GetNode()->Find("Tick")->ActiveSelf());
    // Stage 902 was never claimed, so a grant for 901 must not touch its button.
    EXPECT_TRUE(stages[1]->GetNode()->Find("Prize/Collect")->ActiveSelf()) << "the other waiting stage keeps its own";
}

/// The completed panel's popup, as the queue's close would see it.
class Closable final : public IClosable {
public:
    void CloseView() override { ++closed; }
    int closed = 0;
};

TEST_F(SagaQuestViewsTest, TheCompletedPanelWaitsThenClaimsEveryWaitingStageAndTheLastAndAddsNoCoinsOfItsOwn) {
    // All 400 points are reached. The first stage is already claimed, so only 902, 903 and 904 are
    // left to collect.
    auto model = Saga(4, 400, {"A", "C", "C", "C"});
    model->status = QuestModel::DICE_QUEST_STATUS_COMPLETED;
    auto popup = Popup(model);
    // A known balance, set before the claims, makes any coins added by the view show up in the
    // check further down.
    Bg::M().player->SetBalance(50'000);
    const auto panel = popup->GetNode()->GetComponentInChildren<QuestCompletedView>(true);
    auto parent = std::make_shared<Closable>();
    panel->SetClosableParent(parent);
    std::vector<std::int64_t> flown;
    // The panel holds one callback here, not a list of subscribers, and passes it the goods that
    // should fly.
    panel->OnFinalCollectButtonResponse = [&](std::shared_ptr<const IMSGoodsList> goods, engine::Ref<engine::Node>) {
        flown.push_back(goods->CoinsValue());
    };
    // As the popup's entry ends: it shows the panel once it is on screen.
    journey->RunFrames(2);
    // The test switches the panel on by hand; the time during which the button is dead runs from
    // here.
    popup->GetNode()->Find("Completed")->SetActive(true);
    journey->RunFrames(2);
    const auto caption = panel->CollectButton()->GetNode()->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->Value(), "COLLECT");

    // Checks both sides of the limit: after 3.0 s the button is still dead, and 0.3 s later, at
    // 3.3 s, it must work.
    journey->Wait(engine::Seconds(3.0));
    EXPECT_FALSE(panel->CollectButton()->IsInteractable()) << "dead for its first 3.2 s";
    journey->Wait(engine::Seconds(0.3));
    ASSERT_TRUE(panel->CollectButton()->IsInteractable());

    // The second call stands for a double tap; the claims below must not be doubled by it.
    panel->OnCollectClick();
    panel->OnCollectClick();
    // One click claims every stage in state C in route order, with the last stage at the end.
    // Stage 901, in state A, is not claimed again.
    EXPECT_THAT(Claims(), ::testing::ElementsAre("B4{1,{9,902}}", "B4{1,{9,903}}", "B4{1,{9,904}}"));
    // The replies come in any order; each grant has set the balance already, the view adds nothing.
    quest->OnGoodsReceived(QUEST_STAGE_AWARD, Granted(904, 4000));
    quest->OnGoodsReceived(QUEST_STAGE_AWARD, Granted(902, 2000));
    quest->OnGoodsReceived(QUEST_STAGE_AWARD, Granted(903, 3000));
    EXPECT_EQ(Bg::M().player->balance(), 50'000);
    // Three grants came in but only the last stage's 4000 reaches the final callback, although its
    // reply was the first to arrive.
    EXPECT_THAT(flown, ::testing::ElementsAre(4000));
    EXPECT_TRUE(std::ranges::any_of(sent, [](const std::string& m) { return m.starts_with("[Message: code=D1"); }))
        << "the quest is asked for again";
    // The two waits bracket the closing delay: still open at 1.9 s after the replies, closed at
    // 2.1 s, and closed just once.
    journey->Wait(engine::Seconds(1.9));
    EXPECT_EQ(parent->closed, 0);
    journey->Wait(engine::Seconds(0.2));
    EXPECT_EQ(parent->closed, 1) << "the popup closes 2 s after the last grant";
}

TEST_F(SagaQuestViewsTest, ARefusedLastClaimGivesTheCollectButtonBackAndAsksForNothing) {
    // Only the last stage waits here, so the click sends a single claim and its refusal settles
    // the whole collect.
    auto model = Saga(4, 400, {"A", "A", "A", "C"});
    model->status = QuestModel::DICE_QUEST_STATUS_COMPLETED;
    auto popup = Popup(model);
    const auto panel = popup->GetNode()->GetComponentInChildren<QuestCompletedView>(true);
    journey->RunFrames(2);
    popup->GetNode()->Find("Completed")->SetActive(true);
    // Goes past the 3.2 s in which the button ignores taps.
    journey->Wait(engine::Seconds(3.3));
    panel->OnCollectClick();
    EXPECT_THAT(Claims(), ::testing::ElementsAre("B4{1,{9,904}}"));
    // Drops the claim itself, so whatever is in the list afterwards was caused by the refusal.
    sent.clear();
    quest->OnGoodsClaimFailed(QUEST_STAGE_AWARD, {2, 9, 904, nullptr, 0});
    EXPECT_TRUE(panel->CollectButton()->IsInteractable());
    EXPECT_TRUE(sent.empty()) << "a refusal changes neither the quest nor the tiles";
}

TEST_F(SagaQuestViewsTest, TheRulesShowTheRowsOfTheQuestsKindOrTheBoostColumns) {
    struct Case {
        const QuestType* type;
        int skin;
        bool boost;
        std::size_t rows;
        const char* firstRow;
    };
    // The number of rows depends on type and skin together: Dice shows five with skin 1 but three
    // with skin 4. The boosted saga differs from the case before it only in its flag, which
    // replaces the rows with the boost box; its row count and text are not compared.
    for (const auto& [type, skin, boost, rows, firstRow] :
         {Case{&QuestType::Board, 2, false, 4, "Play at the quest's tables to move along the board."},
          Case{&QuestType::Dice, 1, false, 5, "Play at the quest's tables to earn quest points."},
          Case{&QuestType::Dice, 4, false, 3, "Play at the quest's tables to earn quest points."},
          Case{&QuestType::Saga, 3, false, 5, "Play matches at the saga's tables to sail along."},
          Case{&QuestType::Saga, 3, true, 0, ""}}) {
        // Saga always makes a saga quest, so type, skin and boost mark are overwritten before the
        // popup sees the model.
        auto model = Saga(4, 0);
        model->questType = type;
        model->skinId = skin;
        if (boost)
            model->boostConfigType = std::string(QuestModel::CONFIG_IN_GAME);
        auto popup = app->Library().Instantiate("features/quest/saga/quest_info")->GetComponent<QuestInfoPopup>();
        popup->SetModel(model);
        journey->RunFrames(2);
        const auto root = popup->GetNode();
        EXPECT_EQ(root->Find("Box/Boost")->ActiveSelf(), boost);
        EXPECT_EQ(root->Find("Box/Regular")->ActiveSelf(), !boost);
        std::size_t shown = 0;
        // Rows that a kind does not use stay in the template switched off, so the active ones are
        // counted and not the children.
        for (const auto& row : root->Find("Box/Regular/Rows")->Children())
            shown += row->ActiveSelf() ? 1 : 0;
        if (!boost) {
            EXPECT_EQ(shown, rows) << type->Name() << skin;
            EXPECT_EQ(root->Find("Box/Regular/Rows/Row1/Text")->GetComponent<engine::ui::Text>()->Value(), firstRow);
            // Exactly one of the two pictures is on: the double one for Dice, the single one for
            // every other type in the table.
            EXPECT_EQ(root->Find("Box/Regular/DoubleImage")->ActiveSelf(), type == &QuestType::Dice);
            EXPECT_EQ(root->Find("Box/Regular/SingleImage")->ActiveSelf(), type != &QuestType::Dice);
        }
        // Removes the popup before the next case, so that two of them never stand in the scene
        // together.
        root->DestroyAndDetach();
    }
}

TEST_F(SagaQuestViewsTest, ClosingAfterTheLastClaimFiresTheCompletionTriggerOnce) {
    auto popup = Popup(Saga(4, 400, {"A", "A", "A", "C"}));
    // Claiming the last stage, 904, sets the trigger as soon as the claim is sent; no reply is
    // played here.
    quest->SendClaimStageReward(9, 904, {});
    EXPECT_TRUE(quest->TriggerQuestCompletionEvent);
    // Closing takes the flag, so a second close would find nothing left to fire.
    popup->CloseView();
    EXPECT_FALSE(quest->TriggerQuestCompletionEvent) << "taken by the close";
}

TEST_F(SagaQuestViewsTest, TheTableRowShowsTheQuestsOwnTablesWhateverTheLobbyWasLastSentUntilItIsGone) {
    auto room = std::make_shared<RoomModel>();
    // Six tables with ids 1 to 6, each stored at the index one below its id.
    for (int id = 1; id <= 6; ++id) {
        auto table = std::make_shared<TableModel>();
        table->id = id;
        table->bet = 100 * id;
        table->targetPoints = 100;
        room->tables.push_back(table);
    }
    Bg::M().lobby->SetRooms(std::vector<RoomPtr>{room});
    auto model = Saga(4, 0);
    // The order of this list is the order of the cards. Id 99 belongs to no table in the room, and
    // the list must be in place before InitTables reads it.
    model->tableList = std::vector<int>{2, 99, 4, 5};
    auto popup = Popup(model);
    const auto group = popup->GetNode()->GetComponentInChildren<TableGroupView>(true);
    group->InitTables();
    journey->RunFrames(3);
    // A card without table data is listed as 0, so an empty card would fail the comparison instead
    // of going unseen.
    const auto shown = [&] {
        std::vector<int> ids;
        for (const auto& table : popup->GetNode()->GetComponentsInChildren<LobbyTableView>())
            ids.push_back(table->TableData() ? table->TableData()->id : 0);
        return ids;
    };
    EXPECT_THAT(shown(), ::testing::ElementsAre(2, 4, 5)) << "an id the lobby lacks is skipped";

    // A tables reply for somebody else's tables leaves the quest's own on its cards.
    Bg::M().lobby->SetSpecialTables(
        std::make_shared<const std::vector<TablePtr>>(std::vector<TablePtr>{room->tables[0], room->tables[5]}));
    journey->RunFrames(2);
    EXPECT_THAT(shown(), ::testing::ElementsAre(2, 4, 5));

    std::vector<int> tapped;
    // The group passes on the clicks of its cards, so a listener needs only this one event.
    group->TableClicked.Subscribe(*popup, [&](const TablePtr& table) { tapped.push_back(table->id); });
    // Raises the second card's event with the table at index 3, which has id 4, the same table
    // that the card shows.
    popup->GetNode()->GetComponentsInChildren<LobbyTableView>()[1]->TableClicked.Raise(room->tables[3]);
    EXPECT_THAT(tapped, ::testing::ElementsAre(4));
}

TEST_F(SagaQuestViewsTest, TheBigPictureShowsOnlyTheKindOfTheFinalPrize) {
    // The template comes from memory: a root with one child for each kind under test. Its key ends
    // in .xml, while Instantiate uses the path without the ending.
    app->Library().AddSource(std::make_shared<engine::testing::MemorySource>(std::map<std::string, std::string>{
        {"big/goods.xml", R"(<Node name="Big"><QuestBigGoods/>)"
                          R"(<Node name="Board"><BigGoodsContainer type="Board"/></Node>)"
                          R"(<Node name="Dice"><BigGoodsContainer type="Dice"/></Node>)"
                          R"(<Node name="Nothing"><BigGoodsContainer type="None"/></Node></Node>)"},
    }));
    struct Case {
        std::vector<int> boards;
        std::vector<int> dice;
        const char* shown;
    };
    // With both a board and dice in the prize, the board wins. In the third case the last stage
    // still holds its 4000 coins, yet coins are not a kind pictured here, so the None container
    // shows.
    for (const auto& [boards, dice, shown] :
         {Case{{3}, {5}, "Board"}, Case{{}, {5}, "Dice"}, Case{{}, {}, "Nothing"}}) {
        auto model = Saga(4, 0);
        // The final prize is the goods of the last stage; changing another stage would not alter
        // the picture.
        model->questStages->back()->goods->Boards = boards;
        model->questStages->back()->goods->Dice = dice;
        auto view = app->Library().Instantiate("big/goods")->GetComponent<QuestBigGoods>();
        view->SetModel(model);
        journey->RunFrames(2);
        // Checks all three containers, so a second one left on fails as surely as the right one
        // being off.
        for (const char* name : {"Board", "Dice", "Nothing"})
            EXPECT_EQ(view->GetNode()->Find(name)->ActiveSelf(), std::string_view(name) == shown) << shown << name;
        view->GetNode()->DestroyAndDetach();
    }
}

// Builds its own app because the row views need neither the quest controller nor the global state
// of the fixture above.
TEST(StageRowsTest, RowsPlaceTheirCardsFromTheirEndsAndShiftThemOneSlotOn) {
    auto app = std::make_unique<engine::Application>(engine::ApplicationOptions{
        .window = {.title = "rows", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
    RegisterGameComponents();
    // Four slots, 100 units apart. Both row templates use this same text, so their results differ
    // only by the kind of row.
    const std::string slots = R"(<Node name="Slots"><Node name="S0" x="0"><StageContainer/></Node>)"
                              R"(<Node name="S1" x="100"><StageContainer/></Node>)"
                              R"(<Node name="S2" x="200"><StageContainer/></Node>)"
                              R"(<Node name="S3" x="300"><StageContainer/></Node></Node>)";
    // Each row finds its slots through the reference to the Slots node and takes 0.2 s for a move.
    app->Library().AddSource(std::make_shared<engine::testing::MemorySource>(std::map<std::string, std::string>{
        {"rows/claimed.xml", "<Node name=\"Row\"><ClaimedStagesContainerView _stageContainers=\"#Slots\" "
                             "_duration=\"0.2\"/>" +
                                 slots + "</Node>"},
        {"rows/unclaimed.xml", "<Node name=\"Row\"><UnclaimedStagesContainerView _stageContainers=\"#Slots\" "
                               "_duration=\"0.2\"/>" +
                                   slots + "</Node>"},
        {"rows/card.xml", R"(<Node name="Card"><StageContainer/></Node>)"},
    }));
    engine::Journey journey(*app, "rows", ::testing::TempDir() + "journeys/rows");
    // Every card is named, so its place can still be recognised after it has moved.
    const auto cards = [&](std::initializer_list<const char*> names) {
        std::vector<engine::Ref<engine::Component>> made;
        for (const char* name : names) {
            auto card = app->Library().Instantiate("rows/card");
            card->SetName(name);
            made.emplace_back(card->GetComponent<StageContainer>());
        }
        return made;
    };
    // Writes a row as one character per slot from the first to the last, with a dash for an empty
    // slot.
    const auto held = [](const StagesContainerView& row) {
        std::string names;
        for (const auto& slot : row.Containers())
            names += slot->HasStage() ? slot->StageView()->GetNode()->Name() : std::string("-");
        return names;
    };

    auto claimed = app->Library().Instantiate("rows/claimed")->GetComponent<ClaimedStagesContainerView>();
    claimed->Initialize(cards({"A", "B"}));
    // Claimed cards fill from the first slot with the latest in front: B takes slot 0 and A slot
    // 1.
    EXPECT_EQ(held(*claimed), "BA--");
    // The returned task is dropped on purpose; the 0.3 s wait that follows outlasts the 0.2 s
    // move.
    std::ignore = claimed->MoveAllStages();
    journey.Wait(engine::Seconds(0.3));
    EXPECT_EQ(held(*claimed), "-BA-");
    EXPECT_NEAR(claimed->Containers()[1]->StageView()->GetNode()->WorldPosition().x,
                claimed->Containers()[1]->Position().x, 0.01f)
        << "the card ends on its new slot";

    auto unclaimed = app->Library().Instantiate("rows/unclaimed")->GetComponent<UnclaimedStagesContainerView>();
    unclaimed->Initialize(cards({"A", "B", "C"}));
    // Unclaimed cards fill from the far end: A, the next to be claimed, takes the last slot, with
    // B and C before it.
    EXPECT_EQ(held(*unclaimed), "-CBA");
    EXPECT_EQ(unclaimed->FirstUnclaimedStage()->GetNode()->Name(), "A");
    // A must leave first. The move shifts each card one slot on, which needs the last slot to be
    // free.
    unclaimed->RemoveStageFromUnclaimedStages();
    std::ignore = unclaimed->MoveAllStages();
    journey.Wait(engine::Seconds(0.3));
    // C and B have each moved one slot, so B now stands where A was.
    EXPECT_EQ(held(*unclaimed), "--CB");

    // A single card goes straight into the last slot and has nowhere to move. The failure comes
    // through the task, so Get is needed to bring it out.
    unclaimed->Initialize(cards({"D"}));
    EXPECT_THROW(unclaimed->MoveAllStages().Get(), std::logic_error) << "the last slot is taken";
    // Five cards do not fit four slots, and the row refuses them with an exception instead of
    // dropping one.
    EXPECT_THROW(claimed->Initialize(cards({"A", "B", "C", "D", "E"})), std::logic_error) << "more cards than slots";
}

} // namespace
} // namespace zuviva
