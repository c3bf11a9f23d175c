/*
 * Plays whole player journeys around the album against a sandbox server: trophies, level-ups,
 * prizes, gifts, jokers and the return of an older album. Each test logs in through StartAtLevel,
 * which shapes the account on the server first, then alternates taps with waits on the state that
 * the taps change. Results are read from three sides: the client's models, the nodes and texts on
 * screen, and the log lines and message bodies that show what was sent. The fixture adds no state
 * of its own; the tests share the base's journey and server. Fixed pauses between the waits leave
 * time for screens to settle before a tap or a picture.
 */
#include "tests/journeys/SandboxJourney.h"

#include "tests/journeys/features/AlbumJourneys.h"

#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/gifts/GiftViews.h"
#include "features/albums/packs/PacksViews.h"
#include "features/albums/popups/NewContent.h"
#include "features/albums/popups/ReactivationViews.h"
#include "features/albums/trophies/TrophyViews.h"
#include "features/albums/tutorial/CollectiblesFtue.h"
#include "features/albums/views/AlbumPageViews.h"
#include "features/albums/views/AlbumPanels.h"
#include "features/albums/views/CollectiblesView.h"
#include "ims/popups/IMSActionPopup.h"
#include "progression/levels/LevelUpController.h"
#include "progression/levels/LevelUpPopup.h"
#include "progression/levels/TablesUnlockModel.h"
#include "sandbox/albums/AlbumService.h"
#include "sandbox/economy/Progression.h"
#include "services/profile/AccountScreens.h"
#include "services/profile/PlayerProfilePopup.h"
#include "tests/support/Journey.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/loading/Preloader.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace zuviva {
namespace {

/// The album's rooms around it: the trophies, the announcement of the albums and the reactivation of an old album.
class AlbumMetaJourneyTest : public testing::SandboxJourney {
protected:
    /// A returning player of that level, in the lobby.
    /// `prepare` readies the account on the server before the login.
    engine::Journey& StartAtLevel(std::string name, int level, std::function<void(std::int64_t)> prepare = {},
                                  double xp = -1) {
        // A negative xp means that none was given and passes no value on; 0 is a real amount and
        // is passed. The name is copied here because Start still needs it below.
        const auto id = SetUpReturningPlayer(name, level, "Collector", xp >= 0 ? std::optional(xp) : std::nullopt);
        // An empty std::function throws when called, so a test without preparation has to skip
        // this step.
        if (prepare)
            prepare(id);
        Start(std::move(name));
        WaitForLobby();
        return *journey;
    }

    /// A player of level `from` in the lobby is raised to `to` at the sandbox's console and loses the line; the
    /// login that follows shows the level-up, with the `opened` footer buttons unlocked under it, and collects it.
    engine::Journey& LevelAtTheConsoleThenDrop(std::string name, int from, int to, std::vector<std::string> opened) {
        auto& j = StartAtLevel(name, from);
        // The names in `opened` must be lobby nodes with an Icon/Lock child, since the path is
        // followed without a check.
        const auto locked = [](const std::string& button) {
            return Bg::V().lobby()->FindDescendant(button)->Find("Icon/Lock")->ActiveSelf();
        };
        j.Wait(engine::Seconds(1));
        // The buttons must be locked to begin with; otherwise the wait for their unlocking further
        // down would pass at once and prove nothing.
        for (const auto& button : opened)
            EXPECT_TRUE(locked(button)) << button;
        const auto id = Bg::M().player->user_id();
        EXPECT_TRUE(server->PushLevelUp(id, to));
        // The drop has to come after the client has taken in the level-up, because the test is
        // about a pending level-up that outlives the lost line.
        j.WaitUntil([] { return Bg::C().levelUp->HasPendingLevelUp(); }, "the level-up message");
        // A tester types the drop a moment later, once the data the level-up asked for is in.
        j.Wait(engine::Seconds(2));
        server->Drop(id);

        // The long limit covers the dropped line, the new login and the way back to the lobby.
        j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup<LevelUpPopup>()); },
                    "the level-up popup", engine::Seconds(30));
        EXPECT_EQ(Bg::M().player->level(), to);
        j.Wait(engine::Seconds(2));
        j.Picture(name + "_level_up");
        j.Tap("Collect");
        j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<LevelUpPopup>(); }, "the level-up to close",
                    engine::Seconds(10));
        // The locks are polled rather than checked once, as they may open a moment after the popup
        // closes. An empty `opened` would end this wait at once.
        j.WaitUntil([&] { return std::ranges::none_of(opened, locked); }, "the buttons the level opens",
                    engine::Seconds(5));
        EXPECT_FALSE(Bg::C().levelUp->HasPendingLevelUp()) << "shown once, not again at the next match's end";
        return j;
    }
};

