/*
 * Puts the results popup on a headless app and checks what it displays, which rematch messages go
 * out and what the player model ends up holding. A test opens the popup with Open, steps simulated
 * time through the journey, and reads nodes back by path. Most follow the popup's two stages: the
 * basic animation chain, which a tap can cut short, and then PlayFinalFlow, which settles totals
 * and lets late extras in. The hooks given to Initialize write into fixture members, so outside
 * effects show up as counters and recorded strings.
 */
#include "progression/endgame/EndGamePopup.h"

#include "comms/codec/Encoder.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "lobby/matchmaking/RematchController.h"
#include "lobby/matchmaking/RematchModel.h"
#include "platform/PlatformServices.h"
#include "platform/haptics/Haptics.h"
#include "progression/RegisterProgressionViews.h"
#include "progression/boost/views/EndGameCoinsBoostView.h"
#include "progression/goods/UICoinsView.h"
#include "progression/levels/MainPlayerXpView.h"
#include "progression/stars/StarsBarView.h"
#include "progression/stars/StarsPointGapPopup.h"
#include "tests/support/Journey.h"
#include "ui/popups/RegisterPopups.h"

#include "economy/goods/PackModel.h"
#include "engine/ui/graphics/Image.h"
#include "features/albums/packs/ResultsPacks.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ::testing::ElementsAre;

// Open passes Me as the main player and names one of these two as the winner, so the values have
// to differ for a loss to be told from a win.
constexpr std::int64_t Me = 4821;
constexpr std::int64_t Them = 77;

