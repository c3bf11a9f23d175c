/*
 * Checks the on-screen debug log of the HUD: which overlay is the shared instance, and how its
 * panel slides in, shows queued messages one by one and leaves. Print starts the panel's routine
 * and the tests then step time in seconds, so the expected states follow from the sums of those
 * steps.
 */
#include "zuviva/screen/hud/banners/InternalOverlayDebug.h"

#include "engine/ui/text/Text.h"
#include "tests/zuviva/screen/hud/HudFixture.h"

namespace zuviva::testing {
namespace {

class InternalOverlayDebugTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hud = Hud();
        overlay = InternalOverlayDebug::Instance();
    }
    engine::Ref<engine::Node> Panel() { return hud->Find("DebugOverlay/Panel"); }
    // The panel moves by its anchored height, so this value tells whether it is in, out or on its
    // way.
    float Height() { return Panel()->GetComponent<engine::RectTransform>()->AnchoredPosition().y; }
    std::string Shown() { return hud->Find("DebugOverlay/Panel/Log")->GetComponent<engine::ui::Text>()->Value(); }

    engine::Ref<engine::Node> hud;
    engine::Ref<InternalOverlayDebug> overlay;
};

TEST_F(InternalOverlayDebugTest, TheFirstOverlayAnswersAndStaysHiddenUntilAMessageIsPrinted) {
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->GetNode()->Parent().Lock(), hud.Lock());
    EXPECT_FALSE(Panel()->ActiveSelf());

    auto second = library.Instantiate("zuviva/screen/hud/match_hud", canvas);
    // The second HUD gets its first frames here, so that its overlay has the chance to find the
    // instance taken.
    RunFrames(2);
    EXPECT_EQ(InternalOverlayDebug::Instance().Lock(), overlay.Lock()) << "a second overlay gives way";
    EXPECT_FALSE(second->Find("DebugOverlay")->GetComponent<InternalOverlayDebug>());
    EXPECT_FALSE(second->Find("DebugOverlay/Panel")->ActiveSelf());

    // The match's routine lines stay off the screen.
    overlay->Log("IA: True");
    // Longer than a printed message needs to slide in, so a line that had wrongly been queued
    // would be visible by now.
    Run(1.5);
    EXPECT_FALSE(Panel()->ActiveSelf());
    EXPECT_TRUE(overlay->Logs().empty());

    hud->Destroy();
    RunFrames(1);
    EXPECT_FALSE(InternalOverlayDebug::Instance()) << "nothing takes the place of a destroyed overlay";
}

TEST_F(InternalOverlayDebugTest, APrintedMessageSlidesInShowsAndSlidesAwayThreeSecondsLater) {
    overlay->Print("Event 26: True");
    EXPECT_TRUE(Panel()->ActiveSelf());
    // TotalLogs counts the messages still waiting: 1 right after Print, and 0 once the text is on
    // the panel.
    EXPECT_EQ(overlay->TotalLogs(), 1);
    EXPECT_TRUE(overlay->IsAnimating());
    Run(0.5);
    EXPECT_EQ(Shown(), "") << "the text comes once the panel is down";
    EXPECT_GT(Height(), InternalOverlayDebug::SHOWN_HEIGHT);
    Run(0.6);
    EXPECT_EQ(Shown(), "Event 26: True");
    EXPECT_FLOAT_EQ(Height(), InternalOverlayDebug::SHOWN_HEIGHT);
    EXPECT_EQ(overlay->TotalLogs(), 0);
    EXPECT_FALSE(overlay->IsAnimating());

    // This ends 3.9 seconds after Print. The text appeared between 0.5 and 1.1 seconds, so a
    // three-second wait from then ends at 3.5 at the earliest, and the slide out has to follow.
    Run(2.8);
    EXPECT_FLOAT_EQ(Height(), InternalOverlayDebug::SHOWN_HEIGHT) << "it lingers";
    Run(1.4);
    EXPECT_FLOAT_EQ(Height(), InternalOverlayDebug::HIDDEN_HEIGHT);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(overlay->Logs().empty());
}

TEST_F(InternalOverlayDebugTest, MessagesShowInTurnAndOneThatComesWhileThePanelLingersStillLeaves) {
    overlay->Print("first");
    overlay->Print("second");
    EXPECT_EQ(overlay->TotalLogs(), 2);
    Run(1.1);
    EXPECT_EQ(Shown(), "first");
    Run(1.1);
    EXPECT_EQ(Shown(), "second");
    EXPECT_EQ(overlay->TotalLogs(), 0);

    // Half-way through the wait before it leaves, a third message keeps the panel down, and it leaves after that.
    Run(1.5);
    overlay->Print("third");
    Run(1.1);
    EXPECT_EQ(Shown(), "third");
    Run(1.5);
    // In seconds from the first Print, "second" was up by 2.2, so its wait would have ended by
    // 5.2. It is now 6.3 and the panel is still down. "third" was up by 4.8, so its own wait ends
    // by 7.8, and the last step reaches 8.9.
    EXPECT_FLOAT_EQ(Height(), InternalOverlayDebug::SHOWN_HEIGHT) << "the earlier wait no longer counts";
    Run(2.6);
    EXPECT_FLOAT_EQ(Height(), InternalOverlayDebug::HIDDEN_HEIGHT);
    EXPECT_FALSE(overlay->IsAnimating());
    EXPECT_TRUE(overlay->Logs().empty());
}

} // namespace
} // namespace zuviva::testing
