#include "sandbox/boardgame/BoardGameService.h"

#include <algorithm>
#include <random>

#include "sandbox/Account.h"

namespace sandbox {

namespace {

constexpr const char* LoungePath = "tollmere/lounge_1";
constexpr int Tiers = 4;
constexpr int BossHealth = 3;
constexpr int ItemValue = 5;
constexpr int StageThreshold = 20;
constexpr int GoThreshold = 3;
constexpr int PrisonPrice = 10;

Item Good(std::string code, std::int64_t quantity, int id) {
    return Item::Block({std::move(code), quantity, id});
}

Item Goods(std::vector<Item> goods) {
    return Item::Block(std::move(goods));
}

/// A pack of rarity 0, the board's random pack.
Item RandomPack() {
    return Item::Block({"K", 1, 3, 0, 0, 1, 0, 0, 0, 0});
}

} // namespace

BoardGameService::BoardGameService(MatchHost& host) : _host(host) {}

bool BoardGameService::Handles(const std::string& code) const {
    return (code.size() == 2 && code[0] == 'Q' && code != "Q2" && code != "QB") || code == "X8";
}

void BoardGameService::ScriptDice(std::vector<int> dice) {
    _scriptedDice.insert(_scriptedDice.end(), dice.begin(), dice.end());
}

int BoardGameService::NextDie() {
    if (_scriptedDice.empty())
        return std::uniform_int_distribution<int>(1, 6)(_host.Random());
    const int die = std::clamp(_scriptedDice.front(), 1, 6);
    _scriptedDice.pop_front();
    return die;
}

BoardGameService::Progress& BoardGameService::ProgressOf(const Account& account) {
    return _progress[account.id];
}

void BoardGameService::OnLoggedIn(Account& account) {
    if (_planEnd <= Seconds())
        _planEnd = Seconds() + PlanSeconds;
    // The award that starts every match's bar, with no tiles marked yet.
    _host.Send(account.id, Message{"Q2", {PlanId, 0, -1, 0, StageThreshold, 0, 0, "", 0, Item::Block()}});
}

void BoardGameService::OnMessage(Account& account, const Message& message) {
    auto& progress = ProgressOf(account);
    if (message.code == "Q1") {
        _host.Send(account.id, Plan());
    } else if (message.code == "Q3") {
        _host.Send(account.id, Config());
    } else if (message.code == "Q4") {
        _host.Send(account.id, ProgressReply(progress));
    } else if (message.code == "Q5") {
        _host.Send(account.id, Roll(account));
    } else if (message.code == "Q6") {
        const int type = static_cast<int>(message[0].Number());
        _host.Send(account.id, Message{"Q6", {0, type, account.balance, Goods({Good("C", 1000, -1)})}});
        if (type == 0 && progress.tier < Tiers) {
            ++progress.tier;
            progress.bossDamage = 0;
        }
    } else if (message.code == "Q7") {
        const bool full = progress.goBalance >= GoThreshold;
        progress.goBalance = full ? progress.goBalance - GoThreshold : progress.goBalance;
        _host.Send(account.id,
                   Message{"Q7", {0, full ? 2 : 1, Goods({Good("MR", full ? 3 : 1, -1)}), progress.goBalance}});
    } else if (message.code == "Q8") {
        if (progress.gems < PrisonPrice) {
            _host.Send(account.id, Message{"Q8", {2}});
            return;
        }
        progress.gems -= PrisonPrice;
        progress.prisonEnd = 0;
        _host.Send(account.id, Message{"Q8", {0, progress.gems}});
    }
    if (message.code == "X8" && message.items.size() >= 2 && message[0].Number() == 3) {
        // The next die, rolled at once: the cheat answers as a roll does, and sends no reply of its own.
        ScriptDice({static_cast<int>(message[1].Number())});
        _host.Send(account.id, Roll(account));
    }
    // The end of a tutorial ("Q9") is not answered: the server only ever starts one.
}

Message BoardGameService::Plan() const {
    const Item paths = Item::Block({Item::Block({LoungePath}), Item::Block()});
    const Item legend = Item::Block({Item::Block({1, Goods({Good("MR", 1, -1)})}),
                                     Item::Block({2, Goods({Good("MR", 3, -1), Good("C", 500, -1)})})});
    return Message{"Q1", {0, PlanId, Seconds() - 3600, _planEnd, 5, paths, legend}};
}

Message BoardGameService::Config() const {
    // Cheap tables give items at one and a half times, the dearer ones at twice the rate.
    const Item events = Item::Block({Item::Block({1, 0, ItemValue})});
    const Item cheap = Item::Block({0, 5000, Item::Block({-1}), "1.5", events, "0"});
    const Item dear = Item::Block({5001, 1000000000, Item::Block({-1}), "2", events, "0"});
    return Message{"Q3", {0, PlanId, Item::Block({cheap, dear})}};
}

Item BoardGameService::Tile(int index) {
    switch (index) {
    case 0:
        return Goods({Good("BF", 1, 57)});
    case 4:
        return Goods({Good("BF", 1, 51)});
    case 7:
        return Goods({Good("BF", 1, 50)});
    case 11:
        return Goods({Good("BF", 1, 52)});
    case 14:
        return Goods({Good("BF", 1, 54)});
    case 18:
        return Goods({Good("BF", 1, 56)});
    case 21:
        return Goods({Good("BF", 1, 55)});
    case 25:
        return Goods({Good("BF", 1, 59)});
    case 9:
        return Goods({Good("G", 5, -1)});
    case 16:
        return Goods({Item::Block({"K", 1, 4, 3, 0, 1, 0, 0, 0, 0})});
    default:
        if (index % 5 == 3)
            return Goods({RandomPack()});
        if (index % 3 == 0)
            return Goods({Good("MR", 1, -1)});
        return Goods({Good("C", 200 * (index % 4 + 1), -1)});
    }
}

Message BoardGameService::ProgressReply(const Progress& progress) const {
    std::vector<Item> tiles;
    for (int i = 0; i < Tiles; ++i)
        tiles.push_back(Tile(i));
    const Item wheel = Item::Block({Goods({Good("C", 500, -1)}), Goods({Good("MR", 2, -1)}),
                                    Goods({Good("C", 1500, -1)}), Goods({Good("G", 5, -1)})});
    const std::string state = progress.bossDamage >= BossHealth ? "C" : "I";
    return Message{"Q4",
                   {0,
                    "I",
                    state,
                    6,
                    progress.dice,
                    progress.tile,
                    progress.tier,
                    Goods({Good("C", 5000, -1)}),
                    Goods({Good("C", 1000 * progress.tier, -1)}),
                    BossHealth,
                    progress.bossDamage,
                    progress.prisonEnd,
                    PrisonPrice,
                    progress.doubleEnd,
                    Tiers,
                    GoThreshold,
                    progress.goBalance,
                    wheel,
                    progress.gems,
                    Item::Block(tiles),
                    0}};
}

Message BoardGameService::Roll(Account& account) {
    auto& progress = ProgressOf(account);
    if (progress.dice < 1)
        return Message{"Q5", {2}};
    --progress.dice;
    ++progress.rolls;
    const int die = NextDie();
    const std::int64_t now = Seconds();
    if (progress.prisonEnd > now) {
        // A six frees the player, who then moves; any other roll keeps them in.
        if (die != 6)
            return Message{"Q5",
                           {0, die, account.balance, progress.dice, Item::Block(), progress.bossDamage, progress.tile,
                            progress.tile, progress.prisonEnd, PrisonPrice, progress.doubleEnd, progress.goBalance, 0}};
        progress.prisonEnd = 0;
    }
    const int landed = (progress.tile + die) % Tiles;
    int next = landed;
    if (landed == 4)
        next = (landed + 2) % Tiles;
    else if (landed == 11)
        next = 0;
    // The go tile gives a point to a walk that passes it and two to a piece that ends on it.
    const bool passedGo = landed < progress.tile && landed != 0;
    progress.goBalance += (passedGo ? 1 : 0) + (next == 0 ? 2 : 0);
    progress.tile = next;
    Item goods = Item::Block();
    int spin = 0;
    const bool doubled = progress.doubleEnd > now;
    const int factor = doubled ? 2 : 1;
    switch (next) {
    case 7:
        progress.bossDamage = std::min(progress.bossDamage + 1, BossHealth);
        break;
    case 14:
        progress.doubleEnd = now + 600;
        break;
    case 18:
        spin = std::uniform_int_distribution<int>(0, 3)(_host.Random());
        goods = spin == 1   ? Goods({Good("MR", 2 * factor, -1)})
                : spin == 3 ? Goods({Good("G", 5 * factor, -1)})
                            : Goods({Good("C", (spin == 0 ? 500 : 1500) * factor, -1)});
        break;
    case 21:
        progress.prisonEnd = now + 3600;
        break;
    case 0:
    case 25:
        break;
    default:
        goods = Tile(next);
        if (goods.Items().front().Items().front().Text() == "C")
            goods = Goods({Good("C", goods.Items().front().Items()[1].Number() * factor, -1)});
        break;
    }
    // Rolls won on the tile are in the balance already; coins are the app's to credit.
    if (!goods.Items().empty() && goods.Items().front().Items().front().Text() == "MR")
        progress.dice += static_cast<int>(goods.Items().front().Items()[1].Number());
    if (!goods.Items().empty() && goods.Items().front().Items().front().Text() == "C") {
        account.balance += goods.Items().front().Items()[1].Number();
        _host.SaveAccounts();
    }
    return Message{"Q5",
                   {0, die, account.balance, progress.dice, goods, progress.bossDamage, landed, next,
                    progress.prisonEnd, PrisonPrice, progress.doubleEnd, progress.goBalance, spin}};
}

} // namespace sandbox
