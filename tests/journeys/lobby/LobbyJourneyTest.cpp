/*
 * Checks the lobby's behaviour by pressing, dragging and waiting through the journey, then
 * comparing what the cards draw with what the view, the model, the stored settings and the log
 * hold. The fixture's helpers read the live lobby through Bg, so they work only once the app is up
 * and the lobby exists. Animations and the rooms timer run between the steps, so the waits are
 * part of what is tested: shortening one can move a check ahead of the change it looks for. Within
 * a test the steps build on each other, with room, variant and target carrying over.
 */
#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "app/GameComponents.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/MatchShell.h"
#include "core/app/startup/BgInitParams.h"
#include "core/views/AppScenes.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/app/Application.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "lobby/footer/ChooseYourGameTypePopup.h"
#include "lobby/footer/LobbyBanner.h"
#include "lobby/screen/GameTableTargetPicker.h"
#include "lobby/screen/LobbyTableView.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "lobby/screen/ZuvivaRoomsView.h"
#include "platform/PlatformServices.h"
#include "sandbox/Sandbox.h"
#include "services/profile/PlayerProfilePopup.h"
#include "tests/support/Journey.h"
#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva {
namespace {

/// The app against the sandbox, from the splash to the lobby and around it.
class LobbyJourneyTest : public testing::SandboxJourney {
protected:
    // Bg::HasC() stands first so that the view and the model are not touched while the app is
    // still starting. The lobby can be displayed before its rooms are there, and the helpers that
    // read tables need both.
    engine::Journey& StartInLobby(std::string name) {
        Start(std::move(name));
        journey->WaitUntil([] { return Bg::HasC() && Bg::V().IsLobbyDisplayed() && Bg::M().lobby->Rooms(); },
                           "the lobby with its rooms", engine::Seconds(60));
        journey->Wait(engine::Seconds(1));
        return *journey;
    }

    static engine::Ref<ZuvivaLobbyView> Lobby() {
        return engine::Ref<ZuvivaLobbyView>(Bg::V().lobby()->GetComponent<ZuvivaLobbyView>());
    }

    /// What the four cards read: target, bet and button or level.
    static std::vector<std::string> CardTexts() {
        // The texts of the whole row come back as one flat list, without saying which card a text
        // belongs to. Checks on it should therefore count or look for values, not rely on places.
        std::vector<std::string> texts;
        for (const auto& text : Bg::V().lobby()->FindDescendant("Row")->GetComponentsInChildren<engine::ui::Text>())
            if (!text->Value().empty())
                texts.push_back(text->Value());
        return texts;
    }

    // A card without a table yields 0 instead of being left out, so an ElementsAre on the result
    // checks the number of cards and their order as well as the ids.
    static std::vector<int> CardTableIds() {
        std::vector<int> ids;
        for (const auto& card : Bg::V().lobby()->GetComponentsInChildren<LobbyTableView>())
            ids.push_back(card->TableData() ? card->TableData()->id : 0);
        return ids;
    }

