// The goods between matches: what the screens show of each purse must be what the server holds. The lobby shows the
// coins on its header and the rolls and packs on its footer's badges; the lounge shows its rolls on the roll button and
// the gems in its prison; the mini-game shows its tickets and gems on its top bar; the album shows the cards of each
// set on the set's tile. After each match the soak opens each screen that shows a purse the lobby does not. Over a
// visit to a feature, each purse must have changed on the server by what it says the feature paid and took.

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
#include "features/albums/models/CollectiblesModel.h"
#include "features/albums/views/CollectiblesView.h"
#include "features/framework/host/adapter/GameAdapterTypes.h"
#include "features/minigames/controllers/MiniGamesController.h"
#include "features/minigames/models/MiniGameModel.h"
#include "features/tollmere/InstallTollmere.h"
#include "features/tollmere/views/TollmerePopup.h"
#include "lobby/footer/LobbyBanner.h"
#include "sandbox/albums/AlbumService.h"
#include "sandbox/boardgame/BoardGameService.h"
#include "sandbox/minigames/MiniGameService.h"
#include "ui/widgets/SimpleNotificationView.h"

namespace zuviva::soak {

using engine::Seconds;

namespace {

/// A count as a screen writes it ("12,345", "X40"); none while its text is hidden or holds no count.
std::optional<std::int64_t> Count(const engine::Ref<engine::ui::Text>& text) {
    if (!text || !text->GetNode()->ActiveInHierarchy())
        return std::nullopt;
    std::string digits;
    for (const char c : text->Value())
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c != ',' && c != 'X')
            return std::nullopt;
    if (digits.empty())
        return std::nullopt;
    return std::stoll(digits);
}

/// The count that the text at `path` under `root` shows.
std::optional<std::int64_t> CountAt(const engine::Ref<engine::Node>& root, std::string_view path) {
    const auto node = root ? root->Find(path) : engine::Ref<engine::Node>{};
    return Count(node ? node->GetComponent<engine::ui::Text>() : engine::Ref<engine::ui::Text>{});
}

/// The rolls that the footer's board game banner shows on its badge; none while it shows none.
std::optional<std::int64_t> FooterRolls() {
    const auto footers = engine::Scene::FindComponents<LobbyFooterView>();
    const auto banner = footers.empty() ? nullptr : footers.front()->GetBanner(BOARD_GAME_FOOTER_SLOT);
    const auto badge = banner ? banner->GetNode()->GetComponentInChildren<SimpleNotificationView>(true) : nullptr;
    if (!badge || !badge->GetNode()->ActiveInHierarchy())
        return std::nullopt;
    return Count(badge->GetNode()->GetComponentInChildren<engine::ui::Text>(true));
}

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

/// The lounge's root while it shows; none otherwise.
engine::Ref<engine::Node> LoungeShown() {
    const auto lounge =
        Bg::V().BgPopupsLayer ? Bg::V().BgPopupsLayer->GetComponentInChildren<TollmerePopup>() : nullptr;
    return lounge && lounge->IsDisplayed() ? lounge->GetNode() : engine::Ref<engine::Node>{};
}

/// The mini-game's root while it shows in its overlay; none otherwise.
engine::Ref<engine::Node> MiniGameShown() {
    const auto controller = MiniGamesController::Instance();
    const auto popup = controller ? controller->MiniGamePopupRef() : nullptr;
    const auto root = popup ? popup->Content() : engine::Ref<engine::Node>{};
    return root && root->ActiveInHierarchy() ? root : engine::Ref<engine::Node>{};
}

} // namespace

