/*
 * Checks the two player panels of the HUD: labels and flag, score gains, the pass bubble, turn
 * states and the opponent's row of tiles. Calls that animate return handles, so a test can look at
 * the panel during the clip and again once it is done. Sounds and vibrations are read from a list
 * of played effects that both panels write to, which is why the order of calls matters in those
 * checks.
 */
#include "zuviva/screen/hud/players/PlayerPanelView.h"

#include "engine/anim/animator/Animator.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "tests/zuviva/screen/hud/HudFixture.h"

namespace zuviva::testing {
namespace {

class PlayerPanelViewTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hud = Hud();
        player = hud->GetComponentInChildren<MainPlayerView>(true);
        opponent = hud->GetComponentInChildren<OpponentView>(true);
    }
    std::string TextAt(std::string_view path) { return hud->Find(path)->GetComponent<engine::ui::Text>()->Value(); }

    engine::Ref<engine::Node> hud;
    engine::Ref<MainPlayerView> player;
    engine::Ref<OpponentView> opponent;
};

TEST_F(PlayerPanelViewTest, AFlagThatCannotShowStillLeavesTheScoreWritten) {
    // An empty code and one that is no country both end at the flag "flags/ZZ", and the score has
    // to be written all the same.
    for (const char* country : {"", "??"}) {
        player->Show({.nickname = "Guest 4821", .level = 3, .balance = 12500, .country = country}, 45);
        EXPECT_EQ(TextAt("PlayerPanel/Body/Name"), "Guest 4821");
        EXPECT_EQ(TextAt("PlayerPanel/Body/Score"), "45") << country;
        EXPECT_EQ(hud->Find("PlayerPanel/Avatar/Flag")->GetComponent<engine::ui::Image>()->SpriteName(), "flags/ZZ");
    }
    opponent->Show({.nickname = "Marisol", .country = "QX"}, 30);
    EXPECT_EQ(TextAt("OpponentPanel/Body/Score"), "30");
    // The score of 30 went to the opponent's label, so the player's 45 from the loop above must
    // still stand.
    EXPECT_EQ(TextAt("PlayerPanel/Body/Score"), "45") << "each panel writes its own labels";
}

// Only the local player's score gain vibrates; both passes sound and vibrate alike.
TEST_F(PlayerPanelViewTest, ScoreGainsAndPassesFeelAsTheySideWants) {
    auto gain = player->UpdateScore(50, true);
    (void)opponent->UpdateScore(35, true);
    // Without animation the handle is done on return, even though the animated gain started before
    // it is still running.
    auto quiet = player->UpdateScore(55, false);
    EXPECT_TRUE(quiet.IsDone());
    RunFrames(40);
    EXPECT_TRUE(gain.IsDone());
    // Three updates ran but one effect is expected: the opponent's animated gain and the player's
    // quiet update add nothing to the list.
    EXPECT_EQ(effects->played, std::vector<std::string>{"haptic:HeavyImpact"});
    EXPECT_EQ(TextAt("OpponentPanel/Body/Score"), "35");

    // Emptied so that the list below holds the passes alone.
    effects->played.clear();
    auto pass = player->PlayBlockedAnimation();
    (void)opponent->PlayBlockedAnimation();
    EXPECT_EQ(effects->played, (std::vector<std::string>{"sound:18", "haptic:Warning", "sound:18", "haptic:Warning"}));
    EXPECT_TRUE(hud->Find("PlayerPanel/Chat")->ActiveSelf()) << "the pass bubble shows";
    RunFrames(100);
    EXPECT_TRUE(pass.IsDone());
    EXPECT_FALSE(hud->Find("PlayerPanel/Chat")->ActiveSelf());
}

