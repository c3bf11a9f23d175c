/*
 * Drives the Tollmere controller with server messages written as text and passed through the real
 * parser, then checks its state, the messages it sends and the steps it asks of the lounge's
 * modules. Most tests set up a plan with its progress, click the roll, feed in the reply and run
 * frames until the turn has played out. The reply decides the tiles, the dice and the prison's
 * end, so a test steers a turn by the numbers it writes there. The modules record their calls as
 * short texts, whose order shows the course of the turn.
 */
#include "features/tollmere/controllers/BaseTollmereController.h"

#include "common/time/DateUtils.h"
#include "comms/models/features/FeatureSkin.h"
#include "engine/render/Sprite.h"
#include "features/framework/views/FeatureWheel.h"
#include "features/tollmere/comms/TollmereCommands.h"
#include "tests/features/tollmere/TollmereFixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The board of the tests: go at 0, a banana at 4, the boss at 7, a teleport at 11, prison at 21, coins elsewhere.
std::string Board() {
    std::string tiles;
    for (int i = 0; i < BaseTollmereController::BOARD_TILES; ++i) {
        // These are plain strings, so the doubled braces are real: a tile is a list holding one
        // good. The board later enters fmt::format as an argument, where its braces are not read
        // as escapes, unlike those in the format strings below.
        const char* tile = i == 0    ? "{{BF,1,57}}"
                           : i == 4  ? "{{BF,1,51}}"
                           : i == 7  ? "{{BF,1,50}}"
                           : i == 11 ? "{{BF,1,52}}"
                           : i == 21 ? "{{BF,1,55}}"
                                     : "{{C,200,-1}}";
        // The index doubles as the test for the separator: 0 is false, so no comma stands before
        // the first tile.
        tiles += (i ? "," : "") + std::string(tile);
    }
    return "{" + tiles + "}";
}

/// A wheel that notes whether it was asked to show the double prize.
class RecordingWheel final : public engine::Component, public IFeatureWheel {
public:
    engine::Task<> Init(std::shared_ptr<IBaseFeature>, bool, std::vector<QuorvaleGoodsList>,
                        std::function<void()>) override {
        co_return;
    }
    engine::Task<> Init(std::shared_ptr<IBaseFeature>, bool, std::vector<engine::Sprite>,
                        std::function<void()>) override {
        co_return;
    }
    // The overload taking goods lists is the one that records; the one taking sprites finishes
    // without a trace, so a spin through it would show up as a missing entry.
    engine::Task<> InitWithSpinStart(std::shared_ptr<IBaseFeature>, bool isDoubled, std::vector<QuorvaleGoodsList>, int,
                                     QuorvaleGoodsList) override {
        spins.push_back(isDoubled);
        co_return;
    }
    engine::Task<> InitWithSpinStart(std::shared_ptr<IBaseFeature>, bool, std::vector<engine::Sprite>, int,
                                     QuorvaleGoodsList) override {
        co_return;
    }
    engine::Task<> StartSpin(int, QuorvaleGoodsList) override { co_return; }
    engine::Task<> Close() override { co_return; }

    // One entry per recorded spin in the order they started, true for the double prize.
    std::vector<bool> spins;
};

class BaseTollmereControllerTest : public TollmereFixture {
protected:
    /// A running plan whose progress has these dice, this tile and this prison end.
    void GivePlan(int dice, int tile, std::int64_t prisonEnd = 0) {
        // The plan goes in before its progress. Its dates reach from ten seconds ago to more than
        // a day ahead, so it is running throughout a test.
        controller->OnPlanMessageReceived(TollmereParser::ParsePlanCommand(
            Message(fmt::format("Q1{{0,1,{},{},{},{{{{lounge/a}}}},{{}}}}", DateUtils::UnixTimestamp() - 10,
                                DateUtils::UnixTimestamp() + 90061, dice))));
        controller->OnPlanProgressMessageReceived(TollmereParser::ParseProgressCommand(Message(fmt::format(
            "Q4{{0,I,I,6,{},{},1,{{}},{{}},3,0,{},10,0,3,5,0,{{}},4,{},0}}", dice, tile, prisonEnd, Board()))));
        // Forgets what the setup itself sent, so a test compares just the messages its own actions
        // cause.
        comms.sent.clear();
    }
    /// The roll's reply: the die, the dice after it, the goods, the two tiles and the prison end.
    void Roll(int die, int diceBalance, std::string goods, int landed, int next, std::int64_t prisonEnd = 0) {
        // The click comes first because the reply answers it. The frames afterwards give the
        // modules time to finish the turn, so callers see its end state; a test that needs the
        // middle of a turn feeds the reply by hand.
        controller->OnRollDiceClick(false);
        controller->OnRollDiceMessageReceived(TollmereParser::ParseTollmereRollDiceCommand(Message(fmt::format(
            "Q5{{0,{},1000,{},{},0,{},{},{},10,0,0,0}}", die, diceBalance, goods, landed, next, prisonEnd))));
        RunFrames(12);
    }
};

