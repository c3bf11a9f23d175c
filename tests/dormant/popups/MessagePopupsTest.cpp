/*
 * Opens each popup kind on the shared stack, acts on it as a player would, and checks how it
 * closes and what the caller hears back. Some popups are built by a call on the stack, others are
 * made from a template and handed to AddPopup. Tests call Settle after opening or closing so that
 * the animations are over before they look at the result. Popup and node references turn false
 * once their object is destroyed, which is how a finished close is recognised.
 */
#include "tests/dormant/popups/LegacyFixture.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/CanvasGroup.h"

namespace zuviva::legacy::testing {
namespace {

using Messages = LegacyTest;

TEST_F(Messages, MessageWithoutButtonStillClosesByTheBackKey) {
    int closed = 0;
    auto popup = stack->ShowMessagePopup(
        "Your gift is on its way", AddMode::ShowAndRemove, false, [&] { ++closed; }, std::string("GREAT"), 32001);
    // The false argument hides the button although a label is passed with it, so the back key is
    // the way out here.
    EXPECT_FALSE(popup->Button()->GetNode()->ActiveSelf());
    EXPECT_EQ(TextOf(popup->MessageText()->GetNode()), "Your gift is on its way");
    EXPECT_EQ(popup->GetNode()->GetComponent<engine::ui::Canvas>()->SortingOrder(), 32001);
    Settle();
    popup->OnBackButtonClicked();
    // The back key leaves the same mark as a press on OK, set before the closing animation has
    // run.
    EXPECT_TRUE(popup->Ok_clicked());
    Settle();
    EXPECT_FALSE(popup);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(stack->CanvasGroup()->BlocksRaycasts());
}

TEST_F(Messages, QuestionWithoutTitleHidesItAndRaisesTheQuestion) {
    stack->ShowQuestionPopup(AddMode::ShowAndRemove, "", "Leave the table?", "YES", "NO", {}, {});
    auto question = stack->GetOpenPopup()->GetNode()->GetComponent<QuestionPopup>();
    EXPECT_FALSE(question->Title()->ActiveSelf());
    auto rect = question->QuestionText()->GetNode()->GetComponent<engine::RectTransform>();
    // Top edge of the text in anchored units, whatever its pivot: with y -110, height 100 and
    // pivot 0.5 it is -110 + 50 = -60.
    const float top = rect->AnchoredPosition().y + rect->SizeDelta().y * (1 - rect->Pivot().y);
    EXPECT_FLOAT_EQ(top, -60);
    EXPECT_EQ(question->QuestionText()->Value(), "Leave the table?");
}

TEST_F(Messages, OnlyTheFirstAnswerOfAQuestionRuns) {
    int yes = 0;
    int no = 0;
    stack->ShowQuestionPopup(
        AddMode::ShowAndRemove, "LEAVE", "Leave the table?", "YES", "NO", [&] { ++yes; }, [&] { ++no; });
    auto question = stack->GetOpenPopup()->GetNode()->GetComponent<QuestionPopup>();
    question->YesButtonClicked();
    // These calls come with no frames between them, so the popup still exists and has to ignore
    // them by itself.
    question->YesButtonClicked();
    question->NoButtonClicked();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    Settle();
    EXPECT_FALSE(stack->IsPopupShown());
}

TEST_F(Messages, AutoMessageRunsItsCallbackThenCloses) {
    int done = 0;
    stack->ShowAutoMessagePopup("Not enough coins to play", 1, AddMode::ShowAndRemove, [&] { ++done; }, 32001);
    // The two waits bracket the one second asked for: nothing at 0.9 s, the callback by 1.1 s.
    journey->Wait(engine::Seconds(0.9));
    EXPECT_EQ(done, 0);
    journey->Wait(engine::Seconds(0.2));
    EXPECT_EQ(done, 1);
    Settle();
    EXPECT_FALSE(stack->IsPopupShown());
}

TEST_F(Messages, ErrorReportClosesThroughTheStack) {
    auto node = Make("error");
    stack->AddPopup(node, AddMode::ShowAndRemove);
    Settle();
    node->GetComponent<ErrorMessagePopup>()->OKClicked();
    Settle();
    EXPECT_FALSE(stack->IsPopupShown());
    EXPECT_FALSE(stack->CanvasGroup()->BlocksRaycasts());
}

TEST_F(Messages, SimpleAndMaintenancePopupsIgnoreTheBackKey) {
    auto maintenance = Make("maintenance");
    stack->AddPopup(maintenance, AddMode::ShowAndRemove);
    Settle();
    maintenance->GetComponent<PopupBase>()->OnBackButtonClicked();
    Settle();
    EXPECT_TRUE(stack->IsPopupOfTypeShown<MaintenancePopup>());
}

TEST_F(Messages, DisconnectButtonRunsItsActionAndLeavesTheClosingToIt) {
    auto node = Make("disconnect");
    int retries = 0;
    node->GetComponent<DisconnectPopup>()->Init("NO CONNECTION", "We lost the table.", "RETRY", [&] { ++retries; });
    stack->AddPopup(node, AddMode::ShowAndRemove);
    Settle();
    journey->Tap("RETRY");
    Settle();
    EXPECT_EQ(retries, 1);
    // The action does not hide the popup, so it is still up after the tap.
    EXPECT_TRUE(stack->IsPopupOfTypeShown<DisconnectPopup>());
}

TEST_F(Messages, DownloadProgressSlidesTheBarAndLeadsWithThePerCentSign) {
    auto node = Make("loading_asset");
    auto popup = node->GetComponent<LoadingAssetPopup>();
    int shown = 0;
    popup->OnPopupShown = [&] { ++shown; };
    stack->AddPopup(node, AddMode::ShowAndRemove);
    // The bar slides from -650 when empty to 0 when full.
    EXPECT_FLOAT_EQ(popup->ProgressImage()->LocalPosition().x, -650);
    EXPECT_EQ(popup->ProgressText()->Value(), "%0.00");
    const auto progress = popup->GetProgressFunction();
    progress(1);
    EXPECT_FLOAT_EQ(popup->ProgressImage()->LocalPosition().x, 0);
    EXPECT_EQ(popup->ProgressText()->Value(), "%100.00");
    progress(0.4567f);
    EXPECT_EQ(popup->ProgressText()->Value(), "%45.67");
    Settle();
    EXPECT_EQ(shown, 1);
    int cancelled = 0;
    popup->Cancel_delegate() = [&] { ++cancelled; };
    popup->Button_Cancel_Clicked();
    Settle();
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(node);
    // The progress function can outlive its popup, as a download may still report after a cancel;
    // this call must do no harm.
    progress(0.5f);
}

} // namespace
} // namespace zuviva::legacy::testing
