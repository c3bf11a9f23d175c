/*
 * Checks the mission controller's rules: the titles of challenges, the tables they mark, updates
 * at the end of a match, prize claims, the progress bar and the banner's picture. Claims go out
 * through the host's callback into `requests`, and Answer() sends back a reply by index, after
 * which frames let the claim's task finish. Balance, store and received goods are shared through
 * the fixture, so the tests compare them before and after each step. Some tests replace a single
 * host callback to control what the controller gets and when.
 */
#include "features/missions/controllers/MissionController.h"

#include "MissionFixture.h"
#include "comms/models/lobby/TableModel.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ims/model/IMSInteractionZone.h"

namespace zuviva::missions {
namespace {

using engine::Json;

// `type` may be empty, which stands for a challenge without a known type and has to give an empty
// title.
ChallengePtr Challenge(std::optional<ChallengeType> type, std::vector<int> thresholds) {
    auto challenge = std::make_shared<ChallengeModel>();
    challenge->Type = type;
    challenge->Thresholds = std::move(thresholds);
    return challenge;
}

class MissionControllerTest : public MissionFixture {};

TEST_F(MissionControllerTest, TitlesEachChallengeTypeWithCountedNouns) {
    struct Case {
        std::optional<ChallengeType> type;
        std::vector<int> thresholds;
        std::string title;
    };
    using T = ChallengeType;
    // The thresholds fill the title in order. With none, a win challenge falls back to 5 games,
    // while a missing second threshold or a count of zero rounds gives no title at all. Large
    // numbers are shortened for coins, 150000 to "150K", but grouped for bets, 2500 to "2,500". A
    // count of one can change the wording and not just the noun, as in "once" or "at the end of a
    // round".
    const std::vector<Case> cases{
        {T::Win_X_Games, {1}, "Win 1 game"},
        {T::Win_X_Games, {3}, "Win 3 games"},
        {T::Win_X_Games, {}, "Win 5 games"},
        {T::Play_X_Games, {2}, "Play 2 games"},
        {T::Win_X_Games_Row, {1}, "Win 1 game in a row"},
        {T::Earn_Coins, {150000}, "Earn 150K coins"},
        {T::Win_N_Games_With_M_Points, {2, 100}, "Win 2 games with 100 points"},
        // The rounds are the second threshold, not the first again.
        {T::Win_N_Games_In_M_Rounds, {2, 5}, "Win 2 games in 5 rounds"},
        {T::Win_N_Games_In_M_Rounds, {2}, ""},
        {T::Sum_N_Bets, {2500}, "Play games for a total of 2,500"},
        {T::Win_N_Game_With_Multiplier_M_Plus, {1, 3}, "Win a game by a multiplier of 3 or above"},
        {T::Win_N_Game_With_Multiplier_M_Plus, {4, 3}, "Win 4 games by a multiplier of 3 or above"},
        {T::Win_N_Game_With_Multiplier_M_Plus_In_A_Row, {1, 2}, "Win 1 games in a row by a multiplier of 2 or above"},
        {T::Win_N_Stars, {1}, "Win a total of 1 star"},
        {T::Purchase_1_Time, {1}, "Buy any"},
        {T::Purchase_4_Times, {4}, "Make 4 purchases"},
        {T::Win_Clean_N_Rounds, {2}, "Win 2 rounds with a clean hand"},
        {T::Level_Up, {1}, "Level up once"},
        {T::Level_Up, {2}, "Level up twice"},
        {T::Level_Up, {4}, "Level up 4 times"},
        {T::Win_X_Rounds_By_Zuviva, {1}, "Win 1 round by Zuviva"},
        {T::Win_X_Rounds_With_Y_Points, {1, 30}, "Score 30 points or higher at the end of a round"},
        {T::Win_X_Rounds_With_Y_Points, {3, 1}, "Score 1 point or higher at the end of 3 rounds"},
        {T::Win_X_Rounds_With_Y_Points, {0, 30}, ""},
        {T::Win_X_Games_With_A_Point_Gap_Of_Y_Or_Higher, {2, 50}, "Win 2 games with a point gap of 50 or higher"},
        {std::nullopt, {3}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Controller().GetTitleFromChallenge(*Challenge(c.type, c.thresholds)), c.title) << c.title;
}

TEST_F(MissionControllerTest, MarksOnlyTablesWhoseBetPassesTheOperatorAndWhoseIdIsListed) {
    struct Case {
        BetOperator op;
        std::optional<int> id;
        int tableId;
        std::int64_t bet;
        bool marked;
    };
    // The challenge's bet is 500 throughout. Max takes bets up to and including it, Min takes it
    // and above, and Exact takes nothing else. An empty id accepts any table; a given id has to
    // match and the bet still has to pass, so table 7 with a bet of 100 is not marked.
    const std::vector<Case> cases{
        {BetOperator::Max, {}, 1, 100, true},   {BetOperator::Max, {}, 1, 500, true},
        {BetOperator::Max, {}, 1, 1000, false}, {BetOperator::Min, {}, 1, 500, true},
        {BetOperator::Min, {}, 1, 1000, true},  {BetOperator::Min, {}, 1, 100, false},
        {BetOperator::Exact, {}, 1, 500, true}, {BetOperator::Exact, {}, 1, 1000, false},
        {BetOperator::Min, 7, 7, 500, true},    {BetOperator::Min, 7, 8, 500, false},
        {BetOperator::Min, 7, 7, 100, false},
    };
    for (const Case& c : cases) {
        ChallengeModel challenge;
        challenge.BOperator = c.op;
        challenge.Bet = 500;
        TableModel table;
        table.id = c.tableId;
        table.bet = c.bet;
        EXPECT_EQ(MissionController::IsValidTableForChallenge(&table, challenge, c.id), c.marked)
            << static_cast<int>(c.op) << " table " << c.tableId << " bet " << c.bet;
    }
    // A missing table is answered with false, so callers may pass null.
    EXPECT_FALSE(MissionController::IsValidTableForChallenge(nullptr, ChallengeModel(), std::nullopt));
}

TEST_F(MissionControllerTest, AppliesAnEndOfMatchUpdateOnlyToTheStoredMissionOfItsId) {
    // The arguments are the order, the progress, the thresholds and the status. Orders count from
    // one, so order 2 is Challenges[1].
    auto mission =
        PlayMission(812, {std::make_shared<ChallengeModel>(1, 1, std::vector<int>{3}, ChallengeStatus::InProgress),
                          std::make_shared<ChallengeModel>(2, 0, std::vector<int>{5}, ChallengeStatus::Locked)});
    const auto entry = [](int missionId, int order, int progress, MissionStatus status) {
        MissionEndGameData data;
        data.missionId = missionId;
        data.missionType = MissionType::Play;
        data.challengeOrder = order;
        data.challengeProgress = progress;
        data.challengeStatus = ChallengeStatus::Completed;
        data.missionStatus = status;
        return data;
    };
    // Mission 900 isn't the stored one, so the update changes no progress and queues no prize,
    // even though it reports a completed mission.
    Controller().MissionUpdate({{entry(900, 1, 3, MissionStatus::Completed)}});
    EXPECT_EQ(mission->Challenges[0]->Progress, 1);
    EXPECT_TRUE(Store().MissionGoodsCollection.empty());

    // The same entry comes twice in one update; the prize must still be queued only once.
    Controller().MissionUpdate(
        {{entry(812, 2, 5, MissionStatus::Completed), entry(812, 2, 5, MissionStatus::Completed)}});
    EXPECT_EQ(mission->Challenges[1]->Progress, 5);
    EXPECT_EQ(mission->Challenges[1]->Status, ChallengeStatus::Completed);
    EXPECT_EQ(mission->Challenges[0]->Progress, 1);
    // The index moves on past the finished challenge. With two challenges, 2 is one beyond the
    // last, so it must be checked before it is used to look one up.
    EXPECT_EQ(mission->ActiveChallengeIndex, 2);
    EXPECT_EQ(mission->Status, MissionStatus::Completed);
    EXPECT_EQ(Store().MissionGoodsCollection.size(), 1U);
    ASSERT_TRUE(Controller().ChallengeModelUpdate);
    // The threshold of 5 shows that the update to present belongs to the second challenge, not to
    // the first, whose threshold is 3.
    EXPECT_EQ(Controller().ChallengeModelUpdate->Thresholds, std::vector<int>{5});
    EXPECT_FALSE(Controller().ChallengeModelUpdate->IsChallengeCompleted);

    // An order outside the mission still queues its prize but moves no challenge.
    Controller().MissionUpdate({{entry(812, 3, 9, MissionStatus::Active)}});
    // The entry says Active, so a mission that stays Completed shows that its status wasn't
    // overwritten either.
    EXPECT_EQ(mission->Status, MissionStatus::Completed);
}

TEST_F(MissionControllerTest, AChallengeClaimShowsThePrizeBeforeItCreditsTheBalanceAndLeavesTheStoreAlone) {
    balance = 5000;
    auto mission = PlayMission(812, {std::make_shared<ChallengeModel>()});
    // The store moves on to mission 813 while the prize of 812 is still to be claimed, so the
    // claim has to work from the ids it was given and must not write 812 back.
    auto newer = std::make_shared<MissionModelData>(*mission);
    newer->ID = 813;
    Store().SetMission(newer);
    std::optional<PurchaseSuccessData> shown;
    std::int64_t balanceWhenShown = 0;
    // Records the balance at the moment the popup is raised, which shows whether the coins were
    // credited before or after it.
    Controller().OnClaimChallengesRewardsPopupAnimation.Subscribe(Controller(), [&](const PurchaseSuccessData& data) {
        shown = data;
        balanceWhenShown = balance;
    });

    // The challenge is given by its index from zero and sent as an order from one: 0 becomes "oId"
    // 1.
    auto claim = Controller().ClaimSingleChallengeReward(812, 0, true);
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].command, "claimChallengePrize");
    EXPECT_EQ(requests[0].body, Json::Parse(R"({"mId": 812, "oId": 1})"));
    Answer(0, true, R"({"sts": "S", "cBe": 7, "rGs": [{"gTe": "C", "quy": 1000}, {"gTe": "G", "quy": 2}]})");
    RunFrames(2);
    ASSERT_TRUE(claim.IsDone());
    EXPECT_TRUE(claim.Get());
    ASSERT_TRUE(shown);
    // The popup gets both ends of the count, 5000 and 5000 + 1000 = 6000, while the real balance
    // is still 5000. The reply's "cBe" of 7 is not taken as the balance.
    EXPECT_EQ(shown->BalanceBeforePurchase, 5000);
    EXPECT_EQ(shown->BalanceAfterPurchase, 6000);
    EXPECT_EQ(balanceWhenShown, 5000);
    EXPECT_EQ(balance, 6000);
    // The coins are added to the balance; the two gems arrive through the goods handed to the
    // host.
    ASSERT_EQ(goodsReceived.size(), 1U);
    EXPECT_EQ(goodsReceived[0]->Gems.quantity, 2);
    EXPECT_EQ(Store().GetMission(MissionType::Play)->ID, 813);
}

TEST_F(MissionControllerTest, EachClaimKeepsItsOwnHandlerAndAnUnansweredOneFailsAfterItsTimeOut) {
    auto first = Controller().ClaimSingleChallengeReward(812, 0, false);
    auto second = Controller().ClaimSingleChallengeReward(812, 1, false);
    ASSERT_EQ(requests.size(), 2U);
    // Answers the second claim first. Only that one may end; the first keeps waiting for its own
    // reply.
    Answer(1, false, R"({"sts": "F", "eNr": 3})");
    RunFrames(2);
    ASSERT_TRUE(second.IsDone());
    EXPECT_FALSE(second.Get());
    EXPECT_FALSE(first.IsDone());

    // One second past the limit, so the claim that nobody answered ends with false and an error
    // instead of waiting for ever.
    RunFor(MissionAdapter::CLAIM_TIMES_OUT + 1);
    ASSERT_TRUE(first.IsDone());
    EXPECT_FALSE(first.Get());
    EXPECT_THAT(errors,
                testing::Contains(testing::HasSubstr("[MissionAdapter.claimChallengePrize] [No reply in time]")));
    EXPECT_EQ(balance, 0);

    // The server paid after all: the late answer is credited without a second result.
    Answer(0, true, R"({"sts": "S", "rGs": [{"gTe": "C", "quy": 300}]})");
    EXPECT_EQ(balance, 300);
}

TEST_F(MissionControllerTest, ClaimsTheLastClaimableMissionPrizeAndNothingWithoutOne) {
    // With no prize queued the task still ends, with false, and nothing is sent.
    auto none = Controller().ClaimMissionRewards();
    RunFrames(1);
    ASSERT_TRUE(none.IsDone());
    EXPECT_FALSE(none.Get());
    EXPECT_TRUE(requests.empty());

    // Mission 812 is added twice but kept once, so two entries remain. The claim below takes the
    // last of them, 812, and leaves 811 alone.
    Controller().AddMissionToClaimMissionsList(811, MissionType::Play, std::make_shared<IMSGoodsList>());
    Controller().AddMissionToClaimMissionsList(812, MissionType::Play, std::make_shared<IMSGoodsList>());
    Controller().AddMissionToClaimMissionsList(812, MissionType::Play, std::make_shared<IMSGoodsList>());
    EXPECT_EQ(Store().MissionGoodsCollection.size(), 2U);
    int popups = 0;
    Controller().OnClaimMissionRewardPopupAnimation.Subscribe(Controller(),
                                                              [&](const PurchaseSuccessData&) { ++popups; });
    auto claim = Controller().ClaimMissionRewards();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].body, Json::Parse(R"({"mId": 812})"));
    Answer(0, true, R"({"sts": "s", "rGs": [{"gTe": "C", "quy": 10000}]})");
    RunFrames(2);
    EXPECT_TRUE(claim.Get());
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(balance, 10000);
}

