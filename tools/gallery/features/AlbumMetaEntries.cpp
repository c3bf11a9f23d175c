/*
 * Fills the gallery's entry list with named album scenes, each a lambda that builds its screen
 * when the entry is run. A scene puts made-up data in place and then shows a view over it: either
 * it edits the model of an album popup already up, or it points a view's static `albumsSource` at
 * its own albums before that view is made. Steps that need a view to have started run as
 * coroutines that wait a few frames or a fraction of a second, and nothing awaits them. The settle
 * time given with an entry has to leave room for such waits.
 */
#include "tools/gallery/features/AlbumMetaEntries.h"

#include "common/time/DateUtils.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/text/TextModel.h"
#include "core/views/BgDebugger.h"
#include "engine/app/Application.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Dropdown.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/gifts/GiftViews.h"
#include "features/albums/models/CollectiblesModel.h"
#include "features/albums/popups/NewContent.h"
#include "features/albums/popups/PackBoardView.h"
#include "features/albums/popups/ReactivationViews.h"
#include "features/albums/trophies/TrophyViews.h"
#include "features/albums/tutorial/CollectiblesFtue.h"
#include "features/albums/views/CollectiblesView.h"
#include "qa/features/AlbumsCheats.h"
#include "tools/gallery/features/AlbumEntries.h"
#include "tools/gallery/screens/AccountEntries.h"
#include "tools/gallery/screens/CheatPageEntries.h"

#include <array>

