/*
 * Builds the album's pictures from one made-up album, kept in shownAlbum and offered to the
 * lobby's footer through the currentAlbum hook. A build function chooses the album with UseAlbum,
 * adjusts its model, then opens the popup with AlbumPopup. Steps that need the popup on screen run
 * in tasks that wait a few frames first; they read shownAlbum again after waiting, so it must stay
 * set until they end. AlbumsGallery hands all this to the gallery, with a forget step that clears
 * the album and the hook between entries.
 */
#include "tools/gallery/features/AlbumEntries.h"

#include "economy/goods/GoodsController.h"
#include "economy/goods/PackModel.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "engine/app/Application.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "features/albums/jokers/JokerViews.h"
#include "features/albums/models/CollectiblesModel.h"
#include "features/albums/packs/PacksFlight.h"
#include "features/albums/packs/PacksHeader.h"
#include "features/albums/packs/PacksViews.h"
#include "features/albums/packs/ResultsPacks.h"
#include "features/albums/views/AlbumPageViews.h"
#include "features/albums/views/AlbumPanels.h"
#include "features/albums/views/CollectiblesView.h"
#include "features/albums/views/FooterButtons.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/features/AlbumMetaEntries.h"
#include "tools/gallery/screens/ImsEntries.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <vector>

namespace zuviva::gallery {
namespace {

// The album of the entry being drawn; null until UseAlbum runs, and again after UseNoAlbum or the
// gallery's forget.
std::shared_ptr<CollectiblesAlbumModel> shownAlbum;

// Both arguments are seconds from now, and a negative endsIn gives an album that has already
// ended. All dates derive from a single reading of the clock, so they stay consistent with each
// other.
std::shared_ptr<CollectiblesAlbumModel> MakeAlbum(std::int64_t endsIn, std::int64_t postViewIn) {
    const std::int64_t now = engine::Time::UtcSeconds();
    auto album = std::make_shared<CollectiblesAlbumModel>();
    album->id = 1;
    album->albumName = "Harbour Treasures - Season 1";
    album->state = "I";
    album->clientDisplayOrder = 1;
    album->startDate = now - 20 * 24 * 3600;
    album->endDate = now + endsIn;
    album->postViewDate = now + postViewIn;
    // Six stars short of the threshold; AlbumPageState raises the count to 24 for the gifts'
    // cool-down.
    album->starsThreshold = 20;
    album->disposedStars = 14;
    // Runs on across the sets, so that a card's id is unique in the album: set 1 has cards 1 to 5,
    // set 2 has 6 to 10 and set 3 has 11 to 15. OpenPacksOnceShown relies on this when it finds
    // cards by id alone.
    int cardId = 1;
    static const std::array<const char*, 3> SET_NAMES{"The Harbour", "The Lighthouse", "The Fish Market"};
    static const std::array<const char*, 5> CARD_NAMES{"Anchor", "Compass", "Gull", "Lantern", "Captain"};
    for (int s = 1; s <= 3; ++s) {
        auto set = std::make_shared<CollectiblesSetModel>();
        set->id = s;
        set->index = s - 1;
        set->setName = SET_NAMES.at(static_cast<std::size_t>(s - 1));
        // The first set is complete; the others are on their way.
        set->state = s == 1 ? "C" : "I";
        // 25,000, 50,000 and 75,000 coins for the three sets.
        set->prizes->Coins.emplace_back(25'000 * s, 0);
        for (int c = 0; c < 5; ++c) {
            auto card = std::make_shared<CollectiblesCardModel>();
            card->id = cardId++;
            card->index = c;
            card->cardName = CARD_NAMES.at(static_cast<std::size_t>(c));
            // The five cards get rarities 1, 2, 3, 4 and 6.
            card->rarity = c == 4 ? 6 : c + 1;
            // The condition covers both tests before the question mark. Set 1 owns all its cards,
            // set 2 those with c below 2, and set 3 only the first; an owned first card counts
            // twice, as a duplicate. The counts are 2 1 1 1 1, then 2 1 0 0 0, then 2 0 0 0 0.
            card->counter = s == 1 || c < 4 - s ? 1 + (c == 0 ? 1 : 0) : 0;
            // Only the second card of the second set, which is owned once.
            card->isNew = s == 2 && c == 1;
            set->setCards.push_back(card);
        }
        album->sets.push_back(set);
    }
    std::vector<CollectiblesAlbumModel::PackPtr> packs;
    // Ids run on from the packs to the jokers: packs 100 to 104, then jokers 105 and 106.
    int packId = 100;
    // Packs of four rarities, one of them twice, and jokers of two: one dated, one that never expires.
    for (int rarity : {1, 2, 3, 3, 5}) {
        auto pack = std::make_shared<CollectiblesPackModel>();
        pack->PackId = packId++;
        pack->MaxRarity = rarity;
        packs.push_back(pack);
    }
    for (const auto& [rarity, lifetime] : {std::pair{4, 26 * 3600 + 1800}, std::pair{5, 0}}) {
        auto joker = std::make_shared<CollectiblesPackModel>();
        joker->PackId = packId++;
        joker->MaxRarity = rarity;
        joker->IsJoker = true;
        // A lifetime of zero leaves the end date at zero, which marks the joker that never
        // expires; the other ends in 26 and a half hours.
        joker->endDate = lifetime > 0 ? now + lifetime : 0;
        packs.push_back(joker);
    }
    album->SetPacks(std::move(packs));
    return album;
}

} // namespace

// Replaces the shown album and points the footer at it. For a running album postViewIn counts from
// its end, so 5 days and 2 days give a post-view date 7 days from now; for one that has ended it
// counts from now, so -3600 and 24 hours give a date a full day ahead.
void UseAlbum(std::int64_t endsIn, std::int64_t postViewIn) {
    shownAlbum = MakeAlbum(endsIn, endsIn > 0 ? endsIn + postViewIn : postViewIn);
    // The hook reads shownAlbum at each call instead of capturing it, so it follows a later
    // replacement. It answers null for an album that is not active, unless the caller accepts
    // post-view and the album is in it.
    FooterButton_Collectibles::currentAlbum = [](bool includePostView) {
        return shownAlbum && (shownAlbum->IsActive() || (includePostView && shownAlbum->inPostView())) ? shownAlbum
                                                                                                       : nullptr;
    };
}

void UseNoAlbum() {
    shownAlbum.reset();
    // The hook stays installed and answers null, which differs from clearing it as the gallery's
    // forget does: with no hook the footer would ask the albums' model instead.
    FooterButton_Collectibles::currentAlbum = [](bool) { return std::shared_ptr<CollectiblesAlbumModel>(); };
}

// Keeps an album that the caller has already chosen and changed; only when there is none does it
// make one with 20 days left. Changes meant to be there when the view is initialised must be made
// before this call.
engine::Ref<CollectiblesView> AlbumPopup(engine::Application& app) {
    if (!shownAlbum)
        UseAlbum(20 * 24 * 3600);
    auto layer = app.Library().Instantiate("gallery/bg_popup_layer");
    auto popup = app.Library().Instantiate("features/albums/album_popup", layer)->GetComponent<BgCollectiblesView>();
    popup->collectiblesView()->Init(shownAlbum, {});
    return popup->collectiblesView();
}

// Takes its arguments by value because they must outlive the caller, which returns while the task
// is still waiting. The view may be gone after the two frames, so it is tested before use.
engine::Task<> OpenSetOnceShown(engine::Ref<CollectiblesView> view, std::shared_ptr<CollectiblesSetModel> set) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (view)
        view->OpenSetView(std::move(set), false);
}

void AlbumSetPage(engine::Application& app, int setIndex) {
    UseAlbum(5 * 24 * 3600);
    // Its prize already claimed, the complete set shows no dialog over its page.
    shownAlbum->sets.front()->state = "A";
    // UseAlbum has already run, so AlbumPopup does not replace the album, and the two arguments
    // may be evaluated in either order. The index counts from 0 to 2, and at() throws beyond that.
    std::ignore = OpenSetOnceShown(AlbumPopup(app), shownAlbum->sets.at(static_cast<std::size_t>(setIndex)));
}

void AlbumPrizeDialog(engine::Application& app, bool isSet) {
    UseAlbum(5 * 24 * 3600);
    auto view = AlbumPopup(app);
    // Queues the dialog by hand, then asks the view to show what is queued. Id 1 fits both cases,
    // being the id of the album and of its first set, and 25,000 is that set's own prize.
    view->AddCompletedPopup({.id = 1, .isSet = isSet, .prize = isSet ? 25'000 : 1'000'000});
    view->CheckForCompletedPopups();
}

// Opens the packs inventory and, when deal is true, goes on to open a pack with a fixed draw.
engine::Task<> OpenPacksOnceShown(engine::Ref<CollectiblesView> view, bool deal) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (!view)
        co_return;
    view->OpenPacksInventoryView();
    if (!deal || !view->packsView())
        co_return;
    // A pack of five with one card boom: three new cards and two duplicates, caught mid-deal.
    auto open = std::make_shared<CollectiblesOpenPackModel>();
    open->AlbumId = shownAlbum->id;
    // The second of the two packs of rarity 3, by the ids that MakeAlbum gives.
    open->PackId = 103;
    open->MaxRarity = 3;
    open->NumberOfBonusCards = 1;
    // Zero-based positions of set and card. In order they are cards 8, 14, 11, 2 and 9, owned 0,
    // 0, 2, 1 and 0 times, so the first, second and last come out as new.
    for (const auto& [set, card] :
         {std::pair{1, 2}, std::pair{2, 3}, std::pair{2, 0}, std::pair{0, 1}, std::pair{1, 3}}) {
        const auto& model = shownAlbum->sets.at(static_cast<std::size_t>(set));
        const auto& drawn = model->setCards.at(static_cast<std::size_t>(card));
        open->collectiblesDrawingsData.push_back(
            {.cardId = drawn->id, .setId = model->id, .isNew = drawn->counter == 0});
    }
    // The last card, the one extra that NumberOfBonusCards announces.
    open->collectiblesDrawingsData.back().isCardBoom = true;
    // Marks the drawn cards as owned. This must follow the loop above, which tells new cards by a
    // count of zero; done earlier, none would be new. Taking the maximum leaves the duplicates'
    // counts as they were.
    for (const auto& drawn : open->collectiblesDrawingsData)
        for (const auto& set : shownAlbum->sets)
            for (const auto& card : set->setCards)
                if (card->id == drawn.cardId)
                    card->counter = std::max(card->counter, 1);
    // Needs at least three pack views, as at() throws otherwise. The pack is opened before its
    // drawn cards are handed to the view.
    view->packsView()->OpenPack(3, view->packsView()->packViews().at(2));
    view->ShowOpenPack(open);
}

void AlbumPacks(engine::Application& app, bool deal) {
    UseAlbum(5 * 24 * 3600);
    shownAlbum->sets.front()->state = "A";
    std::ignore = OpenPacksOnceShown(AlbumPopup(app), deal);
}

// Walks the joker flow as far as step says: 0 stops at the inventory, 1 at picking a set, and 2
// goes on to a picked card.
engine::Task<> OpenJokersOnceShown(engine::Ref<CollectiblesView> view, int step) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (!view)
        co_return;
    view->OpenJokerInventory();
    if (step == 0)
        co_return;
    co_await engine::NextFrame();
    // Asks for rarity 4, which among the album's jokers is the dated one.
    const auto joker = shownAlbum->GetNearestEndingJoker(4);
    view->OpenJokerSelection(joker);
    if (step == 1)
        co_return;
    // Gives the set selection 0.6 seconds on screen before a set is chosen. The entry for this
    // step settles for 2 seconds, which covers the wait and leaves over a second for the menu.
    co_await engine::Delay(engine::Seconds{0.6});
    const auto& set = shownAlbum->sets.at(2);
    view->OpenCardSelectionView(set, joker);
    co_await engine::NextFrame();
    // Raises the pick directly in place of a tap. The card is the fourth of the third set, of
    // rarity 4 like the joker and not yet owned.
    view->onJokerCardPicked.Raise(set->setCards.at(3), joker);
}

void AlbumJokers(engine::Application& app, int step) {
    UseAlbum(5 * 24 * 3600);
    shownAlbum->sets.front()->state = "A";
    std::ignore = OpenJokersOnceShown(AlbumPopup(app), step);
}

// State 0 is the album with one prize claimed, 1 has everything won, 2 is ended and in post-view,
// 3 shows a message and 4 the gifts' cool-down. Changes to the model come before the popup opens;
// the message comes after, since it needs the view.
void AlbumPageState(engine::Application& app, int state) {
    UseAlbum(state == 2 ? -3600 : 5 * 24 * 3600, 2 * 24 * 3600);
    shownAlbum->sets.front()->state = "A";
    shownAlbum->goods->Coins.emplace_back(2'500'000, 0);
    if (state == 1) {
        for (const auto& set : shownAlbum->sets) {
            set->state = "A";
            // Fills the missing cards with one each and keeps existing duplicates.
            for (const auto& card : set->setCards)
                card->counter = std::max(card->counter, 1);
        }
        shownAlbum->state = "A";
    }
    if (state == 4) {
        // Four stars over the threshold of 20, with a cool-down that ends in 5 hours and 17
        // minutes.
        shownAlbum->disposedStars = 24;
        shownAlbum->CooldownEndDate = engine::Time::UtcSeconds() + 5 * 3600 + 17 * 60;
    }
    auto view = AlbumPopup(app);
    if (state == 3)
        view->ShowMessage("an error occurred. Please try again later. \nPackNA");
}

engine::Task<> TooltipOnceShown(engine::Ref<CollectiblesView> view) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (!view)
        co_return;
    // The second set, whose first card is owned twice, which suits the tooltip's text. Its card
    // views are looked up a frame later, and the tooltip is skipped if there are none.
    view->OpenSetView(shownAlbum->sets.at(1), false);
    co_await engine::NextFrame();
    if (view->setPage() && !view->setPage()->cardViews().empty())
        view->ShowCardTooltip(*view->setPage()->cardViews().front(), "You already got this card!");
}

