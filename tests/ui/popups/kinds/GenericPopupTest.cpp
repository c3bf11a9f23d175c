/*
 * Drives the real message box through the manager: a request creates it, settings fill it, and the
 * checks read its nodes, its rendered picture and its closing. One test runs a table of settings
 * against what becomes visible; the other taps buttons and follows the box until it is destroyed.
 * Both go through Show, which returns only after the box has had time to settle.
 */
#include "ui/popups/kinds/GenericPopup.h"

#include "engine/render/Image.h"
#include "tests/ui/popups/PopupFixture.h"

namespace zuviva::testing {
namespace {

class GenericPopupTest : public PopupTest {
protected:
    // Runs the app until the request is done, because Get() has a box to give only then. The
    // settings are applied after the manager has displayed the box, and the wait that follows lets
    // the result settle before anything is read.
    engine::Ref<GenericPopup> Show(GenericPopup::Settings settings) {
        auto request = manager->DisplayPopup<GenericPopup>(PopupType::Generic_Message, PopupDisplayMode::ShowAndRemove);
        journey->WaitUntil([&] { return request.IsDone(); }, "the message box");
        auto box = request.Get();
        box->Initialize(std::move(settings));
        Settle();
        return box;
    }
    // Looks at the whole hierarchy, so a text also counts as hidden when a parent of it is
    // switched off. The buttons are checked by their own active flag instead.
    static bool Shown(const engine::Ref<engine::ui::Text>& text) { return text->GetNode()->ActiveInHierarchy(); }
    engine::Ref<engine::ui::Text> Element(const engine::Ref<GenericPopup>& box, std::string_view name) {
        return box->GetNode()->FindDescendant(name)->GetComponent<engine::ui::Text>();
    }
};

TEST_F(GenericPopupTest, TheBoxShowsWhatItsSettingsGive) {
    struct Case {
        const char* what;
        GenericPopup::Settings settings;
        bool title, text, close;
        std::vector<bool> buttons;
        const char* firstCaption;
        const char* secondCaption;
    };
    // Text made only of blanks and line breaks counts as none, and so does an empty title. The box
    // has two buttons: a count of 5 shows both, a third caption is dropped, and a button without a
    // caption reads "".
    const Case cases[] = {
        {"title only", {.TitleText = "OOPS", .ButtonCount = 0}, true, false, false, {false, false}, "", ""},
        {"blank text",
         {.DescriptionText = "  \n", .TitleText = "", .ButtonCount = 1},
         false,
         false,
         false,
         {true, false},
         "",
         ""},
        {"three captions",
         {.DescriptionText = "Quit?",
          .ButtonTexts = {"YES", "NO", "MAYBE"},
          .ButtonCount = 2,
          .ShouldShowCloseButton = true},
         false,
         true,
         true,
         {true, true},
         "YES",
         "NO"},
        {"more buttons than the box has",
         {.DescriptionText = "x", .ButtonCount = 5},
         false,
         true,
         false,
         {true, true},
         "",
         ""},
    };
    for (const auto& c : cases) {
        auto box = Show(c.settings);
        EXPECT_EQ(Shown(Element(box, "Title")), c.title) << c.what;
        EXPECT_EQ(Shown(Element(box, "Message")), c.text) << c.what;
        EXPECT_EQ(box->CloseButton()->GetNode()->ActiveSelf(), c.close) << c.what;
        const auto buttons = box->Buttons();
        // Stops the test on a mismatch, since the loop below indexes the two expected values by
        // button number.
        ASSERT_EQ(buttons.size(), 2u);
        for (std::size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->GetNode()->ActiveSelf(), c.buttons[i]) << c.what << " button " << i;
        EXPECT_EQ(buttons[0]->GetNode()->FindDescendant("Label")->GetComponent<engine::ui::Text>()->Value(),
                  c.firstCaption)
            << c.what;
        EXPECT_EQ(buttons[1]->GetNode()->FindDescendant("Label")->GetComponent<engine::ui::Text>()->Value(),
                  c.secondCaption)
            << c.what;
    }
}

TEST_F(GenericPopupTest, OnlyButtonsWithAnActionActAndTheBoxClosesWithItsClip) {
    int taps = 0;
    auto box = Show({.DescriptionText = "Your coins are on their way.",
                     .TitleText = "WELL DONE",
                     .ButtonTexts = {"COLLECT", "LATER"},
                     .ButtonCount = 2,
                     .ShouldShowCloseButton = true,
                     .ButtonActions = {[&] { ++taps; }}});
    // Two captions but one action: LATER has none, so its tap must neither count nor close the
    // box, or the tap on COLLECT would find nothing to hit.
    journey->Tap("LATER");
    journey->Tap("COLLECT");
    EXPECT_EQ(taps, 1);

    const auto picture = engine::Image::LoadPng(journey->Picture("message_box"));
    // The panel's deep blue in the middle and the coral ribbon at the top.
    const auto panel = picture.Pixel(640, 400);
    // Index 0 is red and 2 is blue. The bounds are wide on purpose of telling blue from coral, not
    // of matching an exact shade: the panel needs little red, the ribbon much red and limited
    // blue.
    EXPECT_LT(panel[0], 90);
    EXPECT_GT(panel[2], 60);
    const auto ribbon = picture.Pixel(460, 205);
    EXPECT_GT(ribbon[0], 180);
    EXPECT_LT(ribbon[2], 130);

    // Started before the tap, while the box still exists; the handle outlives the box and can
    // report success after it is gone.
    auto closed = box->WaitForPopupClose({});
    journey->Tap("Close");
    // At 0.1 seconds the clip is still running and the box must be alive. At 0.4 in total it has
    // ended: the wait has succeeded, the reference is empty and the manager no longer lists the
    // box as active.
    journey->Wait(engine::Seconds(0.1));
    EXPECT_TRUE(box) << "the closing clip still plays";
    journey->Wait(engine::Seconds(0.3));
    EXPECT_TRUE(closed.IsSucceeded());
    EXPECT_FALSE(box);
    EXPECT_FALSE(manager->TryGetActivePopup(PopupType::Generic_Message));
}

} // namespace
} // namespace zuviva::testing