TEST_F(MissionControllerTest, TheFillStartsFromTheProgressLastShownAndStoresTheNewOne) {
    auto mission = PlayMission(812, {});
    auto challenge = std::make_shared<ChallengeModel>();
    challenge->Order = 2;
    // The key joins the mission's id and the challenge's order, so each challenge remembers its
    // own progress.
    const std::string key = "MissionProgress_812_2";
    // Stored settings can outlast a test run, so the key is removed before the test, to start the
    // bar from nothing, and again after it.
    engine::Service<engine::StoredSettings>().DeleteKey(key);
    auto node = engine::Node::Create("Bar");
    auto fill = node->AddComponent<engine::ui::Image>();
    auto text = node->AddComponent<engine::ui::Text>();

    // Progress 3 of 5 fills the bar to 0.6. After two frames it must still be on its way there.
    auto first = Controller().FillAnimationCoroutine(mission, challenge, fill, text, 3, 5);
    RunFrames(2);
    EXPECT_FALSE(first.IsDone());
    EXPECT_LT(fill->FillAmount(), 0.6F);
    RunFor(4);
    ASSERT_TRUE(first.IsDone());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.6F);
    EXPECT_EQ(text->Value(), "3/5");
    EXPECT_EQ(engine::Service<engine::StoredSettings>().GetString(key), "3");

    // A progress of 9 is beyond the goal of 5, so the bar stops at full and 5 is stored, not 9.
    auto again = Controller().FillAnimationCoroutine(mission, challenge, fill, text, 9, 5);
    RunFor(6);
    ASSERT_TRUE(again.IsDone());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0F);
    EXPECT_EQ(engine::Service<engine::StoredSettings>().GetString(key), "5");
    engine::Service<engine::StoredSettings>().DeleteKey(key);
    node->Destroy();
}

