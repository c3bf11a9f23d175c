/*
 * Checks the rules for stars tables: who counts as leading, how point gaps turn into a fill ratio,
 * when the shown standing catches up with the server's, and when the popup for unlocked stars
 * appears. The controller is driven through the models it watches: the first rooms data sets a
 * session flag on the player, and a closing level-up popup then uses that flag together with the
 * newly unlocked tables. Its two hooks just count, so the tests can tell one call from two.
 */
#include "progression/stars/StarsController.h"

#include "../../engine/async/AsyncFixture.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "progression/levels/LevelUpController.h"
#include "progression/levels/TablesUnlockModel.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"
#include "progression/stars/StarsModel.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

constexpr int ME = 7;

// A stars value of -1 stands for a table without stars in these tests; positive values are
// multipliers.
TablePtr Table(int id, int level, int stars, bool unlocked) {
    auto table = std::make_shared<TableModel>();
    table->id = id;
    table->level = level;
    table->starsMultiplier = stars;
    table->unLocked = unlocked;
    return table;
}

RoomPtr Room(std::vector<TablePtr> tables) {
    auto room = std::make_shared<RoomModel>();
    room->tables = std::move(tables);
    return room;
}

TEST(StarsDataTest, ATieOrTheMainPlayerLeads) {
    const struct {
        std::int64_t leader;
        bool leading;
    } cases[] = {{StarsData::SCORE_TIE, true}, {ME, true}, {9, false}};
    // The extra parentheses around the expression keep the commas inside the braces from splitting
    // the macro's arguments.
    for (const auto& c : cases)
        EXPECT_EQ((StarsData{10, c.leader, 2}.IsPlayerLeading(ME)), c.leading) << c.leader;
}

TEST(StarsBarDataTest, ABarNeedsTwoStepsAndSomeWidthInPoints) {
    const auto bar = [](std::vector<MultiplierThresholdCouple> steps) {
        return StarsBarData{std::make_shared<std::vector<MultiplierThresholdCouple>>(std::move(steps)), 0, 1, true};
    };
    // Three ways to have no bar: no list at all, a single step, and steps whose thresholds give no
    // width.
    EXPECT_FALSE(StarsBarData{}.FullBarPoints());
    EXPECT_FALSE(bar({{1, 10}}).FullBarPoints());
    EXPECT_FALSE(bar({{1, 0}, {2, 0}}).FullBarPoints());
    // With no width the ratio is a plain 0, so callers need not check for a missing bar before
    // asking.
    EXPECT_EQ(bar({{1, 0}, {2, 0}}).FillRatio(50), 0.0f);

    // The drawn thresholds are 10 and 30, and the closing segment repeats the first width of 10,
    // which makes 40. The last threshold, 60, is not used. So 20 points fill half, and 100 points
    // are held at 1.
    const auto three = bar({{1, 10}, {2, 30}, {3, 60}});
    EXPECT_EQ(three.FullBarPoints(), 40.0f) << "the last drawn threshold plus one first-sized segment";
    EXPECT_EQ(three.FillRatio(20), 0.5f);
    EXPECT_EQ(three.FillRatio(100), 1.0f);
}

class StarsControllerTest : public engine::AsyncFixture {
protected:
    // The user id is set before the controllers are made. The profile and level-up controllers get
    // empty hooks, since these tests observe the stars controller alone. Initialize comes last
    // because it connects that controller to the finished level-up controller.
    void SetUp() override {
        AsyncFixture::SetUp();
        player->SetUserId(ME);
        profile = std::make_shared<ZuvivaPlayerProfileController>(player, ZuvivaPlayerProfileController::Hooks{});
        levelUp = engine::Object::Create<LevelUpController>(player, profile, LevelUpController::Hooks{});
        stars = engine::Object::Create<StarsController>(
            player, lobby, tablesUnlock, StarsController::Hooks{[this] { ++redraws; }, [this] { ++popups; }});
        stars->Initialize(*levelUp);
    }
    // Taken down in reverse: the stars controller was connected to the level-up controller, so it
    // is destroyed while that one still exists. The base fixture is closed after both.
    void TearDown() override {
        stars->DestroyImmediately();
        levelUp->DestroyImmediately();
        stars.reset();
        levelUp.reset();
        AsyncFixture::TearDown();
    }

    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<LobbyModel> lobby = std::make_shared<LobbyModel>();
    std::shared_ptr<TablesUnlockModel> tablesUnlock = std::make_shared<TablesUnlockModel>();
    std::shared_ptr<ZuvivaPlayerProfileController> profile;
    std::shared_ptr<LevelUpController> levelUp;
    std::shared_ptr<StarsController> stars;
    int redraws = 0;
    int popups = 0;
};