// Follows one tile through its life: filled from the album list, tapped to open its album, deaf to
// taps meanwhile, and ready again after the close.
TEST_F(AlbumMetaJourneyTest, TheProfilesTrophiesTabListsTheAlbumAndItsTileOpensIt) {
    auto& j = StartAtLevel("trophies_profile", 9);
    // A lobby that is up does not prove that the album list has arrived, so the tests that need an
    // album wait for it separately.
    j.WaitUntil(
        [] { return Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(false) != nullptr; },
        "the album list");
    std::ignore = AccountScreens::ShowPlayerProfile(ProfileTab::Profile);
    j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup<PlayerProfilePopup>()); },
                "the profile");
    j.Wait(engine::Seconds(1));
    j.Tap("AlbumsTab");
    // Inside the profile the trophies are a component below the popup's node, not a popup of their
    // own, so they are looked up through the profile on each poll. Waiting for a tile as well
    // makes sure that the tab has been filled.
    engine::Ref<TrophiesPopup> room;
    j.WaitUntil(
        [&room] {
            const auto profile = Bg::C().popups->TryGetActivePopup<PlayerProfilePopup>();
            room = profile ? profile->GetNode()->GetComponentInChildren<TrophiesPopup>() : nullptr;
            return room && !room->Tiles().empty();
        },
        "the trophies tab");
    // A copy of the list, so the checks before, during and after the album's opening all ask the
    // same tile.
    const auto tiles = room->Tiles();
    ASSERT_EQ(tiles.size(), 1u);
    // Stops the test here if the tile has no model, because the next line reads through it.
    ASSERT_TRUE(tiles.front()->model());
    EXPECT_EQ(tiles.front()->model()->albumName, "Harbour Treasures");
    EXPECT_EQ(tiles.front()->GetNode()->Find("Progress/Label")->GetComponent<engine::ui::Text>()->Value(), "3/12")
        << "the cards held of the album list, before its data came";
    // Exactly one, so an event sent again when the tab is rebuilt or refreshed would fail the
    // test.
    EXPECT_EQ(LinesWith("Analytics event: Enter Trophy room"), 1u);
    j.Picture("trophies_tab");

    j.Tap("Plate");
    auto album = WaitForAlbumPopup(j);
    EXPECT_EQ(album->collectiblesView()->albumModel()->id, 1);
    EXPECT_FALSE(tiles.front()->IsTappable()) << "the tile waits for the album to close";
    j.Tap("Close");
    j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<BgCollectiblesView>(); }, "the album to close");
    // The tile is polled because it may take taps again only some time after the album has left
    // the popups.
    j.WaitUntil([&tiles] { return tiles.front()->IsTappable(); }, "the tile to take taps again");
    j.CheckLog();
}

TEST_F(AlbumMetaJourneyTest, TheSettingsTrophiesButtonOpensTheRoomInPlaceOfTheSettings) {
    auto& j = StartAtLevel("trophies_settings", 9);
    j.WaitUntil(
        [] { return Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(false) != nullptr; },
        "the album list");
    std::ignore = AccountScreens::ShowPlayerSettings();
    j.Wait(engine::Seconds(1));
    j.Tap("Trophies");
    // Reached from the settings, the room is a popup of its own, so the popup manager finds it
    // directly, unlike the tab in the profile.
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
    // One point short of level 8, so any XP that the match pays carries the player over the line.
    // The empty braces mean that the account needs no preparation.
    auto& j = StartAtLevel("new_album", 7, {}, sandbox::progression::LevelStartXp(8) - 1);
    j.Wait(engine::Seconds(1));
    j.Tap("PLAY");
    j.WaitUntil([] { return Bg::V().CurrentState() == BgViewState::Game; }, "the match", engine::Seconds(60));
    // Leaving early ends the match as a loss, which spares the test a whole game. The journey
    // relies on a lost match still paying at least one point of XP.
    Bg::C().game->ExitGame();
    j.WaitUntil([] { return Bg::M().levelUp->isNewContentUnlocked; }, "the albums unlocked", engine::Seconds(60));
    EXPECT_EQ(Bg::M().levelUp->unlockedContentType, "AL");
    j.WaitFor("YOU LOSE", engine::Seconds(30));
    j.TapAt({640, 360});
    j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup<LevelUpPopup>()); },
                "the level-up popup", engine::Seconds(10));
    // Counts the logged sends of one message code. The comma after the code belongs to the
    // pattern: "code=A1," is counted, while "code=A12," is not.
    const auto sent = [this](std::string_view code) {
        return std::ranges::count_if(journey->LogLines(), [code](const std::string& line) {
            return line.contains("SEND") && line.contains(fmt::format("code={},", code));
        });
    };
    EXPECT_GE(sent("A1"), 1) << "the level-up asks for the albums that it opened";
    // The match's end asked for its messages once; the level-up asks again as soon as the albums' and the
    // mini-game's data are in, well inside the data wait's three seconds.
    const auto endGameRequests = [this] {
        // Looks into the bodies of the sent messages, because both requests of interest differ
        // from the others only by their eId of 2.
        return std::ranges::count_if(ImsBodies("ims"),
                                     [](const engine::Json& body) { return body["eId"].AsInt() == 2; });
    };
    // The pause is kept shorter than the data wait on purpose. If it outlasted those three
    // seconds, a second request could come from the wait running out and the count of 2 would no
    // longer show that the data set it off.
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(endGameRequests(), 2);
    j.WaitFor("Collect", engine::Seconds(10));
    j.Wait(engine::Seconds(2));
    j.Tap("Collect");
    j.Wait(engine::Seconds(3));
    j.Tap("Close");

    j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup<NewContent_Album>()); },
                "the new-album popup", engine::Seconds(30));
    // Checked while the popup is still up: showing it is enough to clear the flag, whatever the
    // player taps next.
    EXPECT_FALSE(Bg::M().levelUp->isNewContentUnlocked) << "shown once";
    j.Wait(engine::Seconds(1));
    j.Picture("new_album");
    j.Tap("PLAY");
    auto album = WaitForAlbumPopup(j);
    EXPECT_EQ(album->collectiblesView()->albumModel()->albumName, "Harbour Treasures");
}