void AlbumCardTooltip(engine::Application& app) {
    UseAlbum(5 * 24 * 3600);
    shownAlbum->sets.front()->state = "A";
    std::ignore = TooltipOnceShown(AlbumPopup(app));
}

// Pages count from zero, so the entry album_info_6 passes 5. The info view is opened first, and
// then its page is set.
void AlbumInfoPage(engine::Application& app, int page) {
    UseAlbum(5 * 24 * 3600);
    shownAlbum->sets.front()->state = "A";
    auto view = AlbumPopup(app);
    view->OnInfoClick();
    view->infoView()->SetPage(page);
}

namespace {

/// The lobby's footer with the album's button in each of its states, the album popup, its pages, packs and jokers.
void AppendAlbumEntries(std::vector<Entry>& entries, const std::function<void(engine::Application&, int)>& lobby) {
    // Each function captures its own copy of lobby, because the entries run long after this call
    // and its reference parameter are gone.
    std::vector<Entry> screens{
        // The footer's album and mini-game buttons: locked below level 8, then "Coming Soon" without an album, the
        // album's name with its packs badge, its name taking turns with its last days, and its post-view days.
        {"footer_album_locked",
         [lobby](engine::Application& app) {
             // The album is chosen before the lobby is built, so the footer's hook is already in
             // place when its buttons appear.
             UseAlbum(20 * 24 * 3600);
             lobby(app, 7);
         }},
        {"footer_album_coming_soon",
         [lobby](engine::Application& app) {
             UseNoAlbum();
             lobby(app, 8);
         }},
        {"footer_album_open",
         [lobby](engine::Application& app) {
             UseAlbum(20 * 24 * 3600);
             lobby(app, 8);
         }},
        {"footer_album_countdown",
         [lobby](engine::Application& app) {
             // Five days left instead of twenty is what brings in the last days, and the longer
             // settle gives the two texts time to take turns.
             UseAlbum(5 * 24 * 3600);
             lobby(app, 8);
         },
         4.0},
        {"footer_album_ended",
         [lobby](engine::Application& app) {
             UseAlbum(-3600, 24 * 3600);
             lobby(app, 8);
         }},
        {"album_popup",
         [lobby](engine::Application& app) {
             UseAlbum(5 * 24 * 3600);
             lobby(app, 8);
             AlbumPopup(app);
         }},
        // The album's set page, its two prize dialogs and its info pages.
        {"album_set_page",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumSetPage(app, 1);
         }},
        {"album_set_page_complete",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             // Index 0 is the complete set, while the entry before shows index 1, with two of its
             // five cards owned.
             AlbumSetPage(app, 0);
         }},
        {"album_set_prize",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumPrizeDialog(app, true);
         },
         1.0},
        {"album_album_prize",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumPrizeDialog(app, false);
         },
         1.0},
        // The album page's strip once a set prize is in, and once the album's own is; the ended album's post-view
        // text; a message with its close button; the gifts' cool-down on their button; a card's tooltip.
        {"album_prizes_collected",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumPageState(app, 0);
         }},
        {"album_won_it_all",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumPageState(app, 1);
         }},
        {"album_post_view",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumPageState(app, 2);
         }},
        {"album_message",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumPageState(app, 3);
         }},
        {"album_gifts_button_cooldown",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumPageState(app, 4);
         }},
        {"album_card_tooltip",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumCardTooltip(app);
         },
         0.5},
        {"album_info_1",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumInfoPage(app, 0);
         }},
        {"album_info_6",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumInfoPage(app, 5);
         }},
        // The packs inventory, a pack of five mid-deal, and the joker flow: inventory, picking a set, the switch menu.
        {"album_packs",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumPacks(app, false);
         }},
        {"album_pack_deal",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumPacks(app, true);
         },
         4.2},
        {"album_jokers",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumJokers(app, 0);
         }},
        {"album_joker_pick_set",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumJokers(app, 1);
         }},
        {"album_joker_switch",
         [lobby](engine::Application& app) {
             lobby(app, 8);
             AlbumJokers(app, 2);
         },
         2.0},
        // The album over a lobby whose rotating banners are mid-slide: the pages beside the one in front stay
        // inside the banner's frame under the album's dim.
        {"album_over_lobby_banners",
         [lobby](engine::Application& app) {
             // The banners are set up before the lobby that shows them, and the settle of 3.15
             // seconds is timed to catch them mid-slide.
             ImsLobbyBanners(app);
             UseAlbum(5 * 24 * 3600);
             lobby(app, 8);
             AlbumPopup(app);
         },
         3.15},
    };
    // Moves the entries to the end of the list in their written order, which is the order the
    // gallery draws them in.
    std::ranges::move(screens, std::back_inserter(entries));
}

} // namespace

