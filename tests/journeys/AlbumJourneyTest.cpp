/*
 * Plays the album feature through the whole app against the sandbox server, by tapping nodes and
 * waiting for what follows. A player starts at a chosen level; the footer shows the album or a
 * lock, and the popup leads to packs, set pages and back. Results arrive from the server in their
 * own time, so steps wait on a condition instead of reading at once. The long test is one chain:
 * its counts of packs and cards build on the steps before. CheckLog closes both tests, and errors
 * that are meant to happen are announced beforehand.
 */
#include "tests/journeys/SandboxJourney.h"

#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/app/Journey.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/views/AlbumPageViews.h"
#include "features/albums/views/CollectiblesView.h"
#include "features/albums/views/FooterButtons.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/loading/Preloader.h"

namespace zuviva {
namespace {

class AlbumJourneyTest : public testing::SandboxJourney {
protected:
    /// A returning player of that level, in the lobby.
    engine::Journey& StartAtLevel(std::string name, int level) {
        // The qualified name is needed: this method hides the base one of the same name.
        return SandboxJourney::StartAtLevel(std::move(name), level, "Collector");
    }

    // Gives an empty string while the button is not in the lobby yet, so a wait can poll it from
    // the start instead of failing on a missing node.
    static std::string FooterText(std::string_view button) {
        const auto node = Bg::V().lobby()->FindDescendant(button);
        return node ? node->Find("Texts/Label")->GetComponent<engine::ui::Text>()->Value() : std::string{};
    }
};

TEST_F(AlbumJourneyTest, AtLevelEightTheFooterOpensTheSandboxsAlbumAndItsBackButtonClosesIt) {
    auto& j = StartAtLevel("album_footer", 8);
    // The album list comes unasked after the login; the lobby's footer waited for it.
    j.WaitUntil([] { return Bg::C().collectibles->controller()->GetCurrentAlbum(false) != nullptr; }, "the album list");
    j.WaitUntil([] { return FooterText("Albums") == "Harbour Treasures"; }, "the album's name on its button");
    j.WaitUntil([] { return FooterText("Minigame") == Bg::M().lobby->minigameName; }, "the mini-game's plan");
    EXPECT_FALSE(Bg::C().collectibles->controller()->collectiblesModel()->lobbyConfigs().empty())
        << "the tables' pack rules came with the list";
    j.Picture("footer_open");

    j.Tap("Albums");
    engine::Ref<BgCollectiblesView> popup;
    j.WaitUntil(
        [&popup] {
            // The predicate writes to the outer variable, so the popup found by the last poll is
            // at hand when the wait ends. The preloader must be gone as well, as it would still
            // cover the album.
            popup = Bg::C().popups->ActivePopup().As<BgCollectiblesView>();
            return popup && !Bg::V().preloader()->IsShown();
        },
        "the album popup", engine::Seconds(15));
    const auto view = popup->collectiblesView();
    EXPECT_EQ(view->albumModel()->albumName, "Harbour Treasures");
    EXPECT_EQ(view->albumModel()->sets.size(), 3u) << "the album's data came before its art";
    EXPECT_EQ(view->albumModel()->packs().size(), 3u) << "two packs and a joker";
    ASSERT_TRUE(Bg::C().collectibles->skin());
    EXPECT_EQ(Bg::C().collectibles->skin()->cards.size(), 12u);
    // The event may be logged in either of two forms. The sum has to be 1, so a missing event and
    // a double one both fail.
    EXPECT_EQ(LinesWith("\"Enter Album\"") + LinesWith("Analytics event: Enter Album"), 1u);
    j.Wait(engine::Seconds(1));
    j.Picture("album_open");

    // A pack opens on the server and its cards join the album; a set prize that is not due is refused and paid nothing.
    const auto album = view->albumModel();
    // Adds up the copies of each card, so a duplicate from a pack counts too.
    const auto held = [&album] {
        int count = 0;
        for (const auto& set : album->sets)
            for (const auto& card : set->setCards)
                count += card->counter;
        return count;
    };
    const int before = held();
    // Read before the pack and the joker, so the comparison at the end covers both of them as well
    // as the refused claim.
    const auto balance = Bg::M().player->balance();
    Bg::C().collectibles->controller()->OpenPack(2, album);
    // Three packs become two when the server's answer has arrived; the cards are not counted
    // before that.
    j.WaitUntil([&album] { return album->packs().size() == 2; }, "the opened pack");
    EXPECT_EQ(held(), before + 3) << "three cards were drawn";
    // The joker takes a missing card of the last set, which the pack could not hold.
    const auto joker = album->GetNearestEndingJoker(-1);
    ASSERT_TRUE(joker);
    const auto card = album->sets[2]->setCards[2];
    // The joker is meant for a card not yet held. With a copy already there, the check for exactly
    // 1 afterwards would prove nothing.
    ASSERT_EQ(card->counter, 0);
    Bg::C().collectibles->controller()->UseJokerPack(album->id, album->sets[2]->id, card->id, joker->PackId);
    j.WaitUntil([&album] { return album->packs().size() == 1; }, "the joker spent");
    EXPECT_EQ(card->counter, 1);
    EXPECT_TRUE(card->isNew);
    // Announced before the claim is sent, since the refusal writes both lines to the log that
    // CheckLog goes through at the end.
    j.ExpectError("ClaimGoodsCommand (B4) error --> status id: 1");
    j.ExpectError("The set prize claim was refused, status 1");
    Bg::C().collectibles->SendClaimSetGoodsCommand(album->id, 3);
    j.WaitUntil([this] { return LinesWith("The set prize claim was refused") == 1; }, "the refused claim");
    EXPECT_EQ(Bg::M().player->balance(), balance);

    // A tile opens its set's page, whose arrow pages on to the next set; the back button returns to the album page.
    j.Tap("Set1");
    j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::Set; }, "the set page");
    ASSERT_TRUE(view->setPage());
    // Compares with the album's own set and not with its name: the page shows that very model.
    // "Set1" is index 0, as the tiles count from one.
    EXPECT_EQ(view->setPage()->model(), album->sets[0]);
    // Counts the card views that are switched on, not all that the page owns, so spare views left
    // off do not spoil the comparison with the set's size.
    const auto shownCards = [&view] {
        int shown = 0;
        for (const auto& card : view->setPage()->cardViews())
            shown += card->GetNode()->ActiveSelf() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(shownCards(), static_cast<int>(album->sets[0]->setCards.size()));
    j.Picture("album_set_page");
    j.Tap("Right");
    j.WaitUntil([&view, &album] { return view->setPage()->model() == album->sets[1]; }, "the next set's page");
    // The same name serves two levels: on a set's page "Close" returns to the album, and on the
    // album page, further down, it closes the popup.
    j.Tap("Close");
    j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::Album; }, "the album page");
    EXPECT_EQ(view->albumPage()->setViews().size(), album->sets.size()) << "one tile per set";

    // The back button closes the album and clears the new marks.
    view->albumModel()->sets[0]->setCards[0]->isNew = true;
    j.Tap("Close");
    j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<BgCollectiblesView>(); }, "the album to close");
    EXPECT_FALSE(Bg::C().collectibles->controller()->albumModel()->sets[0]->setCards[0]->isNew);
    j.Wait(engine::Seconds(1.2));
    j.Tap("Albums");
    j.WaitUntil([] { return bool(Bg::C().popups->ActivePopup().As<BgCollectiblesView>()); }, "the album again",
                engine::Seconds(15));

    // A lost line closes the album, and the lobby comes back with the connection.
    server->Drop(Bg::M().player->user_id());
    j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<BgCollectiblesView>(); }, "the album to close");
    WaitForLobby();
    j.CheckLog();
}

TEST_F(AlbumJourneyTest, BelowLevelEightTheAlbumAndMiniGameButtonsAreLocked) {
    // Level 7 is the last one below the limit of 8 that the label names, so the pair of tests
    // covers both sides of it.
    auto& j = StartAtLevel("album_locked", 7);
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(FooterText("Albums"), "Unlock at lvl 8");
    EXPECT_EQ(FooterText("Minigame"), "Unlock at lvl 8");
    EXPECT_TRUE(Bg::V().lobby()->FindDescendant("Albums")->Find("Icon/Lock")->ActiveSelf());
    j.Picture("footer_locked");
    j.Tap("Albums");
    // An absence cannot be waited for, so two seconds are given in which a wrongly opened popup
    // would have time to appear.
    j.Wait(engine::Seconds(2));
    EXPECT_FALSE(Bg::C().popups->TryGetActivePopup<BgCollectiblesView>()) << "a locked button opens nothing";
    j.CheckLog();
}

} // namespace
} // namespace zuviva