// A level given at the sandbox's console while the lobby is up, then a dropped line: the login that follows opens
// what the level opens there and then, with no match in between.
TEST_F(AlbumMetaJourneyTest, ALoginAtLevelEightOpensTheAlbumAndTheMiniGameAtOnceAndAnnouncesTheAlbums) {
    // Both buttons are expected to open from a single level step, 7 to 8, and the helper has
    // already checked that they were locked at 7.
    auto& j = LevelAtTheConsoleThenDrop("console_level_8", 7, 8, {"Albums", "Minigame"});
    j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup<NewContent_Album>()); },
                "the new-album popup", engine::Seconds(30));
    j.Wait(engine::Seconds(1));
    j.Picture("console_level_8_new_album");
    j.Tap("PLAY");
    const auto album = WaitForAlbumPopup(j);
    EXPECT_EQ(album->collectiblesView()->albumModel()->albumName, "Harbour Treasures");
    j.Tap("Close");
    j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<BgCollectiblesView>(); }, "the album to close");
    // The tables that the level opens are celebrated, as after a match; the tap that ends it counts once the
    // unlock clips have played.
    j.WaitFor("Tap anywhere to continue", engine::Seconds(20));
    j.Wait(engine::Seconds(2));
    j.Picture("console_level_8_tables");
    j.TapAt({640, 360});
    // The tables stay marked as new until their celebration is over, so this wait shows that the
    // tap was accepted and not swallowed.
    j.WaitUntil([] { return !Bg::C().tablesUnlockModel->HasNewlyUnlockedTables(); }, "the unlocked tables' turn",
                engine::Seconds(5));
    // The celebration must not run for an empty list. The colon and the comma around the 0 keep
    // counts such as 10 from matching.
    EXPECT_EQ(LinesWith("[Lobby][TablesUnlocked] number of unlocked tables: 0,"), 0u);
    j.CheckLog();
}

TEST_F(AlbumMetaJourneyTest, ALoginAtLevelThreeOpensTheMissionsAtOnce) {
    auto& j = LevelAtTheConsoleThenDrop("console_level_3", 2, 3, {"Missions"});
    // Gives an album announcement time to appear; without the pause the check that there is none
    // could pass just by being early.
    j.Wait(engine::Seconds(2));
    EXPECT_FALSE(Bg::C().popups->TryGetActivePopup<NewContent_Album>());
    j.CheckLog();
}

