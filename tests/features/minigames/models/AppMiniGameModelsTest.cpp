/*
 * Feeds reply messages, written as text, to the app's mini-game commands and checks the records
 * they fill, then checks the plan list and the text of outgoing messages. A command parses a
 * message in Execute and leaves the result in its own plan or action, or in the list it was
 * created with. These models live in their own namespace and differ in some rules from the model
 * the controller uses.
 */
#include "features/minigames/models/AppMiniGameModels.h"

#include "comms/codec/BgMessages.h"
#include "dormant/featurehost/AppMiniGameCommands.h"
#include "tests/features/framework/host/HostFixture.h"

#include <gmock/gmock.h>

namespace zuviva::app_minigame {
namespace {

using testing::ElementsAre;

class AppMiniGameModelsTest : public HostFixture {};

// A text that does not parse marks the test as failed but still returns an empty message, so the
// test goes on instead of reading an empty optional.
MMessage Message(std::string_view text) {
    auto message = BgMessages::FromString(text);
    EXPECT_TRUE(message) << text;
    return message.value_or(MMessage{});
}

TEST_F(AppMiniGameModelsTest, TheAppsPlanCommandsFillTheirRecordsAndNoPlanJoinsTheList) {
    auto plans = std::make_shared<MiniGamesModel>();
    auto active = engine::Object::Create<MiniGameGetActivePlansCommand>(plans);
    // The first field is the result: 0 lets the ids through, while the 1 below makes the command
    // ignore the ids sent with it.
    active->Execute(Message("N1{0,{4,7}}"));
    EXPECT_THAT(plans->activePlans, ElementsAre(4, 7));
    active->Execute(Message("N1{1,{9}}"));
    EXPECT_THAT(plans->activePlans, ElementsAre(4, 7)) << "a failed reply keeps the ids";

    // This command is created without the plan list, so the parsed plan stays in the command until
    // a caller passes it to AddMiniGame. The revive price is the first of {10,20} because two
    // prices with two revives left means none is used yet.
    auto progress = engine::Object::Create<MiniGameGetUserPlanProgressCommand>();
    progress->Execute(Message("N2{0,3,1,I,5,0,4,{2,4},99,{T,2,1},{},{10,20},{},{},{},"
                              "{{img,loc,{1,2},s1,4,3},{img,loc,{},s2,1,1}},12}"));
    ASSERT_TRUE(progress->plan);
    const auto& plan = *progress->plan;
    EXPECT_EQ(plan.planType, PlanType::Lobby);
    EXPECT_EQ(plan.maxStageReached, 0);
    EXPECT_EQ(plan.currentStage, 3);
    EXPECT_EQ(plan.revivesLeft, 2);
    EXPECT_EQ(plan.GetRevivalCost(), 10);
    EXPECT_EQ(plan.secondaryItemCurrency.id, "") << "an empty currency block";
    ASSERT_EQ(plan.assistant.size(), 2u);
    EXPECT_EQ(plan.assistant[0].closeId, "0") << "a close id of 3 is kept as 0";
    EXPECT_THAT(plan.assistant[0].buttonsInMessage, ElementsAre(1, 2));
    EXPECT_EQ(plan.assistant[1].closeId, "1");
    EXPECT_EQ(plan.assetIndex(), "12");
    EXPECT_TRUE(plans->miniGames.empty()) << "nothing hands the plan on";

    auto play = engine::Object::Create<MiniGameUserPlayCommand>();
    // A reply that reports an error still has its prompts read; only the action type becomes
    // INVALID.
    play->Execute(Message("N3{4,0,0,2,I,1,1,1,{},{},{{a,b,{},s9,1,0}},3}"));
    ASSERT_TRUE(play->action);
    EXPECT_EQ(play->action->actionType, UserAction::INVALID);
    ASSERT_EQ(play->action->assistant.size(), 1u);
    EXPECT_EQ(play->action->assistant[0].sentenceId, "s9");
    EXPECT_EQ(LinesWith("INVALID_GAME_FLOW"), 1u);
}

TEST_F(AppMiniGameModelsTest, ASecondPlanOfOneTypeReplacesTheFirst) {
    MiniGamesModel plans;
    int added = 0;
    auto owner = engine::Node::Create("Listener");
    plans.onMiniGamePlanAdded.Subscribe(*owner, [&added] { ++added; });
    auto lobby = std::make_shared<MiniGameModel>();
    lobby->planType = PlanType::Lobby;
    auto topical = std::make_shared<MiniGameModel>();
    topical->planType = PlanType::Topical;
    auto second = std::make_shared<MiniGameModel>();
    second->planType = PlanType::Lobby;
    // The earlier plan of the same type is removed and the new one appended, so the lobby plan
    // moves behind the topical one. A replacement raises the added event like any addition, giving
    // 3; a null plan raises nothing and is only logged.
    plans.AddMiniGame(lobby);
    plans.AddMiniGame(topical);
    plans.AddMiniGame(second);
    plans.AddMiniGame(nullptr);
    EXPECT_THAT(plans.miniGames, ElementsAre(topical, second));
    EXPECT_EQ(added, 3);
    EXPECT_EQ(plans.GetMiniGame(PlanType::Lobby), second);
    EXPECT_FALSE(plans.GetMiniGame(PlanType::Collectibles));
    EXPECT_EQ(LinesWith("MiniGame model is null"), 1u);

    // The badge here asks only for balance >= fee, so 0 >= 0 gives 1 and 0 >= 1 gives 0. A new
    // model of the outer namespace gives 0 for the same zeros, so the two are not interchangeable.
    MiniGameModel empty;
    EXPECT_EQ(empty.indicatorCount(), 1) << "a zero fee counts even without tickets";
    empty.mainCurrency.entryFeeThreshold = 1;
    EXPECT_EQ(empty.indicatorCount(), 0);
}

// The whole text is compared, so a changed enum number or parameter order shows up here. The item
// amount travels in a nested block of its own, after the two plain numbers.
TEST_F(AppMiniGameModelsTest, TheMessageBuildersWriteTheirCodesAndNumbers) {
    EXPECT_EQ(MiniGameUserPlayCommand::GetPlayMessage(PlanType::Topical, UserAction::COLLECT).ToString(),
              "[Message: code=N3, params=2,4]");
    EXPECT_EQ(MiniGameDebugCommand::PurgeUserPlan(PlanType::Lobby).ToString(), "[Message: code=X3, params=0,1]");
    EXPECT_EQ(MiniGameDebugCommand::AddItems(PlanType::Collectibles, 50).ToString(),
              "[Message: code=X3, params=1,0,{50}]");
}

} // namespace
} // namespace zuviva::app_minigame