// A gained score swells from where its digits end, so that it never runs over the target beside it, and the panel
// shows the level apart from the score.
TEST_F(PlayerPanelViewTest, AGainedScoreSwellsClearOfItsTargetAndTheLevelShowsApart) {
    // Both panels are handled through their common base, so the same limits hold for either side.
    for (const auto& [panel, side] :
         {std::pair{engine::Ref<PlayerPanelView>(player), std::string("PlayerPanel")},
          std::pair{engine::Ref<PlayerPanelView>(opponent), std::string("OpponentPanel")}}) {
        panel->Show({.nickname = "Guest 4821", .level = 12}, 0);
        EXPECT_EQ(TextAt(side + "/Level/Label"), "12");
        const auto score = hud->Find(side + "/Body/Score")->GetComponent<engine::RectTransform>();
        const auto target = hud->Find(side + "/Body/Target")->GetComponent<engine::RectTransform>();
        const auto level = hud->Find(side + "/Level")->GetComponent<engine::RectTransform>();
        // The lower edge at rest, against which each frame of the clip is compared.
        const float bottom = score->WorldRect().y;
        auto gain = panel->UpdateScore(105, true);
        float widest = 0;
        // Steps one frame at a time, because an overlap in the middle of the swell would be gone
        // by the end. The limit of 40 keeps a clip that never ends from hanging the test, and the
        // check after the loop then fails.
        for (int frame = 0; frame < 40 && !gain.IsDone(); ++frame) {
            RunFrames(1);
            const engine::Rect at = score->WorldRect();
            widest = std::max(widest, at.width);
            // The right edge of the score, its x plus its width, may touch the left edge of the
            // target but not pass it.
            EXPECT_LE(at.x + at.width, target->WorldRect().x) << side << " runs over its target at frame " << frame;
            EXPECT_NEAR(at.y, bottom, 0.5F) << side << " grows only upward, away from the pill's edge";
            EXPECT_FALSE(at.Overlaps(level->WorldRect())) << side;
        }
        EXPECT_TRUE(gain.IsDone());
        // Guards against an empty success: a score that did not grow at all would pass every check
        // in the loop.
        EXPECT_GT(widest, 61.0F) << side << " swelled";
    }
}

TEST_F(PlayerPanelViewTest, TurnStatesJumpToTheirEndWhenNotAnimated) {
    auto animator = player->GetNode()->GetComponent<engine::Animator>();
    auto jump = player->PlayOwnTurnAnimation(false);
    EXPECT_TRUE(jump.IsDone());
    EXPECT_TRUE(animator->IsInState(MainPlayerView::States.ownTurn));
    // A normalised time of 1 is the end of the state's clip, so the jump must land there and not
    // at the start.
    EXPECT_GE(animator->NormalizedTime(), 1.0);

    auto played = opponent->PlayOtherTurnAnimation(true);
    EXPECT_FALSE(played.IsDone());
    RunFrames(30);
    EXPECT_TRUE(played.IsDone());
    EXPECT_TRUE(opponent->GetNode()->GetComponent<engine::Animator>()->IsInState(OpponentView::States.otherTurn));

    // The player's panel still stands in its own-turn state from above, and the round's end has to
    // bring it back to Idle.
    player->OnRoundEnd();
    RunFrames(2);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(PlayerPanelViewTest, TheOpponentsRowNarrowsForDrawsAndWidensForPlays) {
    auto deal = opponent->ShowTilesOnStartRound(7, false);
    EXPECT_TRUE(deal.IsDone());
    ASSERT_EQ(opponent->TilesCount(), 7);
    const auto positions = opponent->CalculateTilesPositions(7);
    // Offsets on both sides of the centre mirror each other, so the first and the last add up to
    // zero.
    EXPECT_NEAR(positions.front(), -positions.back(), 0.01f) << "the row is centred";
    const float spacing = opponent->CurrentSpacing();

    auto drawn = engine::Node::Create("Drawn", canvas);
    auto draw = opponent->AddTileToHand(drawn);
    // The new tile counts at once, before the drawn one has flown in, so the row can already make
    // room for it.
    EXPECT_EQ(opponent->TilesCount(), 8);
    auto image = opponent->Tiles().back()->GetComponent<engine::ui::Image>();
    EXPECT_FALSE(image->Enabled()) << "the row's new tile waits for the drawn one";
    Run(1);
    EXPECT_TRUE(draw.IsSucceeded());
    EXPECT_TRUE(image->Enabled());
    EXPECT_FALSE(drawn) << "the drawn tile goes once it is in the row";
    EXPECT_FLOAT_EQ(opponent->CurrentSpacing(), spacing - 1);
    opponent->RemoveAndDestroyTile(opponent->Tiles()[2]);
    opponent->RemoveAndDestroyTile(opponent->Tiles()[0]);
    // The gap changes by one for each tile: 7 to 8 tiles took one off, and 8 to 6 gives two back,
    // which ends one above the starting gap.
    EXPECT_FLOAT_EQ(opponent->CurrentSpacing(), spacing + 1);
    EXPECT_EQ(opponent->TilesCount(), 6);

    (void)opponent->ShowTilesOnStartRound(7, true);
    EXPECT_FLOAT_EQ(opponent->CurrentSpacing(), spacing) << "a new round starts from the round's gap";
    RunFrames(90);
    EXPECT_EQ(opponent->TilesCount(), 7);
    // An empty row has no positions, and asking for them must not fail.
    EXPECT_TRUE(opponent->CalculateTilesPositions(0).empty());
}

} // namespace
} // namespace zuviva::testing