// Goes from the offer over the finished album to the chosen album, checks that it starts empty,
// and opens a pack to show that the cards land in it.
TEST_F(AlbumMetaJourneyTest, AnAwardedAlbumOffersThreeOlderAlbumsAndTheOneChosenOpensNext) {
    // With true the album counts as completed and awarded, so opening it leads to the offer of
    // older albums. The prize tests pass false and get their prize dialogs instead.
    auto& j = StartAtLevel("reactivation", 9,
                           [this](std::int64_t id) { server->Get<sandbox::AlbumService>().CompleteAlbum(id, true); });
    j.WaitUntil(
        [] { return Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(false) != nullptr; },
        "the album list");
    j.Tap("Albums");
    // Kept so that the checks below can look at the buttons of the album that lies under the
    // offer.
    const auto awarded = WaitForAlbumPopup(j);
    j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup<AlbumReactivationPopup>()); },
                "the reactivation offer", engine::Seconds(15));
    j.Wait(engine::Seconds(1));
    const auto offer = Bg::C().popups->TryGetActivePopup<AlbumReactivationPopup>();
    // Over the album the offer's close and info buttons are the only ones: the album's own step aside.
    EXPECT_FALSE(awarded->collectiblesView()->backButton()->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(awarded->GetNode()->Find("Fit/Box/Info")->ActiveInHierarchy());
    EXPECT_TRUE(offer->GetNode()->FindDescendant("Close")->ActiveInHierarchy());
    const auto options = offer->Options();
    // Fewer than three options must stop the test, because the second one is read by index below.
    ASSERT_EQ(options.size(), 3u);
    std::vector<std::string> captions;
    for (const auto& option : options)
        captions.push_back(option->GetNode()->Find("Choose/Label")->GetComponent<engine::ui::Text>()->Value());
    // The order matters: index 1 is "WIN BIG", whose text asks for 5 sets. That option is tapped
    // below, and the album it brings must then report 5 participating sets.
    EXPECT_EQ(captions, (std::vector<std::string>{"WIN", "WIN BIG", "WIN BIGGER"}));
    EXPECT_EQ(options[1]->GetNode()->Find("Collect")->GetComponent<engine::ui::Text>()->Value(), "Collect 5 sets");
    j.Picture("reactivation_offer");

    j.Tap("WIN BIG");
    // WaitForAlbumPopup would not do here, since the old album's popup could satisfy it as soon as
    // the offer closes. Only the name tells the new album from the old one.
    j.WaitUntil(
        [] {
            const auto popup = Bg::C().popups->ActivePopup().As<BgCollectiblesView>();
            return popup && popup->collectiblesView()->albumModel()->albumName == "Coral Reef Medium" &&
                   !Bg::V().preloader()->IsShown();
        },
        "the album brought back", engine::Seconds(20));
    EXPECT_FALSE(Bg::C().popups->TryGetActivePopup<AlbumReactivationPopup>());
    // The old album must be marked as used for a reactivation, while the chosen one becomes the
    // active album.
    EXPECT_EQ(Bg::C().Find<BgCollectiblesController>()->controller()->GetAlbum(1)->state,
              CollectiblesAlbumModel::STATE_REACTIVATED);
    // Taken from the popup now on top rather than through `awarded`, which was fetched while the
    // old album was showing.
    const auto view = Bg::C().popups->ActivePopup().As<BgCollectiblesView>()->collectiblesView();
    const auto album = view->albumModel();
    // The popup can be up with a model whose sets have not arrived. Counting before that would
    // find 0 cards held simply because there are no sets to sum.
    j.WaitUntil([&album] { return !album->sets.empty(); }, "the sets of the album brought back");
    EXPECT_EQ(album->participatingSets(), 5) << "the five sets that its offer named";
    EXPECT_EQ(album->state, CollectiblesAlbumModel::STATE_ACTIVE);
    // Sums the counters of the album's sets at the time of each call, so the same helper proves
    // the empty start and later the arrival of the pack's cards.
    const auto held = [&album] {
        int count = 0;
        for (const auto& set : album->sets)
            count += set->setCounter();
        return count;
    };
    EXPECT_EQ(held(), 0) << "its own empty sets, not the old album's";
    j.Wait(engine::Seconds(1));
    j.Picture("reactivated_album");

    // Its packs open into it, by taps.
    const auto ftue = view->ftueView();
    // The tutorial may or may not run here, and the test accepts both. When it does, its welcome
    // page has to be closed and the packs button singled out before that button is tapped.
    if (ftue && ftue->GetNode()->ActiveInHierarchy()) {
        j.WaitUntil([&ftue] { return ftue->act() == CollectiblesFtue::Act::Welcome; }, "the welcome page",
                    engine::Seconds(3));
        j.Tap("CloseInfo");
        j.WaitUntil([&ftue] { return ftue->act() == CollectiblesFtue::Act::One; }, "the packs button singled out",
                    engine::Seconds(3));
    }
    j.TapAt(j.ScreenCentre(*view->packsButton().Lock()));
    j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::PacksInventory; }, "the packs");
    j.Wait(engine::Seconds(1));
    engine::Ref<engine::Node> pack;
    // While the tutorial is showing, it names the pack to be tapped. The callback can be unset, so
    // it is tested before the call.
    if (ftue && ftue->GetNode()->ActiveInHierarchy() && view->activePackItemForFtue)
        pack = view->activePackItemForFtue();
    // Without the tutorial's choice any pack that can be tapped will do. The loop does not stop at
    // the first: if the first two of three are ready, the second is taken.
    if (!pack)
        for (const auto& item : view->packsView()->packViews())
            if (item->button()->Interactable())
                pack = item->GetNode();
    ASSERT_TRUE(pack) << "a pack to open";
    // Counted before the tap, since the wait below compares against it. With 3 packs it ends once
    // 2 are left and at least one card is held.
    const std::size_t packs = album->packs().size();
    j.TapAt(j.ScreenCentre(*pack.Lock()));
    j.WaitUntil([&] { return album->packs().size() == packs - 1 && held() > 0; }, "the pack's cards",
                engine::Seconds(15));
    EXPECT_EQ(LinesWith("an error occurred"), 0u) << "the pack is accepted";
    j.Wait(engine::Seconds(3));
    j.Picture("reactivated_album_pack");
    j.CheckLog();
}

