/*
 * Checks how a level-up is kept, applied, shown and passed on to the tables it unlocks. Hooks
 * stand in for the popup, the lobby and the attribution events, and write what happens into lists
 * whose order the tests compare. Task sources decide when the popup closes, a feature's data
 * arrives or an animation ends, and the code waiting on them continues within the SetResult call,
 * so no frames are run. LevelUp takes the data in, and HandleLevelUp or ApplyAtLogin then uses it
 * up. The tables fixture builds on the first one and listens to the same level-up controller.
 */
#include "progression/levels/LevelUpController.h"

#include "../../engine/async/AsyncFixture.h"
#include "comms/codec/BgMessages.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "engine/async/TaskCompletionSource.h"
#include "progression/levels/TablesUnlockController.h"
#include "progression/levels/TablesUnlockModel.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using engine::TaskCompletionSource;
using testing::ElementsAre;
using testing::IsEmpty;

// Takes the levels in reading order, though the struct stores the new level first. Each level-up
// carries a bonus of 100 coins, which the login test relies on.
LevelUpData LevelUp(int previous, int next, std::int64_t balance = 1000) {
    return LevelUpData{7, next, previous, 0, 100, balance, 0, 0};
}

class LevelUpControllerTest : public engine::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        profile = std::make_shared<ZuvivaPlayerProfileController>(player, ZuvivaPlayerProfileController::Hooks{});
        LevelUpController::Hooks hooks;
        hooks.sendAttributionEvent = [this](std::string_view name) { events.emplace_back(name); };
        // The popup counts as open until popupClosed is completed, so a test can look at what
        // happens before and after the player collects.
        hooks.showLevelUpPopup = [this](LevelUpData data, PlayerViewData before) {
            shownLevels.push_back(data.NewLevel);
            shownBefore = before;
            return popupClosed.GetTask();
        };
        hooks.refreshLobby = [this] { steps.push_back("refresh"); };
        hooks.requestImsEndGameEvent = [this] { steps.push_back("ims"); };
        controller = engine::Object::Create<LevelUpController>(player, profile, hooks);
        // Noted in the same list as the hooks, so the tests can see that the event comes after the
        // lobby's refresh.
        controller->OnLevelUpPopupClosed.Subscribe(*controller, [this] { steps.push_back("closed"); });
    }
    void TearDown() override {
        controller->DestroyImmediately();
        controller.reset();
        AsyncFixture::TearDown();
    }

    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<ZuvivaPlayerProfileController> profile;
    std::shared_ptr<LevelUpController> controller;
    // Serves every popup of a test: once it is completed, a later popup would close immediately.
    TaskCompletionSource<> popupClosed;
    std::vector<std::string> events;
    std::vector<std::string> steps;
    std::vector<int> shownLevels;
    PlayerViewData shownBefore;
};