TEST_F(MissionControllerTest, TheBannerZoneIsTheLastAtItsLocationAndAMissingOneIsAnError) {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    // The hook is global and writes into a local vector by reference, so it has to be taken off
    // before the test ends.
    engine::SetLogHook([&](engine::LogLevel level, std::string_view line) {
        if (line.find("GetIMSInteractionZone") != std::string_view::npos)
            lines.emplace_back(level, line);
    });
    const auto zone = [](std::string location, std::string source) {
        auto made = std::make_shared<IMSInteractionZone>();
        made->location = std::move(location);
        made->source = std::move(source);
        return made;
    };
    // Two zones share L10, and the later one wins. L1 is there to show that the location is
    // compared as a whole and not by its beginning.
    std::vector<std::shared_ptr<IMSInteractionZone>> zones = {zone("L1", "spin"), zone("L10", "old"),
                                                              zone("L10", "new")};
    // Works on a copy of the current host, so replacing one callback keeps the others that the
    // fixture set.
    MissionHost host = MissionAdapter::Host();
    host.zones = [&zones] { return zones; };
    MissionAdapter::SetHost(host);

    const auto found = MissionAdapter::Controller()->GetIMSInteractionZone();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->source, "new");
    // The callback reads `zones` by reference, so cutting the list to its first entry leaves only
    // L1 for the next lookup.
    zones.resize(1);
    EXPECT_FALSE(MissionAdapter::Controller()->GetIMSInteractionZone());
    engine::SetLogHook({});
    ASSERT_EQ(lines.size(), 2U);
    // A lookup that finds the zone is logged as information, one that doesn't as an error.
    EXPECT_EQ(lines[0].first, engine::LogLevel::Info);
    EXPECT_EQ(lines[1].first, engine::LogLevel::Error);
    EXPECT_THAT(lines[1].second,
                testing::HasSubstr("[MissionController.GetIMSInteractionZone] [L10 IMSInteractionZone]"));
}

