// The goods between matches: what the screens show of each purse must be what the server holds. The lobby shows the
// coins on its header, and each feature names the purses that its screens and the lobby's footer show. After each
// match the soak opens each screen that shows a purse the lobby does not. Over a visit to a feature, each purse must
// have changed on the server by what it says the feature paid and took, and by what the app was shown.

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
#include "engine/ui/text/Text.h"

namespace zuviva::soak {

using engine::Seconds;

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

std::optional<std::int64_t> CountAt(const engine::Ref<engine::Node>& root, std::string_view path) {
    const auto node = root ? root->Find(path) : engine::Ref<engine::Node>{};
    return Count(node ? node->GetComponent<engine::ui::Text>() : engine::Ref<engine::ui::Text>{});
}

Goods SoakMatch::TakeGoods() {
    Goods goods;
    const auto* account = Server().FindAccount(Account());
    goods.held["coins"] = account->balance;
    const auto lobby = Bg::V().lobby();
    const auto header = lobby ? lobby->FindDescendant("Header") : engine::Ref<engine::Node>{};
    if (const auto coins = CountAt(header, "Coins/Balance"))
        goods.shown["coins"] = *coins;
    const auto gems = account->goods.find("G");
    goods.held["gems"] = gems == account->goods.end() ? 0 : gems->second;
    for (const auto& feature : _features)
        feature->ReadGoods(goods);
    goods.ledger = Server().GoodsLedger(Account());
    return goods;
}

namespace {

/// The purse that a count on a screen shows: the one whose name it begins with.
std::string PurseOf(const Goods& goods, const std::string& shown) {
    for (const auto& [purse, held] : goods.held)
        if (shown == purse || shown.starts_with(purse + " "))
            return purse;
    return shown;
}

} // namespace

std::vector<std::string> SoakMatch::GoodsAstray(const Goods& goods) {
    std::vector<std::string> astray;
    for (const auto& [purse, shown] : goods.shown) {
        const auto held = goods.held.at(PurseOf(goods, purse));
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
            if (PurseOf(before, shownName) != name || !after.shown.contains(shownName))
                continue;
            if (const auto shown = after.shown.at(shownName) - was; shown != paid)
                Fail(fmt::format("{}: the app's {} changed by {}, while the server paid and took {}", visit, shownName,
                                 shown, paid));
        }
    }
}

/// After a match, every count that a screen shows: the lobby's, then those of each feature's screens, each opened for
/// it where the player's level opens it.
void SoakMatch::CheckShownGoods() {
    CheckGoods();
    for (auto* feature : _byShownOrder)
        feature->CheckShownGoods();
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

} // namespace

std::int64_t Number(const std::string& text) {
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}

void AddGoods(Purses& purses, const std::string& block) {
    static const std::map<std::string, std::string, std::less<>> kinds{
        {"C", "coins"}, {"G", "gems"}, {"MR", "rolls"}, {"T", "tickets"}, {"K", "packs"}};
    for (const auto& good : Items(block)) {
        const auto fields = Items(good);
        if (fields.size() >= 2)
            if (const auto kind = kinds.find(fields[0]); kind != kinds.end())
                purses[kind->second] += Number(fields[1]);
    }
}

Purses SoakMatch::ShownPayments(std::size_t fromLine) const {
    // Each reply that the app handled, as its log writes it: "EXEC : [Message: code=Q5, params=...]".
    constexpr std::string_view mark = "EXEC : [Message: code=";
    Purses shown;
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
        for (const auto& feature : _features)
            feature->ReadPayment(code, params, shown);
    }
    return shown;
}

Purses SoakMatch::PaidAsShown(std::size_t fromLine) {
    auto shown = ShownPayments(fromLine);
    for (const auto& [purse, quantity] : std::exchange(_paidOnScreen, {}))
        shown[purse] += quantity;
    return shown;
}

void SoakMatch::CheckPaidAsShown(const Goods& before, Purses shown, const std::string& visit,
                                 std::initializer_list<std::string_view> purses) {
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
