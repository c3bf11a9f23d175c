/*
 * Opens the mini game's screen from a sandbox bundle and checks what its node tree shows as the
 * game goes on. The tests share one process-wide model: SetUp writes its fields, a test changes
 * some of them, and Open() then builds the screen and binds the model to it. After that, model
 * calls and raised button events drive the screen, and the helpers read nodes by path under the
 * node Open() stored. Fields that decide how the screen is first drawn are therefore set before
 * Open(). Frames or waits are run wherever the result comes later than the call.
 */
#include "features/minigames/views/MiniGameView.h"

#include "app/GameComponents.h"
#include "core/app/Bg.h"
#include "economy/goods/views/QuorvaleGoodView.h"
#include "engine/anim/animator/Animator.h"
#include "engine/assets/Bundle.h"
#include "engine/content/ContentSource.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/Files.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/framework/host/adapter/GameAdapter.h"
#include "features/minigames/models/MiniGameModel.h"
#include "features/minigames/views/MiniGameBoxes.h"
#include "features/minigames/views/MiniGameGoods.h"
#include "features/minigames/views/MiniGameStages.h"
#include "features/minigames/views/MiniGameWidgets.h"
#include "tests/ui/popups/PopupFixture.h"

#include <filesystem>
#include <limits>

namespace zuviva {
namespace {

// Each tuple is kind, quantity and id, in that order. Ordinary goods here pass -1 as the id; only
// the fake ones from Fake() carry an id that matters to a test.
QuorvaleGoodsList Goods(std::initializer_list<std::tuple<GoodKind, std::int64_t, int>> goods) {
    QuorvaleGoodsList list(GoodsGeneration::Older);
    for (const auto& [kind, quantity, id] : goods)
        list.Goods.push_back(std::make_shared<QuorvaleGood>(kind, quantity, id));
    return list;
}

// A fake good stands for an outcome such as the skull or a skip, told apart by its id. The
// quantity matters for skips: 2 leads to the marker Skip2, 1 to Skip1.
QuorvaleGoodsList Fake(int id, std::int64_t quantity = 1) {
    return Goods({{GoodKind::Fake, quantity, id}});
}

/// The sandbox's game template on the popup layer, drawn from the process's model: a Ticket plan of five stages with
/// two revives, the first free.
class MiniGameViewsTest : public testing::PopupTest {
protected:
    void SetUp() override {
        // Dropped here and again at the end of TearDown, so that no Bg is carried from one test
        // into the next.
        Bg::Destroy();
        testing::PopupTest::SetUp();
        RegisterGameComponents();
        // The adapter is reached through a static instance, so it is instantiated only if no
        // earlier test in this process has left one.
        if (!GameAdapter::Instance())
            app->Library().Instantiate("features/minigames/zuviva_adapter");
        // The path starts from the real location of the running executable, so the tests find the
        // bundle whatever the working directory is. /proc/self/exe ties this to Linux.
        const auto path =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sandbox-content" / "minigames/minigame_1";
        const auto bytes = engine::ReadFile(path);
        // A failed assertion returns from SetUp at once. GoogleTest then skips the test body but
        // still calls TearDown, which is why TearDown checks `game` before using it.
        ASSERT_TRUE(bytes) << path;
        // The source has to be in the library before Open() asks the same library for "MiniGame".
        app->Library().AddSource(
            std::make_shared<engine::BundleSource>(engine::Bundle::Open("minigames/minigame_1", *bytes)));

        // The model outlives each test, so values changed by one test would leak into the next if
        // they were not written again here.
        auto& m = Model();
        m.Plan = MiniGameModel::PlanType::Ticket;
        m.State = "I";
        m.StagesAmount = 5;
        // Stages count from zero: of the five stages 4 is the last, and 1 means that one stage has
        // been passed.
        m.CurrentStage = 1;
        m.MaxStageReached = 1;
        m.SafeStages.clear();
        m.MainCurrency = {.id = "T", .balance = 2, .entryFeeThreshold = 1};
        m.SecondaryItemCurrency = {.id = "G", .balance = 120, .entryFeeThreshold = 30};
        m.MainCurrencyMaxCapacity = 5;
        // Costs are listed in the order the revives are spent. With two left the panel shows the 0
        // as "FREE", with one left it shows "50", and with none left there is no price.
        m.ReviveCostList = {0, 50};
        m.RevivesLeft = 2;
        m.RevivesTotal = 2;
        m.TierGoods = Goods({{GoodKind::Coins, 500, -1}});
        m.JackpotGoods = Goods({{GoodKind::Coins, 5000, -1}});
        m.NextStageWonGoods = Goods({{GoodKind::Coins, 800, -1}});
        // Two other prizes and the one won make three boxes, which selects Row3. When Box1 is
        // picked, the tickets go to Box2 and the skull to Box3.
        m.NextStageOtherGoods = {Goods({{GoodKind::Ticket, 3, -1}}), Fake(MiniGameGoodsUtilities::FAKE_GOOD_ID_SKULL)};
        m.Assistant.clear();
        m.assistantText.clear();
    }
    void TearDown() override {
        if (game)
            game->DestroyImmediately();
        journey->RunFrames(1);
        testing::PopupTest::TearDown();
        Bg::Destroy();
    }

