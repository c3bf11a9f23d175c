// The album between matches: the seed may raise the account to the album's level, then opens the album by its
// footer button, a pack and a joker; after the match the album must hold what the server holds.

#include <algorithm>
#include <chrono>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "SoakMatch.h"
#include "comms/models/albums/CollectiblesModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/views/CollectiblesView.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/loading/Preloader.h"

namespace zuviva::soak {

using engine::Seconds;

/// The album of a collector: the seed may first raise the account to the album's level through the sandbox's
/// console. Opens the album by its footer button, a pack, and a joker on a missing card it reaches, while a cut
/// or a delay may strike the pack; each spent pack and drawn card must then be the server's.
void SoakMatch::VisitAlbum() {
    constexpr int ALBUM_LEVEL = 8;
    if (!RaiseLevel(ALBUM_LEVEL, 0.6))
        return;
    const auto albums = [] { return Bg::C().collectibles->controller(); };
    J().WaitUntil([&] { return albums()->GetCurrentAlbum(false) != nullptr; }, "the album list", Seconds(30));
    Note("album");
    J().Wait(Seconds(1.5));
    J().Tap("Albums");
    engine::Ref<CollectiblesView> view;
    J().WaitUntil(
        [&view] {
            const auto popup = Bg::C().popups->TryGetActivePopup<BgCollectiblesView>();
            view = popup ? popup->collectiblesView() : engine::Ref<CollectiblesView>{};
            return view && view->albumModel() && !Bg::V().preloader()->IsShown();
        },
        "the album", Seconds(30));
    J().Wait(Seconds(1));
    const auto album = view->albumModel();
    const auto regular = std::ranges::find_if(album->packs(), [](const auto& pack) { return !pack->IsJoker; });
    if (regular != album->packs().end()) {
        Note("pack");
        const auto held = album->packs().size();
        bool cut = false;
        if (Chance(0.2)) {
            Note("pack delayed");
            AllowFaultErrors(Fault::Delays);
            Server().SetFault(
                "A3",
                {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::milliseconds(Pick(500, 4000)), .times = 1});
        }
        albums()->OpenPack((*regular)->MaxRarity, album);
        if (Chance(0.15)) {
            // The line goes while the pack opens: the album closes, and the lobby comes back with the connection.
            cut = true;
            J().RunFrames(Pick(1, 30));
            Drop("a pack");
            WaitForLobby();
        } else {
            J().WaitUntil([&] { return album->packs().size() < held; }, "the pack opened", Seconds(30));
            J().Wait(Seconds(Pick(1, 4)));
        }
        Server().ClearFaults();
        if (cut)
            return SettleLobby();
    }
    if (UseJoker(*album))
        J().Wait(Seconds(2));
    SettleLobby();
}

/// Spends the album's first joker on a missing card of a set that takes part, within its rarity; false when
/// there is none to spend.
bool SoakMatch::UseJoker(CollectiblesAlbumModel& album) {
    const auto joker = std::ranges::find_if(album.packs(), [](const auto& pack) { return pack->IsJoker; });
    if (joker == album.packs().end())
        return false;
    for (const auto& set : album.sets)
        for (const auto& card : set->setCards)
            if (set->isPariticipating() && card->counter == 0 && card->rarity <= (*joker)->MaxRarity) {
                Note("joker");
                const auto held = album.packs().size();
                Bg::C().collectibles->controller()->UseJokerPack(album.id, set->id, card->id, (*joker)->PackId);
                J().WaitUntil([&] { return album.packs().size() < held && card->counter == 1; }, "the joker spent",
                              Seconds(30));
                return true;
            }
    return false;
}

/// The packs, jokers and cards that the album shows are the server's, and so is the footer's count of packs.
void SoakMatch::CheckAlbum() {
    const auto holdings = Server().AlbumHoldings(Account());
    const auto album = Bg::C().collectibles->controller()->GetCurrentAlbum(false);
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
    J().WaitUntil([&] { return Bg::M().player->DisplayedNumberOfTotalPacks() == shown; },
                  "the footer's packs to be the album's", Seconds(30));
}

} // namespace zuviva::soak