// Collects each prize that is due and compares the final balance with a sum worked out beforehand,
// then spends the stars on one gift.
TEST_F(AlbumMetaJourneyTest, EachCompletedSetAndTheAlbumPayTheirPrizeOnCollectAndTheStarsOpenAGift) {
    // With false the cards are complete but the prizes are still to be collected. The 24 stars are
    // enough for the gift at the end of the test.
    auto& j = StartAtLevel("album_prizes", 9, [this](std::int64_t id) {
        server->Get<sandbox::AlbumService>().CompleteAlbum(id, false);
        server->Get<sandbox::AlbumService>().GiveStars(id, 24);
    });
    j.WaitUntil(
        [] { return Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(false) != nullptr; },
        "the album list");
    j.Wait(engine::Seconds(1.5));
    // Read before the album opens, so that each prize paid from here on counts towards the sum.
    std::int64_t expected = Bg::M().player->balance();
    j.Tap("Albums");
    const auto view = WaitForAlbumPopup(j)->collectiblesView();
    const auto album = view->albumModel();
    // A set without a prize adds nothing. With a balance of 1000, three sets paying 100 each and
    // 500 for the album, the expected balance would be 1800.
    for (const auto& set : album->sets)
        expected += set->prizes ? set->prizes->CoinsValue() : 0;
    expected += album->goods ? album->goods->CoinsValue() : 0;

    // The prizes that are due come one dialog at a time, the sets' first; each collect claims its own once.
    const auto claims = [this] {
        // The count runs over the whole log and never goes back, so each round of the loop below
        // expects a total and not a difference.
        return std::ranges::count_if(journey->LogLines(), [](const std::string& line) {
            return line.contains("SEND") && line.contains("code=B4");
        });
    };
    // A dialog can be visible before its button takes taps, so it counts as ready only once
    // Collect can be pressed. The set dialog is looked for first; with neither ready the result is
    // empty.
    const auto readyDialog = [&view]() -> engine::Ref<engine::Node> {
        for (const char* name : {"SetPrize", "AlbumPrize"}) {
            const auto dialog = view->GetNode()->Find(name);
            if (dialog && dialog->ActiveInHierarchy() &&
                dialog->Find("Panel/Collect")->GetComponent<engine::ui::Button>()->IsInteractable())
                return dialog;
        }
        return {};
    };
    std::vector<std::string> titles;
    // The bound is inclusive to add one round for the album's own prize. With 3 sets the rounds
    // run from 0 to 3 and the claims from 1 to 4.
    for (std::size_t dialog = 0; dialog <= album->sets.size(); ++dialog) {
        j.WaitUntil([&] { return static_cast<bool>(readyDialog()); }, "a prize dialog", engine::Seconds(10));
        j.Wait(engine::Seconds(0.6));
        // Looked up again after the pause, and checked, because the dialog seen by the wait might
        // no longer be ready.
        const auto shown = readyDialog();
        ASSERT_TRUE(shown);
        titles.push_back(shown->Find("Panel/Ribbon/Title")->GetComponent<engine::ui::Text>()->Value());
        if (dialog == 0)
            j.Picture("album_set_prize");
        j.TapAt(j.ScreenCentre(*shown->Find("Panel/Collect")));
        // Asks for the exact total: a tap that claimed twice would overshoot it and the wait would
        // fail.
        j.WaitUntil([&] { return claims() == static_cast<std::ptrdiff_t>(dialog + 1); }, "the claim",
                    engine::Seconds(5));
    }
    EXPECT_EQ(titles.front(), "SET'S PRIZE");
    EXPECT_EQ(titles.back(), "ALBUM'S PRIZE");
    // Comparing for equality catches a prize paid twice as well as one that is missing.
    j.WaitUntil([&] { return Bg::M().player->balance() == expected; }, "every prize paid", engine::Seconds(10));
    j.WaitUntil([&view] { return !view->GetNode()->Find("AlbumPrize")->ActiveInHierarchy(); },
                "the album prize's dialog to close once its prize has flown", engine::Seconds(15));
    // Counted again after the last dialog has closed, so a late extra claim is caught too.
    EXPECT_EQ(claims(), static_cast<std::ptrdiff_t>(album->sets.size() + 1)) << "one claim per prize";

    // The stars passed the threshold: the gifts button shows its badge, and a gift pays its prize.
    EXPECT_TRUE(view->giftsBtnView()->btnView()->HasBadge());
    // A new starting point taken after the prizes were paid, so the rise checked below belongs to
    // the gift.
    const std::int64_t beforeGift = Bg::M().player->balance();
    j.Tap("GiftsButton");
    j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::Gift; }, "the gift screen");
    j.Wait(engine::Seconds(1));
    j.Tap("Gift2");
    j.WaitFor("Collect", engine::Seconds(10));
    j.Wait(engine::Seconds(1));
    j.Picture("album_gift_opened");
    // Collect has not been tapped yet: the model's balance rises with the pick, ahead of the
    // collecting on screen.
    EXPECT_GT(Bg::M().player->balance(), beforeGift) << "the gift's coins";
    j.Tap("Collect");
    j.WaitUntil([&view] { return view->levelUpView()->GetNode()->ActiveInHierarchy(); }, "the gift level's rise",
                engine::Seconds(10));
    EXPECT_EQ(album->giftLevel, 2);
    j.CheckLog();
}