TEST_F(BaseTollmereControllerTest, ARollWithoutDiceAsksForNone) {
    GivePlan(0, 0);
    std::vector<bool> insufficient;
    // The flag given to the click comes back through the event, so a listener learns whether the
    // refused roll was an automatic one.
    controller->onInsufficientDice.Subscribe(*controller, [&](bool autoRoll) { insufficient.push_back(autoRoll); });
    controller->OnRollDiceClick(true);
    EXPECT_THAT(comms.sent, IsEmpty());
    EXPECT_THAT(insufficient, ElementsAre(true));
    // No message went out, so no reply would come to give the controls back; they must not be
    // taken in the first place.
    EXPECT_TRUE(controller->isInteractable());
}

TEST_F(BaseTollmereControllerTest, ATurnPlaysTheServersMoveCreditsTheTileOnceAndGivesTheControlsBack) {
    auto modules = AddModules();
    GivePlan(5, 1);
    controller->OnRollDiceClick(false);
    EXPECT_THAT(comms.sent, ElementsAre("Q5"));
    EXPECT_FALSE(controller->isInteractable());
    // Roll clicks again while the first click still awaits its reply, yet the calls below show a
    // single turn. The piece goes from tile 1 by a 2 to tile 3, and the reply names 3 twice,
    // meaning no follow-up move.
    Roll(2, 9, "{{C,200,-1}}", 3, 3);
    // The plan began with 5 dice, so counting down one would leave 4; 9 can come from the reply
    // alone.
    EXPECT_EQ(controller->currentDicesAmount(), 9) << "the server's balance replaces the local count";
    EXPECT_EQ(controller->playerCurrentTile(), 3);
    EXPECT_THAT(modules->calls, ElementsAre("roll 2", "move 3 0", "land 3 realGood", "goods"));
    ASSERT_EQ(credited.size(), 1U);
    EXPECT_EQ(balance, 200) << "the tile's coins are credited at the start of the turn";
    // The credit was made while the controller was still marked as delivering, a mark that is gone
    // once the turn is over.
    EXPECT_THAT(creditedWhileDelivering, ElementsAre(true));
    EXPECT_FALSE(controller->DontUpdateRolls());
    EXPECT_TRUE(controller->isInteractable());
}

TEST_F(BaseTollmereControllerTest, ATurnIsRunningOnlyUntilItEndsEvenWithNothingToWaitFor) {
    int ended = 0;
    controller->onTurnEnd.Subscribe(*controller, [&] { ++ended; });
    GivePlan(5, 1);
    // No modules have been added yet, so no die or move has to be waited for.
    Roll(2, 4, "{}", 3, 3);
    EXPECT_EQ(ended, 1) << "a lounge without modules plays the turn at once";
    EXPECT_FALSE(controller->IsTurnRunning());
    EXPECT_TRUE(controller->isInteractable());

    auto modules = AddModules();
    controller->OnRollDiceClick(false);
    // The reply is written out because Roll would also run the frames and the turn would be over
    // before it could be seen running. It moves the piece from 3 by a 2 to 5.
    controller->OnRollDiceMessageReceived(
        TollmereParser::ParseTollmereRollDiceCommand(Message("Q5{0,2,1000,3,{},0,5,5,0,10,0,0,0}")));
    EXPECT_TRUE(controller->IsTurnRunning()) << "the die is still rolling";
    RunFrames(12);
    // The count spans both turns, so 2 means that the second one ended exactly once.
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(controller->IsTurnRunning());
}