/// The shipped end-game popup on a headless app, on the simulated clock, after a match that `won` or lost.
class EndGamePopupTest : public ::testing::Test {
protected:
    // The order matters: the journey is built on the application, and the registrations run before
    // Open instantiates a template. The layer is the parent of the popup and also the place where
    // tests look for the flying coin and the explanation popup.
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "end game", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterPopups();
        RegisterProgressionViews();
        RegisterResultsPacks();
        // The running test's name serves as both the journey's name and its folder, so two tests
        // of this fixture do not write into the same place.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/endgame/" + test->name());
        layer = engine::Node::Create("PopupsLayer");
        // Anchors from 0 to 1 with a zero size delta stretch the layer over its parent, so it
        // keeps following the window when a test resizes it.
        auto rect = layer->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        layer->AddComponent<engine::ui::Canvas>();
        layer->AddComponent<engine::ui::GraphicRaycaster>();
        // The popup's counters follow the view root's balance updates, which read the app's own player.
        Bg::Destroy();
        // Fetched after the Destroy above. A pointer taken before it would belong to the discarded
        // model, and the views would follow a different player from the one the tests check.
        player = Bg::M().player;
        player->SetBalance(2500);
        // The model already holds the total after a win, 2500, while the displayed figure is still
        // the one from before the match, 1500. The difference of 1000 is what the coin flight has
        // to deliver.
        player->DisplayedCoinsBalance = 1500;
        player->SetLevel(5);
        player->xpProgressRatio = 80;
        // Messages are kept in encoded form, so tests compare plain strings. The game id is fixed
        // at 900, which is why the expected messages begin with L6{900.
        rematch = std::make_shared<RematchController>(RematchController::Hooks{
            .send = [this](MMessage message) { sent.push_back(Encoder().Encode(message)); },
            .firstGameId = [] { return std::int64_t{900}; },
        });
    }
    // The journey was built on the application, so it is released first and the application last.
    void TearDown() override {
        journey.reset();
        Bg::Destroy();
        app.reset();
    }

    // Builds a popup and makes it the current one; the helpers below then read from it. With
    // leadingInPoints empty the table has no stars, and with packs empty no pack row appears. A
    // test may call this repeatedly, but a loss sets the player's balance to 500 and a later win
    // does not raise it again, so tests that open both open the win first.
    engine::Ref<EndGamePopup> Open(bool won, std::optional<bool> leadingInPoints = {},
                                   std::vector<std::shared_ptr<CollectiblesPackModel>> packs = {}) {
        // Instantiating under the layer rather than at the root is what lets coins and other
        // popups live beside this one and outlast it.
        auto node = app->Library().Instantiate("progression/endgame/end_game_popup", layer);
        popup = node->GetComponent<EndGamePopup>();
        // For a win the figures tie together: 1500 before the match plus a delta of 1000 gives the
        // total of 2500, and 105 points against 60 leave a gap of 45. Experience goes from a ratio
        // of 40, passed to Initialize, to 80 here.
        EndGameData data;
        data.MainPlayerId = Me;
        data.WinningPlayerId = won ? Me : Them;
        data.TargetScore = 100;
        data.PlayersData = {
            {.PlayerId = Them, .TotalPoints = won ? 60 : 105},
            {.PlayerId = Me,
             .NumOfWinningTimes = 2,
             .TotalPoints = won ? 105 : 60,
             .XpDelta = 30,
             .BalanceDelta = won ? 1000 : -500,
             .BalanceTotal = won ? 2500 : 500,
             .Level = 5,
             .XpProgressRatio = 80},
        };
        // The last value, who leads in points, is independent of `won`, so a test can make the
        // lead and the result disagree. The 45 is the gap between 105 and 60.
        if (leadingInPoints)
            data.StarsBarData = StarsBarData{std::make_shared<const std::vector<MultiplierThresholdCouple>>(
                                                 std::vector<MultiplierThresholdCouple>{{1, 10}, {2, 20}, {3, 40}}),
                                             45, 3, *leadingInPoints};
        // A gap of 45 passes the bar's 30 points, so a filled bar is full.
        if (!won)
            player->SetBalance(500);
        // The second argument is the state before the match, which the header starts from. The
        // countries are chosen for the flag test: one valid code in lower case and one that is no
        // country. The banner and panel hooks are read here, so a test has to assign them before
        // it calls Open.
        popup->Initialize(std::move(data), {.Balance = 1500, .Level = 5, .XpProgressRatio = 40},
                          {.playerName = "Guest 4821",
                           .playerAvatarSprite = "progression/avatars/01",
                           .opponentName = "Marisol",
                           .opponentAvatarSprite = "progression/avatars/06",
                           .playerCountry = "gb",
                           .opponentCountry = "X1"},
                          {.player = player,
                           .rematch = rematch,
                           .showLobby = [this] { ++lobbies; },
                           .startNewGame = [this] { ++newGames; },
                           .variant = ZuvivaGameVariant::AllFives,
                           .showPointGapPopup =
                               [this] {
                                   // Counts requests, not popups on screen, so a second click that
                                   // is swallowed leaves the number unchanged.
                                   ++pointGapPopups;
                                   return ShowPointGapPopup(layer);
                               },
                           .showBanner = featureBanner,
                           .showPanel = featurePanel,
                           .showPrizes = ShowPacksWon(std::move(packs))});
        return popup;
    }

    /// Stands in for the popup queue: the explanation is made on the popups' layer.
    static engine::Task<engine::Ref<StarsPointGapPopup>> ShowPointGapPopup(engine::Ref<engine::Node> layer) {
        // A coroutine keeps its parameters in its own frame. Taking the layer by value in a static
        // function means it holds its own reference and needs nothing from the fixture while
        // suspended.
        co_return engine::Application::Current()
            ->Library()
            .Instantiate("progression/stars/stars_point_gap_popup", layer)
            ->GetComponent<StarsPointGapPopup>();
    }

    // Returns the text as formatted for the player, so a thousand reads "1,000". The path is
    // relative to the popup and must name a node with a Text, since neither lookup is checked.
    std::string Shown(std::string_view path) const {
        return popup->GetNode()->Find(path)->GetComponent<engine::ui::Text>()->Value();
    }
    // Tests read two figures from this view: Balance(), the amount it has been given, and Shown(),
    // the number on display. They are expected to agree once counting has finished.
    engine::Ref<UICoinsView> Balance() const {
        return popup->GetNode()->Find("Header/Balance")->GetComponent<UICoinsView>();
    }
    engine::Ref<engine::ui::Button> Button(std::string_view path) const {
        return popup->GetNode()->Find(path)->GetComponent<engine::ui::Button>();
    }
    // Reads the x axis alone. The chain's clips grow nodes from below 1 to 1, so a value under 1
    // means the clip is still under way and exactly 1 means its end pose.
    float Scale(std::string_view path) const { return popup->GetNode()->Find(path)->LocalScale().x; }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    engine::Ref<engine::Node> layer;
    std::shared_ptr<PlayerModel> player;
    std::shared_ptr<RematchController> rematch;
    // Points at the popup opened last and does not keep it alive: it turns false once the popup is
    // gone, which the leaving test relies on.
    engine::Ref<EndGamePopup> popup;
    // Encoded rematch messages in sending order. The second number tells them apart: 0 is the
    // offer, 1 the acceptance, 3 comes from new game and 4 from leaving during a running rematch.
    std::vector<std::string> sent;
    int lobbies = 0;
    int newGames = 0;
    int pointGapPopups = 0;
    // Called with the container to fill and a callback; the function it returns is run when the
    // results close. Left empty, the match has no such feature.
    std::function<std::function<void()>(engine::Ref<engine::Node>, std::function<void()>)> featureBanner;
    std::function<std::function<void()>(engine::Ref<engine::Node>, std::function<void()>)> featurePanel;
};