// The balance of 4,000,000,000 is above 2,147,483,647, the largest signed 32-bit value. The
// message does not carry the previous level, so the caller passes it in, here as 9.
TEST_F(LevelUpControllerTest, TheLevelUpMessageReadsItsBalanceAs64Bits) {
    const auto data = LevelUpData::Read(*BgMessages::FromString("LB{7,10,35,500,4000000000,1200,90000}"), 9);
    EXPECT_EQ(data.PlayerId, 7);
    EXPECT_EQ(data.NewLevel, 10);
    EXPECT_EQ(data.PreviousLevel, 9);
    EXPECT_EQ(data.XpPercentage, 35);
    EXPECT_EQ(data.BonusCoins, 500);
    EXPECT_EQ(data.UpdatedBalance, 4'000'000'000);
    EXPECT_EQ(data.MegaBonusUpTo, 90000);
}

// The name takes the player's level before the rise, so 12 to 13 sends the event for 12. Level 2
// sends nothing. At level 12 a second event goes out below 7 days from registration: 6.5 sends it
// and exactly 7 does not.
TEST_F(LevelUpControllerTest, FunnelEventsNameTheLevelBeforeTheLevelUp) {
    const struct {
        int level;
        float days;
        std::vector<std::string> sent;
    } cases[] = {
        {2, 1, {}},
        {3, 1, {"CL_FUNNEL_LEVELUP_3"}},
        {12, 6.5f, {"CL_FUNNEL_LEVELUP_12", "CL_FUNNEL_LEVELUP_12_GAMES_7_DAYS"}},
        {12, 7.0f, {"CL_FUNNEL_LEVELUP_12"}},
        {135, 100, {"CL_FUNNEL_LEVELUP_135"}},
    };
    for (const auto& c : cases) {
        events.clear();
        player->SetLevel(c.level);
        player->daysFromRegistration = c.days;
        controller->LevelUp(LevelUp(c.level, c.level + 1));
        EXPECT_EQ(events, c.sent) << c.level;
    }
}

// Unlocked means previous < minimum <= new. For a minimum of 10, 9 to 10 and 8 to 12 pass; 10 to
// 11 fails because the level was already reached, and 7 to 8 because it is not reached yet.
TEST_F(LevelUpControllerTest, AFeatureUnlocksWhenTheLevelUpCrossesItsMinimum) {
    EXPECT_TRUE(LevelUpController::IsFeatureUnlocked(10, LevelUp(9, 10)));
    EXPECT_FALSE(LevelUpController::IsFeatureUnlocked(10, LevelUp(10, 11)));
    EXPECT_TRUE(LevelUpController::IsFeatureUnlocked(10, LevelUp(8, 12)));
    EXPECT_FALSE(LevelUpController::IsFeatureUnlocked(10, LevelUp(7, 8)));
}

TEST_F(LevelUpControllerTest, ALevelUpIsAppliedAndShownOnceAndAStaleOneNeverReplays) {
    player->SetLevel(9);
    player->SetBalance(800);
    TaskCompletionSource<> featureData;
    // The lambda holds a copy of the source, but copies share one task, so cancelling the original
    // below ends this wait.
    controller->AddDataWait({.minLevel = [] { return 10; }, .wait = [featureData] { return featureData.GetTask(); }});
    controller->LevelUp(LevelUp(9, 10, 1500));

    // The popup is given the balance and level from before the change, so they have to be captured
    // before the level-up is applied: 800 and 9, against 1,500 and 10 on the player.
    auto first = controller->HandleLevelUp();
    EXPECT_EQ(player->balance(), 1500) << "the level-up's balance replaces the balance";
    EXPECT_EQ(player->level(), 10);
    EXPECT_TRUE(player->isLeveledUp);
    EXPECT_THAT(shownLevels, ElementsAre(10));
    EXPECT_EQ(shownBefore.Balance, 800);
    EXPECT_EQ(shownBefore.Level, 9);
    EXPECT_THAT(steps, IsEmpty()) << "the in-app messages wait for the new feature's data";

    // The popup is still open here. The in-app messages wait for the feature data alone, while the
    // lobby's refresh waits for the popup.
    featureData.SetCanceled();
    EXPECT_THAT(steps, ElementsAre("ims")) << "a cancelled data wait does not hold them back";
    popupClosed.SetResult();
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_THAT(steps, ElementsAre("ims", "refresh", "closed"));

    // Stands for coins won since. Applying the level-up again would put the balance back to 1,500.
    player->SetBalance(5000);
    auto second = controller->HandleLevelUp();
    EXPECT_TRUE(second.IsSucceeded());
    EXPECT_EQ(player->balance(), 5000) << "the used level-up must not roll the balance back";
    EXPECT_THAT(shownLevels, ElementsAre(10));
    EXPECT_EQ(errors.size(), 1u);
}

// Each feature whose level the level-up crossed, or that has none, asks first; the match's messages then wait for
// every such feature's data, and a feature at another level is neither asked nor waited for.
TEST_F(LevelUpControllerTest, TheFeaturesTheLevelUpOpensAskForTheirDataThenHoldBackTheMatchsMessages) {
    TaskCompletionSource<> opened;
    TaskCompletionSource<> anyLevel;
    // A feature added without a source gets an empty wait function, so it can ask for data without
    // holding anything back. The sources are captured by address and must outlive the controller's
    // use of them.
    const auto add = [this](std::string name, std::function<int()> minLevel, TaskCompletionSource<>* data) {
        controller->AddDataWait({.minLevel = std::move(minLevel),
                                 .request = [this, name] { steps.push_back("ask " + name); },
                                 .wait = data ? std::function<engine::Task<>()>([this, name, data] {
                                     steps.push_back("wait " + name);
                                     return data->GetTask();
                                 })
                                              : nullptr});
    };
    add("opened", [] { return 10; }, &opened);
    add("later", [] { return 20; }, nullptr);
    add("any", {}, &anyLevel);
    add("asks only", [] { return 9; }, nullptr);
    player->SetLevel(8);
    // Rising from 8 to 10 crosses the minimums 10 and 9 but not 20, and a feature without a
    // minimum always takes part. All requests go out in the order of adding before the first wait
    // begins.
    controller->LevelUp(LevelUp(8, 10));
    auto handled = controller->HandleLevelUp();
    EXPECT_THAT(steps, ElementsAre("ask opened", "ask any", "ask asks only", "wait opened", "wait any"));

    steps.clear();
    opened.SetResult();
    EXPECT_THAT(steps, IsEmpty()) << "the feature of any level is still waited for";
    anyLevel.SetResult();
    EXPECT_THAT(steps, ElementsAre("ims"));
    popupClosed.SetResult();
    EXPECT_TRUE(handled.IsSucceeded());
}

TEST_F(LevelUpControllerTest, ALoginAtAHigherLevelAppliesTheKeptLevelUpWithTheLoginsBalanceAndShowsItOnce) {
    std::vector<std::pair<int, int>> announced;
    controller->OnLevelUp.Subscribe(
        *controller, [&](const LevelUpData& data) { announced.emplace_back(data.PreviousLevel, data.NewLevel); });
    // The rebuild is finished as soon as it is called, so the task of ApplyAtLogin depends on the
    // popup alone.
    const auto rebuild = [this] {
        steps.push_back("rebuild");
        TaskCompletionSource<> built;
        built.SetResult();
        return built.GetTask();
    };
    player->SetLevel(7);
    controller->LevelUp(LevelUp(7, 8, 1500));
    // The login that follows: the level-up's bonus and a later win are in its balance.
    player->SetLevel(8);
    player->SetBalance(2100);
    // The first argument is the level before the login. The player already has the login's level
    // and balance, so the popup's starting balance is worked back from them: 2,100 less the bonus
    // of 100 is 2,000.
    auto shown = controller->ApplyAtLogin(7, rebuild);
    EXPECT_EQ(player->balance(), 2100) << "the login's balance is not rolled back to the level-up's";
    EXPECT_EQ(player->level(), 8);
    EXPECT_THAT(shownLevels, ElementsAre(8));
    EXPECT_EQ(shownBefore.Balance, 2000) << "counted up by the level's bonus";
    EXPECT_THAT(steps, IsEmpty()) << "no end-of-match messages";
    popupClosed.SetResult();
    EXPECT_TRUE(shown.IsSucceeded());
    EXPECT_THAT(steps, ElementsAre("refresh", "closed", "rebuild")) << "the lobby once the level-up is collected";
    EXPECT_FALSE(controller->HasPendingLevelUp());

    // A level reached with no level-up kept is announced, with nothing shown; a login at the same level does nothing.
    steps.clear();
    player->SetLevel(10);
    EXPECT_TRUE(controller->ApplyAtLogin(8, rebuild).IsSucceeded());
    EXPECT_THAT(announced, ElementsAre(std::pair{7, 8}, std::pair{8, 10}));
    EXPECT_THAT(steps, ElementsAre("rebuild"));
    // The steps are not cleared before this call, so the single "rebuild" still listed shows that
    // nothing was added.
    EXPECT_TRUE(controller->ApplyAtLogin(10, rebuild).IsSucceeded());
    EXPECT_THAT(steps, ElementsAre("rebuild"));
    EXPECT_THAT(shownLevels, ElementsAre(8));
    EXPECT_TRUE(errors.empty());
}

// Adds a lobby of two rooms and a tables controller fed by the level-ups of the base fixture. The
// animation and the lobby queue are held open until a test completes them, while the popup queue
// is empty from the start.
class TablesUnlockControllerTest : public LevelUpControllerTest {
protected:
    void SetUp() override {
        LevelUpControllerTest::SetUp();
        TablesUnlockController::Hooks hooks;
        hooks.loadRoom = [this](int room) { loadedRooms.push_back(room); };
        hooks.playTablesUnlockedAnimation = [this](std::vector<int> ids) {
            animated.push_back(ids);
            return animation.GetTask();
        };
        hooks.waitForLobbyQueueEmpty = [this] { return lobbyQueueEmpty.GetTask(); };
        hooks.waitForPopupQueueEmpty = [] {
            TaskCompletionSource<> empty;
            empty.SetResult();
            return empty.GetTask();
        };
        unlocks = engine::Object::Create<TablesUnlockController>(lobby, model, hooks);
        // Connects the two controllers: from here on a LevelUp call is enough to fill the model's
        // list of tables.
        unlocks->Initialize(*controller);
        lobby->SetRooms(std::vector{Room(1, {Table(1, 5, true), Table(2, 10, false)}),
                                    Room(2, {Table(3, 12, false), Table(4, 11, false)})});
    }
    // The tables controller is attached to the level-up controller, so it goes before the base
    // destroys that one.
    void TearDown() override {
        unlocks->DestroyImmediately();
        unlocks.reset();
        LevelUpControllerTest::TearDown();
    }

    static TablePtr Table(int id, int level, bool unlocked) {
        auto table = std::make_shared<TableModel>();
        table->id = id;
        table->level = level;
        table->unLocked = unlocked;
        return table;
    }
    // Stamps the room's number on its tables. These numbers start at 1, while the room to load is
    // counted from 0.
    static RoomPtr Room(int roomIndex, std::vector<TablePtr> tables) {
        for (auto& table : tables)
            table->roomIndex = roomIndex;
        auto room = std::make_shared<RoomModel>();
        room->tables = std::move(tables);
        return room;
    }
    std::vector<int> ListedIds() const {
        std::vector<int> ids;
        for (const auto& table : model->NewlyUnlockedTables)
            ids.push_back(table->id);
        return ids;
    }

    std::shared_ptr<LobbyModel> lobby = std::make_shared<LobbyModel>();
    std::shared_ptr<TablesUnlockModel> model = std::make_shared<TablesUnlockModel>();
    std::shared_ptr<TablesUnlockController> unlocks;
    TaskCompletionSource<> lobbyQueueEmpty;
    TaskCompletionSource<> animation;
    std::vector<int> loadedRooms;
    std::vector<std::vector<int>> animated;
};

// Tables are added in lobby order, not by level: table 3 at level 12 comes before table 4 at level
// 11. Table 2 is unlocked by the first rise, so the second does not list it again.
TEST_F(TablesUnlockControllerTest, EachLevelUpListsTheTablesItReachesOnce) {
    controller->LevelUp(LevelUp(9, 10));
    EXPECT_THAT(ListedIds(), ElementsAre(2));
    EXPECT_TRUE(model->GetNewlyUnlockedTableModelById(2)->unLocked);
    controller->LevelUp(LevelUp(10, 12));
    EXPECT_THAT(ListedIds(), ElementsAre(2, 3, 4));
    controller->LevelUp(LevelUp(12, 13));
    EXPECT_THAT(ListedIds(), ElementsAre(2, 3, 4));

    unlocks->TryShowLobbyRoomForTablesUnlock();
    EXPECT_THAT(loadedRooms, ElementsAre(0)) << "the lowest room of the listed tables, counted from 0";
}

TEST_F(TablesUnlockControllerTest, TheSequenceWaitsForTheQueuesAndPlaysOnceAtATime) {
    unlocks->TryShowLobbyRoomForTablesUnlock();
    EXPECT_THAT(loadedRooms, IsEmpty());

    // Table 2 is listed although its level of 10 is the one the rise starts from. Being still
    // locked at or below the new level is what counts, not being crossed.
    controller->LevelUp(LevelUp(10, 12));
    auto sequence = unlocks->StartTablesUnlockedSequenceOnLobbyInAnimationFinished();
    EXPECT_THAT(animated, IsEmpty()) << "the lobby's own popups come first";
    lobbyQueueEmpty.SetResult();
    EXPECT_THAT(animated, ElementsAre(ElementsAre(2, 3, 4)));

    // The first sequence is still inside its animation, so this call returns finished without
    // playing anything.
    auto second = unlocks->HandleTableUnlockedFlow();
    EXPECT_TRUE(second.IsSucceeded());
    EXPECT_EQ(animated.size(), 1u) << "a second start is skipped";

    animation.SetResult();
    EXPECT_TRUE(sequence.IsSucceeded());
    EXPECT_FALSE(model->HasNewlyUnlockedTables());
    EXPECT_FALSE(model->IsTableUnlockedFlowPlaying);
}

// A failure clears the playing flag but keeps the tables listed. A flag left set would make every
// later start skip itself, and a cleared list would leave nothing to play again.
TEST_F(TablesUnlockControllerTest, AFailedAnimationStillLetsTheNextUnlockPlay) {
    lobbyQueueEmpty.SetResult();
    controller->LevelUp(LevelUp(10, 12));
    auto failed = unlocks->HandleTableUnlockedFlow();
    animation.SetException(std::runtime_error("clip missing"));
    EXPECT_TRUE(failed.IsFailed());
    EXPECT_THROW(failed.Get(), std::runtime_error);
    EXPECT_FALSE(model->IsTableUnlockedFlowPlaying);
    EXPECT_TRUE(model->HasNewlyUnlockedTables());

    // A completed source cannot be completed again, so the retry needs a new one. The hook reads
    // the member at each call and so picks it up.
    animation = {};
    auto retry = unlocks->HandleTableUnlockedFlow();
    EXPECT_EQ(animated.size(), 2u);
    animation.SetResult();
    EXPECT_TRUE(retry.IsSucceeded());
}

} // namespace
} // namespace zuviva
