#include "sandbox/albums/AlbumService.h"
#include "tests/journeys/SandboxJourney.h"

#include "tests/journeys/features/AlbumJourneys.h"

#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "economy/offers/BgImsCashierPopup.h"
#include "engine/anim/animator/Animator.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Selectable.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/gifts/GiftViews.h"
#include "features/albums/jokers/JokerViews.h"
#include "features/albums/tutorial/CollectiblesFtue.h"
#include "features/albums/views/AlbumPageViews.h"
#include "features/albums/views/AlbumPanels.h"
#include "features/albums/views/CollectiblesView.h"
#include "features/albums/views/FooterButtons.h"
#include "features/minigames/models/MiniGameConfig.h"
#include "ims/model/IMSInteractionZone.h"
#include "ims/views/BgIMSImage.h"
#include "tests/support/Journey.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/loading/Preloader.h"
#include "ui/widgets/SimpleNotificationView.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace zuviva {
namespace {

class AlbumJourneyTest : public testing::SandboxJourney {
protected:
    /// A returning player of that level, in the lobby; `prepare` readies the account on the server before the login.
    engine::Journey& StartAtLevel(std::string name, int level, const std::function<void(std::int64_t)>& prepare = {}) {
        return SandboxJourney::StartAtLevel(std::move(name), level, "Collector", prepare);
    }

    /// Taps the album button and waits for the album, filled and ready.
    static engine::Ref<CollectiblesView> OpenAlbum(engine::Journey& j) {
        j.WaitUntil([] { return FooterText("Albums") == "Harbour Treasures"; }, "the album's name on its button");
        j.Wait(engine::Seconds(1.5));
        j.Tap("Albums");
        const auto popup = WaitForAlbumPopup(j);
        j.Wait(engine::Seconds(1));
        return popup->collectiblesView();
    }

    /// Opens the joker inventory and picks the joker of that rarity, then the first set's tile.
    static void PickFirstSetWithJoker(engine::Journey& j, const engine::Ref<CollectiblesView>& view, int rarity) {
        j.Tap("Jokers");
        j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::JokerInventory; },
                    "the joker inventory");
        j.Wait(engine::Seconds(0.6));
        j.Tap("Joker" + std::to_string(rarity));
        j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::JokerSelection; },
                    "the album page in selection mode");
        j.Wait(engine::Seconds(0.6));
        j.Tap("Set1");
        j.WaitUntil([&view] { return view->setPage() && view->setPage()->GetNode()->ActiveInHierarchy(); },
                    "the set page with the joker");
        j.Wait(engine::Seconds(0.6));
    }

    /// The album popup is on top and not on its way out.
    static bool AlbumStaysOpen() {
        const auto popup = Bg::C().popups->TryGetActivePopup<BgCollectiblesView>();
        return popup && !popup->IsClosing();
    }

    /// The count on the album button's badge; empty while the badge is hidden.
    static std::string AlbumBadge() {
        const auto badge =
            Bg::V().lobby()->FindDescendant("Albums")->GetComponentInChildren<SimpleNotificationView>(true);
        if (!badge || !badge->GetNode()->ActiveInHierarchy())
            return {};
        return badge->GetNode()->GetComponentInChildren<engine::ui::Text>(true)->Value();
    }

    static std::string FooterText(std::string_view button) {
        const auto node = Bg::V().lobby()->FindDescendant(button);
        return node ? node->Find("Texts/Label")->GetComponent<engine::ui::Text>()->Value() : std::string{};
    }
};