TEST_F(EndGamePopupTest, AWinHoldsTheOldBalanceUntilTheCoinLandsThenCountsUp) {
    Open(true);
    journey->RunFrames(1);
    EXPECT_EQ(Shown("Box/PlayerPoints"), "105");
    // The amounts stand beside their coin and star, without a sign.
    EXPECT_EQ(Shown("Box/Reward/Amount"), "1,000");
    EXPECT_EQ(Shown("Box/Xp/Amount"), "30");
    // The model and the match data both say 2500 by now, so this shows the header starting from
    // the earlier balance instead.
    EXPECT_EQ(Balance()->Shown(), 1500);
    auto chain = popup->PlayBasicAnimationsOrWaitForSkip();
    // This moment has to fall while the coin is in the air. If the clips' timing changes, the wait
    // must move with it, or the assertion below stops the test.
    journey->Wait(engine::Seconds(1.5));
    ASSERT_TRUE(layer->Find("FlyingCoin"));
    EXPECT_EQ(Balance()->Balance(), 1500) << "the coin is still on its way";
    EXPECT_EQ(player->DisplayedCoinsBalance, 1500);
    journey->WaitUntil([&] { return chain.IsDone(); }, "the chain's end");
    // The end of the chain is not the end of the counter, so the header gets extra time to reach
    // 2500.
    journey->Wait(engine::Seconds(1.5));
    EXPECT_EQ(Balance()->Balance(), 2500);
    EXPECT_EQ(Balance()->Shown(), 2500);
    EXPECT_EQ(player->DisplayedCoinsBalance, 2500);
    EXPECT_EQ(popup->GetNode()->Find("Header/XpBar")->GetComponent<MainPlayerXpView>()->Shown().Progress, 80)
        << "the experience flight moved the bar";
}

TEST_F(EndGamePopupTest, ALossShowsTheFinalBalanceAtOnceWithoutCountingDown) {
    Open(false);
    journey->RunFrames(1);
    EXPECT_FALSE(popup->GetNode()->Find("Box/Reward")->ActiveSelf()) << "a loss has no coins area";
    // Checked before the chain is started: the final figure is already in place after Initialize
    // and one frame.
    EXPECT_EQ(Balance()->Shown(), 500) << "no count down from the old balance";
    auto chain = popup->PlayBasicAnimationsOrWaitForSkip();
    journey->Wait(engine::Seconds(0.5));
    EXPECT_EQ(Balance()->Shown(), 500);
    // SetUp left this at 1500, so the loss has to bring the model's displayed figure down to 500
    // as well, with no coin to carry it.
    EXPECT_EQ(player->DisplayedCoinsBalance, 500);
}

TEST_F(EndGamePopupTest, ThePacksWonShowTheirPicturesAndOneBadgeEach) {
    auto pack = [](int rarity, bool joker, int bonusCards, int rarityBonus) {
        auto model = std::make_shared<CollectiblesPackModel>();
        model->MaxRarity = rarity;
        model->IsJoker = joker;
        model->NumberOfBonusCards = bonusCards;
        model->RarityManiaBonus = rarityBonus;
        return model;
    };
    // Each pack tests one choice. The first has no bonus, so no badge. The second has both bonus
    // cards and a rarity bonus, and the rarity badge wins. The third is a joker of rarity 3 with
    // bonus cards: the joker badge wins, and its picture is 13 instead of 3.
    Open(true, {}, {pack(2, false, 0, 0), pack(4, false, 3, 1), pack(3, true, 2, 0)});
    const auto views = popup->GetNode()->Find("Box/Packs")->Children();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_TRUE(popup->GetNode()->Find("Box/Packs")->ActiveInHierarchy());
    const struct {
        std::string sprite;
        const char* badge;
    } expected[] = {{"economy/goods/pack/2", nullptr},
                    {"economy/goods/pack/4", "RarityMania"},
                    {"economy/goods/pack/13", "JokerRush"}};
    for (std::size_t i = 0; i < views.size(); ++i) {
        const auto pack = views[i]->Find("Pack");
        ASSERT_TRUE(pack) << "pack " << i;
        EXPECT_EQ(pack->Find("Image")->GetComponent<engine::ui::Image>()->SpriteName(), expected[i].sprite);
        // Goes through all four badges so that an extra visible one fails too. For a pack without
        // a badge the null pointer ends the && early; comparing a string_view with null would read
        // through it.
        for (const char* badge : {"JokerRush", "RarityMania", "AceBoost", "CardBoom"})
            EXPECT_EQ(pack->Find(badge)->ActiveSelf(),
                      expected[i].badge && std::string_view(badge) == expected[i].badge)
                << "pack " << i << ", badge " << badge;
    }

    // The first popup is still on the layer, but `popup` now refers to the new one, so the check
    // below reads the loss.
    Open(false);
    EXPECT_FALSE(popup->GetNode()->Find("Box/Packs")->ActiveSelf()) << "a match without packs shows no row";
}