namespace {

/// The packs a match paid, as the results show them under the winnings.
ResultsPrizes PacksWon() {
    std::vector<std::shared_ptr<CollectiblesPackModel>> packs;
    // A pack of rarity 2, one of rarity 4 that carries the mania bonus, and a joker of rarity 3.
    for (const auto& [rarity, joker] : {std::pair{2, false}, std::pair{4, false}, std::pair{3, true}}) {
        auto pack = std::make_shared<CollectiblesPackModel>();
        pack->MaxRarity = rarity;
        pack->IsJoker = joker;
        pack->RarityManiaBonus = rarity == 4 ? 1 : 0;
        packs.push_back(pack);
    }
    return ShowPacksWon(std::move(packs));
}

/// Packs fly as the albums fly them, to the packs header of `goods`, which opens for them.
void FlyPacksToTheHeader(const std::shared_ptr<FlyGoodsToPlaceController>& flights,
                         const std::shared_ptr<GoodsController>& goods) {
    AddPacksFlight(flights);
    // The position is worked out when it is asked for, not here, because asking opens the header.
    // Without a header it gives no position. The captured pointer keeps goods alive for as long as
    // the target is held.
    flights->SetFlyTarget(GoodType::Packs, {.position = [goods](bool) -> std::optional<glm::vec2> {
                              auto header = OpenPacksHeaderForFlight(goods->cometEffects);
                              return header ? std::optional(glm::vec2(header->Position())) : std::nullopt;
                          }});
}

/// The packs header beside the balance header.
void SlidePacksHeaderIn(BgCometEffectsController& headers) {
    const auto node = headers.MakeHeader(PacksMiniHeaderView::TEMPLATE);
    // Covers both a header that could not be made and a node without the view; in either case
    // nothing slides in. The view is initialised before it slides.
    if (auto packs = node ? node->GetComponent<PacksMiniHeaderView>() : engine::Ref<PacksMiniHeaderView>{}) {
        packs->InitView();
        (void)packs->Slide(true);
    }
}

} // namespace

FeatureGallery AlbumsGallery() {
    // Named members must follow the order of their declaration in FeatureGallery. The results
    // banner and panel are left out, so they stay empty and none is shown.
    return {.append =
                [](std::vector<Entry>& entries, const Screens& screens) {
                    // The album's own pictures come before those of AppendAlbumMetaEntries, and
                    // both stand on the same lobby.
                    AppendAlbumEntries(entries, screens.lobby);
                    AppendAlbumMetaEntries(entries, screens.lobby);
                },
            // The footer then asks the albums' model, which each entry's fresh root starts empty.
            .forget =
                [] {
                    shownAlbum.reset();
                    FooterButton_Collectibles::currentAlbum = nullptr;
                },
            .resultsPrizes = PacksWon,
            .flyGoods = FlyPacksToTheHeader,
            .miniHeader = SlidePacksHeaderIn};
}

} // namespace zuviva::gallery