TEST_F(AlbumJourneyTest, AtLevelEightTheFooterOpensTheSandboxsAlbumAndItsBackButtonClosesIt) {
    auto& j = StartAtLevel("album_footer", 8);
    // The album list comes unasked after the login; the lobby's footer waited for it.
    j.WaitUntil(
        [] { return Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(false) != nullptr; },
        "the album list");
    j.WaitUntil([] { return FooterText("Albums") == "Harbour Treasures"; }, "the album's name on its button");
    j.WaitUntil([] { return FooterText("Minigame") == Bg::M().Get<MiniGameConfig>()->minigameName; },
                "the mini-game's plan");
    EXPECT_FALSE(Bg::C().Find<BgCollectiblesController>()->controller()->collectiblesModel()->lobbyConfigs().empty())
        << "the tables' pack rules came with the list";
    EXPECT_EQ(AlbumBadge(), "3") << "two packs and a joker";
    j.Picture("footer_open");

    j.Tap("Albums");
    const auto view = WaitForAlbumPopup(j)->collectiblesView();
    EXPECT_EQ(view->albumModel()->albumName, "Harbour Treasures");
    EXPECT_EQ(view->albumModel()->sets.size(), 3u) << "the album's data came before its art";
    EXPECT_EQ(view->albumModel()->packs().size(), 3u) << "two packs and a joker";
    ASSERT_TRUE(Bg::C().Find<BgCollectiblesController>()->skin());
    EXPECT_EQ(Bg::C().Find<BgCollectiblesController>()->skin()->cards.size(), 12u);
    EXPECT_EQ(LinesWith("\"Enter Album\"") + LinesWith("Analytics event: Enter Album"), 1u);
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(view->albumPage()->GetNode()->GetComponent<engine::Animator>()->CurrentState(), "albumOpen");
    j.Picture("album_open");

    // A pack opens on the server and its cards join the album; a set prize that is not due is refused and paid nothing.
    const auto album = view->albumModel();
    const auto held = [&album] {
        int count = 0;
        for (const auto& set : album->sets)
            for (const auto& card : set->setCards)
                count += card->counter;
        return count;
    };
    const int before = held();
    const auto balance = Bg::M().player->balance();
    Bg::C().Find<BgCollectiblesController>()->controller()->OpenPack(2, album);
    j.WaitUntil([&album] { return album->packs().size() == 2; }, "the opened pack");
    EXPECT_EQ(held(), before + 3) << "three cards were drawn";
    // The joker takes a missing card of the last set, which the pack could not hold.
    const auto joker = album->GetNearestEndingJoker(-1);
    ASSERT_TRUE(joker);
    const auto card = album->sets[2]->setCards[2];
    ASSERT_EQ(card->counter, 0);
    Bg::C().Find<BgCollectiblesController>()->controller()->UseJokerPack(album->id, album->sets[2]->id, card->id,
                                                                         joker->PackId);
    j.WaitUntil([&album] { return album->packs().size() == 1; }, "the joker spent");
    EXPECT_EQ(card->counter, 1);
    EXPECT_TRUE(card->isNew);
    j.ExpectError("ClaimGoodsCommand (B4) error --> status id: 1 , feature: 3");
    j.ExpectError("The set prize claim was refused, status 1");
    Bg::C().Find<BgCollectiblesController>()->SendClaimSetGoodsCommand(album->id, 3);
    j.WaitUntil([this] { return LinesWith("The set prize claim was refused") == 1; }, "the refused claim");
    EXPECT_EQ(Bg::M().player->balance(), balance);

    // A tile opens its set's page, whose arrow pages on to the next set; the back button returns to the album page.
    j.Tap("Set1");
    j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::Set; }, "the set page");
    ASSERT_TRUE(view->setPage());
    EXPECT_EQ(view->setPage()->model(), album->sets[0]);
    const auto shownCards = [&view] {
        int shown = 0;
        for (const auto& card : view->setPage()->cardViews())
            shown += card->GetNode()->ActiveSelf() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(shownCards(), static_cast<int>(album->sets[0]->setCards.size()));
    j.Picture("album_set_page");
    // The prize strip tells the prize of the set on show, and follows the arrows.
    const auto strip = view->GetNode()->FindDescendant("PrizeStrip");
    ASSERT_TRUE(strip);
    const auto stripAmount = [&strip] {
        return strip->Find("Body/A/Amount")->GetComponent<engine::ui::Text>()->Value();
    };
    EXPECT_TRUE(stripAmount().ends_with("5,000")) << stripAmount();
    j.Tap("Right");
    j.WaitUntil([&view, &album] { return view->setPage()->model() == album->sets[1]; }, "the next set's page");
    EXPECT_TRUE(stripAmount().ends_with("7,500")) << stripAmount();
    EXPECT_EQ(strip->Find("Body/Tick")->ActiveSelf(), album->sets[1]->isCompleted()) << "the second set's own tick";
    j.Tap("Close");
    j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::Album; }, "the album page");
    EXPECT_TRUE(AlbumStaysOpen()) << "the set page's back closes the set page alone";
    EXPECT_EQ(view->albumPage()->setViews().size(), album->sets.size()) << "one tile per set";
    EXPECT_EQ(view->albumPage()->GetNode()->GetComponent<engine::Animator>()->CurrentState(), "albumIdle");

    // The back button closes the album and clears the new marks.
    view->albumModel()->sets[0]->setCards[0]->isNew = true;
    j.Tap("Close");
    j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<BgCollectiblesView>(); }, "the album to close");
    EXPECT_FALSE(Bg::C().Find<BgCollectiblesController>()->controller()->albumModel()->sets[0]->setCards[0]->isNew);
    EXPECT_EQ(AlbumBadge(), "1") << "the footer counts the pack opened and the joker spent";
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