TEST_F(EndGamePopupTest, EachPlayerShowsTheFlagOfTheirCountryAndAnUnknownCountryTheBlankFlag) {
    Open(true);
    auto flag = [this](std::string_view path) {
        return popup->GetNode()->Find(path)->GetComponent<engine::ui::Image>()->SpriteName();
    };
    // The profile says "gb" and the sprite is GB, so the code is put in upper case before the
    // lookup. "X1" falls back to ZZ.
    EXPECT_EQ(flag("Box/Player/Flag"), "flags/GB");
    EXPECT_EQ(flag("Box/Opponent/Flag"), "flags/ZZ");
}

TEST_F(EndGamePopupTest, ATableWithoutStarsTitlesItsPrizesWhereTheStarsBandWouldBe) {
    Open(true);
    auto chain = popup->PlayBasicAnimationsOrWaitForSkip();
    journey->WaitUntil([&] { return chain.IsDone(); }, "the chain's end");
    EXPECT_FLOAT_EQ(Scale("Box/TotalPrizes"), 1);
    EXPECT_TRUE(popup->GetNode()->Find("Box/TotalPrizes")->ActiveInHierarchy());
    EXPECT_FALSE(popup->GetNode()->Find("Box/StarsArea")->ActiveSelf());
    // Removed, with a frame to settle, before the same layer gets a popup with stars.
    popup->GetNode()->Destroy();
    journey->RunFrames(1);

    Open(true, true);
    // No animation has run yet: which of the two areas is active is decided while the popup is
    // being initialised.
    EXPECT_FALSE(popup->GetNode()->Find("Box/TotalPrizes")->ActiveSelf()) << "the stars band takes its place";
    EXPECT_TRUE(popup->GetNode()->Find("Box/StarsArea")->ActiveSelf());
}

TEST_F(EndGamePopupTest, TheTableLineGivesWayToABoostOnEveryFrameThatShowsIt) {
    Open(false);
    journey->RunFrames(1);
    auto line = popup->GetNode()->Find("Box/Table");
    ASSERT_TRUE(line->ActiveSelf());
    // Placed in the popup's own boost container, since the table line reacts to what is shown
    // there.
    auto boost = app->Library()
                     .Instantiate("progression/boost/cash_back", popup->GetNode()->Find("Box/Boost"))
                     ->GetComponent<EndGameCoinsBoostView>();
    std::vector<IMSGoodsList> prizes(5);
    for (auto& prize : prizes)
        prize.Coins.emplace_back(500, 0);
    boost->Initialize({.Goods = std::move(prizes), .Time = 9});
    // The returned task is dropped on purpose; the animation advances with the frames run below.
    std::ignore = boost->PlayInAnimation();
    auto group = boost->GetNode()->GetComponent<engine::ui::CanvasGroup>();
    // Bounded at 300 frames, so a boost that never becomes opaque fails the alpha check after the
    // loop instead of hanging. The line is checked after each frame because even one frame with
    // both visible would be an overlap.
    for (int frame = 0; frame < 300 && group->Alpha() < 1; ++frame) {
        journey->RunFrames(1);
        if (group->Alpha() > 0)
            EXPECT_FALSE(line->ActiveSelf()) << "frame " << frame << " at alpha " << group->Alpha();
    }
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    boost->GetNode()->Destroy();
    // The line comes back through the popup's own updates, so it needs frames after the boost is
    // destroyed.
    journey->RunFrames(2);
    EXPECT_TRUE(line->ActiveSelf()) << "the line is back once the boost has gone";
}

