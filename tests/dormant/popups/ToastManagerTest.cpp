/*
 * Checks when the toast manager accepts a toast, how it sizes and places it, and how long it
 * stays. A shown toast blocks ordinary ones, and so does a pause after it; each refusal raises
 * ToastDenied, which the fixture counts. An instant toast goes past that rule, and removing a
 * toast ends the pause.
 */
#include "tests/dormant/popups/LegacyFixture.h"

#include "dormant/popups/ToastManager.h"

namespace zuviva::legacy::testing {
namespace {

// Adds a toast layer and a count of refusals to the popup fixture.
class Toasts : public LegacyTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since the app and the journey used below come from it.
        LegacyTest::SetUp();
        layer = app->Library().Instantiate("ui/legacy/toasts");
        toasts = layer->GetComponent<ToastManager>();
        ToastManager::ToastDenied.Subscribe(*toasts, [this] { ++denied; });
        journey->RunFrames(1);
    }
    void TearDown() override {
        // The layer goes while the app that made it is still there.
        layer->DestroyImmediately();
        LegacyTest::TearDown();
    }

    engine::Ref<engine::Node> layer;
    engine::Ref<ToastManager> toasts;
    int denied = 0;
};

TEST_F(Toasts, OneLinerIsSizedToItsTextAndPlacedAboveTheMiddle) {
    toasts->ShowOneLinerToast("Saved");
    auto toast = toasts->ActiveToast();
    EXPECT_FLOAT_EQ(toast->Rect()->SizeDelta().x, 238);
    EXPECT_EQ(toast->GetNode()->LocalPosition(), glm::vec3(0, 219, 0));
    EXPECT_EQ(toast->Text(), "Saved");
    // Refused because the one-liner is still up: both kinds share one slot.
    toasts->ShowMultiLineToast("Your table is ready", 500, glm::vec3(0, -100, 0), 0);
    EXPECT_EQ(denied, 1);
}

TEST_F(Toasts, AnotherToastIsRefusedDuringOneAndForTwoSecondsAfter) {
    toasts->ShowOneLinerToast("Saved", 0);
    // Checked at 1.4 s and 1.8 s, on either side of the 1.5 s default.
    journey->Wait(engine::Seconds(1.4));
    EXPECT_TRUE(toasts->IsToastShown()) << "a time of 0 shows 1.5 s";
    journey->Wait(engine::Seconds(0.4));
    EXPECT_FALSE(toasts->IsToastShown());
    toasts->ShowOneLinerToast("Again");
    EXPECT_EQ(denied, 1);
    // About 3.8 s after the first toast began, past its 1.5 s and the two seconds of pause.
    journey->Wait(engine::Seconds(2));
    toasts->ShowOneLinerToast("Again");
    EXPECT_EQ(denied, 1);
    EXPECT_TRUE(toasts->IsToastShown());
}

TEST_F(Toasts, InstantToastReplacesTheShownOneAndStaysItsFullTime) {
    toasts->ShowOneLinerToast("Saved", 1);
    journey->Wait(engine::Seconds(0.8));
    auto old = toasts->ActiveToast();
    toasts->ShowInstantToast("Table joined", 1);
    auto instant = toasts->ActiveToast();
    EXPECT_FLOAT_EQ(instant->Alpha(), 1);
    EXPECT_EQ(instant->GetNode()->LocalScale(), glm::vec3(1, 1, 1));
    // Now 1.1 s after the first toast began, when its own timer would have ended; the instant one
    // is 0.3 s old.
    journey->Wait(engine::Seconds(0.3));
    EXPECT_FALSE(old);
    EXPECT_TRUE(toasts->IsToastShown());
    journey->Wait(engine::Seconds(0.6));
    EXPECT_EQ(toasts->ActiveToast().Lock(), instant.Lock()) << "the old toast's timer was stopped";
    // The instant toast is 1.3 s old here and its one second is over.
    journey->Wait(engine::Seconds(0.4));
    EXPECT_FALSE(toasts->IsToastShown());
}

TEST_F(Toasts, MultiLineKeepsTheTemplatesHeightAndRemovingEndsThePause) {
    toasts->ShowMultiLineToast("Your table is ready\nTap to sit down", 500);
    auto toast = toasts->ActiveToast();
    EXPECT_FLOAT_EQ(toast->Rect()->SizeDelta().x, 500);
    EXPECT_FLOAT_EQ(toast->Rect()->SizeDelta().y, 76);
    journey->Wait(engine::Seconds(2));
    EXPECT_FALSE(toasts->CanShowToast());
    toasts->RemoveToast();
    // Accepted with no wait, so the count of refusals stays at 0.
    toasts->ShowOneLinerToast("Next");
    EXPECT_EQ(denied, 0);
}

TEST_F(Toasts, ToastWithoutSetupStaysHidden) {
    // The expected error is announced before the call that logs it.
    journey->ExpectError("tried to show a toast without proper setup first");
    auto node = app->Library().Instantiate("ui/legacy/toast", layer);
    node->SetActive(false);
    node->GetComponent<ToastBase>()->Show(toasts);
    EXPECT_FALSE(node->ActiveSelf());
}

} // namespace
} // namespace zuviva::legacy::testing