TEST_F(AlbumJourneyTest, AJokerOnASetPageTakesOnlyAMissingCardOfItsRarityAndBackWalksOutStepByStep) {
    auto& j = StartAtLevel("album_joker", 8);
    const auto view = OpenAlbum(j);
    const auto album = view->albumModel();

    // The info pages leave out the fifth.
    j.Tap("Info");
    j.WaitUntil([&view] { return view->infoView()->GetNode()->ActiveInHierarchy(); }, "the info pages");
    std::vector<int> pages{view->infoView()->currentPage()};
    for (int next = 0; next < 4; ++next) {
        j.Tap("Next");
        j.RunFrames(2);
        pages.push_back(view->infoView()->currentPage());
    }
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 5}));
    j.Tap("CloseInfo");
    j.WaitUntil([&view] { return !view->infoView()->GetNode()->ActiveInHierarchy(); }, "the info pages to close");

    // The first set holds its first two cards; the third is made rarer than the joker reaches.
    const auto& cards = album->sets.at(0)->setCards;
    ASSERT_GT(cards.at(0)->counter, 0);
    ASSERT_EQ(cards.at(2)->counter, 0);
    ASSERT_EQ(cards.at(3)->counter, 0);
    ASSERT_EQ(cards.at(3)->rarity, 4);
    cards.at(2)->rarity = 5;
    PickFirstSetWithJoker(j, view, 4);
    const auto gifts = view->giftsBtnView()->GetNode();
    EXPECT_FALSE(gifts->ActiveInHierarchy()) << "the choice of a card hides the gifts, as it hides the packs";
    const auto tooltip = view->setPage()->GetNode()->FindDescendant("Tooltip");
    ASSERT_TRUE(tooltip);
    const auto tapCard = [&](std::size_t index) {
        j.TapAt(j.ScreenCentre(*view->setPage()->cardViews().at(index)->GetNode()));
        j.RunFrames(2);
    };
    for (const auto& [card, text] : {std::pair<std::size_t, std::string>{0, "You already got this card!"},
                                     {2, "The joker rarity is not enough to replace this card"}}) {
        tapCard(card);
        ASSERT_TRUE(tooltip->ActiveInHierarchy()) << text;
        EXPECT_EQ(tooltip->Find("Label")->GetComponent<engine::ui::Text>()->Value(), text);
        EXPECT_FALSE(view->jokerSelectionView()->switchMenuActive());
        j.Wait(engine::Seconds(2.2));
        EXPECT_FALSE(tooltip->ActiveInHierarchy()) << "the tooltip goes after 2 s";
    }
    tapCard(3);
    j.WaitUntil([&view] { return view->jokerSelectionView()->switchMenuActive(); }, "the switch menu");
    j.Picture("album_joker_switch_menu");

    // Back closes the menu, then the set page for the album page in selection mode, then the selection.
    j.Back();
    j.RunFrames(2);
    EXPECT_FALSE(view->jokerSelectionView()->switchMenuActive());
    EXPECT_TRUE(view->setPage()->GetNode()->ActiveInHierarchy());
    j.Back();
    j.WaitUntil([&view] { return !view->setPage()->GetNode()->ActiveInHierarchy(); }, "the set page to close");
    EXPECT_EQ(view->CurrentViewState(), CollectiblesView::State::JokerSelection);
    j.Back();
    j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::Album; }, "the album page");
    EXPECT_TRUE(gifts->ActiveInHierarchy());
    EXPECT_EQ(album->jokerPacksCount(), 1) << "no joker was spent";
    EXPECT_TRUE(AlbumStaysOpen()) << "each back closed one step only";
    j.CheckLog();
}