TEST_F(EndGamePopupTest, ATapDuringTheChainJumpsToTheEndPosesAndTheFinalFlowSetsTheTotals) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        Open(won);
        journey->RunFrames(1);
        auto chain = popup->PlayBasicAnimationsOrWaitForSkip();
        // Early enough that the reward has not finished growing; otherwise the skip would have
        // nothing to jump over. The scale can be read after a loss too, although that node is
        // inactive then.
        journey->Wait(engine::Seconds(0.2));
        EXPECT_LT(Scale("Box/Reward"), 1);
        journey->TapAt({640, 650});
        journey->RunFrames(1);
        EXPECT_TRUE(chain.IsSucceeded()) << "a skip ends the chain normally";
        EXPECT_FLOAT_EQ(Scale("Box/Reward"), 1);
        EXPECT_FLOAT_EQ(Scale("Box/PlayerPoints"), 1);
        EXPECT_TRUE(popup->GetNode()->Find(won ? "Box/Player/Glow" : "Box/Opponent/Glow")->ActiveSelf());
        EXPECT_FALSE(popup->GetNode()->Find(won ? "Box/Opponent/Glow" : "Box/Player/Glow")->ActiveSelf());
        // After a win the skip leaves the header at 1500, and PlayFinalFlow below takes it to
        // 2500. After a loss it has stood at 500 since opening.
        EXPECT_EQ(Balance()->Balance(), won ? 1500 : 500) << "no coin flew, so the header still waits";
        popup->PlayFinalFlow();
        journey->Wait(engine::Seconds(1.5));
        EXPECT_EQ(Balance()->Shown(), won ? 2500 : 500);
        EXPECT_EQ(popup->GetNode()->Find("Header/XpBar")->GetComponent<MainPlayerXpView>()->Shown().Level, 5);
        EXPECT_FALSE(layer->Find("FlyingCoin")) << "the coin goes once it has landed";
        popup->GetNode()->Destroy();
        journey->RunFrames(1);
    }
}

TEST_F(EndGamePopupTest, TheTableAndOnAStarsTableBothScoresAndTheirGapShowAndTheInfoButtonExplainsThem) {
    auto& haptics = dynamic_cast<DesktopHaptics&>(*Platform().haptics);
    // The record lives on the shared platform object, so entries from earlier activity are dropped
    // before counting. The cast to a reference throws if the platform supplies another
    // implementation.
    haptics.played.clear();
    // Won, yet not leading: the mix that shows the two looks come from different sources. The
    // player's 105 takes the winner's look while the gap of 45 takes the loser's.
    Open(true, false);
    journey->RunFrames(1);
    EXPECT_EQ(Shown("Box/Table/Variant"), "All 5's");
    EXPECT_EQ(Shown("Box/Table/Target"), "100");
    // The players' points in the winner's and the loser's look; the gap in the look of the server's lead.
    const struct {
        const char* view;
        const char* shownText;
        const char* hiddenText;
        std::string value;
    } views[] = {
        {"Player", "Winner", "Loser", "105"}, {"Opponent", "Loser", "Winner", "60"}, {"Gap", "Loser", "Winner", "45"}};
    // Each view holds two texts, one per look. Both are checked, since showing the right one
    // without hiding the other would draw them over each other.
    for (const auto& v : views) {
        const auto view = popup->GetNode()->Find("Box/StarsArea/Points/" + std::string(v.view));
        EXPECT_TRUE(view->Find(v.shownText)->ActiveSelf()) << v.view;
        EXPECT_FALSE(view->Find(v.hiddenText)->ActiveSelf()) << v.view;
        EXPECT_EQ(view->Find(v.shownText)->GetComponent<engine::ui::Text>()->Value(), v.value) << v.view;
    }
    EXPECT_TRUE(popup->GetNode()->Find("Box/StarsArea/Points/Gap/Title")->ActiveSelf());

    auto chain = popup->PlayBasicAnimationsOrWaitForSkip();
    journey->WaitUntil([&] { return chain.IsDone(); }, "the chain's end");
    EXPECT_THAT(haptics.played, ElementsAre("MediumImpact")) << "the winner's reveal is felt";

    // Two clicks in a row without a frame between them, so the second arrives while the first
    // request is still open.
    popup->OnStarTooltipClick();
    popup->OnStarTooltipClick();
    journey->RunFrames(2);
    EXPECT_EQ(pointGapPopups, 1) << "asked for once while it is up";
    auto explanation = layer->GetComponentInChildren<StarsPointGapPopup>();
    ASSERT_TRUE(explanation);
    EXPECT_EQ(explanation->GetNode()->Find("Tooltip/Panel/WinnerSum")->GetComponent<engine::ui::Text>()->Value(),
              "105Pt. - 60Pt. = ");
    journey->TapAt({100, 100});
    journey->Wait(engine::Seconds(0.5));
    // The reference turns false when the explanation is destroyed, not merely hidden. That closing
    // also lifts the guard, so the next click asks again.
    EXPECT_FALSE(explanation) << "a tap anywhere closes it";
    popup->OnStarTooltipClick();
    journey->RunFrames(2);
    EXPECT_EQ(pointGapPopups, 2) << "and it can be opened again";
}