TEST_F(BaseTollmereControllerTest, ABananaSlidesAndAnyOtherFollowUpTeleports) {
    // A follow-up is a reply whose second tile differs from the first. The starting tile is two
    // short of the landing: 2 to 4 and then a slide to 6, or 9 to 11 and then a teleport to 0. The
    // last number of the recorded move tells the two apart.
    for (const auto& [landed, next, slide] :
         std::vector<std::tuple<int, int, std::string>>{{4, 6, "move 6 1"}, {11, 0, "move 0 2"}}) {
        auto modules = AddModules();
        GivePlan(5, landed - 2);
        Roll(2, 4, "{}", landed, next);
        EXPECT_THAT(modules->calls, testing::Contains(slide)) << "landed on " << landed;
        EXPECT_EQ(controller->playerCurrentTile(), next);
    }
}

TEST_F(BaseTollmereControllerTest, InPrisonOnlyTheRequiredRollMovesThePlayer) {
    const std::int64_t later = DateUtils::UnixTimestamp() + 3600;
    struct Case {
        int die;
        std::int64_t prisonEnd;
        std::vector<std::string> calls;
    };
    // A 3 with the end still ahead keeps the player in. A 6 frees the player and plays a normal
    // move to tile 2. A 4 whose reply carries an end of 0 frees the player without a move, so no
    // landing or goods follow.
    for (const auto& [die, prisonEnd, calls] :
         std::vector<Case>{{3, later, {"roll 3 in prison"}},
                           {6, 0, {"roll 6 in prison", "leave prison by 6", "move 2 0", "land 2 realGood", "goods"}},
                           {4, 0, {"roll 4 in prison", "leave prison at zero"}}}) {
        auto modules = AddModules();
        GivePlan(5, 21, later);
        // Just the 6 names a new tile; the other replies repeat the prison's tile 21.
        Roll(die, 4, "{}", die == 6 ? 2 : 21, die == 6 ? 2 : 21, prisonEnd);
        EXPECT_EQ(modules->calls, calls) << "rolled " << die;
        EXPECT_EQ(controller->isInPrison(), prisonEnd > 0);
        EXPECT_TRUE(controller->isInteractable());
    }
}

TEST_F(BaseTollmereControllerTest, LeavingTheLoungeEndsTheTurnAndThePrisonsExitWhereTheyStand) {
    auto modules = AddModules();
    GivePlan(5, 2);
    controller->OnRollDiceClick(false);
    // A banana on 4 would slide the piece on to 6.
    controller->OnRollDiceMessageReceived(
        TollmereParser::ParseTollmereRollDiceCommand(Message("Q5{0,2,1000,4,{},0,4,6,0,10,0,0,0}")));
    // Stops as soon as the first move is recorded, so the lounge is left between that move and the
    // slide. Five frames are the limit, and the assertion after the loop fails the test if the
    // move has not come by then.
    for (int frame = 0; frame < 5 && modules->calls.size() < 2; ++frame)
        RunFrames(1);
    ASSERT_THAT(modules->calls, ElementsAre("roll 2", "move 4 0"));
    controller->StopLoungeRoutines();
    // As many frames as Roll gives a whole turn, so a slide or landing that was still pending
    // would have had time to appear.
    RunFrames(12);
    EXPECT_THAT(modules->calls, ElementsAre("roll 2", "move 4 0")) << "no slide and no landing after the lounge";
    EXPECT_FALSE(controller->IsTurnRunning());
    EXPECT_TRUE(controller->isInteractable()) << "the next lounge starts with the controls";

    modules->calls.clear();
    comms.sent.clear();
    // Leaving prison runs its own routine and holds the controls meanwhile. Stopping the lounge
    // must end that routine too, or the next lounge would open with the controls taken.
    controller->UpdateModelAfterLeavingPrisonFromGemsOrAd();
    EXPECT_FALSE(controller->isInteractable()) << "the prison's exit holds the controls";
    controller->StopLoungeRoutines();
    RunFrames(3);
    EXPECT_TRUE(controller->isInteractable());
    EXPECT_THAT(comms.sent, IsEmpty());
}

