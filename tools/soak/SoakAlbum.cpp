// The album between matches: the seed may raise the account to the album's level, then opens the album by its
// footer button, a pack and a joker; after the match the album must hold what the server holds.

#include <algorithm>
#include <chrono>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "SoakMatch.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/jokers/JokerViews.h"
#include "features/albums/models/CollectiblesModel.h"
#include "features/albums/packs/PackCounters.h"
#include "features/albums/packs/PacksViews.h"
#include "features/albums/views/AlbumPageViews.h"
#include "features/albums/views/CollectiblesView.h"
#include "sandbox/albums/AlbumService.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/loading/Preloader.h"

namespace zuviva::soak {

using engine::Seconds;

namespace {

using View = engine::Ref<CollectiblesView>;

/// The album's screen while it is up and filled; none otherwise.
View AlbumView() {
    const auto popup = Bg::C().popups->TryGetActivePopup<BgCollectiblesView>();
    const auto view = popup && !popup->IsClosing() ? popup->collectiblesView() : View{};
    return view && view->albumModel() && !Bg::V().preloader()->IsShown() ? view : View{};
}

} // namespace

/// The album of a collector: the seed may first raise the account to the album's level through the sandbox's
/// console. Opens the album by its footer button, then a pack from the packs inventory and a joker on a missing card
/// it reaches, each by taps; a delayed reply, a cut or a restart may strike the pack and the joker, after which the
/// player opens the album again and goes on. Each spent pack and drawn card must then be the server's.
void SoakMatch::VisitAlbum() {
    constexpr int ALBUM_LEVEL = 8;
    if (!RaiseLevel(ALBUM_LEVEL, 0.6))
        return;
    Note("album");
    auto view = OpenAlbum();
    const auto regular =
        std::ranges::find_if(view->albumModel()->packs(), [](const auto& pack) { return !pack->IsJoker; });
    if (regular != view->albumModel()->packs().end() && !OpenAPack(view, (*regular)->MaxRarity))
        view = OpenAlbum();
    if (!UseJoker(view))
        view = OpenAlbum();
    SettleLobby();
}

/// Taps the footer's album button and waits for the album, filled and at rest.
engine::Ref<CollectiblesView> SoakMatch::OpenAlbum() {
    J().WaitUntil(
        [] { return Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(false) != nullptr; },
        "the album list", Seconds(30));
    J().Wait(Seconds(1.5));
    J().Tap("Albums");
    View view;
    J().WaitUntil(
        [&view] {
            view = AlbumView();
            return static_cast<bool>(view);
        },
        "the album", Seconds(30));
    J().Wait(Seconds(1));
    return view;
}

/// A delayed reply to `code`, a cut or a restart, now and then, once the tap that sends it is made: 0 for none, 1 for
/// a cut, 2 for a restart. The delay is set before the tap; the cut and the restart strike after it.
int SoakMatch::StrikeAlbum(const char* code, const char* what) {
    if (Chance(0.2)) {
        Note(fmt::format("{} delayed", what));
        AllowFaultErrors(Fault::Delays);
        Server().SetFault(
            code,
            {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::milliseconds(Pick(500, 4000)), .times = 1});
    }
    return Chance(0.15) ? 1 : Chance(0.1) ? 2 : 0;
}

/// After the tap, the struck fault: the cut takes the album down with the line, and the lobby comes back with it;
/// the restart ends the app before the reply has landed, or while it shows.
void SoakMatch::StrikeAfterTap(int strike, const char* what) {
    J().RunFrames(Pick(1, 30));
    if (strike == 1) {
        Drop(what);
        WaitForLobby();
    } else {
        Note(fmt::format("restart at {}", what));
        Restart();
    }
    Server().ClearFaults();
    SettleLobby();
}

/// Opens a pack of that rarity from the packs inventory, as a player taps it, and watches its cards join the album;
/// false when a cut or a restart struck the opening.
bool SoakMatch::OpenAPack(const engine::Ref<CollectiblesView>& view, int rarity) {
    Note("pack");
    const auto album = view->albumModel();
    const auto held = album->packs().size();
    J().TapAt(J().ScreenCentre(*view->packsButton().Lock()));
    J().WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::PacksInventory; },
                  "the packs inventory", Seconds(10));
    J().Wait(Seconds(0.8));
    const auto& items = view->packsView()->packViews();
    if (rarity < 1 || rarity > static_cast<int>(items.size()))
        Fail(fmt::format("the packs inventory shows no pack of rarity {}", rarity));
    const int strike = StrikeAlbum("A3", "pack");
    J().TapAt(J().ScreenCentre(*items[static_cast<std::size_t>(rarity - 1)]->GetNode()));
    if (strike) {
        StrikeAfterTap(strike, "a pack");
        return false;
    }
    // The cards are dealt, fly to their sets, and the inventory is ready for the next pack, or closes.
    J().WaitUntil(
        [&] {
            const auto packs = view->packsView();
            return album->packs().size() < held && packs && !packs->selectedPack() && !view->packsView()->isOpening();
        },
        "the pack opened and its cards dealt", Seconds(40));
    Server().ClearFaults();
    J().Wait(Seconds(1));
    // A set that the pack completed shows its prize first.
    SettleAlbum(view);
    return true;
}