// The lobby's balance, as its label reads, through a gift's pick and its COLLECT: the coins count up once, as they
// land, and the label never goes down on the way.
TEST_F(AlbumMetaJourneyTest, AGiftsCoinsCountUpOnceAsTheyLand) {
    auto& j = StartAtLevel("album_gift_coins", 9,
                           [this](std::int64_t id) { server->Get<sandbox::AlbumService>().GiveStars(id, 24); });
    j.WaitUntil(
        [] { return Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(false) != nullptr; },
        "the album list");
    j.Wait(engine::Seconds(1.5));
    const auto label =
        Bg::V().lobby()->FindDescendant("Header")->Find("Coins/Balance")->GetComponent<engine::ui::Text>();
    // Keeps only the digits, so "1,234" reads as 1234. A label without digits gives -1, which
    // keeps an empty label from passing for a balance of 0.
    const auto shown = [&label] {
        std::string digits = label->Value();
        std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
        return digits.empty() ? std::int64_t{-1} : std::stoll(digits);
    };
    const std::int64_t before = Bg::M().player->balance();
    // The label and the model must agree at the start, or the later comparisons between them would
    // mean nothing.
    ASSERT_EQ(shown(), before);
    j.Tap("Albums");
    const auto view = WaitForAlbumPopup(j)->collectiblesView();
    j.Tap("GiftsButton");
    j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::Gift; }, "the gift screen");
    j.Wait(engine::Seconds(1));

    // The label as each frame of the wait shows it.
    std::vector<std::int64_t> readings;
    // Uses the polling of WaitUntil to sample the label, storing a value only when it changed:
    // 1000, 1000, 1040, 1100, 1100 is kept as 1000, 1040, 1100. The sample comes before the end
    // condition is asked, so the poll that ends the wait is recorded as well.
    const auto watch = [&](const std::function<bool()>& until, std::string_view what, engine::Seconds timeout) {
        j.WaitUntil(
            [&] {
                if (readings.empty() || readings.back() != shown())
                    readings.push_back(shown());
                return until();
            },
            what, timeout);
    };
    j.Tap("Gift2");
    watch([&j] { return static_cast<bool>(j.FindVisible("Collect")); }, "the gift's COLLECT", engine::Seconds(10));
    // The model already holds the new sum here while the label must still show the old one; the
    // two meet again only when the coins land.
    const std::int64_t after = Bg::M().player->balance();
    ASSERT_GT(after, before) << "the gift pays coins";
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(shown(), before) << "the coins wait for their flight";
    j.Tap("Collect");
    // Both conditions are needed: the sum has to be reached and the gift screen has to be left.
    watch([&] { return view->CurrentViewState() != CollectiblesView::State::Gift && shown() == after; },
          "the coins to land", engine::Seconds(10));
    // A second count-up or a late correction would show during this pause.
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(shown(), after);
    // Finds the first reading lower than the one before it: for 1000, 1040, 1020 it points at
    // 1020. The message reads both values only when the check fails, and then both exist.
    const auto drop = std::ranges::is_sorted_until(readings);
    EXPECT_EQ(drop, readings.end()) << "the label went down from " << *std::prev(drop) << " to " << *drop;
    // Repeated equal samples are stored once, so a second entry of the sum would mean that the
    // label left it and came back.
    EXPECT_EQ(std::ranges::count(readings, after), 1) << "the sum is reached once";
    j.CheckLog();
}