TEST_F(EndGamePopupTest, ASkipFillsTheStarsBarOnlyWhenTheResultAgreesWithTheLead) {
    struct Case {
        bool won;
        bool leading;
        float fill;
    };
    // The bar fills only for a win with the lead. A win while behind and a loss while ahead both
    // leave it at 0, although the gap of 45 is the same in all three cases.
    for (auto [won, leading, fill] : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
        SCOPED_TRACE(::testing::Message() << "won " << won << ", leading " << leading);
        Open(won, leading);
        journey->RunFrames(1);
        auto bar = popup->GetNode()->FindDescendant("Bar")->GetComponent<StarsBarView>();
        EXPECT_TRUE(popup->GetNode()->Find("Box/StarsArea")->ActiveSelf());
        auto chain = popup->PlayBasicAnimationsOrWaitForSkip();
        journey->Wait(engine::Seconds(0.2));
        journey->TapAt({640, 650});
        journey->RunFrames(1);
        EXPECT_NEAR(bar->FillRatio(), fill, 1e-4);
        popup->GetNode()->Destroy();
        journey->RunFrames(1);
    }
}

TEST_F(EndGamePopupTest, AClipThatFailsIsReportedAndTheChainGoesOnFromTheEndPoses) {
    Open(true);
    journey->RunFrames(1);
    // The opening clip moves the opponent's points; without them it cannot play.
    popup->GetNode()->Find("Box/OpponentPoints")->Destroy();
    journey->RunFrames(1);
    // Once as the chain's report, once as the end pose that cannot be sampled.
    journey->ExpectError("The end-game results stopped: progression/endgame/gameEnd_In.xml:15: no node "
                         "Box/OpponentPoints under PopupsLayer/EndGamePopup");
    // Expected errors are announced before the chain starts, since that is when they are raised.
    // The texts name a line of the clip file, so an edit that moves that entry has to be carried
    // over here.
    journey->ExpectError(
        "engine::ClipPlayer on PopupsLayer/EndGamePopup cannot sample progression/endgame/gameEnd_In: "
        "progression/endgame/gameEnd_In.xml:15: no node Box/OpponentPoints under PopupsLayer/EndGamePopup");
    auto chain = popup->PlayBasicAnimationsOrWaitForSkip();
    journey->WaitUntil([&] { return chain.IsDone(); }, "the chain's end");
    EXPECT_TRUE(chain.IsSucceeded()) << "the level-up and the buttons still come";
    EXPECT_TRUE(popup->GetNode()->Find("Box/Player/Glow")->ActiveSelf()) << "the later clips' end poses are applied";
    EXPECT_FLOAT_EQ(Scale("Box/Reward"), 1);
    // The chain is already done, so this tap has nothing to skip and must not disturb the final
    // flow that follows.
    journey->TapAt({640, 650});
    journey->RunFrames(1);
    popup->PlayFinalFlow();
    journey->Wait(engine::Seconds(1.5));
    EXPECT_EQ(Balance()->Shown(), 2500);
}

TEST_F(EndGamePopupTest, AClipStoppedFromElsewhereEndsTheChainOnTheEndPosesWithTheScoreShown) {
    Open(false);
    journey->RunFrames(1);
    auto chain = popup->PlayBasicAnimationsOrWaitForSkip();
    // Still inside the opening clip, where the points are growing; the check below confirms it
    // before the clip is stopped.
    journey->Wait(engine::Seconds(0.05));
    EXPECT_LT(Scale("Box/PlayerPoints"), 1);
    // Stops the player directly, without a tap, so the chain learns of it only from its clip
    // ending early. It still has to finish as a success with the end poses applied.
    popup->GetNode()->GetComponent<engine::ClipPlayer>()->Stop();
    journey->RunFrames(1);
    EXPECT_TRUE(chain.IsSucceeded());
    for (const char* side : {"Box/PlayerPoints", "Box/OpponentPoints"})
        EXPECT_FLOAT_EQ(Scale(side), 1) << side;
    EXPECT_TRUE(popup->GetNode()->Find("Box/Opponent/Glow")->ActiveSelf()) << "the winner's marks stand";
}