// The gift screen is one of the album's own screens: its back button and the device's back key close it alone, back
// to the album page, and its info button opens the pages on the gifts, as the joker inventory's does on the jokers.
TEST_F(AlbumJourneyTest, TheGiftScreenClosesBackToTheAlbumPageAndItsInfoOpensOnTheGiftsPage) {
    auto& j = StartAtLevel("album_gift_back", 8);
    const auto view = OpenAlbum(j);
    const auto openGifts = [&] {
        j.Tap("GiftsButton");
        j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::Gift; }, "the gift screen");
        j.Wait(engine::Seconds(0.6));
        ASSERT_TRUE(view->giftView()->GetNode()->ActiveInHierarchy());
    };
    const auto expectAlbumPage = [&](const char* how) {
        j.Wait(engine::Seconds(1));
        EXPECT_TRUE(AlbumStaysOpen()) << how << " keeps the album open";
        EXPECT_EQ(view->CurrentViewState(), CollectiblesView::State::Album) << how;
        EXPECT_FALSE(view->giftView()->GetNode()->ActiveInHierarchy()) << how;
        EXPECT_TRUE(view->albumPage()->GetNode()->ActiveInHierarchy()) << how;
    };
    for (const bool byKey : {false, true}) {
        openGifts();
        if (byKey)
            j.Back();
        else
            j.Tap("Close");
        expectAlbumPage(byKey ? "the back key" : "the back button");
    }

    // From the gift screen the info pages open on the gifts' page, from the joker inventory on the jokers'.
    const auto infoOpensOn = [&](int page) {
        j.Tap("Info");
        j.WaitUntil([&view] { return view->infoView()->GetNode()->ActiveInHierarchy(); }, "the info pages");
        EXPECT_EQ(view->infoView()->currentPage(), page);
        j.Tap("CloseInfo");
        j.WaitUntil([&view] { return !view->infoView()->GetNode()->ActiveInHierarchy(); }, "the info pages to close");
    };
    openGifts();
    infoOpensOn(3);
    EXPECT_EQ(view->CurrentViewState(), CollectiblesView::State::Gift) << "closing the pages leaves the gift screen";
    j.Tap("Close");
    expectAlbumPage("the back button after the info pages");
    j.Tap("Jokers");
    j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::JokerInventory; },
                "the joker inventory");
    j.Wait(engine::Seconds(0.6));
    infoOpensOn(5);
    j.Tap("Close");
    j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::Album; }, "the album page");
    EXPECT_TRUE(AlbumStaysOpen());
    j.CheckLog();
}

// The device's clock runs behind the server's: a joker that has ended on the server still looks live here, so only
// the server's refusal can tell the player.
TEST_F(AlbumJourneyTest, AJokerThatEndedOnTheServerIsRefusedAsExpiredAndNothingIsSpent) {
    serverClockAhead = std::chrono::minutes(10);
    auto& j = StartAtLevel("album_joker_expired", 8);
    // Given once the server's clock runs, so that the minute is counted from its now.
    ASSERT_TRUE(server->Get<sandbox::AlbumService>().GiveJoker(AccountId(), 5, -60));
    const auto view = OpenAlbum(j);
    const auto album = view->albumModel();
    ASSERT_EQ(album->GetEligibleJokerPacks(5).size(), 1u) << "the device counts nine minutes left";
    const auto card = album->sets.at(0)->setCards.at(2);
    ASSERT_EQ(card->counter, 0);
    const int stars = album->disposedStars;
    const auto balance = Bg::M().player->balance();

    j.ExpectError("CollectiblesUseJokerCommand --> Joker has expired");
    PickFirstSetWithJoker(j, view, 5);
    j.TapAt(j.ScreenCentre(*view->setPage()->cardViews().at(2)->GetNode()));
    j.WaitUntil([&view] { return view->jokerSelectionView()->switchMenuActive(); }, "the switch menu");
    j.Wait(engine::Seconds(0.5));
    j.Tap("Confirm");
    const auto message = j.WaitFor("Joker has expired", engine::Seconds(5));
    j.Picture("album_joker_expired");
    const auto jokerSends = std::ranges::count_if(
        journey->LogLines(), [](const std::string& line) { return line.contains("SEND") && line.contains("code=A9"); });
    EXPECT_EQ(jokerSends, 1);
    EXPECT_EQ(card->counter, 0) << "the card stays missing";
    EXPECT_EQ(album->disposedStars, stars);
    EXPECT_EQ(Bg::M().player->balance(), balance);
    EXPECT_FALSE(view->jokerSelectionView()->switchMenuActive());
    EXPECT_TRUE(view->backButton()->IsInteractable()) << "the player can walk out";
    j.Wait(engine::Seconds(3));
    EXPECT_TRUE(message->ActiveInHierarchy()) << "the message waits for the player";
    j.Tap("CloseMessage");
    j.WaitUntil([&message] { return !message->ActiveInHierarchy(); }, "the message to go");
    EXPECT_TRUE(AlbumStaysOpen()) << "its close button closes the message alone";
    j.CheckLog();
}

