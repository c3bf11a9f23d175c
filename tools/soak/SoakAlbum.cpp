// The album between matches: the seed may raise the account to the album's level, then opens the album by its
// footer button, a pack and a joker; after the match the album must hold what the server holds.

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "SoakMatch.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/text/Text.h"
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
#include "ui/widgets/SimpleNotificationView.h"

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

constexpr int ALBUM_LEVEL = 8;

/// The packs and jokers that the footer's album button counts on its badge, which it hides while there are none.
std::optional<std::int64_t> FooterPacks() {
    const auto lobby = Bg::V().lobby();
    const auto button = lobby ? lobby->FindDescendant("Albums") : engine::Ref<engine::Node>{};
    if (!button || !button->ActiveInHierarchy())
        return std::nullopt;
    const auto badge = button->GetComponentInChildren<SimpleNotificationView>(true);
    if (!badge || !badge->GetNode()->ActiveInHierarchy())
        return 0;
    return Count(badge->GetNode()->GetComponentInChildren<engine::ui::Text>(true));
}

/// The album's part in a match.
class AlbumPart : public SoakFeature {
public:
    using SoakFeature::SoakFeature;
    void Visit() override;
    void Check() override;
    void CheckShownGoods() override;
    void ReadGoods(Goods& goods) override;
    /// A level-up to the album's level builds its views in the lobby, which stay.
    LeftBehind MayLeave(int before, int after) const override {
        return {.objects = before < ALBUM_LEVEL && after >= ALBUM_LEVEL};
    }

private:
    View OpenAlbum();
    /// Draws the fault that strikes an album's tap: a delayed reply to `code`, set here, and then 0 for no more,
    /// 1 for a cut or 2 for a restart after the tap.
    int StrikeAlbum(const char* code, const char* what);
    void StrikeAfterTap(int strike, const char* what);
    bool OpenAPack(const View& view, int rarity);
    void SettleAlbum(const View& view);
    bool UseJoker(const View& view);
    void CheckCardsShown(const View& view);
};

} // namespace

/// The album of a collector: the seed may first raise the account to the album's level through the sandbox's
/// console. Opens the album by its footer button, then a pack from the packs inventory and a joker on a missing card
/// it reaches, each by taps; a delayed reply, a cut or a restart may strike the pack and the joker, after which the
/// player opens the album again and goes on. Each spent pack and drawn card must then be the server's.
void AlbumPart::Visit() {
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
View AlbumPart::OpenAlbum() {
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
int AlbumPart::StrikeAlbum(const char* code, const char* what) {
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
void AlbumPart::StrikeAfterTap(int strike, const char* what) {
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
bool AlbumPart::OpenAPack(const View& view, int rarity) {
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
void AlbumPart::SettleAlbum(const View& view) {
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
bool AlbumPart::UseJoker(const View& view) {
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
void AlbumPart::Check() {
    const auto holdings = Server().Get<sandbox::AlbumService>().HoldingsOf(Account());
    const auto album = Bg::C().Find<BgCollectiblesController>()->controller()->GetCurrentAlbum(false);
    if (!holdings || !album || Server().FindAccount(Account())->level < ALBUM_LEVEL)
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

/// The packs and jokers that the album holds are the server's, and the footer counts them.
void AlbumPart::ReadGoods(Goods& goods) {
    const auto* account = Server().FindAccount(Account());
    if (const auto holdings = Server().Get<sandbox::AlbumService>().HoldingsOf(Account());
        holdings && account->level >= ALBUM_LEVEL) {
        goods.held["packs"] = static_cast<std::int64_t>(holdings->packs.size() + holdings->jokers.size());
        if (const auto packs = FooterPacks())
            goods.shown["packs"] = *packs;
    }
}

/// The album's page shows the cards that each set holds, once the album opens.
void AlbumPart::CheckShownGoods() {
    if (Server().FindAccount(Account())->level < ALBUM_LEVEL)
        return;
    const auto view = OpenAlbum();
    CheckCardsShown(view);
    SettleLobby();
    // The album slides away over the lobby before the lobby's own buttons take taps again.
    J().WaitUntil(
        [] {
            return std::ranges::none_of(engine::Scene::FindComponents<BgCollectiblesView>(), [](const auto& album) {
                return album && album->GetNode()->ActiveInHierarchy();
            });
        },
        "the album to slide away", Seconds(10));
}

/// The album page shows on each set's tile how many of its cards are held: as many as the server holds.
void AlbumPart::CheckCardsShown(const View& view) {
    const auto holdings = Server().Get<sandbox::AlbumService>().HoldingsOf(Account());
    const auto album = view->albumModel();
    if (!holdings)
        return;
    std::vector<std::string> astray;
    const auto take = [&] {
        astray.clear();
        for (std::size_t index = 0; index < album->sets.size(); ++index) {
            const auto& set = album->sets[index];
            if (!set->isParticipating())
                continue;
            const auto total = static_cast<int>(set->setCards.size());
            const int held = static_cast<int>(std::ranges::count_if(set->setCards, [&](const auto& card) {
                const auto found = holdings->cards.find(card->id);
                return found != holdings->cards.end() && found->second > 0;
            }));
            const auto tile = view->GetNode()->FindDescendant(fmt::format("Set{}", index + 1));
            const auto label = tile ? tile->FindDescendant("Progress") : engine::Ref<engine::Node>{};
            const auto text = label ? label->Find("Label") : engine::Ref<engine::Node>{};
            const bool completed = tile && tile->Find("Completed") && tile->Find("Completed")->ActiveInHierarchy();
            const std::string shown = completed ? fmt::format("{}/{}", total, total)
                                      : text && text->ActiveInHierarchy()
                                          ? text->GetComponent<engine::ui::Text>()->Value()
                                          : std::string("nothing");
            if (shown != fmt::format("{}/{}", held, total))
                astray.push_back(
                    fmt::format("set {} shows {}, the server holds {} of {}", index + 1, shown, held, total));
        }
        return astray.empty();
    };
    for (int wait = 0; wait < 20 && !take(); ++wait)
        J().Wait(Seconds(0.5));
    if (!astray.empty())
        Fail("the album shows other cards than the server holds: " + fmt::format("{}", fmt::join(astray, "; ")));
}

/// The album comes first among the visits and its check first among the checks; its screen is opened last when the
/// goods that every screen shows are read.
FeatureSoak AlbumsSoak() {
    return {.order = 10, .shownOrder = 30, .make = &Make<AlbumPart>};
}

} // namespace zuviva::soak
