/*
 * Checks the star in the match's info bar and the tooltip it opens, using the shipped panels. The
 * view pulls its star data and creates its popups through two functions that the fixture fills in,
 * so tests steer it by changing the shared data and asking for an update. The tooltip closes on a
 * tap caught by a screen-wide click catcher, or when the game ends.
 */
#include "zuviva/screen/hud/GameInfoView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/stars/StarsBarTooltipPopup.h"
#include "progression/stars/StarsModel.h"
#include "tests/zuviva/screen/hud/HudFixture.h"
#include "ui/views/UiClickCatcher.h"

namespace zuviva::testing {
namespace {

class GameInfoStarsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The tooltip waits for a tap anywhere on the screen's click catcher.
        catcher = engine::Node::Create("Catcher");
        // Added to the canvas before the panels are made, so it already exists when a tooltip
        // looks for it.
        catcher->SetParent(canvas, false);
        catcher->AddComponent<engine::RectTransform>();
        catcher->AddComponent<engine::ui::Image>();
        catcher->AddComponent<UiClickCatcher>();
        hud = Hud();
        info = hud->GetComponentInChildren<GameInfoView>(true);
        // Hands out the shared data itself and not a copy, so a test's later changes to `shown`
        // reach the view at its next update.
        info->visualStars = [this] { return shown; };
        info->instantiate = [this](std::string_view name, engine::Ref<engine::Node> parent) {
            return library.Instantiate(name, parent);
        };
    }
    std::string Label() { return hud->Find("InfoBar/StarsArea/Star/Label")->GetComponent<engine::ui::Text>()->Value(); }
    std::string Sprite() {
        return hud->Find("InfoBar/StarsArea/Star/Image")->GetComponent<engine::ui::Image>()->SpriteName();
    }

    engine::Ref<engine::Node> catcher;
    engine::Ref<engine::Node> hud;
    engine::Ref<GameInfoView> info;
    std::shared_ptr<StarsBarData> shown = std::make_shared<StarsBarData>(
        StarsBarData{std::make_shared<const std::vector<MultiplierThresholdCouple>>(
                         std::vector<MultiplierThresholdCouple>{{1, 10}, {2, 20}, {3, 40}}),
                     0, 1, true});
};

TEST_F(GameInfoStarsTest, TheStarShowsOnlyAtAStarsTableAndFollowsTheShownStars) {
    info->StartGame({.target = 100}, false);
    EXPECT_FALSE(hud->Find("InfoBar/StarsArea")->ActiveSelf()) << "a table without stars";

    info->StartGame({.target = 100, .starsMultiplier = 1}, false);
    EXPECT_TRUE(hud->Find("InfoBar/StarsArea")->ActiveSelf());
    EXPECT_EQ(Label(), "1x");
    // Changing the data alone is not enough for these checks: the label and sprite are read after
    // CheckAndUpdateMultiplier has run.
    shown->CurrentMultiplier = 2;
    shown->PointGap = 15;
    info->CheckAndUpdateMultiplier();
    EXPECT_EQ(Label(), "2x");
    EXPECT_EQ(Sprite(), "kit/star/gold");
    shown->IsLeadingInPoints = false;
    info->CheckAndUpdateMultiplier();
    EXPECT_EQ(Sprite(), "kit/star/grey") << "the trailing player's star";
}

TEST_F(GameInfoStarsTest, ThePressedStarOpensOneTooltipThatATapOrTheGamesEndCloses) {
    info->StartGame({.target = 100, .starsMultiplier = 1}, false);
    info->ShowStarsTooltip();
    // Pressed again before a frame has run, so the first tooltip must count as open from the
    // moment it is asked for.
    info->ShowStarsTooltip();
    RunFrames(2);
    EXPECT_TRUE(info->IsStarsTooltipOpen());
    EXPECT_EQ(hud->GetComponentsInChildren<StarsBarTooltipPopup>().size(), 1u) << "a second press opens no second one";

    // A tap anywhere closes it, and the next press opens a new one.
    engine::ui::PointerData tap;
    // Calls the catcher's handler directly, so the result does not depend on what lies under a
    // screen point.
    catcher->GetComponent<UiClickCatcher>()->OnPointerClick(tap);
    RunFrames(30);
    EXPECT_FALSE(info->IsStarsTooltipOpen());
    EXPECT_TRUE(hud->GetComponentsInChildren<StarsBarTooltipPopup>().empty());

    info->ShowStarsTooltip();
    RunFrames(2);
    ASSERT_TRUE(info->IsStarsTooltipOpen());
    // The tooltip is open and nobody taps, so the end of the game alone has to remove it.
    auto end = info->PlayEndGame();
    RunFrames(90);
    EXPECT_TRUE(end.IsDone());
    EXPECT_TRUE(hud->GetComponentsInChildren<StarsBarTooltipPopup>().empty()) << "the game's end takes it down";
}

} // namespace
} // namespace zuviva::testing
