// The goods between matches: what the app shows of each purse (the header's coins, the footer's rolls and packs, and
// after a visit the lounge's rolls and gems or the mini-game's tickets and gems, which each reads afresh when it
// opens) must be what the server holds; and over a visit to a feature, each purse must have changed on the server by
// what it says the feature paid and took.

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "SoakMatch.h"
#include "comms/models/albums/CollectiblesModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "economy/minigame/MiniGameModel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/text/Text.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/tollmere/controllers/BaseTollmereController.h"
#include "lobby/footer/LobbyBanner.h"
#include "ui/widgets/SimpleNotificationView.h"

namespace zuviva::soak {

using engine::Seconds;

namespace {

/// The rolls that the footer's board game banner shows on its badge; none while it shows none.
std::optional<std::int64_t> FooterRolls() {
    const auto footers = engine::Scene::FindComponents<LobbyFooterView>();
    const auto banner = footers.empty() ? nullptr : footers.front()->GetBannerByFeature(ZuvivaFeatures::Tollmere);
    const auto badge = banner ? banner->GetNode()->GetComponentInChildren<SimpleNotificationView>(true) : nullptr;
    const auto text = badge ? badge->GetNode()->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
    if (!text || !badge->GetNode()->ActiveInHierarchy() || text->Value().empty() ||
        !std::ranges::all_of(text->Value(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(text->Value());
}

} // namespace

SoakMatch::Goods SoakMatch::TakeGoods(Screen screen) {
    Goods goods;
    const auto* account = Server().FindAccount(Account());
    goods.held["coins"] = account->balance;
    goods.shown["coins"] = Bg::M().player->balance();
    goods.held["rolls"] = Server().BoardGameRolls(Account());
    if (const auto board = BaseTollmereController::Instance(); board && board->progress()) {
        goods.shown["rolls"] = board->currentDicesAmount();
        if (screen == Screen::Lounge)
            goods.shown["gems in the lounge"] = board->gemBalance();
    }
    if (const auto rolls = FooterRolls())
        goods.shown["rolls on the footer"] = *rolls;
    const auto gems = account->goods.find("G");
    goods.held["gems"] = gems == account->goods.end() ? 0 : gems->second;
    goods.held["tickets"] = Server().MiniGameTickets(Account());
    // The mini-game's purses are the app's once it has read the player's progress.
    if (const auto& miniGame = MiniGameModel::Instance();
        screen == Screen::MiniGame && miniGame && !miniGame->State.empty()) {
        goods.shown["gems in the mini-game"] = miniGame->SecondaryItemCurrency.balance;
        goods.shown["tickets"] = miniGame->MainCurrency.balance;
    }
    if (const auto holdings = Server().AlbumHoldings(Account()); holdings && account->level >= 8) {
        goods.held["packs"] = static_cast<std::int64_t>(holdings->packs.size() + holdings->jokers.size());
        if (const auto album = Bg::C().collectibles->controller()->GetCurrentAlbum(false))
            goods.shown["packs"] = static_cast<std::int64_t>(album->packs().size());
    }
    goods.ledger = Server().GoodsLedger(Account());
    return goods;
}

std::vector<std::string> SoakMatch::GoodsAstray(const Goods& goods) {
    std::vector<std::string> astray;
    for (const auto& [purse, shown] : goods.shown) {
        const auto held = goods.held.at(purse.starts_with("rolls")  ? std::string("rolls")
                                        : purse.starts_with("gems") ? std::string("gems")
                                                                    : purse);
        if (shown != held)
            astray.push_back(fmt::format("{} shown {}, held {}", purse, shown, held));
    }
    return astray;
}

void SoakMatch::CheckGoods(Screen screen) {
    // A count that is still flying to its purse lands within a few seconds.
    auto astray = GoodsAstray(TakeGoods(screen));
    for (int wait = 0; wait < 60 && !astray.empty(); ++wait) {
        J().Wait(Seconds(0.5));
        astray = GoodsAstray(TakeGoods(screen));
    }
    if (!astray.empty())
        Fail("the app shows other goods than the server holds: " + fmt::format("{}", fmt::join(astray, "; ")));
}

void SoakMatch::CheckVisitGoods(const Goods& before, Screen screen, const std::string& visit,
                                std::initializer_list<std::string_view> purses) {
    CheckGoods(screen);
    const Goods after = TakeGoods(screen);
    const auto change = [](const std::map<std::string, std::int64_t>& from,
                           const std::map<std::string, std::int64_t>& to, const std::string& purse) {
        const auto was = from.find(purse);
        const auto is = to.find(purse);
        return (is == to.end() ? 0 : is->second) - (was == from.end() ? 0 : was->second);
    };
    for (const auto purse : purses) {
        const std::string name(purse);
        const auto paid = change(before.ledger, after.ledger, name);
        const auto held = change(before.held, after.held, name);
        if (held != paid)
            Fail(fmt::format("{}: the server's {} changed by {}, while it paid and took {}", visit, name, held, paid));
        // A prize that the app counted twice, or lost, shows in its own change.
        if (before.shown.contains(name) && after.shown.contains(name)) {
            const auto shown = change(before.shown, after.shown, name);
            if (shown != paid)
                Fail(fmt::format("{}: the app's {} changed by {}, while the server paid and took {}", visit, name,
                                 shown, paid));
        }
    }
}

} // namespace zuviva::soak