// A player who holds packs and no card yet is walked through his first pack: the welcome page, the packs button
// alone in the light, one pack singled out, and the finish button after its cards. Once he holds cards, the
// tutorial does not come again.
TEST_F(AlbumJourneyTest, AFirstOpeningWithPacksAndNoCardWalksTheTutorialAndASecondOpeningShowsNone) {
    auto& j = StartAtLevel("album_tutorial", 8,
                           [this](std::int64_t id) { server->Get<sandbox::AlbumService>().ClearCards(id); });
    const auto view = OpenAlbum(j);
    const auto album = view->albumModel();
    const auto ftue = view->ftueView();
    ASSERT_TRUE(ftue);
    ASSERT_TRUE(ftue->GetNode()->ActiveInHierarchy());
    const auto held = [&album] {
        int count = 0;
        for (const auto& set : album->sets)
            count += set->setCounter();
        return count;
    };
    ASSERT_EQ(held(), 0);
    const auto lifted = [](const engine::Ref<engine::Node>& node, int order) {
        const auto canvas = node ? node->GetComponent<engine::ui::Canvas>() : nullptr;
        return canvas && canvas->OverrideSorting() && canvas->SortingOrder() == order;
    };

    // The welcome page comes on its own; closing it darkens all but the packs button.
    j.WaitUntil([&ftue] { return ftue->act() == CollectiblesFtue::Act::Welcome; }, "the welcome page",
                engine::Seconds(3));
    EXPECT_TRUE(view->infoView()->GetNode()->ActiveInHierarchy());
    EXPECT_TRUE(view->infoView()->GetNode()->Find("TitleFtue")->ActiveSelf()) << "the welcome title";
    j.Wait(engine::Seconds(0.5));
    j.Picture("album_tutorial_welcome");
    j.Tap("CloseInfo");
    j.WaitUntil([&ftue] { return ftue->GetNode()->Find("Act1")->ActiveInHierarchy(); }, "the first act",
                engine::Seconds(3));
    EXPECT_EQ(ftue->act(), CollectiblesFtue::Act::One);
    EXPECT_TRUE(lifted(view->packsButton(), CollectiblesFtue::PACKS_BUTTON_ORDER)) << "above the dark layer";
    j.Wait(engine::Seconds(0.5));
    j.Picture("album_tutorial_packs_button");

    // The packs button opens the inventory with one pack singled out.
    j.TapAt(j.ScreenCentre(*view->packsButton().Lock()));
    j.WaitUntil([&ftue] { return ftue->GetNode()->Find("Act2")->ActiveInHierarchy(); }, "the second act",
                engine::Seconds(3));
    EXPECT_FALSE(lifted(view->packsButton(), CollectiblesFtue::PACKS_BUTTON_ORDER));
    const auto pack = view->activePackItemForFtue();
    ASSERT_TRUE(pack);
    EXPECT_TRUE(lifted(pack, CollectiblesFtue::PACK_ORDER));
    j.Wait(engine::Seconds(1));
    j.Picture("album_tutorial_pack");

    // The pack deals its cards, and the finish button takes the player back to the album page.
    j.TapAt(j.ScreenCentre(*pack.Lock()));
    j.WaitUntil([&ftue] { return ftue->act() == CollectiblesFtue::Act::Opening; }, "the opening");
    EXPECT_FALSE(ftue->GetNode()->Find("Act2")->ActiveInHierarchy());
    j.WaitUntil([&ftue] { return ftue->GetNode()->Find("Act3")->ActiveInHierarchy(); }, "the last act",
                engine::Seconds(15));
    EXPECT_GT(held(), 0) << "the pack's cards joined the album";
    j.Wait(engine::Seconds(1));
    j.Picture("album_tutorial_finish");
    j.Tap("FINISH");
    j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::Album; }, "the album page");
    EXPECT_FALSE(ftue->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(ftue->act(), CollectiblesFtue::Act::Off);

    // A second opening: the album holds cards now, and the tutorial stays away.
    j.Tap("Close");
    j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<BgCollectiblesView>(); }, "the album to close");
    const auto again = OpenAlbum(j);
    j.Wait(engine::Seconds(3));
    EXPECT_FALSE(again->ftueView()->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(again->infoView()->GetNode()->ActiveInHierarchy()) << "no welcome page";
    j.CheckLog();
}