// A joker spent on the last missing card of a set completes it; once its prize is collected and the album closes,
// the set's celebration comes up, once.
TEST_F(AlbumMetaJourneyTest, ASetCompletedByAJokerShowsItsMessageWhenTheAlbumCloses) {
    auto& j = StartAtLevel("album_set_message", 9, [this](std::int64_t id) {
        // Completion comes first, as the two cards taken afterwards are the gaps in it. True marks
        // the prizes as awarded, so the set finished by the joker is the one expected to offer its
        // prize.
        server->Get<sandbox::AlbumService>().CompleteAlbum(id, true);
        // The first set lacks its rarest card, the second one too, so that the album stays open.
        server->Get<sandbox::AlbumService>().TakeCard(id, 4);
        server->Get<sandbox::AlbumService>().TakeCard(id, 8);
    });
    j.WaitUntil(
        [] { return Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(false) != nullptr; },
        "the album list");
    j.Wait(engine::Seconds(1.5));
    j.Tap("Albums");
    const auto view = WaitForAlbumPopup(j)->collectiblesView();
    const auto album = view->albumModel();
    j.Wait(engine::Seconds(1));

    // Each step of the joker's way waits for its screen before the next tap, because the target of
    // that tap belongs to the new screen.
    j.Tap("Jokers");
    j.WaitUntil([&] { return view->CurrentViewState() == CollectiblesView::State::JokerInventory; }, "the jokers");
    j.Wait(engine::Seconds(0.5));
    j.Tap("Joker4");
    j.WaitUntil([&] { return view->CurrentViewState() == CollectiblesView::State::JokerSelection; }, "the selection");
    j.Wait(engine::Seconds(0.5));
    j.Tap("Set1");
    j.WaitUntil([&] { return view->setPage()->GetNode()->ActiveInHierarchy(); }, "the set's cards", engine::Seconds(3));
    j.Wait(engine::Seconds(0.5));
    // The same model object is watched throughout: its counter is 0 here, it identifies the card
    // to tap, and it must read 1 once the joker is spent.
    const auto missing = album->sets[0]->setCards[3];
    ASSERT_EQ(missing->counter, 0);
    engine::Ref<engine::Node> card;
    // Matched by model and not by position, so the order in which the page lays out its cards does
    // not matter.
    for (const auto& shown : view->setPage()->cardViews())
        if (shown->model() == missing)
            card = shown->GetNode();
    ASSERT_TRUE(card);
    j.TapAt(j.ScreenCentre(*card.Lock()));
    j.WaitFor("CONFIRM", engine::Seconds(3));
    j.Wait(engine::Seconds(0.5));
    j.Tap("CONFIRM");
    j.WaitUntil([&] { return missing->counter == 1; }, "the joker spent", engine::Seconds(5));

    // The set's prize dialog, then the message asked for once it is collected.
    const auto dialog = [&view]() -> engine::Ref<engine::Node> {
        const auto shown = view->GetNode()->Find("SetPrize");
        return shown && shown->ActiveInHierarchy() &&
                       shown->Find("Panel/Collect")->GetComponent<engine::ui::Button>()->IsInteractable()
                   ? shown
                   : engine::Ref<engine::Node>{};
    };
    j.WaitUntil([&] { return static_cast<bool>(dialog()); }, "the set's prize", engine::Seconds(15));
    j.Wait(engine::Seconds(0.6));
    j.TapAt(j.ScreenCentre(*dialog()->Find("Panel/Collect")));
    const auto asked = [this] {
        // Event 29 is the one that the log line checked at the end names as triggered. Requiring a
        // single entry in aSIds means that a request listing two sets is not counted.
        return std::ranges::count_if(ImsBodies("ims"), [](const engine::Json& body) {
            return body["eId"].AsInt() == 29 && body["cAId"].AsInt() == 1 && body["aSIds"].Count() == 1;
        });
    };
    j.WaitUntil([&] { return asked() == 1; }, "the set's message asked for", engine::Seconds(15));
    j.WaitUntil([&view] { return !view->GetNode()->Find("SetPrize")->ActiveInHierarchy(); },
                "the prize dialog to close", engine::Seconds(15));
    // Searches the scene for a visible popup of this zone. A popup that is already closing does
    // not count, so the wait after the tap on Close can end while it is still on its way out. The
    // zone can be null and is tested before its id is read.
    const auto message = [] {
        for (const auto& shown : engine::Scene::FindComponents<IMSActionPopup>())
            if (shown && shown->GetNode()->ActiveInHierarchy() && !shown->IsClosing() && shown->Zone() &&
                shown->Zone()->id == "album-sets-complete")
                return shown;
        return engine::Ref<IMSActionPopup>{};
    };
    // Has to be checked before the album closes, and after the request was seen, so that the
    // message is known to be held back and not merely unasked for.
    EXPECT_FALSE(message()) << "not while the album is open";

    // The back key walks out to the album page.
    for (int step = 0; step < 3 && view->CurrentViewState() != CollectiblesView::State::Album; ++step) {
        j.Back();
        j.Wait(engine::Seconds(1));
    }
    ASSERT_EQ(view->CurrentViewState(), CollectiblesView::State::Album);
    j.Tap("Close");
    j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<BgCollectiblesView>(); }, "the album to close");
    j.WaitUntil([&] { return static_cast<bool>(message()); }, "the set's message", engine::Seconds(10));
    j.Wait(engine::Seconds(0.5));
    j.Picture("album_set_message");
    j.TapAt(j.ScreenCentre(*message()->GetNode()->FindDescendant("Close")));
    j.WaitUntil([&] { return !message(); }, "the message closed");
    // One trigger for the whole journey: neither closing the album nor closing the message may set
    // off another.
    EXPECT_EQ(LinesWith("Triggering event:29"), 1u);
    j.CheckLog();
}

