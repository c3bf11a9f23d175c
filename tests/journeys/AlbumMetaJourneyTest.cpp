/*
 * Drives the whole app by taps to check how a player meets the albums outside the album itself:
 * from the profile's trophies tab, from the settings, after a level-up and after an album has been
 * awarded. StartAtLevel seeds an account on the sandbox server and only then starts the app, so
 * the level and album state under test are in place before the login. From there the tests tap
 * controls by name, poll popups and models until the result is there, and compare it with the
 * expected album. WaitForAlbum is the shared step for an album that has just been opened.
 */
#include "tests/journeys/SandboxJourney.h"

#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/app/Journey.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/popups/NewContent.h"
#include "features/albums/popups/ReactivationViews.h"
#include "features/albums/trophies/TrophyViews.h"
#include "features/albums/views/CollectiblesView.h"
#include "sandbox/economy/Progression.h"
#include "services/profile/AccountScreens.h"
#include "services/profile/PlayerProfilePopup.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/loading/Preloader.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

namespace zuviva {
namespace {

/// The album's rooms around it: the trophies, the announcement of the albums and the reactivation of an old album.
class AlbumMetaJourneyTest : public testing::SandboxJourney {
protected:
    /// A returning player of that level, in the lobby.
    engine::Journey& StartAtLevel(std::string name, int level, bool albumAwarded = false, double xp = -1) {
        // The same id goes into the app's stored settings and into the seeded account, which ties
        // this run to that account: "trophies_profile" gives "trophies_profile-device". It is
        // built before the name is moved into Start, and stored before the app reads it.
        const std::string device = name + "-device";
        engine::Service<engine::StoredSettings>().SetString("orvantabg_DeviceId", device);
        sandbox::Account player;
        player.deviceId = device;
        player.nickname = "Collector";
        player.balance = 20'000;
        player.level = level;
        // An xp of zero or more is taken as given; the default of -1 stands for the very start of
        // the level.
        player.xp = xp >= 0 ? xp : sandbox::progression::LevelStartXp(level);
        player.gamesPlayed = 12;
        const auto id = server->SetUpAccount(player).id;
        // Done before Start, so that the app already finds the album awarded when it logs in.
        if (albumAwarded)
            server->CompleteAlbum(id, true);
        Start(std::move(name));
        WaitForLobby();
        return *journey;
    }

    // Looks the popup up afresh on each poll and returns the one from the last poll. Another kind
    // of popup on top gives an empty reference and the wait goes on; an album still behind the
    // preloader is not ready for taps either.
    static engine::Ref<BgCollectiblesView> WaitForAlbum(engine::Journey& j) {
        engine::Ref<BgCollectiblesView> popup;
        j.WaitUntil(
            [&popup] {
                popup = Bg::C().popups->ActivePopup().As<BgCollectiblesView>();
                return popup && !Bg::V().preloader()->IsShown();
            },
            "the album popup", engine::Seconds(15));
        return popup;
    }
};

TEST_F(AlbumMetaJourneyTest, TheProfilesTrophiesTabListsTheAlbumAndItsTileOpensIt) {
    auto& j = StartAtLevel("trophies_profile", 9);
    // The lobby can be up before the album list has come, and the trophies are built from that
    // list.
    j.WaitUntil([] { return Bg::C().collectibles->controller()->GetCurrentAlbum(false) != nullptr; }, "the album list");
    std::ignore = AccountScreens::ShowPlayerProfile(ProfileTab::Profile);
    j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup<PlayerProfilePopup>()); },
                "the profile");
    j.Wait(engine::Seconds(1));
    j.Tap("AlbumsTab");
    engine::Ref<TrophiesPopup> room;
    // In the profile the trophies room is a component below the popup's node, not a popup of its
    // own. It can exist before its tiles do, so the wait asks for a first tile too.
    j.WaitUntil(
        [&room] {
            const auto profile = Bg::C().popups->TryGetActivePopup<PlayerProfilePopup>();
            room = profile ? profile->GetNode()->GetComponentInChildren<TrophiesPopup>() : nullptr;
            return room && !room->Tiles().empty();
        },
        "the trophies tab");
    const auto tiles = room->Tiles();
    // Asserted, not expected, because the lines below take the front tile.
    ASSERT_EQ(tiles.size(), 1u);
    ASSERT_TRUE(tiles.front()->model());
    EXPECT_EQ(tiles.front()->model()->albumName, "Harbour Treasures");
    EXPECT_EQ(tiles.front()->GetNode()->Find("Progress/Label")->GetComponent<engine::ui::Text>()->Value(), "3/12")
        << "the cards held of the album list, before its data came";
    EXPECT_EQ(LinesWith("Analytics event: Enter Trophy room"), 1u);
    j.Picture("trophies_tab");

    j.Tap("Plate");
    auto album = WaitForAlbum(j);
    EXPECT_EQ(album->collectiblesView()->albumModel()->id, 1);
    EXPECT_FALSE(tiles.front()->IsTappable()) << "the tile waits for the album to close";
    j.Tap("Close");
    j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<BgCollectiblesView>(); }, "the album to close");
    // A wait and not a check, since the tile may take taps again a moment after the album has
    // gone.
    j.WaitUntil([&tiles] { return tiles.front()->IsTappable(); }, "the tile to take taps again");
    j.CheckLog();
}