    static MiniGameModel& Model() { return *MiniGameModel::Instance(); }

    // Has to run before any of the helpers below, since they all search under `game`. Calling it
    // again replaces `game`, so tests that open several screens destroy the previous one first.
    engine::Ref<engine::Node> Open() {
        game = app->Library().Instantiate("MiniGame", popupsLayer);
        game->GetComponent<MiniGameView>()->SetModel(MiniGameModel::Instance());
        journey->RunFrames(2);
        return game;
    }
    // False for a path that doesn't exist as well as for a node that is hidden itself or through a
    // parent. Checks for false therefore depend on the path being spelt as in the template.
    bool Shown(std::string_view path) const {
        const auto node = game->Find(path);
        return node && node->ActiveInHierarchy();
    }
    // Unlike Shown(), this needs the node and its Text to exist. The node may be hidden: the game
    // over test reads the empty price of a panel part that isn't shown.
    std::string TextAt(std::string_view path) const {
        return std::string(game->Find(path)->GetComponent<engine::ui::Text>()->Value());
    }
    bool Interactable(std::string_view path) const {
        return game->Find(path)->GetComponent<engine::ui::Button>()->Interactable();
    }

    /// Picks the box of `index` in the row of three and plays the reveal out.
    void Reveal(int index) {
        // `index` counts from zero while the node names count from one, so index 0 is Box1.
        auto row = game->GetComponentInChildren<MiniGamePrizeBoxesView>();
        ASSERT_TRUE(row);
        row->SelectBox(row->Boxes().at(static_cast<std::size_t>(index)));
        // The box has to be selected first, as the reveal plays for the selected box. The returned
        // task is polled while frames run, and the wait gives up after ten seconds.
        auto reveal = row->OnBoxOpened();
        journey->WaitUntil([&reveal] { return reveal.IsDone(); }, "the reveal", engine::Seconds(10));
    }