// In its last ten days the album's name and its countdown take turns on the button: each stays 3 s and fades into
// the other over 0.5 s.
TEST_F(AlbumJourneyTest, InItsLastDaysTheAlbumsNameTakesTurnsWithItsCountdown) {
    constexpr std::int64_t Day = 24 * 3600;
    auto& j = StartAtLevel("album_last_days", 8, [this](std::int64_t id) {
        server->Get<sandbox::AlbumService>().SetTimeLeft(id, 5 * Day - 3600);
    });
    j.WaitUntil([] { return FooterText("Albums") == "Harbour Treasures"; }, "the album's name on its button");
    const auto button = Bg::V().lobby()->FindDescendant("Albums");
    const auto name = button->Find("Texts/Label")->GetComponent<engine::ui::Text>();
    const auto timer = button->Find("Texts/Timer")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(timer->Value(), "5 Days");
    j.Wait(engine::Seconds(1));

    // The moments, in steps of 50 ms, at which the countdown starts to show, is whole, starts to go and has gone.
    constexpr double STEP = 0.05;
    std::vector<double> rises, fulls, falls, gones;
    float last = timer->Alpha();
    for (int step = 0; step < 240; ++step) {
        j.Wait(engine::Seconds(STEP));
        const float alpha = timer->Alpha();
        const double at = step * STEP;
        EXPECT_NEAR(alpha + name->Alpha(), 1.0f, 0.02f) << "the two cross-fade, at " << at << " s";
        if (last < 0.02f && alpha >= 0.02f)
            rises.push_back(at);
        if (last < 0.98f && alpha >= 0.98f)
            fulls.push_back(at);
        if (last >= 0.98f && alpha < 0.98f)
            falls.push_back(at);
        if (last >= 0.02f && alpha < 0.02f)
            gones.push_back(at);
        last = alpha;
    }
    ASSERT_GE(rises.size(), 2u) << "two turns in 12 s";
    ASSERT_FALSE(falls.empty());
    for (const auto& rise : rises) {
        const auto full = std::ranges::lower_bound(fulls, rise);
        ASSERT_NE(full, fulls.end());
        EXPECT_NEAR(*full - rise, 0.5, 0.11) << "the countdown fades in over 0.5 s";
        const auto fall = std::ranges::lower_bound(falls, *full);
        if (fall == falls.end())
            continue;
        EXPECT_NEAR(*fall - *full, 3.0, 0.11) << "and stays 3 s";
        const auto gone = std::ranges::lower_bound(gones, *fall);
        if (gone != gones.end())
            EXPECT_NEAR(*gone - *fall, 0.5, 0.11);
        const auto next = std::ranges::upper_bound(rises, *fall);
        if (next != rises.end() && gone != gones.end())
            EXPECT_NEAR(*next - *gone, 3.0, 0.11) << "the name stays 3 s too";
    }
    j.Picture("footer_album_last_days");
    j.CheckLog();
}

// Once the album has ended the button reads "Ended" and still opens it, once for two quick presses, and takes
// presses again afterwards.
TEST_F(AlbumJourneyTest, AnEndedAlbumsButtonReadsEndedAndStillOpensTheAlbumOncePerPress) {
    auto& j = StartAtLevel("album_ended", 8, [this](std::int64_t id) {
        server->Get<sandbox::AlbumService>().SetTimeLeft(id, -24 * 3600);
    });
    j.WaitUntil([] { return FooterText("Albums") == "Ended"; }, "the ended album's button");
    const auto press = Bg::V().lobby()->FindDescendant("Albums")->Find("Icon")->GetComponent<engine::ui::Button>();
    j.Wait(engine::Seconds(1.5));
    ASSERT_TRUE(press->IsInteractable());
    const auto where = j.ScreenCentre(*Bg::V().lobby()->FindDescendant("Albums"));
    j.TapAt(where);
    j.RunFrames(2);
    j.TapAt(where);
    const auto popup = WaitForAlbumPopup(j);
    EXPECT_EQ(popup->collectiblesView()->albumModel()->id, 1);
    EXPECT_TRUE(popup->collectiblesView()->albumModel()->inPostView());
    const auto countdown = popup->collectiblesView()->GetNode()->Find("Timer/Label");
    EXPECT_EQ(countdown->GetComponent<engine::ui::Text>()->Value(), "ALBUM ENDED") << "the post-view text";
    EXPECT_TRUE(countdown->ActiveInHierarchy());
    EXPECT_EQ(LinesWith("\"Enter Album\"") + LinesWith("Analytics event: Enter Album"), 1u) << "one opening";
    j.Tap("Close");
    j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<BgCollectiblesView>(); }, "the album to close");
    EXPECT_EQ(FooterText("Albums"), "Ended");
    j.Wait(engine::Seconds(1.1));
    EXPECT_TRUE(press->IsInteractable()) << "the button takes presses again";
    j.CheckLog();
}