TEST_F(EndGamePopupTest, AFlightOutlivesItsPopupAndStillUpdatesTheDisplayedBalance) {
    Open(true);
    journey->RunFrames(1);
    auto chain = popup->PlayBasicAnimationsOrWaitForSkip();
    journey->Wait(engine::Seconds(1.5));
    ASSERT_TRUE(layer->Find("FlyingCoin"));
    // A precondition: had the figure moved already, the check after the popup's destruction would
    // prove nothing.
    ASSERT_EQ(player->DisplayedCoinsBalance, 1500);
    // The coin hangs on the layer, not on the popup, so it flies on. Its landing must update the
    // player without touching the destroyed popup.
    popup->GetNode()->Destroy();
    journey->Wait(engine::Seconds(1.5));
    EXPECT_EQ(player->DisplayedCoinsBalance, 2500);
}

TEST_F(EndGamePopupTest, RematchButtonFollowsOfferAcceptAndDecline) {
    Open(true);
    journey->RunFrames(2);
    // Looks the label up on each call, so it follows the button's changes of text.
    auto caption = [&] { return Shown("Box/Buttons/Rematch/Label"); };
    EXPECT_EQ(caption(), "Rematch");
    // The first click sends the offer and disables the button; the second comes through the
    // handler directly, so the handler itself has to ignore it.
    popup->OnRematchClicked();
    popup->OnRematchClicked();
    EXPECT_FALSE(Button("Box/Buttons/Rematch")->Interactable());
    EXPECT_THAT(sent, ElementsAre("L6{900,0}")) << "one offer, however many taps";

    // The opponent offers too: the button accepts, and accepting freezes every way out.
    popup->ShowAcceptButton();
    EXPECT_EQ(caption(), "Accept");
    EXPECT_TRUE(Button("Box/Buttons/Rematch")->Interactable());
    popup->OnRematchClicked();
    EXPECT_THAT(sent, ElementsAre("L6{900,0}", "L6{900,1}"));
    for (auto path : {"Box/Buttons/Rematch", "Box/Buttons/NewGame", "Box/Close"})
        EXPECT_FALSE(Button(path)->Interactable()) << path;
    popup->OnBackButtonClick();
    EXPECT_EQ(sent.size(), 2u) << "the back key is dead while the rematch is pending";

    // The opponent declines: the command frees lobby and new game, and the bubble shows once allowed.
    popup->SetRematchGame(false);
    popup->EnableLobbyButton(true);
    popup->EnableNewGameButton(true);
    popup->ShowBubble("Sorry, got to go");
    journey->RunFrames(1);
    EXPECT_FALSE(popup->GetNode()->Find("Box/Bubble")->ActiveSelf()) << "not before the results allow it";
    popup->PlayFinalFlow();
    journey->Wait(engine::Seconds(1));
    EXPECT_TRUE(popup->GetNode()->Find("Box/Bubble")->ActiveSelf());
    EXPECT_EQ(Shown("Box/Bubble/Text"), "Sorry, got to go");
    const auto rect = [&](const char* path) {
        return popup->GetNode()->Find(path)->GetComponent<engine::RectTransform>()->WorldRect();
    };
    const auto box = rect("Box");
    const auto bubble = rect("Box/Bubble");
    // Both rectangles are upright, so two opposite corners inside the box mean the whole bubble is
    // inside.
    EXPECT_TRUE(box.Contains(bubble.Min()) && box.Contains(bubble.Max())) << "the bubble keeps inside the frame";
}