// A set prize that was not collected before the album closed is offered again at the next opening; a collected one
// is not, and the next set's prize comes first.
TEST_F(AlbumMetaJourneyTest, ASetPrizeLeftUncollectedIsOfferedAgainAtTheNextOpeningAndACollectedOneIsNot) {
    // With false every set is complete with its prize still due, so the openings below have
    // several prizes to choose from.
    auto& j = StartAtLevel("album_prize_again", 9,
                           [this](std::int64_t id) { server->Get<sandbox::AlbumService>().CompleteAlbum(id, false); });
    j.WaitUntil(
        [] { return Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(false) != nullptr; },
        "the album list");
    j.Wait(engine::Seconds(1.5));
    const auto claims = [this] {
        return std::ranges::count_if(journey->LogLines(), [](const std::string& line) {
            return line.contains("SEND") && line.contains("code=B4");
        });
    };
    engine::Ref<CollectiblesView> view;
    // The set whose prize dialog shows, ready for its collect, once the opening's scan has run.
    const auto offeredSet = [&view]() -> int {
        const auto dialog = view->GetNode()->Find("SetPrize");
        if (!dialog || !dialog->ActiveInHierarchy() ||
            !dialog->Find("Panel/Collect")->GetComponent<engine::ui::Button>()->IsInteractable())
            return 0;
        return dialog->GetComponent<CollectiblesCompletedView>()->setId();
    };
    // Each opening replaces `view`. offeredSet holds it by reference and therefore reads the album
    // that is open now and not the one closed before.
    const auto openAlbum = [&] {
        j.Tap("Albums");
        view = WaitForAlbumPopup(j)->collectiblesView();
        j.WaitUntil([&] { return offeredSet() != 0; }, "a set prize dialog", engine::Seconds(10));
        j.Wait(engine::Seconds(0.6));
    };
    const auto closeAlbum = [&] {
        // Back leaves the album with the prize dialog still up, which is how the prize stays
        // uncollected.
        j.Back();
        j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<BgCollectiblesView>(); }, "the album to close");
        j.Wait(engine::Seconds(1.2));
    };

    openAlbum();
    // A copy, so the sets can still be compared after this view has closed. The comparisons go by
    // id, which does not depend on the reopened album using the same objects.
    const auto sets = view->albumModel()->sets;
    ASSERT_GE(sets.size(), 2u);
    EXPECT_EQ(offeredSet(), sets[0]->id) << "the first set's prize comes first";
    closeAlbum();
    openAlbum();
    EXPECT_EQ(offeredSet(), sets[0]->id) << "the uncollected prize is offered again";
    // Two openings and one close must not have claimed anything by themselves.
    EXPECT_EQ(claims(), 0);

    j.TapAt(j.ScreenCentre(*view->GetNode()->Find("SetPrize/Panel/Collect")));
    j.WaitUntil([&] { return claims() == 1; }, "the claim", engine::Seconds(5));
    // Waits until the second set's prize is really on offer before closing, so that it too has
    // been shown and left uncollected when the album opens again.
    j.WaitUntil([&] { return offeredSet() == sets[1]->id; }, "the next set's prize", engine::Seconds(10));
    closeAlbum();
    openAlbum();
    EXPECT_EQ(offeredSet(), sets[1]->id) << "the collected prize is not offered again";
    // Still the single claim from the tap: the last opening did not claim the first prize again.
    EXPECT_EQ(claims(), 1);
    j.CheckLog();
}

} // namespace
} // namespace zuviva