SoakMatch::Goods SoakMatch::TakeGoods() {
    Goods goods;
    const auto* account = Server().FindAccount(Account());
    goods.held["coins"] = account->balance;
    const auto lobby = Bg::V().lobby();
    const auto header = lobby ? lobby->FindDescendant("Header") : engine::Ref<engine::Node>{};
    if (const auto coins = CountAt(header, "Coins/Balance"))
        goods.shown["coins"] = *coins;
    goods.held["rolls"] = Server().Get<sandbox::BoardGameService>().Rolls(Account());
    if (const auto rolls = FooterRolls())
        goods.shown["rolls on the footer"] = *rolls;
    const auto gems = account->goods.find("G");
    goods.held["gems"] = gems == account->goods.end() ? 0 : gems->second;
    if (const auto lounge = LoungeShown()) {
        if (const auto rolls = CountAt(lounge, "Lounge/Roll/RollCount"))
            goods.shown["rolls in the lounge"] = *rolls;
        const auto prison = lounge->FindDescendant("Prison");
        if (const auto prisonGems = CountAt(prison, "Screen/Box/Gems/Value"))
            goods.shown["gems in the prison"] = *prisonGems;
    }
    goods.held["tickets"] = Server().Get<sandbox::MiniGameService>().Tickets(Account());
    // The mini-game's counters are the player's once the game has read the player's progress.
    if (const auto game = MiniGameShown();
        game && MiniGameModel::Instance() && !MiniGameModel::Instance()->State.empty()) {
        if (const auto shown = CountAt(game, "TopBar/Tickets/Amount"))
            goods.shown["tickets"] = *shown;
        if (const auto shown = CountAt(game, "TopBar/Gems/Amount"))
            goods.shown["gems in the mini-game"] = *shown;
    }
    if (const auto holdings = Server().Get<sandbox::AlbumService>().HoldingsOf(Account());
        holdings && account->level >= 8) {
        goods.held["packs"] = static_cast<std::int64_t>(holdings->packs.size() + holdings->jokers.size());
        if (const auto packs = FooterPacks())
            goods.shown["packs"] = *packs;
    }
    goods.ledger = Server().GoodsLedger(Account());
    return goods;
}

namespace {

/// The purse that a count on a screen shows.
std::string PurseOf(const std::string& shown) {
    for (const auto* purse : {"rolls", "gems"})
        if (shown.starts_with(purse))
            return purse;
    return shown;
}

} // namespace

std::vector<std::string> SoakMatch::GoodsAstray(const Goods& goods) {
    std::vector<std::string> astray;
    for (const auto& [purse, shown] : goods.shown) {
        const auto held = goods.held.at(PurseOf(purse));
        if (shown != held)
            astray.push_back(fmt::format("{} shown {}, held {}", purse, shown, held));
    }
    return astray;
}

void SoakMatch::CheckGoods() {
    // A count that is still flying to its purse, or counting up, lands within a few seconds.
    auto astray = GoodsAstray(TakeGoods());
    for (int wait = 0; wait < 60 && !astray.empty(); ++wait) {
        J().Wait(Seconds(0.5));
        astray = GoodsAstray(TakeGoods());
    }
    if (!astray.empty())
        Fail("the app shows other goods than the server holds: " + fmt::format("{}", fmt::join(astray, "; ")));
}

void SoakMatch::CheckVisitGoods(const Goods& before, const std::string& visit,
                                std::initializer_list<std::string_view> purses) {
    CheckGoods();
    const Goods after = TakeGoods();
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
        // A prize that the app counted twice, or lost, shows in the change of a count that the lobby shows.
        for (const auto& [shownName, was] : before.shown) {
            if (PurseOf(shownName) != name || !after.shown.contains(shownName))
                continue;
            if (const auto shown = after.shown.at(shownName) - was; shown != paid)
                Fail(fmt::format("{}: the app's {} changed by {}, while the server paid and took {}", visit, shownName,
                                 shown, paid));
        }
    }
}