// The album button wears the picture of its message zone. When the album's countdown runs out on it, it asks for
// the album list, then, once that has come, for the tables' pack rules, and redraws from what they brought. (The
// sandbox keeps a shortened album that many seconds from its end at every answer, so the redraw starts a new
// countdown.)
TEST_F(AlbumJourneyTest, TheAlbumButtonWearsItsZonesPictureAndAsksForTheListThenTheRulesAtTheCountdownsEnd) {
    auto& j = StartAtLevel("album_button_end", 8,
                           [this](std::int64_t id) { server->Get<sandbox::AlbumService>().SetTimeLeft(id, 30); });
    const auto button = Bg::V().lobby()->FindDescendant("Albums");
    ASSERT_TRUE(button);
    const auto picture = button->Find("Icon/Picture")->GetComponent<BgIMSImage>();
    ASSERT_TRUE(picture);
    j.WaitUntil([&] { return picture->Zone() && picture->Zone()->location == "L8"; }, "the zone's picture");
    j.Wait(engine::Seconds(0.5));
    j.Picture("footer_album_zone_picture");
    const std::size_t from = journey->LogLines().size();
    const auto first = [&](std::string_view kind, std::string_view code) {
        const auto lines = journey->LogLines();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].contains(kind) && lines[i].contains(code))
                return i;
        return lines.size() + 1;
    };
    j.WaitUntil([&] { return first("EXEC", "code=A6") <= journey->LogLines().size(); },
                "the tables' rules after the countdown's end", engine::Seconds(60));
    const auto listSent = first("SEND", "code=A1,");
    const auto listCame = first("EXEC", "code=A1,");
    const auto rulesSent = first("SEND", "code=A6");
    const auto rulesCame = first("EXEC", "code=A6");
    EXPECT_LT(listSent, listCame);
    EXPECT_LT(listCame, rulesSent) << "the tables' rules are asked for once the list is in";
    EXPECT_LT(rulesSent, rulesCame);
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(FooterText("Albums"), "Harbour Treasures") << "redrawn from the list, whose album runs again";
    EXPECT_TRUE(button->Find("Icon")->GetComponent<engine::ui::Button>()->IsInteractable());
    j.CheckLog();
}

// A joker with a missing card it can take: the player picks the set and the card and confirms, the server takes the
// joker, and after the switch (1 s, then 3.2 s on the card now held) the set's page shows with the card in it.
TEST_F(AlbumJourneyTest, AJokerSpentOnAMissingCardByTapsIsTakenAndTheSetPageShowsTheCard) {
    auto& j = StartAtLevel("album_joker_spent", 8);
    const auto view = OpenAlbum(j);
    const auto album = view->albumModel();
    const auto card = album->sets.at(0)->setCards.at(2);
    ASSERT_EQ(card->counter, 0);
    ASSERT_LE(card->rarity, 4);
    PickFirstSetWithJoker(j, view, 4);
    j.TapAt(j.ScreenCentre(*view->setPage()->cardViews().at(2)->GetNode()));
    j.WaitUntil([&view] { return view->jokerSelectionView()->switchMenuActive(); }, "the switch menu");
    j.Wait(engine::Seconds(0.5));
    j.Tap("Confirm");
    j.WaitUntil([&card] { return card->counter == 1; }, "the server to take the joker");
    EXPECT_EQ(album->jokerPacksCount(), 0);
    EXPECT_FALSE(view->backButton()->IsInteractable()) << "no way out during the switch";
    j.RunFrames(2);
    const auto stripTitle = view->GetNode()->Find("PrizeStrip/Body/A/Title")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(stripTitle->Value(), "SET'S PRIZE") << "the set page keeps its own prize strip through the switch";
    j.Wait(engine::Seconds(3.8));
    EXPECT_EQ(view->CurrentViewState(), CollectiblesView::State::JokerSelection) << "the switch still plays";
    j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::Set; }, "the set page",
                engine::Seconds(1.5));
    EXPECT_EQ(view->setPage()->model(), album->sets[0]);
    EXPECT_TRUE(view->setPage()->cardViews().at(2)->cardIsOn()) << "the card shows as held";
    EXPECT_TRUE(view->backButton()->IsInteractable());
    j.Wait(engine::Seconds(0.5));
    j.Picture("album_joker_spent");
    j.CheckLog();
}

