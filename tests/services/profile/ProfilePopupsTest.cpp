/*
 * Opens the player profile popup through the popup queue and works it as a player would, by taps
 * and typing. The tests follow a name edit from the input field to the Save button and the
 * question asked on closing, and check that selecting a tab shows its own page and hides the
 * others. Components and screens must be registered before a popup is displayed, which SetUp does.
 */
#include "services/profile/EditProfilePopup.h"
#include "services/profile/PlayerProfilePopup.h"
#include "services/profile/RegisterAccountScreens.h"
#include "services/profile/WouldYouLikeToSaveYourChangesPopup.h"

#include "engine/ui/controls/InputField.h"
#include "features/albums/trophies/TrophyViews.h"
#include "tests/ui/popups/PopupFixture.h"
#include "ui/UiComponents.h"

namespace zuviva {
namespace {

class ProfilePopupsTest : public testing::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        RegisterUiComponents();
        RegisterAccountScreens();
        // The profile's trophies tab is the albums' room.
        RegisterAlbumTrophies();
    }

    engine::Ref<PlayerProfilePopup> OpenProfile() {
        // Displaying only queues the popup, so the wait gives it time to become the active one. If
        // it does not, the result is null, and the tests assert on it before going on.
        manager->DisplayPopup(PopupType::Player_Profile, PopupDisplayMode::ShowAndRemove);
        journey->Wait(engine::Seconds(0.5));
        return manager->TryGetActivePopup<PlayerProfilePopup>();
    }
};

TEST_F(ProfilePopupsTest, OpensOnTheProfileTabAndSaveWaitsForAChange) {
    auto popup = OpenProfile();
    ASSERT_TRUE(popup) << "the queue made the profile popup from its table row";
    EXPECT_EQ(popup->SelectedTab(), ProfileTab::Profile) << "an opener that names no tab gets the profile";
    auto editor = popup->Editor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->GetNode()->FindDescendant("UserId"));
    EXPECT_FALSE(editor->IsSaveEnabled());
    EXPECT_EQ(editor->AvatarViews().size(), 14U);

    journey->Tap("NameField");
    journey->Type("a{b},c");
    journey->RunFrames(2);
    // The filter works on the field itself, not just on the saved value: the braces and the comma
    // are gone from view, and "abc" differs from the current name, so Save turns on.
    EXPECT_EQ(editor->GetNode()->GetComponentInChildren<engine::ui::InputField>()->Value(), "abc");
    EXPECT_TRUE(editor->IsSaveEnabled());

    // Closing with changes asks first, in place of the profile.
    journey->Tap("Close");
    journey->Wait(engine::Seconds(0.8));
    EXPECT_TRUE(manager->TryGetActivePopup<WouldYouLikeToSaveYourChangesPopup>());
    EXPECT_FALSE(manager->TryGetActivePopup<PlayerProfilePopup>());
}

TEST_F(ProfilePopupsTest, TheTilesTabShowsOnlyThePicker) {
    auto popup = OpenProfile();
    ASSERT_TRUE(popup);
    // No skins controller runs here, which the picker says.
    journey->ExpectError("No tile skins to pick from");
    journey->Tap("TILES");
    journey->RunFrames(2);
    EXPECT_EQ(popup->SelectedTab(), ProfileTab::Tiles);
    EXPECT_FALSE(popup->GetNode()->FindDescendant("Editor")->ActiveSelf());
    EXPECT_TRUE(popup->GetNode()->FindDescendant("Tiles")->ActiveSelf());
}

// A feature's tab takes its place in the row, and its page shows alone while its tab is selected.
TEST_F(ProfilePopupsTest, AFeaturesTabTakesItsPlaceInTheRowAndShowsItsPageAlone) {
    auto popup = OpenProfile();
    ASSERT_TRUE(popup);
    std::vector<std::string> row;
    for (const auto& tab : popup->GetNode()->FindDescendant("Row")->Children())
        row.push_back(tab->Name());
    EXPECT_EQ(row, (std::vector<std::string>{"ProfileTab", "AlbumsTab", "TilesTab"}));
    // The page exists from the start and is merely inactive, so this one reference serves for all
    // the checks below.
    const auto page = popup->GetNode()->FindDescendant("FeaturePages")->FindChild("Trophies");
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->ActiveSelf());
    journey->Tap("TROPHIES");
    journey->RunFrames(2);
    EXPECT_EQ(popup->SelectedTab(), TROPHIES_TAB);
    EXPECT_TRUE(page->ActiveSelf());
    EXPECT_FALSE(popup->GetNode()->FindDescendant("Editor")->ActiveSelf());
    EXPECT_FALSE(popup->GetNode()->FindDescendant("Tiles")->ActiveSelf());
    // Initialize on a popup that is already open must also switch tabs, and hide the feature's
    // page as a tap on another tab would.
    popup->Initialize(ProfileTab::Profile);
    EXPECT_FALSE(page->ActiveSelf());
    EXPECT_TRUE(popup->GetNode()->FindDescendant("Editor")->ActiveSelf());
}

} // namespace
} // namespace zuviva