/// After a match, every count that a screen shows: the lobby's, then the lounge's, the mini-game's and the album's,
/// each opened for it where the player's level opens it.
void SoakMatch::CheckShownGoods() {
    CheckGoods();
    OpenLounge();
    CheckGoods();
    CloseLounge();
    SettleLobby();
    if (Server().FindAccount(Account())->level < 8)
        return;
    OpenMiniGame();
    CheckGoods();
    LeaveMiniGame();
    SettleLobby();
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
void SoakMatch::CheckCardsShown(const engine::Ref<CollectiblesView>& view) {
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

namespace {

/// The parameters of a message as the app's log writes it ("0,3,{{G,5,-1}},7"), split where no brace is open.
std::vector<std::string> Params(std::string_view text) {
    std::vector<std::string> params(1);
    int depth = 0;
    for (const char c : text) {
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        if (c == ',' && depth == 0)
            params.emplace_back();
        else
            params.back() += c;
    }
    return params;
}

/// A block's items: "{{C,500,-1},{G,5,-1}}" holds "{C,500,-1}" and "{G,5,-1}".
std::vector<std::string> Items(const std::string& block) {
    if (block.size() < 2 || block.front() != '{' || block.back() != '}')
        return {};
    const auto inner = std::string_view(block).substr(1, block.size() - 2);
    return inner.empty() ? std::vector<std::string>{} : Params(inner);
}

std::int64_t Number(const std::string& text) {
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}

/// Adds a goods list as a reply carries it to the purses: "C" coins, "G" gems, "MR" rolls, "T" tickets, "K" packs.
void AddGoods(std::map<std::string, std::int64_t>& purses, const std::string& block) {
    static const std::map<std::string, std::string, std::less<>> kinds{
        {"C", "coins"}, {"G", "gems"}, {"MR", "rolls"}, {"T", "tickets"}, {"K", "packs"}};
    for (const auto& good : Items(block)) {
        const auto fields = Items(good);
        if (fields.size() >= 2)
            if (const auto kind = kinds.find(fields[0]); kind != kinds.end())
                purses[kind->second] += Number(fields[1]);
    }
}

} // namespace

std::map<std::string, std::int64_t> SoakMatch::ShownPayments(std::size_t fromLine) const {
    // Each reply that the app handled, as its log writes it: "EXEC : [Message: code=Q5, params=...]".
    constexpr std::string_view mark = "EXEC : [Message: code=";
    std::map<std::string, std::int64_t> shown;
    const auto lines = _journey->LogLines();
    for (std::size_t index = fromLine; index < lines.size(); ++index) {
        const auto& line = lines[index];
        const auto at = line.find(mark);
        if (at == std::string::npos || line.size() < at + mark.size() + 12)
            continue;
        const auto code = line.substr(at + mark.size(), 2);
        const auto start = line.find("params=", at);
        const auto end = line.rfind(']');
        if (start == std::string::npos || end == std::string::npos || end < start)
            continue;
        const auto params = Params(std::string_view(line).substr(start + 7, end - start - 7));
        if (params.empty() || params[0] != "0")
            continue;
        if (code == "Q5" && params.size() > 4) {
            // A roll that was taken shows its die, and the prize of the tile it lands on.
            --shown["rolls"];
            ++shown["rolls answered"];
            AddGoods(shown, params[4]);
        } else if ((code == "Q6" && params.size() > 3) || (code == "Q7" && params.size() > 2)) {
            AddGoods(shown, params[code == "Q6" ? 3 : 2]);
        } else if (code == "NC" && params.size() > 8) {
            const auto& model = *MiniGameModel::Instance();
            switch (Number(params[3])) {
            case 0:
                shown["tickets"] -= model.MainCurrency.entryFeeThreshold;
                break;
            case 1:
                shown["gems"] -= model.SecondaryItemCurrency.entryFeeThreshold;
                break;
            // A revive's price is the one that the game-over panel showed when the player revived: the cost list that
            // the game holds now may be a later one, sent at a restart after that revive.
            case 4: {
                // The tickets won fill the purse up to its cap, from the balance that the reply gives before them.
                std::map<std::string, std::int64_t> collected;
                AddGoods(collected, params[8]);
                const auto before = Number(params[6]);
                collected["tickets"] = std::min(model.MainCurrencyMaxCapacity, before + collected["tickets"]) - before;
                for (const auto& [purse, quantity] : collected)
                    shown[purse] += quantity;
                break;
            }
            default:
                break;
            }
        }
    }
    return shown;
}

void SoakMatch::CheckPaidAsShown(const Goods& before, std::size_t fromLine, int rolls, const std::string& visit,
                                 std::initializer_list<std::string_view> purses) {
    auto shown = ShownPayments(fromLine);
    for (const auto& [purse, quantity] : std::exchange(_paidOnScreen, {}))
        shown[purse] += quantity;
    // Each press of the roll button is answered by one roll, and none comes unasked.
    if (rolls >= 0 && shown["rolls answered"] != rolls)
        Fail(fmt::format("{}: the app was answered {} rolls for {} presses", visit, shown["rolls answered"], rolls));
    const auto ledger = Server().GoodsLedger(Account());
    for (const auto purse : purses) {
        const std::string name(purse);
        const auto was = before.ledger.find(name);
        const auto is = ledger.find(name);
        const auto paid = (is == ledger.end() ? 0 : is->second) - (was == before.ledger.end() ? 0 : was->second);
        if (paid != shown[name])
            Fail(fmt::format("{}: the server paid and took {} {}, while the app showed {}", visit, paid, name,
                             shown[name]));
    }
}

} // namespace zuviva::soak
