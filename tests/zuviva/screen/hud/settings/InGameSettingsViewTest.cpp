/*
 * Drives the in-game settings menu and the info bar inside a whole match HUD, by pressing buttons
 * found by path and setting toggles directly. The fixture installs its own settings object, builds
 * the HUD on top of it and records the open states the menu reports. Tests then run frames to let
 * the clips finish before they compare the menu, the settings and the event counts.
 */
#include "zuviva/screen/hud/settings/InGameSettingsView.h"

#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "tests/zuviva/screen/hud/HudFixture.h"
#include "zuviva/screen/hud/banners/GameInfoView.h"

namespace zuviva::testing {
namespace {

class InGameSettingsViewTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::Services::Install(settings);
        // Set before Hud() builds the menu, because the music switch is expected to show the
        // stored value from the start.
        settings->SetMusicOn(false);
        hud = Hud();
        menu = hud->GetComponentInChildren<InGameSettingsView>(true);
        menu->OpenStateChanged.Subscribe(*menu, [this](bool open) { changes.push_back(open); });
    }
    void TearDown() override {
        // Leaves a fresh settings object installed, so that music or sound switched here does not
        // carry over into the next test.
        engine::Services::Install(std::make_shared<HudSettings>());
        HudTest::TearDown();
    }
    void Press(std::string_view path) { hud->Find(path)->GetComponent<engine::ui::Button>()->Press(); }

    std::shared_ptr<HudSettings> settings = std::make_shared<HudSettings>();
    engine::Ref<engine::Node> hud;
    engine::Ref<InGameSettingsView> menu;
    std::vector<bool> changes;
};

TEST_F(InGameSettingsViewTest, TogglesKeepTheMenuOpenAndAnOutsideTapClosesIt) {
    auto music = hud->Find("Settings/Menu/Rows/MusicRow/Music")->GetComponent<engine::ui::Toggle>();
    EXPECT_FALSE(music->IsOn()) << "the switch starts as the setting stands";

    Press("Settings/Button");
    // No frame runs between the two presses, so the second lands while the menu is still
    // expanding. If it toggled the menu, IsOpen() would be false after the 30 frames.
    Press("Settings/Button");
    RunFrames(30);
    EXPECT_TRUE(menu->IsOpen()) << "a tap during the expand clip does nothing";

    hud->Find("Settings/Menu/Rows/SfxRow/Sfx")->GetComponent<engine::ui::Toggle>()->SetIsOn(false);
    music->SetIsOn(true);
    EXPECT_FALSE(settings->IsSfxOn());
    EXPECT_TRUE(settings->IsMusicOn());
    EXPECT_TRUE(menu->IsOpen());

    Press("Settings/OutsideCatcher");
    // The second tap arrives before the closing has had a frame to run; a repeated close would add
    // another false to changes.
    Press("Settings/OutsideCatcher");
    RunFrames(30);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(changes, (std::vector<bool>{true, false})) << "closed once";
}

TEST_F(InGameSettingsViewTest, TheRulesEntryClosesTheMenuAndAsksForTheRules) {
    int asked = 0;
    menu->InstructionsRequested.Subscribe(*menu, [&] { ++asked; });
    menu->OpenSettingsMenu();
    RunFrames(30);
    Press("Settings/Menu/Rows/Instructions");
    RunFrames(30);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(InGameSettingsViewTest, TheInfoBarShowsTheTableAndQuitsOnlyWhileItsButtonIsOn) {
    auto info = hud->GetComponentInChildren<GameInfoView>(true);
    int quits = 0;
    info->QuitRequested.Subscribe(*info, [&] { ++quits; });
    // The joker flag picks the icon and the variant picks the text, so an AllFives table with
    // jokers reads "All 5's" beside the joker picture.
    info->StartGame({.variant = ZuvivaGameVariant::AllFives, .isJoker = true, .bet = 12500, .target = 150}, false);
    EXPECT_EQ(hud->Find("InfoBar/Bet")->GetComponent<engine::ui::Text>()->Value(), "12,500");
    EXPECT_EQ(hud->Find("InfoBar/Variant/VariantText")->GetComponent<engine::ui::Text>()->Value(), "All 5's");
    EXPECT_EQ(hud->Find("InfoBar/Variant/VariantIcon")->GetComponent<engine::ui::Image>()->SpriteName(),
              "zuviva/screen/tile/joker");

    // The quit row sits in the settings menu, yet its press is reported through the info bar's
    // QuitRequested. Press goes straight to the button component, so the menu need not be opened
    // first.
    Press("Settings/Menu/Rows/Quit");
    EXPECT_EQ(quits, 1);
    info->SetQuitButtonInteractable(false);
    info->OnBackButtonClicked();
    EXPECT_EQ(quits, 1) << "the back key waits while a quit is under way";
    info->SetQuitButtonInteractable(true);
    info->OnBackButtonClicked();
    EXPECT_EQ(quits, 2);
}

} // namespace
} // namespace zuviva::testing