// A joker with no card left to take becomes stars: its entry tells how many, then the gifts button slides down and
// counts them up from the count it had, while the inventory's own label keeps the album's.
TEST_F(AlbumJourneyTest, AJokerWithNoCardToTakeTurnsIntoStarsThatTheGiftsButtonCountsUp) {
    auto& j = StartAtLevel("album_joker_stars", 8);
    const auto view = OpenAlbum(j);
    const auto album = view->albumModel();
    // Every missing card rarer than the joker reaches, so that the joker can take none.
    for (const auto& set : album->sets)
        for (const auto& card : set->setCards)
            if (card->counter == 0)
                card->rarity = 5;
    ASSERT_FALSE(album->CanUseJoker(4));
    const int before = album->disposedStars;
    const auto progress = view->giftsBtnView()->btnView()->progressText();
    const auto holder = view->giftsBtnView()->GetNode()->GetComponent<engine::Animator>();
    const auto inventoryStars =
        view->jokerInventoryView()->GetNode()->Find("Stars/Label")->GetComponent<engine::ui::Text>();

    j.Tap("Jokers");
    j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::JokerInventory; },
                "the joker inventory");
    j.Wait(engine::Seconds(0.6));
    j.Tap("Joker4");
    const auto tooltip = j.WaitFor("No card left to take: this joker gave you 20 stars!", engine::Seconds(3));
    EXPECT_EQ(album->disposedStars, before + 20) << "the server paid the stars";
    EXPECT_EQ(album->jokerPacksCount(), 0);
    EXPECT_EQ(progress->Value(), std::to_string(before)) << "the button waits for the stars";
    j.Picture("album_joker_stars_tooltip");
    j.WaitUntil([&holder] { return holder->CurrentState() == "slideDown"; }, "the button to slide down",
                engine::Seconds(5));
    EXPECT_FALSE(tooltip->ActiveInHierarchy());
    EXPECT_EQ(progress->Value(), std::to_string(before));
    j.Wait(engine::Seconds(1.8));
    const int halfway = std::stoi(progress->Value());
    EXPECT_GT(halfway, before) << "counting up";
    EXPECT_LT(halfway, before + 20);
    j.Wait(engine::Seconds(1.2));
    EXPECT_EQ(progress->Value(), std::to_string(before + 20));
    EXPECT_EQ(inventoryStars->Value(), fmt::format("{}/{}", before + 20, album->starsThreshold))
        << "the inventory's label shows the album's stars, not the count-up";

    j.Tap("Close");
    j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::Album; }, "the album page");
    EXPECT_EQ(holder->CurrentState(), "Gifts_idle");
    j.CheckLog();
}

// GET MORE CARDS opens the store over the album, which darkens behind it and comes back to light when it goes.
TEST_F(AlbumJourneyTest, TheStoreOpenedFromTheAlbumDarkensItUntilTheStoreCloses) {
    auto& j = StartAtLevel("album_store", 8);
    const auto view = OpenAlbum(j);
    const auto darken = view->GetNode()->Find("Darken");
    ASSERT_TRUE(darken);
    EXPECT_FALSE(darken->ActiveSelf());
    j.TapAt(j.ScreenCentre(*view->packsButton().Lock()));
    j.WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::PacksInventory; },
                "the packs inventory");
    j.Wait(engine::Seconds(0.6));
    j.Tap("GetMoreCards");
    const auto cashier = [] { return Bg::C().popups->ActivePopup().As<BgImsCashierPopup>(); };
    j.WaitUntil([&] { return static_cast<bool>(cashier()); }, "the store over the album", engine::Seconds(10));
    j.RunFrames(2);
    EXPECT_TRUE(darken->ActiveSelf()) << "the album darkens behind the store";
    j.Wait(engine::Seconds(1));
    j.Picture("album_store_darkened");
    j.Back();
    j.WaitUntil([&] { return !Bg::V().BgPopupsLayer->GetComponentInChildren<BgImsCashierPopup>(); },
                "the store to close", engine::Seconds(5));
    j.RunFrames(2);
    EXPECT_FALSE(darken->ActiveSelf());
    EXPECT_TRUE(AlbumStaysOpen());

    // A line lost while the store is on top leaves the album under it.
    j.Tap("GetMoreCards");
    j.WaitUntil([&] { return static_cast<bool>(cashier()); }, "the store again", engine::Seconds(10));
    server->Drop(Bg::M().player->user_id());
    j.Wait(engine::Seconds(3));
    EXPECT_TRUE(view) << "the album stays under the store";
    j.CheckLog();
}

TEST_F(AlbumJourneyTest, BelowLevelEightTheAlbumAndMiniGameButtonsAreLocked) {
    auto& j = StartAtLevel("album_locked", 7);
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(FooterText("Albums"), "Unlock at lvl 8");
    EXPECT_EQ(FooterText("Minigame"), "Unlock at lvl 8");
    EXPECT_TRUE(Bg::V().lobby()->FindDescendant("Albums")->Find("Icon/Lock")->ActiveSelf());
    j.Picture("footer_locked");
    j.Tap("Albums");
    j.Wait(engine::Seconds(2));
    EXPECT_FALSE(Bg::C().popups->TryGetActivePopup<BgCollectiblesView>()) << "a locked button opens nothing";
    j.CheckLog();
}

} // namespace
} // namespace zuviva