    // Counts over the journey's log so far, so the number grows through a test and is not reset
    // between checks. The closing bracket is part of the match: "1" finds "params=1]" but neither
    // "params=-1]" nor "params=12]".
    std::size_t RoomsRequests(std::string_view revision) const {
        std::size_t count = 0;
        const std::string sent = "SEND GetRoomsCommand:[Message: code=L3, params=" + std::string(revision) + "]";
        for (const auto& line : journey->LogLines())
            count += line.contains(sent) ? 1 : 0;
        return count;
    }
};

TEST_F(LobbyJourneyTest, AfterLoginTheTablesReadTheirTargetBetAndStarsAndTheRoomsAreAskedForEvery30Seconds) {
    auto& j = StartInLobby("lobby_entry");
    j.Picture("lobby");
    // A new player is sent to Block at 50 points in the first room.
    EXPECT_EQ(Lobby()->SelectedGameVariant(), ZuvivaGameVariant::Block);
    EXPECT_EQ(Lobby()->SelectedTableTarget(), 50);
    EXPECT_THAT(CardTableIds(), ::testing::ElementsAre(1, 2, 3, 4));
    const auto texts = CardTexts();
    // Exactly four, one for each card, while the superset below allows further texts and any
    // order.
    EXPECT_EQ(std::ranges::count(texts, "50 pt."), 4);
    EXPECT_THAT(texts, ::testing::IsSupersetOf({"100", "500", "1000", "2500", "3x", "2x", "PLAY", "Level 6"}));
    EXPECT_TRUE(j.FindVisible("SUNSET HARBOUR"));

    EXPECT_EQ(RoomsRequests("-1"), 1u) << "the login asks once, knowing no revision";
    // One second more than the period, so that the request is surely out. The next wait is a bare
    // 30 seconds because that margin carries over: 61 seconds in all hold two periods, not three.
    j.Wait(engine::Seconds(31));
    EXPECT_EQ(RoomsRequests("1"), 1u) << "30 seconds on, with the revision of the last reply";
    j.Wait(engine::Seconds(30));
    EXPECT_EQ(RoomsRequests("1"), 2u);

    // A new avatar, once accepted, shows in the header at once.
    const auto face = Bg::V().lobby()->Find("Header/Player/Avatar/Face")->GetComponent<engine::ui::Image>();
    Bg::M().player->SetAvatarId("05");
    EXPECT_EQ(face->SpriteName(), "progression/avatars/05");

    // The avatar opens the profile over a lobby that is neither drawn nor reachable, and back when it closes.
    const auto lobbyGroup = Bg::V().lobby()->GetComponent<engine::ui::CanvasGroup>();
    Bg::V().lobby()->Find("Header/Player/Avatar/Tap")->GetComponent<engine::ui::Button>()->Press();
    // Declared outside the wait because the condition fills it on each poll, and the popup is
    // closed through it further down.
    engine::Ref<PlayerProfilePopup> profile;
    j.WaitUntil(
        [&] {
            // The popup can be active before the lobby has gone, so both are awaited. The raycast
            // check that follows holds for the hidden lobby, not for one still on its way out.
            profile = Bg::C().popups->TryGetActivePopup<PlayerProfilePopup>();
            return profile && lobbyGroup->Alpha() == 0.0f;
        },
        "the profile over a hidden lobby", engine::Seconds(10));
    EXPECT_FALSE(lobbyGroup->BlocksRaycasts());
    EXPECT_TRUE(Bg::V().IsLobbyDisplayed()) << "the lobby is only out of sight: its timers run on";
    j.Picture("profile_over_lobby");
    profile->OnClosePopupClicked();
    j.WaitUntil([&] { return lobbyGroup->Alpha() == 1.0f; }, "the lobby again", engine::Seconds(10));
    EXPECT_TRUE(lobbyGroup->BlocksRaycasts());
    EXPECT_TRUE(lobbyGroup->Interactable());
    j.CheckLog();
}

TEST_F(LobbyJourneyTest, ATableTappedWhileTheTablesComeInFindsAnOpponentAndStartsTheMatch) {
    // Plain Start, since StartInLobby waits for the rooms and a second more, by which time the
    // entry could be over.
    Start("lobby_tap_during_entry");
    auto& j = *journey;
    // A quick player taps the first table as soon as it shows, a third into the tables' entry.
    const auto entering = [] {
        // Polled from the very start of the app, so a missing controller, lobby or clip player
        // just reads as "not yet".
        const auto node = Bg::HasC() ? Bg::V().lobby().Lock() : nullptr;
        const auto clips = node ? node->GetComponent<engine::ClipPlayer>().Lock() : nullptr;
        return clips && clips->IsPlaying("lobby/lobby_in") && clips->NormalizedTime() >= 0.3;
    };
    j.WaitUntil(entering, "the tables coming in", engine::Seconds(60));
    j.Tap("PLAY");
    // The same condition again after the tap: had the entry ended meanwhile, the rest would pass
    // without having tested a tap during it.
    EXPECT_TRUE(entering()) << "the tap landed during the entry";
    j.WaitUntil([] { return Bg::C().matchShell->IsFindGamePopupActive(); }, "the search for an opponent");
    // The entry's own steps wait under the search, and give way to the match it finds.
    j.WaitUntil([] { return Bg::V().CurrentState() == BgViewState::Game; }, "the match", engine::Seconds(60));
    j.CheckLog();
}

TEST_F(LobbyJourneyTest, ATableLockFromTheServerShowsOnItsCardAndAnUnchangedRoomsReplyKeepsTheTables) {
    auto& j = StartInLobby("lobby_locks");
    // The vector has to outlive the test's steps, as card is a reference into it and lockShown
    // captures that reference.
    const auto cards = Bg::V().lobby()->GetComponentsInChildren<LobbyTableView>();
    ASSERT_FALSE(cards.empty());
    const auto& card = cards.front();
    const auto table = card->TableData();
    ASSERT_TRUE(table);
    const auto lockShown = [&] { return card->GetNode()->FindDescendant("Lock")->ActiveSelf(); };
    // Unlocked to begin with, otherwise a lock seen later would prove nothing about the server's
    // message.
    ASSERT_FALSE(lockShown());

    server->SetTableLock(table->id, static_cast<int>(LockMode::LOCKED), 3, 5);
    // Waits on the table's data only. The card is checked with no further wait, so its redraw has
    // to come along with the change of the data.
    j.WaitUntil([&] { return table->lockMode() == LockMode::LOCKED; }, "the table's lock", engine::Seconds(5));
    EXPECT_EQ(table->numWaitingLock, 3);
    EXPECT_EQ(table->lockThreshold, 5);
    EXPECT_TRUE(lockShown()) << "the card redraws without a new rooms reply";
    j.Picture("table_locked");
    EXPECT_TRUE(card->GetNode()->FindDescendant("LockedTable")->ActiveSelf());
    EXPECT_FALSE(card->GetNode()->FindDescendant("InsufficientLevel")->ActiveSelf())
        << "the server's lock names no level";
    EXPECT_FALSE(card->GetNode()->FindDescendant("Play")->ActiveSelf());

    // The next rooms request finds the revision current: the bare reply leaves the very same tables in place.
    j.Wait(engine::Seconds(31));
    // Still asked with revision 1, so the lock has not changed the revision the client holds.
    EXPECT_EQ(RoomsRequests("1"), 1u);
    EXPECT_EQ(card->TableData(), table);
    EXPECT_TRUE(lockShown());
    j.CheckLog();
}

TEST_F(LobbyJourneyTest, DraggingPagesRoomsAndAVariantChangeFlipsTheCardsInAStagger) {
    auto& j = StartInLobby("lobby_paging");
    j.Drag("Tables", {0, -300});
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(Lobby()->CurrentRoomIndex(), 0) << "a vertical drag pages nothing";
    j.Drag("Tables", {300, 0});
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(Lobby()->CurrentRoomIndex(), 0) << "nothing lies before the first room";
    const auto arrowShown = [](std::string_view arrow) { return Bg::V().lobby()->FindChild(arrow)->ActiveSelf(); };
    EXPECT_FALSE(arrowShown("Previous")) << "no arrow leads before the first room";
    EXPECT_TRUE(arrowShown("Next"));

    for (int room = 1; room <= 2; ++room) {
        // Slightly slanted, as a finger's drag would be: 20 up or down against 300 across still
        // pages, by exactly one room a drag.
        j.Drag("Tables", {-300, 20});
        j.Wait(engine::Seconds(1));
        EXPECT_EQ(Lobby()->CurrentRoomIndex(), room);
    }
    EXPECT_EQ(Bg::M().lobby->SelectedRoomIndex, 2);
    EXPECT_TRUE(arrowShown("Previous"));
    EXPECT_TRUE(j.FindVisible("GOLDEN DUNES")) << "the third room's title";
    EXPECT_THAT(CardTexts(), ::testing::Contains("50K"));
    // The expected ids move by fixed steps: two rooms on adds 72 (1 to 73), Block to Draw adds 12
    // (73 to 85), and target 50 to 150 adds 8 (85 to 93).
    EXPECT_THAT(CardTableIds(), ::testing::ElementsAre(73, 74, 75, 76));
    EXPECT_EQ(Bg::V().lobby()->FindDescendant("Dots")->Children()[2]->Name(), "Current") << "the page dot moved";
    j.Picture("third_room");

    j.Tap("Draw");
    // The first card turns at once, the last 750 ms later: halfway, only the first ones show the new tables.
    j.Wait(engine::Seconds(0.5));
    // Read once, so that the first and the last card are compared at the same moment of the
    // stagger.
    const auto halfway = CardTableIds();
    EXPECT_EQ(halfway.front(), 85);
    EXPECT_EQ(halfway.back(), 76);
    j.Wait(engine::Seconds(1));
    EXPECT_THAT(CardTableIds(), ::testing::ElementsAre(85, 86, 87, 88));
    EXPECT_EQ(engine::Service<engine::StoredSettings>().GetInt(ZuvivaLobbyView::PLAYER_SETTINGS_LOBBY_SELECTED_VARIANT),
              1);

    // The head drops the room's targets for the variant; a second press while the list moves is ignored.
    const auto picker = Bg::V().lobby()->FindDescendant("Targets")->GetComponent<GameTableTargetPicker>();
    j.Tap("TargetHead");
    // Called directly, right behind the tap, to hit the list while it still moves. If it counted,
    // it would fold the list again and the IsOpen check below would fail.
    picker->OnOpenOrClosePress();
    j.Wait(engine::Seconds(0.5));
    ASSERT_TRUE(picker->IsOpen());
    EXPECT_TRUE(j.FindVisible("Overlay"));
    j.Picture("target_list");
    // A tap beside the list, even over a card, only folds it.
    j.TapAt({250, 220});
    j.Wait(engine::Seconds(0.5));
    EXPECT_FALSE(picker->IsOpen());
    EXPECT_FALSE(j.FindVisible("Overlay"));
    EXPECT_FALSE(Bg::C().popups->ActivePopup()) << "the card under the click area took no tap";
    EXPECT_EQ(Lobby()->SelectedTableTarget(), 50);

    // The back key folds the list too, and asks nothing.
    j.Tap("TargetHead");
    // Lets the list come to rest first, since input during its movement may be ignored.
    j.Wait(engine::Seconds(0.5));
    j.Back();
    j.Wait(engine::Seconds(0.5));
    EXPECT_FALSE(picker->IsOpen());
    EXPECT_FALSE(Bg::C().popups->ActivePopup()) << "no quit question while the list was open";

    j.Tap("TargetHead");
    j.Wait(engine::Seconds(0.5));
    j.Tap("150");
    // Longer than the other waits on the list, because the cards also have to finish their 750 ms
    // stagger before their ids are read.
    j.Wait(engine::Seconds(1.5));
    EXPECT_FALSE(picker->IsOpen()) << "a pick folds the list";
    EXPECT_FALSE(j.FindVisible("Target1")) << "the list is hidden once folded";
    EXPECT_EQ(picker->GetNode()->FindDescendant("Value")->GetComponent<engine::ui::Text>()->Value(), "150");
    EXPECT_THAT(CardTableIds(), ::testing::ElementsAre(93, 94, 95, 96));
    // The shown and the stored target differ here: the head reads 150 while 100 is saved, so the
    // setting can't be read as the current target.
    EXPECT_EQ(engine::Service<engine::StoredSettings>().GetInt(ZuvivaLobbyView::PLAYER_SETTINGS_LOBBY_SELECTED_TARGET),
              100)
        << "the highest target is remembered as the next lower one";

    // The footer's default banner, up while the server has none, offers the game types; the pick sets the variant.
    Bg::V().lobby()->GetComponentInChildren<RotatingBannerDefault>(true)->OnBtnClicked();
    j.Wait(engine::Seconds(1));
    const auto choice = Bg::C().popups->TryGetActivePopup<ChooseYourGameTypePopup>();
    ASSERT_TRUE(choice);
    j.Picture("choose_game_type");
    // Tapped by its path, because the cards behind have a "Play" node too and the name alone would
    // not tell which game type is meant.
    j.TapAt(j.ScreenCentre(*choice->GetNode()->Find("Box/AllFives/Play")));
    j.Wait(engine::Seconds(1.5));
    EXPECT_EQ(Lobby()->SelectedGameVariant(), ZuvivaGameVariant::AllFives);
    // The reference is never reassigned, so it turns false only because the popup it points to is
    // gone.
    EXPECT_FALSE(choice) << "the pick closes the popup";
    j.CheckLog();
}

} // namespace
} // namespace zuviva