TEST_F(MissionControllerTest, APictureThatArrivesLateIsKeptAndAnnouncedOnce) {
    // Lets the test decide when the picture arrives: the load stays open until SetResult() is
    // called.
    engine::TaskCompletionSource<std::optional<engine::Sprite>> picture;
    MissionHost host = MissionAdapter::Host();
    host.zones = [] {
        auto zone = std::make_shared<IMSInteractionZone>();
        zone->location = "L10";
        return std::vector<std::shared_ptr<IMSInteractionZone>>{zone};
    };
    host.loadZoneSprite = [&picture](std::shared_ptr<IMSInteractionZone>) { return picture.GetTask(); };
    MissionAdapter::SetHost(host);
    auto controller = MissionAdapter::Controller();
    int announced = 0;
    const auto owner = std::make_shared<int>(0);
    controller->OnMissionIconLoaded.Subscribe(std::weak_ptr<const void>(owner), [&announced] { ++announced; });

    // This call starts the load and returns at once without a picture, so the caller has to wait
    // for OnMissionIconLoaded to draw it.
    EXPECT_FALSE(controller->GetMissionIMSImage()) << "nothing to show before the picture arrives";
    EXPECT_EQ(announced, 0);
    picture.SetResult(std::optional<engine::Sprite>(engine::Sprite{.key = "missions/mission_icon"}));
    // The result is handled on the loop, so a frame has to run before the icon is kept and the
    // event raised.
    loop.RunFrame();
    ASSERT_TRUE(controller->MissionIcon());
    EXPECT_EQ(controller->MissionIcon()->key, "missions/mission_icon");
    EXPECT_EQ(announced, 1) << "what was drawn without it draws it now";
}

} // namespace
} // namespace zuviva::missions