/// Collects what the album shows over itself, such as a completed set's prize, until its page is back.
void SoakMatch::SettleAlbum(const engine::Ref<CollectiblesView>& view) {
    for (int attempt = 0; attempt < 10 && view && view->CurrentViewState() != CollectiblesView::State::Album;
         ++attempt) {
        if (J().FindVisible("Collect"))
            J().Tap("Collect");
        else if (view->CurrentViewState() == CollectiblesView::State::PacksInventory)
            J().Back();
        J().Wait(Seconds(1.5));
    }
}

/// Spends the album's first joker, as a player does: from the joker inventory, on a missing card of a set that takes
/// part and that the joker's rarity reaches, confirmed in its switch menu. A delayed reply, a cut or a restart may
/// strike the confirmation. False when one of these took the album down.
bool SoakMatch::UseJoker(const engine::Ref<CollectiblesView>& view) {
    const auto album = view->albumModel();
    const auto joker = std::ranges::find_if(album->packs(), [](const auto& pack) { return pack->IsJoker; });
    if (joker == album->packs().end())
        return true;
    const int rarity = (*joker)->MaxRarity;
    for (std::size_t setIndex = 0; setIndex < album->sets.size(); ++setIndex) {
        const auto& set = album->sets[setIndex];
        for (std::size_t cardIndex = 0; cardIndex < set->setCards.size(); ++cardIndex) {
            const auto& card = set->setCards[cardIndex];
            if (!set->isParticipating() || card->counter != 0 || card->rarity > rarity)
                continue;
            Note("joker");
            const auto held = album->packs().size();
            J().Tap("Jokers");
            J().WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::JokerInventory; },
                          "the joker inventory", Seconds(10));
            J().Wait(Seconds(0.6));
            J().Tap(fmt::format("Joker{}", rarity));
            J().WaitUntil([&view] { return view->CurrentViewState() == CollectiblesView::State::JokerSelection; },
                          "the album page in selection mode", Seconds(10));
            J().Wait(Seconds(0.6));
            J().Tap(fmt::format("Set{}", setIndex + 1));
            J().WaitUntil([&view] { return view->setPage() && view->setPage()->GetNode()->ActiveInHierarchy(); },
                          "the set page with the joker", Seconds(10));
            J().Wait(Seconds(0.6));
            J().TapAt(J().ScreenCentre(*view->setPage()->cardViews().at(cardIndex)->GetNode()));
            J().WaitUntil([&view] { return view->jokerSelectionView()->switchMenuActive(); }, "the joker's switch menu",
                          Seconds(10));
            J().Wait(Seconds(0.5));
            const int strike = StrikeAlbum("A9", "joker");
            J().Tap("Confirm");
            if (strike) {
                StrikeAfterTap(strike, "a joker");
                return false;
            }
            // The card turns over, and the set page shows it held.
            J().WaitUntil(
                [&] {
                    return album->packs().size() < held && card->counter == 1 &&
                           !view->jokerSelectionView()->switchMenuActive() &&
                           view->CurrentViewState() != CollectiblesView::State::JokerSelection;
                },
                "the joker spent", Seconds(30));
            Server().ClearFaults();
            J().Wait(Seconds(2));
            return true;
        }
    }
    return true;
}

/// The packs, jokers and cards that the album shows are the server's, and so is the footer's count of packs.
void SoakMatch::CheckAlbum() {
    const auto holdings = Server().Get<sandbox::AlbumService>().HoldingsOf(Account());
    const auto album = Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(false);
    if (!holdings || !album || Server().FindAccount(Account())->level < 8)
        return;
    std::vector<int> packs, jokers;
    for (const auto& pack : album->packs())
        (pack->IsJoker ? jokers : packs).push_back(pack->PackId);
    std::ranges::sort(packs);
    std::ranges::sort(jokers);
    auto serverPacks = holdings->packs;
    auto serverJokers = holdings->jokers;
    std::ranges::sort(serverPacks);
    std::ranges::sort(serverJokers);
    if (packs != serverPacks || jokers != serverJokers)
        Fail(fmt::format("the album holds packs [{}] and jokers [{}], the server [{}] and [{}]", fmt::join(packs, ", "),
                         fmt::join(jokers, ", "), fmt::join(serverPacks, ", "), fmt::join(serverJokers, ", ")));
    for (const auto& set : album->sets)
        for (const auto& card : set->setCards)
            if (const auto found = holdings->cards.find(card->id);
                found == holdings->cards.end() || found->second != card->counter)
                Fail(fmt::format("card {} is held {} times, on the server {}", card->id, card->counter,
                                 found == holdings->cards.end() ? -1 : found->second));
    const int shown = static_cast<int>(packs.size() + jokers.size());
    J().WaitUntil(
        [&] {
            const auto counters = PackCounters::Current();
            return counters && counters->Total() == shown;
        },
        "the footer's packs to be the album's", Seconds(30));
}

/// The album comes first among the visits and its check first among the checks.
FeatureSoak SoakMatch::AlbumsSoak() {
    return {.order = 10, .visit = &SoakMatch::VisitAlbum, .check = &SoakMatch::CheckAlbum};
}

} // namespace zuviva::soak