    engine::Ref<engine::Node> game;
};

TEST_F(MiniGameViewsTest, TheGameOverPanelPricesEachReviveAndShowsTheGoodsAtStake) {
    struct Case {
        int revivesLeft;
        bool withGoods;
        std::string_view price;
        bool revive;
    };
    // The last case repeats one revive without goods: the price is still 50, but the other of the
    // two panels has to show it.
    for (const auto& c : {Case{2, true, "FREE", true}, Case{1, true, "50", true}, Case{0, true, "", false},
                          Case{1, false, "50", true}}) {
        SCOPED_TRACE(::testing::Message() << c.revivesLeft << " revives left, goods " << c.withGoods);
        auto& m = Model();
        m.State = "I";
        m.RevivesLeft = c.revivesLeft;
        m.TierGoods = c.withGoods ? Goods({{GoodKind::Coins, 500, -1}, {GoodKind::Gem, 10, -1}})
                                  : QuorvaleGoodsList(GoodsGeneration::Older);
        Open();
        EXPECT_FALSE(Shown("GameOver"));
        // The state is set before the event is raised, so whatever handles the disqualification
        // already finds the model in "D".
        m.SetState("D");
        m.CallOnDisqualify();
        journey->RunFrames(2);
        const std::string panel = c.withGoods ? "GameOver/WithGoods" : "GameOver/WithoutGoods";
        ASSERT_TRUE(Shown(panel));
        EXPECT_FALSE(Shown(c.withGoods ? "GameOver/WithoutGoods" : "GameOver/WithGoods"));
        EXPECT_EQ(TextAt(panel + "/Price/Amount"), c.price);
        EXPECT_EQ(Shown(panel + "/Price"), c.revive);
        EXPECT_EQ(Interactable(panel + "/Revive"), c.revive);
        EXPECT_TRUE(Interactable(panel + "/Quit"));
        EXPECT_FALSE(Interactable("TopBar/Close")) << "a lost game is left by its own buttons";
        // TierGoods holds coins and gems in these cases, so there is one view for each of the two.
        if (c.withGoods)
            EXPECT_EQ(game->Find(panel + "/Goods")->GetComponentsInChildren<QuorvaleGoodView>().size(), 2u);
        // The next case opens its own screen, so this one has to leave the popup layer first.
        game->DestroyImmediately();
        journey->RunFrames(1);
    }
}

TEST_F(MiniGameViewsTest, TheRevealShowsThePickedPrizeAndOpensTheOthersUnlessItWasTheSkull) {
    struct Case {
        QuorvaleGoodsList won;
        int stage;
        std::string_view marker;
        bool othersOpen;
    };
    // The last two cases win the same coins and differ only in the stage: stage 1 shows them as
    // goods, while stage 4, the last index of five, shows the jackpot.
    const std::vector<Case> cases = {
        {Fake(MiniGameGoodsUtilities::FAKE_GOOD_ID_SKULL), 1, "Skull", false},
        {Fake(MiniGameGoodsUtilities::FAKE_GOOD_ID_SKIP_ONE_LEVEL, 2), 1, "Skip2", true},
        {Fake(MiniGameGoodsUtilities::FAKE_GOOD_ID_SKIP_ONE_LEVEL, 1), 1, "Skip1", true},
        {Fake(MiniGameGoodsUtilities::FAKE_GOOD_ID_WIN_ALL), 1, "WinAll", true},
        {Goods({{GoodKind::Coins, 800, -1}}), 1, "Goods", true},
        // The last stage's prize is the jackpot, whatever the box holds.
        {Goods({{GoodKind::Coins, 800, -1}}), 4, "Jackpot", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.marker << " on stage " << c.stage);
        Model().CurrentStage = c.stage;
        Model().NextStageWonGoods = c.won;
        Open();
        Reveal(0);
        const std::string picked = "Game/Rows/Row3/Boxes/Box1/";
        // Checking all six markers proves that the expected one is on and that no other is shown
        // beside it.
        for (const std::string_view marker : {"Skull", "Skip1", "Skip2", "WinAll", "Jackpot", "Goods"})
            EXPECT_EQ(Shown(picked + std::string(marker)), marker == c.marker) << marker;
        // Box1 was picked, so Box2 and Box3 hold the two other prizes from SetUp. After a skull
        // both stay shut.
        EXPECT_EQ(Shown("Game/Rows/Row3/Boxes/Box2/Goods"), c.othersOpen);
        if (c.othersOpen)
            EXPECT_EQ(TextAt("Game/Rows/Row3/Boxes/Box2/Goods/MiniGameGood/Ticket/Quantity"), "X3")
                << "the tickets in another box show their amount";
        EXPECT_EQ(Shown("Game/Rows/Row3/Boxes/Box3/Skull"), c.othersOpen);
        game->DestroyImmediately();
        journey->RunFrames(1);
    }
}

TEST_F(MiniGameViewsTest, ABoxCountWithoutARowShowsNoneAndTooFewPrizesLeaveTheSurplusBoxesShut) {
    // Counts matching lines of the whole log so far, so an expected 1 also means that the message
    // wasn't repeated.
    const auto logged = [this](std::string_view text) {
        return std::ranges::count_if(journey->LogLines(),
                                     [text](const std::string& line) { return line.contains(text); });
    };
    // The template has rows of three boxes only.
    Model().NextStageOtherGoods = {Goods({{GoodKind::Ticket, 3, -1}})};
    Open();
    // One other prize and the one won make two boxes. Without a matching row the screen still
    // opens, logs the problem and leaves Row3 hidden.
    EXPECT_EQ(logged("The template has no row of 2 prize boxes"), 1);
    EXPECT_FALSE(Shown("Game/Rows/Row3"));
    game->DestroyImmediately();
    journey->RunFrames(1);

    // A row of three whose stage brings a single other prize opens one more box, and the reveal still ends.
    Model().NextStageOtherGoods = {Goods({{GoodKind::Ticket, 3, -1}}), Goods({{GoodKind::Gem, 5, -1}})};
    Open();
    ASSERT_TRUE(Shown("Game/Rows/Row3"));
    // The prize is removed only after the row has been chosen, so three boxes are on screen while
    // the model has one other prize left for the two unpicked ones.
    Model().NextStageOtherGoods.pop_back();
    Reveal(0);
    EXPECT_EQ(logged("2 boxes wait for 1 prizes; the rest stay shut"), 1);
    // The single prize goes to the first waiting box. Box3 gets neither goods nor a skull.
    EXPECT_TRUE(Shown("Game/Rows/Row3/Boxes/Box2/Goods"));
    EXPECT_FALSE(Shown("Game/Rows/Row3/Boxes/Box3/Goods"));
    EXPECT_FALSE(Shown("Game/Rows/Row3/Boxes/Box3/Skull"));
}

TEST_F(MiniGameViewsTest, CloseWithGoodsAtStakeAsksAndItsCollectNowShowsNeitherJackpotNorCrown) {
    Open();
    ASSERT_TRUE(Interactable("TopBar/Close"));
    // Raising the button's event runs its handlers directly, without any pointer input.
    game->Find("TopBar/Close")->GetComponent<engine::ui::Button>()->clicked.Raise();
    journey->RunFrames(1);
    ASSERT_TRUE(Shown("Claim/Content"));
    EXPECT_FALSE(Shown("Narrator/Content")) << "the narrator steps back while the prompt asks";

    // "Keep playing" closes the prompt; a state change would too.
    game->Find("Claim/Content/Panel/Keep")->GetComponent<engine::ui::Button>()->clicked.Raise();
    journey->RunFrames(1);
    EXPECT_FALSE(Shown("Claim/Content"));
    // Opens the prompt through the model's event instead of the close button. SetUp had already
    // written "I", so setting that state again has to close the prompt too, and within the call,
    // as no frame runs before the check.
    Model().onMessagePromptOpen.Raise();
    Model().SetState("I");
    EXPECT_FALSE(Shown("Claim/Content"));

    Model().onMessagePromptOpen.Raise();
    game->Find("Claim/Content/Panel/Collect")->GetComponent<engine::ui::Button>()->clicked.Raise();
    journey->RunFrames(2);
    EXPECT_FALSE(Shown("Claim/Content"));
    ASSERT_TRUE(Shown("Collect/Content"));
    EXPECT_FALSE(Shown("Collect/Content/Panel/Jackpot"));
    EXPECT_FALSE(Shown("Collect/Content/Panel/crown"));
    // TierGoods holds a single entry of coins, hence one view.
    EXPECT_EQ(game->Find("Collect/Content")->GetComponentsInChildren<QuorvaleGoodView>().size(), 1u);

    // The tier's end crowns the screen, though the crown was hidden before.
    Model().SetState("C");
    // The same collect screen is still open from the early claim, so the jackpot and the crown
    // have to be switched back on rather than just left as the template has them.
    Model().CallOnFinalLevelCompleted();
    journey->RunFrames(1);
    EXPECT_TRUE(Shown("Collect/Content/Panel/Jackpot"));
    EXPECT_TRUE(Shown("Collect/Content/Panel/crown"));
    EXPECT_FALSE(Interactable("TopBar/Close"));
}

TEST_F(MiniGameViewsTest, ALostLifeBreaksItsHeartAndTheOthersStayOn) {
    Open();
    // Hearts are numbered from one, so heart(2) is the last one of a plan with two revives.
    const auto heart = [this](int i) {
        return game->Find("TopBar/Lives/Row/Life" + std::to_string(i))->GetComponent<engine::Animator>();
    };
    EXPECT_TRUE(heart(1)->IsInState(MiniGameLives::ANIM_ON));
    EXPECT_TRUE(heart(2)->IsInState(MiniGameLives::ANIM_ON));
    EXPECT_FALSE(Shown("TopBar/Lives/Row/Life3")) << "only the plan's revives have a heart";
    // Going from two lives to one breaks the heart whose number is above the new count: Life2
    // breaks and Life1 stays on.
    Model().SetLives(1);
    journey->RunFrames(1);
    EXPECT_TRUE(heart(1)->IsInState(MiniGameLives::ANIM_ON));
    EXPECT_TRUE(heart(2)->IsInState(MiniGameLives::ANIM_BREAK));
    Model().SetState("P");
    EXPECT_FALSE(Shown("TopBar/Lives/Row")) << "a game not yet paid for has no lives to show";
}

TEST_F(MiniGameViewsTest, GemsWonInTheOpenGameCountUpOverASecond) {
    // Set before opening, so that the counter starts at 100 rather than at SetUp's 120.
    Model().SecondaryItemCurrency.balance = 100;
    Open();
    const auto gems = [this] { return TextAt("TopBar/Gems/Amount"); };
    EXPECT_EQ(gems(), "100");
    // 100 and 150 make 250. After half a second the text must lie strictly between 100 and 250;
    // after 1.1 seconds in all, the one-second count has ended.
    Model().AddToItemCurrency(150);
    journey->Wait(engine::Seconds(0.5));
    const int halfway = std::stoi(gems());
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 250);
    journey->Wait(engine::Seconds(0.6));
    EXPECT_EQ(gems(), "250");
}

TEST_F(MiniGameViewsTest, TheFlagAndTheAvatarKeepTheirMarkersWhenTheScreenIsLaidOutAgain) {
    Open();
    const auto centre = [](const engine::Ref<engine::Node>& node) {
        return node->GetComponent<engine::RectTransform>()->WorldRect().Center();
    };
    const auto flag = game->FindDescendant("Flag");
    const auto avatar = game->FindDescendant("Avatar");
    // Marker names count from one, so Stage2 belongs to CurrentStage 1, where SetUp puts both the
    // avatar and the furthest stage reached.
    const auto marker = game->FindDescendant("Stage2");
    ASSERT_TRUE(flag && avatar && marker);
    ASSERT_TRUE(flag->ActiveInHierarchy()) << "a stage has been passed";
    // Compares centres in world space with a tolerance of one unit on each axis, since the nodes
    // sit under different parents and may be rounded differently.
    const auto placed = [&](const engine::Ref<engine::Node>& node) {
        const glm::vec2 at = centre(node);
        const glm::vec2 want = centre(marker);
        return std::abs(at.x - want.x) < 1 && std::abs(at.y - want.y) < 1;
    };
    EXPECT_TRUE(placed(flag));
    EXPECT_TRUE(placed(avatar));
    // A resize, or a panel that moves, lays the screen out again from its rectangles.
    game->GetComponent<engine::RectTransform>()->Layout();
    // Layout() works positions out again from the rectangles, so a flag moved in any way that its
    // rectangle doesn't hold would jump back here.
    EXPECT_TRUE(placed(flag)) << "the flag went back to where the template puts it";
    EXPECT_TRUE(placed(avatar));
}

TEST_F(MiniGameViewsTest, ASkipOfMoreStagesThanThereAreWalksTheAvatarToTheLastStage) {
    // The step count once overflowed on a count this large.
    Model().NextStageWonGoods =
        Fake(MiniGameGoodsUtilities::FAKE_GOOD_ID_SKIP_ONE_LEVEL, std::numeric_limits<int>::max());
    // From stage 1, a skip of 2147483647 stages gives a target beyond what an int can hold. The
    // count has to be limited to the stages that remain before it is added.
    Open();
    const auto avatar = game->GetComponentInChildren<MiniGameAvatar>();
    ASSERT_TRUE(avatar);
    auto walk = avatar->MoveAvatar();
    journey->WaitUntil([&walk] { return walk.IsDone(); }, "the walk", engine::Seconds(10));
    // The walk itself moves the model's CurrentStage, so the model shows where the avatar stopped.
    EXPECT_EQ(Model().CurrentStage, 4) << "the walk ends at the last of the five stages";
}

} // namespace
} // namespace zuviva