TEST_F(BaseTollmereControllerTest, TheWheelShowsTheDoublePrizeOnlyWhileItRuns) {
    auto modules = AddModules();
    auto wheel = modules->GetNode()->AddComponent<RecordingWheel>();
    // The search goes back from the banana on tile 4 to the nearest coin tile, which is tile 3,
    // and swaps its 12 characters for the wheel. A search from the front would hit tile 1.
    std::string board = Board();
    // The wheel on tile 3, just before the banana.
    board.replace(board.rfind("{{C,200,-1}}", board.find("{{BF,1,51}}")), 12, "{{BF,1,56}}");
    const std::int64_t now = DateUtils::UnixTimestamp();
    // The ends are ten minutes ahead, five seconds past and zero for none, giving true, false,
    // false.
    for (const std::int64_t end : {now + 600, now - 5, std::int64_t{0}}) {
        GivePlan(5, 1);
        // Replaces the progress GivePlan has just set, this time with the wheel's board, its goods
        // and the double prize's end. The roll then goes from tile 1 by a 2 onto the wheel.
        controller->OnPlanProgressMessageReceived(TollmereParser::ParseProgressCommand(Message(
            fmt::format("Q4{{0,I,I,6,5,1,1,{{}},{{}},3,0,0,10,{},3,5,0,{{{{{{C,100,-1}}}}}},4,{},0}}", end, board))));
        controller->OnRollDiceClick(false);
        controller->OnRollDiceMessageReceived(TollmereParser::ParseTollmereRollDiceCommand(
            Message(fmt::format("Q5{{0,2,1000,4,{{{{C,100,-1}}}},0,3,3,0,10,{},0,0}}", end))));
        RunFrames(12);
    }
    EXPECT_THAT(wheel->spins, ElementsAre(true, false, false)) << "an end date that has passed pays single";
}

TEST_F(BaseTollmereControllerTest, TilesAreTypedByTheirFirstGoodAndABrokenTileKeepsItsPlace) {
    controller->OnPlanMessageReceived(TollmereParser::ParsePlanCommand(Message("Q1{0,1,0,2000000000,0,{},{}}")));
    // Six tiles, the third one empty. The last holds coins and then a prison good, and reads as
    // realGood because the first good decides. The two K tiles differ in one number, which
    // separates a random pack from a real good.
    controller->OnPlanProgressMessageReceived(TollmereParser::ParseProgressCommand(Message(
        "Q4{0,I,I,6,0,0,1,{},{},3,0,0,10,0,3,5,0,{},4,"
        "{{{BF,1,59}},{{BF,1,53}},{},{{K,1,3,0,0,1,0,0,0,0}},{{K,1,3,3,0,1,0,0,0,0}},{{C,5,-1},{BF,1,55}}},0}")));
    std::vector<eTileType> types;
    // Reads seven tiles from a board of six, so the last lookup runs past the end.
    for (int tile = 0; tile < 7; ++tile)
        types.push_back(controller->GetTileType(tile).first);
    EXPECT_THAT(types, ElementsAre(eTileType::empty, eTileType::realGood, eTileType::empty, eTileType::randomPack,
                                   eTileType::realGood, eTileType::realGood, eTileType::empty))
        << "an empty tile keeps its place, and a tile past a short board reads as empty";
    // An index below zero is answered like one past the end.
    EXPECT_EQ(controller->GetTileType(-3).first, eTileType::empty);
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("null goods at index 2")));
}

TEST_F(BaseTollmereControllerTest, StateWithoutAProgressReadsAsNothingAndTiersCycle) {
    // Neither plan nor progress has been received here, so the getters must cope with having no
    // model behind them.
    EXPECT_FALSE(controller->isInPrison());
    EXPECT_FALSE(controller->isDoublePrizeActive());
    EXPECT_FALSE(controller->GetTierGoods());
    EXPECT_EQ(controller->BuildEventData(QuorvaleTollmereEvents::ExitTollmere),
              (EventParameters{{"diceAmount", "0"}, {"tier", "0"}, {"monsterHP", "0"}}));
    GivePlan(1, 0);
    // Three tiers repeat: 4 gives ((4 - 1) % 3) + 1 = 1 and 6 gives 3. Tier 0 lies below the cycle
    // and reads as 1.
    for (const auto& [tier, index] : std::vector<std::pair<int, int>>{{1, 1}, {3, 3}, {4, 1}, {6, 3}, {0, 1}})
        EXPECT_EQ(controller->GetTierCycledIndex(tier), index) << "tier " << tier;
}