TEST_F(AlbumMetaJourneyTest, TheSettingsTrophiesButtonOpensTheRoomInPlaceOfTheSettings) {
    auto& j = StartAtLevel("trophies_settings", 9);
    j.WaitUntil([] { return Bg::C().collectibles->controller()->GetCurrentAlbum(false) != nullptr; }, "the album list");
    std::ignore = AccountScreens::ShowPlayerSettings();
    j.Wait(engine::Seconds(1));
    j.Tap("Trophies");
    // Opened from the settings, the room is itself the active popup, unlike in the profile, where
    // it has to be sought among the popup's children.
    j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup<TrophiesPopup>()); },
                "the trophies room");
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(Bg::C().popups->TryGetActivePopup<TrophiesPopup>()->Tiles().size(), 1u);
    j.Picture("trophies_popup");
    j.Tap("Close");
    j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<TrophiesPopup>(); }, "the room to close");
    j.CheckLog();
}

TEST_F(AlbumMetaJourneyTest, AMatchThatReachesTheAlbumsLevelEndsInTheLobbyAnnouncingThemAndPlayOpensTheAlbum) {
    // One point short of level 8, so that a single match is enough to reach it, even a lost one.
    auto& j = StartAtLevel("new_album", 7, false, sandbox::progression::LevelStartXp(8) - 1);
    for (int i = 0; i < 20; ++i) {
        j.ExpectError("The game screen is not loaded");
        j.ExpectError("no active game");
    }
    j.Wait(engine::Seconds(1));
    j.Tap("PLAY");
    j.WaitUntil([] { return Bg::V().CurrentState() == BgViewState::Game; }, "the match", engine::Seconds(60));
    // Leaves at once instead of playing on. The match counts as lost, which is why the test next
    // waits for "YOU LOSE", and it still brings the xp for the new level.
    Bg::C().game->ExitGame();
    j.WaitUntil([] { return Bg::M().levelUp->isNewContentUnlocked; }, "the albums unlocked", engine::Seconds(60));
    EXPECT_EQ(Bg::M().levelUp->unlockedContentType, "AL");
    j.WaitFor("YOU LOSE", engine::Seconds(30));
    j.TapAt({640, 360});
    j.WaitFor("Collect", engine::Seconds(10));
    j.Wait(engine::Seconds(2));
    j.Tap("Collect");
    j.Wait(engine::Seconds(3));
    j.Tap("Close");

    // The announcement comes after the match's own popups have been closed, back in the lobby,
    // hence the longer wait.
    j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup<NewContent_Album>()); },
                "the new-album popup", engine::Seconds(30));
    EXPECT_FALSE(Bg::M().levelUp->isNewContentUnlocked) << "shown once";
    j.Wait(engine::Seconds(1));
    j.Picture("new_album");
    j.Tap("PLAY");
    auto album = WaitForAlbum(j);
    EXPECT_EQ(album->collectiblesView()->albumModel()->albumName, "Harbour Treasures");
}

TEST_F(AlbumMetaJourneyTest, AnAwardedAlbumOffersThreeOlderAlbumsAndTheOneChosenOpensNext) {
    auto& j = StartAtLevel("reactivation", 9, true);
    j.WaitUntil([] { return Bg::C().collectibles->controller()->GetCurrentAlbum(false) != nullptr; }, "the album list");
    j.Tap("Albums");
    // The album opens first and the offer follows it, so the result is not kept here; the wait
    // only fixes the order.
    WaitForAlbum(j);
    j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup<AlbumReactivationPopup>()); },
                "the reactivation offer", engine::Seconds(15));
    j.Wait(engine::Seconds(1));
    const auto offer = Bg::C().popups->TryGetActivePopup<AlbumReactivationPopup>();
    const auto options = offer->Options();
    // Guards the access to options[1] below, the middle offer, which is also the one chosen.
    ASSERT_EQ(options.size(), 3u);
    std::vector<std::string> captions;
    for (const auto& option : options)
        captions.push_back(option->GetNode()->Find("Choose/Label")->GetComponent<engine::ui::Text>()->Value());
    EXPECT_EQ(captions, (std::vector<std::string>{"WIN", "WIN BIG", "WIN BIGGER"}));
    EXPECT_EQ(options[1]->GetNode()->Find("Collect")->GetComponent<engine::ui::Text>()->Value(), "Collect 5 sets");
    j.Picture("reactivation_offer");

    j.Tap("WIN BIG");
    // WaitForAlbum would not do here: the awarded album is the same kind of popup and could
    // satisfy it. The album's name tells the two apart.
    j.WaitUntil(
        [] {
            const auto popup = Bg::C().popups->ActivePopup().As<BgCollectiblesView>();
            return popup && popup->collectiblesView()->albumModel()->albumName == "Coral Reef Medium" &&
                   !Bg::V().preloader()->IsShown();
        },
        "the album brought back", engine::Seconds(20));
    EXPECT_FALSE(Bg::C().popups->TryGetActivePopup<AlbumReactivationPopup>());
    // Id 1 is the one the trophies test reads from the current album.
    EXPECT_EQ(Bg::C().collectibles->controller()->GetAlbum(1)->state, CollectiblesAlbumModel::STATE_REACTIVATEDED);
    j.Wait(engine::Seconds(1));
    j.Picture("reactivated_album");
    j.CheckLog();
}

} // namespace
} // namespace zuviva