TEST_F(EndGamePopupTest, AnAcceptedRematchLeavesTheTableClothOverTheFinishedBoard) {
    Open(true);
    journey->RunFrames(2);
    popup->SetRematchGame(true);
    // The model is a shared instance, so this makes sure the true expected below comes from this
    // animation and not from an earlier one.
    EXPECT_FALSE(RematchModel::Instance().IsFinishedPlayRematchAnimation);
    (void)popup->PlayRematchAnimation();
    journey->Wait(engine::Seconds(1));
    EXPECT_TRUE(RematchModel::Instance().IsFinishedPlayRematchAnimation);
    const auto curtain = popup->GetNode()->Find("Curtain");
    ASSERT_TRUE(curtain && curtain->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(curtain->GetComponent<engine::ui::Image>()->Alpha(), 1) << "the board stays hidden";
    EXPECT_TRUE(popup->GetNode()->ActiveInHierarchy()) << "until the next match takes the screen";
}

TEST_F(EndGamePopupTest, LeavingRunsOnceWhateverAsksForIt) {
    Open(true);
    journey->RunFrames(2);
    // With a rematch running, leaving has to send a cancel, which makes a repeated exit visible as
    // a second message.
    popup->SetRematchGame(true);
    // Three ways out in a row, before any time passes: the button, the back key and the direct
    // call. The first starts the closing and the others must find it under way.
    Button("Box/Close")->Press();
    popup->OnBackButtonClick();
    popup->GetBackToLobby();
    journey->Wait(engine::Seconds(1));
    EXPECT_THAT(sent, ElementsAre("L6{900,4}")) << "a running rematch is cancelled, once";
    EXPECT_EQ(lobbies, 1);
    EXPECT_FALSE(popup);
}

TEST_F(EndGamePopupTest, TheFeatureBannerComesInWithTheFinalFlowAndGoesOutWithTheResults) {
    std::vector<std::string> banner;
    // The hook captures `banner` by reference, so it must not be called after the test body
    // returns. Its entries also record conditions: whether a container was given, and whether the
    // banner left before the lobby hook ran.
    featureBanner = [&](engine::Ref<engine::Node> container, std::function<void()>) -> std::function<void()> {
        banner.push_back(container ? "in" : "in without a container");
        return [&] { banner.push_back(lobbies == 0 ? "out" : "out after the lobby"); };
    };
    Open(true);
    journey->RunFrames(2);
    popup->PlayFinalFlow();
    // Checked without running a frame: the hook is called within PlayFinalFlow itself.
    EXPECT_THAT(banner, ElementsAre("in"));
    popup->GetBackToLobby();
    journey->Wait(engine::Seconds(1));
    EXPECT_EQ(lobbies, 1);
    EXPECT_THAT(banner, ElementsAre("in", "out")) << "the banner leaves once, as the results close";
}

TEST_F(EndGamePopupTest, OnANarrowScreenTheResultsKeepClearOfAFeaturesBannerOrPanel) {
    // Stands in for a side panel: a frame that fills its container.
    const auto fill = [](engine::Ref<engine::Node> container, std::function<void()>) -> std::function<void()> {
        auto rect = engine::Node::Create("Panel", container)->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        return [] {};
    };
    // Set before opening, so the popup is laid out for 4:3 from the start, with less width beside
    // the results than at 1280 by 720.
    app->GetWindow().SetSize({1024, 768});
    struct Case {
        const char* what;
        bool banner;
        bool panel;
    };
    for (const auto& [what, banner, panel] : {Case{"a feature's banner alone", true, false},
                                              Case{"a feature's panel alone", false, true}, Case{"both", true, true}}) {
        // The hooks are fixture members and survive an iteration, so both are cleared before the
        // case picks its own.
        featureBanner = nullptr;
        featurePanel = nullptr;
        if (banner)
            featureBanner = fill;
        if (panel)
            featurePanel = fill;
        Open(true);
        journey->RunFrames(2);
        popup->PlayFinalFlow();
        journey->RunFrames(3);
        // Holds the node for the rest of the iteration; the two lambdas below read through it.
        const auto node = popup->GetNode().Lock();
        const auto rect = [&](const char* path) {
            return node->Find(path)->GetComponent<engine::RectTransform>()->WorldRect();
        };
        // A later sibling is drawn over an earlier one and gets taps first.
        const auto drawnOverTheResults = [&](const char* path) {
            return node->Find(path)->SiblingIndex() > node->Find("Box")->SiblingIndex();
        };
        // The banner sits to the right of the results and the panel to the left, so with one of
        // them the facing edges must not cross. With both, overlap is accepted and the drawing
        // order is checked instead.
        if (!panel)
            EXPECT_LE(rect("Box").Max().x, rect("FeatureBanner").Min().x) << what;
        else if (!banner)
            EXPECT_GE(rect("Box").Min().x, rect("FeaturePanel").Max().x) << what;
        else
            EXPECT_TRUE(drawnOverTheResults("FeatureBanner") && drawnOverTheResults("FeaturePanel"))
                << "with no room for the results between them, the panels' buttons still take taps";
        node->Destroy();
        journey->RunFrames(1);
    }
}

TEST_F(EndGamePopupTest, NewGameDeclinesTheRematchAndKeepsTheBubbleAway) {
    Open(false);
    journey->RunFrames(2);
    Button("Box/Buttons/NewGame")->Press();
    // Asked for after new game was pressed, so even PlayFinalFlow, which releases a waiting bubble
    // in the rematch test, must not show it.
    popup->ShowBubble("Let's play again!");
    popup->PlayFinalFlow();
    journey->Wait(engine::Seconds(1));
    EXPECT_THAT(sent, ElementsAre("L6{900,3}"));
    EXPECT_EQ(newGames, 1);
    EXPECT_FALSE(popup->GetNode()->Find("Box/Bubble")->ActiveSelf());
    EXPECT_TRUE(popup) << "new game leaves the popup up under the search";
}

} // namespace
} // namespace zuviva