TEST_F(BaseTollmereControllerTest, PayingOutOfPrisonNeedsTheWholePrice) {
    GivePlan(1, 21, DateUtils::UnixTimestamp() + 3600);
    // The price is 10, so 9 is one short: it fires the trigger and sends nothing, as the single
    // "Q8" after the second try confirms. A balance equal to the price is enough.
    controller->progress()->gemBalance = 9;
    controller->TryPayGemsToEscapePrison();
    EXPECT_THAT(controller->triggers, ElementsAre(34));
    controller->progress()->gemBalance = 10;
    controller->TryPayGemsToEscapePrison();
    EXPECT_THAT(comms.sent, ElementsAre("Q8"));
    // The reply clears the model's prison state and its price, not just the piece's look.
    controller->OnPayPrisonGemsMessageReceived(TollmereParser::ParseTollmerePayPrisonGemsCommand(Message("Q8{0,0}")));
    EXPECT_FALSE(controller->isInPrison());
    EXPECT_EQ(controller->prisonGemCost(), 0);
}

TEST_F(BaseTollmereControllerTest, SkinLookupsFallBackToLowerTiersAndFailWithALineNeverAThrow) {
    GivePlan(1, 0);
    // No skin has been set yet. A lookup then returns an empty name or null and logs one line, so
    // callers must be ready for a missing asset.
    EXPECT_TRUE(controller->GetBossPrefab().empty());
    EXPECT_EQ(LinesWith("Tollmere: GetPrefabByTier failed getting boss_"), 1U);
    EXPECT_TRUE(controller->GetBossIcon(2, true) == nullptr);
    EXPECT_EQ(LinesWith("Tollmere: GetBossIcon failed getting bossIcon_2: the skin is not loaded"), 1U);
    EXPECT_TRUE(controller->GetTilesPrefab().empty());
    EXPECT_EQ(LinesWith("Tollmere: GetTilesPrefab : the skin is not loaded"), 1U);
    EXPECT_TRUE(controller->GetTileGoodsPrefab(4).empty());
    EXPECT_EQ(LinesWith("Tollmere: GetTileGoodsPrefab failed to get asset for banana with asset name banana in id 4 : "
                        "the skin is not loaded"),
              1U);

    const auto sprite = std::make_shared<const engine::Sprite>();
    // The skin has gaps on purpose: boss prefab 2 but not 3, and the switched-off icon 1 but not
    // 2, so a lookup must step down a tier.
    controller->SetSkin(std::make_shared<FeatureSkin>(
        FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>>{{"bossIcon_1_off", sprite}},
        FeatureSkin::Assets<std::shared_ptr<const engine::AudioClip>>{},
        FeatureSkin::Assets<std::string>{{"boss_2", "boss_2.xml"}, {"coins", "coins.xml"}, {"banana", "banana.xml"}},
        nullptr, FeatureSkin::Assets<std::string>{}, FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>>{}));
    controller->progress()->currentTier = 3;
    // Tier 3 finds no boss_3 and falls to boss_2. The gap is still logged once, so a missing asset
    // stays visible although the fallback worked.
    EXPECT_EQ(controller->GetBossPrefab(), "boss_2.xml");
    EXPECT_EQ(LinesWith("No boss_ prefab for tier 3"), 1U);
    // False asks for the name ending in _off. Icon 2 is absent, so the result is the sprite of
    // bossIcon_1_off.
    EXPECT_EQ(controller->GetBossIcon(2, false), sprite);
    EXPECT_EQ(LinesWith("No bossIcon_2_off sprite"), 1U);
    EXPECT_EQ(controller->GetTileGoodsPrefab(1), "coins.xml") << "a prize tile is dressed by its first good";
    EXPECT_EQ(controller->GetTileGoodsPrefab(4), "banana.xml");
}

} // namespace
} // namespace zuviva