namespace zuviva::gallery {
namespace {

// In seconds, the unit that `UseAlbum` and the Unix timestamps below work in.
constexpr std::int64_t DAY = 24 * 3600;

// Each call makes a new list, so two albums or gifts never share one and changing one prize leaves
// the others alone.
std::shared_ptr<IMSGoodsList> Coins(std::int64_t amount) {
    auto goods = std::make_shared<IMSGoodsList>();
    goods->Coins.emplace_back(amount, 0);
    return goods;
}

/// The album popup with its gift screen up, for an album of these stars (of 20) and cool-down.
engine::Ref<CollectiblesView> GiftScreen(engine::Application& app, int stars, std::int64_t cooldownLeft) {
    // The album has to be in place before the popup is made, since the popup shows the one set
    // here. The fields below are then changed on the popup's own model.
    UseAlbum(5 * DAY);
    auto view = AlbumPopup(app);
    const auto& album = view->albumModel();
    album->sets.front()->state = "A";
    album->disposedStars = stars;
    // The model keeps an end time, not a duration, so the seconds left are added to now. With 8100
    // left the end is 2 h 15 min ahead; zero or less stores 0, for no cool-down.
    album->CooldownEndDate = cooldownLeft > 0 ? DateUtils::UnixTimestamp() + cooldownLeft : 0;
    album->giftLevel = 2;
    album->currentGiftPoints = 60;
    album->targetGiftPoints = 100;
    album->maxPrizeGoods = Coins(250'000);
    // The view is passed as a parameter and not captured: a coroutine keeps its parameters in its
    // own frame, while captures would die with this temporary lambda at the end of the statement,
    // before the frames have passed.
    std::ignore = [](engine::Ref<CollectiblesView> view) static -> engine::Task<> {
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        // The popup may have gone during the two frames, so the reference is checked again before
        // use.
        if (view)
            view->OpenGiftView();
    }(view);
    return view;
}

engine::Task<> RevealOnceShown(engine::Ref<CollectiblesView> view) {
    // Gives `GiftScreen` time to open the gift view, which happens two frames after the popup is
    // made; `giftView()` is read right after this wait.
    co_await engine::Delay(engine::Seconds(0.2));
    auto gifts = view->giftView();
    // The pick comes before the reveal, as it would from a player: the second gift is chosen, then
    // opened.
    gifts->SelectGift(gifts->gifts()[1]);
    auto gift = std::make_shared<GiftModel>();
    gift->receivedGoods = Coins(15'000);
    // What the gifts not picked held: with the 15'000 received, the reveal has three different
    // amounts to show.
    gift->remainingGoods = {Coins(5'000), Coins(50'000)};
    view->ShowOpenGift(gift);
}

engine::Task<> TutorialActOne(engine::Ref<CollectiblesView> view) {
    co_await engine::Delay(engine::Seconds(0.2));
    // The tutorial view is there only if the popup made one; without it the act is skipped.
    if (auto ftue = view->ftueView())
        ftue->PlayActOne();
}

/// An album that the player has not started: no card yet, and packs to open.
engine::Ref<CollectiblesView> FreshAlbum(engine::Application& app) {
    UseAlbum(20 * DAY);
    auto view = AlbumPopup(app);
    // Clears every card of every set, so that nothing counts as held or new when the screen starts
    // again below.
    for (const auto& set : view->albumModel()->sets) {
        set->state = "I";
        for (const auto& card : set->setCards) {
            card->counter = 0;
            card->isNew = false;
        }
    }
    // The tutorial decides at the screen's start, so the screen starts again on the fresh album.
    view->Init(view->albumModel(), {});
    return view;
}

// Builds an album with prizes but no cards. Set ids are the album's id times ten plus the
// position, so album 11 with five sets gets 110 to 114; ids stay distinct for up to ten sets. Each
// set's prize is a tenth of the album's, 50'000 for 500'000, by whole-number division.
std::shared_ptr<CollectiblesAlbumModel> OlderAlbum(int id, std::string name, int sets, std::int64_t prize) {
    auto album = std::make_shared<CollectiblesAlbumModel>();
    album->id = id;
    album->albumName = std::move(name);
    album->goods = Coins(prize);
    for (int s = 0; s < sets; ++s) {
        auto set = std::make_shared<CollectiblesSetModel>();
        set->id = id * 10 + s;
        set->prizes = Coins(prize / 10);
        album->sets.push_back(set);
    }
    return album;
}

/// An album of the cheat page's list, its sets named.
AlbumPtr CheatAlbum(int id, std::string name, std::vector<std::string> sets) {
    auto album = std::make_shared<CollectiblesAlbumModel>();
    album->id = id;
    album->albumName = std::move(name);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        auto set = std::make_shared<CollectiblesSetModel>();
        // Ids count from one while `index` counts from zero: album 12's first set is 121 with
        // index 0. Ten or more sets would run into the ids of the next album number.
        set->id = id * 10 + static_cast<int>(i) + 1;
        set->index = static_cast<int>(i);
        set->setName = std::move(sets[i]);
        album->sets.push_back(std::move(set));
    }
    return album;
}

/// The debug view's album page, its albums the current one first, then two older ones of a difficulty.
engine::Ref<BgDebugView> AlbumCheatPage(engine::Application& app) {
    auto albums = engine::Object::Create<CollectiblesController>(std::weak_ptr<ICollectiblesController>{});
    albums->collectiblesModel()->albums = {
        CheatAlbum(12, "Harbour Treasures", {"Lighthouse", "Fishing Boats", "Market Day"}),
        CheatAlbum(9, "Summer Easy", {"Beach", "Ice Cream"}),
        CheatAlbum(7, "Carnival Hard", {"Masks", "Drums", "Parade", "Fireworks"}),
    };
    // Set before the page is made, so the page finds these albums. The lambda holds the controller
    // and keeps it alive until another source replaces it.
    AlbumCheatsView::albumsSource = [albums] { return albums; };
    return DebugPage(app, "Collectibles");
}

} // namespace

void UseTrophyAlbums() {
    auto model = std::make_shared<CollectiblesModel>();
    // Each row is id, name, cards held and cards in total; 40 of 40 is the complete album.
    const std::array<std::tuple<int, const char*, int, int>, 4> albums{{
        {1, "Spring Garden - Season 1", 40, 40},
        {2, "Lagoon Easy", 4, 20},
        {3, "City Lights - Season 2", 27, 40},
        {4, "Harbour Treasures - Season 3", 12, 40},
    }};
    for (const auto& [id, name, held, total] : albums) {
        auto album = std::make_shared<CollectiblesAlbumModel>();
        album->id = id;
        album->albumName = name;
        album->currentCardsNum = held;
        album->totalCardsNum = total;
        model->albums.push_back(album);
    }
    // The source is static and outlives this call, so the lambda shares ownership of the model.
    // Call this before making a view that shows trophies.
    TrophiesPopup::albumsSource = [model] { return model; };
}

void AppendAlbumMetaEntries(std::vector<Entry>& entries, std::function<void(engine::Application&, int)> lobby) {
    // `entries` is captured by reference because `add` is used only during this call. The lambda
    // stored in the entry runs later, so it holds its own copies of `lobby` and `build`.
    const auto add = [&entries, lobby](std::string name, std::function<void(engine::Application&)> build,
                                       double settle = 1.0) {
        entries.push_back({std::move(name),
                           [lobby, build](engine::Application& app) {
                               // The lobby goes up first, so that what `build` makes lies over it.
                               lobby(app, 9);
                               build(app);
                           },
                           settle});
    };
    add("album_gifts", [](engine::Application& app) { GiftScreen(app, 24, 0); });
    // Read right to left: the largest prize's label stands after its amount.
    add("album_gifts_rtl", [](engine::Application& app) {
        // The language is switched before the popup is made, so its labels are made under Hebrew.
        Bg::M().text->SetLang(&BgLang::Hebrew);
        GiftScreen(app, 24, 0);
    });
    add("album_gifts_stars_short", [](engine::Application& app) { GiftScreen(app, 7, 0); });
    add("album_gifts_cooldown", [](engine::Application& app) { GiftScreen(app, 24, 2 * 3600 + 15 * 60); });
    // The longer settle covers the 0.2 second wait in `RevealOnceShown` and the reveal that
    // follows it.
    add(
        "album_gift_reveal", [](engine::Application& app) { std::ignore = RevealOnceShown(GiftScreen(app, 24, 0)); },
        5.0);
    add("album_gift_level_up", [](engine::Application& app) {
        UseAlbum(5 * DAY);
        auto view = AlbumPopup(app);
        // Model changes come before the level-up view opens, so it opens on level 3.
        view->albumModel()->sets.front()->state = "A";
        view->albumModel()->giftLevel = 3;
        view->OpenLevelUpView();
    });
    add("album_tutorial_welcome", [](engine::Application& app) { FreshAlbum(app); }, 3.2);
    add("album_tutorial_packs", [](engine::Application& app) { std::ignore = TutorialActOne(FreshAlbum(app)); }, 2.5);
    add("trophies_room", [](engine::Application& app) {
        // The popup is given no albums directly; they come through the source set here, so this
        // has to run first.
        UseTrophyAlbums();
        auto layer = app.Library().Instantiate("gallery/bg_popup_layer");
        app.Library().Instantiate("features/albums/trophies/trophies_popup", layer);
    });
    add("album_reactivation", [](engine::Application& app) {
        auto awarded = OlderAlbum(1, "Harbour Treasures - Season 3", 6, 500'000);
        // Ends 2 days and 5 hours from now, 190'800 seconds, so the time left is the same whenever
        // the entry is run.
        awarded->endDate = DateUtils::UnixTimestamp() + 2 * DAY + 5 * 3600;
        auto layer = app.Library().Instantiate("gallery/bg_popup_layer");
        auto popup = app.Library()
                         .Instantiate("features/albums/popups/reactivation_popup", layer)
                         ->GetComponent<AlbumReactivationPopup>();
        popup->SetAlbums(awarded,
                         {OlderAlbum(11, "Lagoon Easy", 5, 20'000), OlderAlbum(12, "Coral Reef Medium", 5, 40'000),
                          OlderAlbum(13, "Deep Sea Hard", 6, 80'000)});
    });
    // The pack board in the middle of its show: a joker pack with its logo, and a rarity-mania pack turning rarer.
    for (const bool mania : {false, true})
        add(
            mania ? "album_pack_board_mania" : "album_pack_board",
            [mania](engine::Application& app) {
                auto layer = app.Library().Instantiate("gallery/bg_popup_layer");
                auto board = app.Library()
                                 .Instantiate("features/albums/popups/pack_board", layer)
                                 ->GetComponent<PackBoardView>();
                auto pack = std::make_shared<CollectiblesPackModel>();
                // The flag picks one of two packs: false gives a joker pack with rarity up to 4
                // and no bonus, true an ordinary pack with rarity up to 5 and a bonus of 2.
                pack->MaxRarity = mania ? 5 : 4;
                pack->IsJoker = !mania;
                pack->RarityManiaBonus = mania ? 2 : 0;
                // The pack is filled in before the board gets it, and the board has it before the
                // show starts.
                board->SetPack(pack);
                board->ShowAnimation();
            },
            mania ? 1.6 : 1.0);
    add("album_new_content", [](engine::Application& app) {
        auto layer = app.Library().Instantiate("gallery/bg_popup_layer");
        app.Library().Instantiate("features/albums/popups/new_album", layer);
    });
    // The trophies as the profile's tab, which the albums add to it.
    entries.push_back({"profile_trophies", [](engine::Application& app) {
                           // This entry is pushed directly and not through `add`, so no lobby is
                           // set up under it; the player's level is therefore set here, before the
                           // profile is made.
                           UseTrophyAlbums();
                           Bg::M().player->SetLevel(12);
                           Profile(app, TROPHIES_TAB);
                       }});
    // Bypasses `add` because the lobby is wanted at level 12, where `add` fixes it at 9.
    entries.push_back({"debug_albums", [lobby](engine::Application& app) {
                           lobby(app, 12);
                           AlbumCheatPage(app);
                       }});
    // The set list dropped open over the page's cheats.
    entries.push_back(
        {"debug_albums_sets", [lobby](engine::Application& app) {
             lobby(app, 12);
             const auto view = AlbumCheatPage(app);
             // The dropdown is looked up by node names, `Field` directly under `Set`, so renaming
             // either in the page's template breaks this entry.
             std::ignore = ShowOnceStarted(
                 view->GetNode()->FindDescendant("Set")->FindChild("Field")->GetComponent<engine::ui::Dropdown>());
         }});
}

} // namespace zuviva::gallery