TEST_F(StarsControllerTest, TheShownCopyFollowsTheServerOnlyWhenAskedTo) {
    // A match as its start leaves it: the first step's multiplier, a tie, and the shown copy in step.
    GameModel game;
    auto steps = std::make_shared<const std::vector<MultiplierThresholdCouple>>(
        std::vector<MultiplierThresholdCouple>{{1, 0}, {2, 20}, {3, 50}});
    game.StarsSettings = std::make_shared<StarsSettings>();
    game.StarsSettings->UpdateData(StarsData{0, StarsData::SCORE_TIE, 1}, steps);
    game.VisualStarsData = std::make_shared<StarsBarData>(StarsBarData{steps, 0, 1, true});

    // Changes the server's side directly. The shown copy is a separate object and must not move
    // until the controller is asked.
    game.StarsSettings->StarsData = StarsData{25, 9, 2};
    EXPECT_EQ(game.VisualStarsData->CurrentMultiplier, 1) << "the star changes only once the move has been shown";
    stars->UpdateVisualStarsData(game);
    EXPECT_EQ(game.VisualStarsData->CurrentMultiplier, 2);
    EXPECT_EQ(game.VisualStarsData->PointGap, 25);
    // The leader is 9 and the main player is 7, so the id has been turned into a flag seen from
    // the main player's side.
    EXPECT_FALSE(game.VisualStarsData->IsLeadingInPoints);
    EXPECT_EQ(game.VisualStarsData->MultiplierThresholdCouples->size(), 3u);
    EXPECT_EQ(redraws, 1);

    // A match without stars settings is left alone: none are created and no redraw is requested.
    GameModel plain;
    stars->UpdateVisualStarsData(plain);
    EXPECT_FALSE(plain.StarsSettings);
    EXPECT_EQ(redraws, 1);
}

TEST_F(StarsControllerTest, TheUnlockedPopupComesOnceAndNotToAPlayerWhoHasAStarsTable) {
    lobby->OnRoomsDataChanged.Raise();
    EXPECT_FALSE(player->ShouldShowStarsUnlockedPopupInSession()) << "no rooms yet: the check waits";

    // The player can enter table 1, which has no stars, while the stars table 2 is still locked,
    // so the popup is still to come.
    lobby->SetRooms(std::vector{Room({Table(1, 1, -1, true), Table(2, 10, 3, false)})});
    EXPECT_TRUE(player->ShouldShowStarsUnlockedPopupInSession());

    tablesUnlock->AddToNewlyUnlockedTablesList(Table(3, 5, -1, false));
    levelUp->OnLevelUpPopupClosed.Raise();
    EXPECT_EQ(popups, 0) << "no stars table among the unlocks";

    tablesUnlock->AddToNewlyUnlockedTablesList(Table(4, 10, 2, false));
    levelUp->OnLevelUpPopupClosed.Raise();
    // The second closing finds the same unlocked table in the list, yet the popup must not open
    // again.
    levelUp->OnLevelUpPopupClosed.Raise();
    EXPECT_EQ(popups, 1);

    // Sets the flag by hand and then sends rooms that would clear it if the check ran again. It
    // staying true shows that the check is done once.
    player->SetShouldShowStarsUnlockedPopupInSession(true);
    lobby->SetRooms(std::vector{Room({Table(2, 10, 3, true)})});
    EXPECT_TRUE(player->ShouldShowStarsUnlockedPopupInSession()) << "only the first rooms data decides";
}

TEST_F(StarsControllerTest, APlayerWithAnUnlockedStarsTableNeverSeesThePopup) {
    // The unlocked stars table is in the second room, so the check has to look beyond the first.
    lobby->SetRooms(std::vector{Room({Table(1, 1, -1, true)}), Room({Table(2, 3, 2, true)})});
    EXPECT_FALSE(player->ShouldShowStarsUnlockedPopupInSession());
    // The same unlock opened the popup in the previous test; here the cleared flag holds it back.
    tablesUnlock->AddToNewlyUnlockedTablesList(Table(4, 10, 2, false));
    levelUp->OnLevelUpPopupClosed.Raise();
    EXPECT_EQ(popups, 0);
}

} // namespace
} // namespace zuviva
