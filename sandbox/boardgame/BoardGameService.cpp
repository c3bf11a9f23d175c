#include "sandbox/boardgame/BoardGameService.h"

#include <algorithm>
#include <random>
#include <utility>

#include "engine/log/Log.h"
#include "sandbox/Account.h"

namespace sandbox {

namespace {

constexpr const char* LoungePath = "tollmere/lounge_1";
constexpr int BossHealth = 3;
constexpr int GoThreshold = 3;
/// The status of a refused cheat: the server's "internal server error".
constexpr int CheatsRefused = 2;
/// The status of a request for a plan that is over.
constexpr int NoActivePlan = 1;

Item Good(std::string code, std::int64_t quantity, int id) {
    return Item::Block({std::move(code), quantity, id});
}

Item Goods(std::vector<Item> goods) {
    return Item::Block(std::move(goods));
}

/// A pack of rarity 0, the board's random pack.
/// The wheel's slices go round coins, gems, more coins and more gems, a dozen of them, one to each of the
/// wheel's segments.
constexpr int WheelSlices = 12;

Item WheelSlice(int slice, int factor) {
    switch (slice % 4) {
    case 0:
        return Goods({Good("C", 500 * factor, -1)});
    case 1:
        return Goods({Good("G", 3 * factor, -1)});
    case 2:
        return Goods({Good("C", 1500 * factor, -1)});
    default:
        return Goods({Good("G", 5 * factor, -1)});
    }
}

/// Where a pack's block holds its highest rarity, 0 for a random one.
constexpr std::size_t PackRarityItem = 3;

Item RandomPack() {
    return Item::Block({"K", 1, 3, 0, 0, 1, 0, 0, 0, 0});
}

/// A tile's goods with the first good's quantity, which every good's block holds second, times `factor`: the double
/// prize doubles coins, gems, rolls and packs alike.
Item Times(const Item& goods, int factor) {
    if (factor == 1 || goods.Items().empty())
        return goods;
    std::vector<Item> good = goods.Items().front().Items();
    if (good.size() < 2)
        return goods;
    good[1] = Item(good[1].Number() * factor);
    std::vector<Item> all = goods.Items();
    all.front() = Item::Block(std::move(good));
    return Item::Block(std::move(all));
}

} // namespace

BoardGameService::BoardGameService(MatchHost& host, const Settings& settings) : _host(host), _settings(settings) {}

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
    // A login in the middle of a match gets that match's award back, marks and bar as they stood; any other, the
    // award that starts every match's bar, with no tiles marked yet.
    if (const auto match = _matches.find(account.id); match != _matches.end()) {
        SendAward(account.id, match->second, -1);
        return;
    }
    _host.Send(account.id, Message{"Q2", {PlanId, 0, -1, 0, StageThreshold, 0, 0, "", 0, Item::Block()}});
}

void BoardGameService::SendAward(std::int64_t accountId, const MatchItems& match, int gameEvent) {
    std::vector<Item> marks(match.marked.begin(), match.marked.end());
    _host.Send(accountId, Message{"Q2",
                                  {PlanId, 0, gameEvent, match.rolls, StageThreshold, match.balance, 0,
                                   std::to_string(match.gameId), match.items, Item::Block(std::move(marks))}});
}

void BoardGameService::OnMatchStarting(std::int64_t accountId, std::int64_t gameId) {
    auto& match = _matches[accountId] = MatchItems{.gameId = gameId};
    SendAward(accountId, match, -1);
}

void BoardGameService::OnDealt(std::int64_t accountId, const std::vector<std::string>& hand) {
    auto found = _matches.find(accountId);
    if (found == _matches.end())
        return;
    auto& match = found->second;
    match.marked.assign(hand.begin(), hand.begin() + std::min<std::size_t>(hand.size(), MarkedPerDeal));
    SendAward(accountId, match, PlayEvent);
}

void BoardGameService::OnTilePlayed(std::int64_t accountId, const std::string& tile) {
    auto found = _matches.find(accountId);
    if (found == _matches.end() || std::ranges::find(found->second.marked, tile) == found->second.marked.end())
        return;
    std::erase(found->second.marked, tile);
    AddMatchItems(accountId, found->second, ItemValue);
}

void BoardGameService::AddMatchItems(std::int64_t accountId, MatchItems& match, int items) {
    match.items += items;
    match.balance += items;
    match.rolls += match.balance / StageThreshold;
    match.balance %= StageThreshold;
    // Every award repeats the marks still due: it replaces the whole set.
    SendAward(accountId, match, PlayEvent);
}

void BoardGameService::BreakOut(std::int64_t accountId) {
    auto& progress = _progress[accountId];
    if (progress.prisonEnd <= Seconds()) {
        engine::LogInfo("Sandbox: account {} watched the prison's video outside the prison", accountId);
        return;
    }
    progress.prisonEnd = 0;
    progress.prisonPrice = 0;
}

void BoardGameService::OnMatchEnded(std::int64_t accountId) {
    auto found = _matches.find(accountId);
    if (found == _matches.end())
        return;
    const int rolls = found->second.rolls;
    _matches.erase(found);
    AwardRolls(accountId, rolls);
}

void BoardGameService::AwardRolls(std::int64_t accountId, int rolls) {
    if (rolls <= 0)
        return;
    _progress[accountId].dice += rolls;
    _host.NoteGoods(accountId, "rolls", rolls);
    _host.Send(accountId, Message{"QB", {rolls}});
}

void BoardGameService::OnMessage(Account& account, const Message& message) {
    auto& progress = ProgressOf(account);
    // A plan that is over takes no more play: its rolls, chests, prizes and prison payments are refused as the
    // server's "no active plan", until a login starts the next one.
    if (const bool play = message.code >= "Q5" && message.code <= "Q8"; play && _planEnd <= Seconds()) {
        engine::LogInfo("Sandbox: account {} sent {} after the plan's end", account.id, message.code);
        _host.Send(account.id, Message{message.code, {NoActivePlan}});
        return;
    }
    if (message.code == "Q1") {
        _host.Send(account.id, Plan());
    } else if (message.code == "Q3") {
        _host.Send(account.id, Config());
    } else if (message.code == "Q4") {
        _host.Send(account.id, ProgressReply(account, progress));
    } else if (message.code == "Q5") {
        _host.Send(account.id, Roll(account));
    } else if (message.code == "Q6") {
        _host.Send(account.id, Collect(account, static_cast<int>(message[0].Number())));
    } else if (message.code == "Q7") {
        _host.Send(account.id, GoCollect(account));
    } else if (message.code == "Q8") {
        if (progress.prisonEnd <= Seconds() || Gems(account) < progress.prisonPrice) {
            _host.Send(account.id, Message{"Q8", {2}});
            return;
        }
        AddGems(account, -progress.prisonPrice);
        progress.prisonEnd = 0;
        progress.prisonPrice = 0;
        _host.Send(account.id, Message{"Q8", {0, Gems(account)}});
    } else if (message.code == "X8") {
        Cheat(account, message);
    } else if (message.code == "Q9") {
        // The end of a tutorial is noted and not answered: the server only ever starts one.
        ++progress.tutorialsEnded;
    }
}

Message BoardGameService::Plan() const {
    const Item paths = Item::Block({Item::Block({LoungePath}), Item::Block()});
    const Item legend = Item::Block({Item::Block({1, Goods({Good("C", 500, -1)})}),
                                     Item::Block({2, Goods({Good("C", 1500, -1), Good("G", 5, -1)})}),
                                     Item::Block({3, Goods({Good("G", 10, -1)})}),
                                     Item::Block({4, Goods({Good("C", 5000, -1), Good("G", 25, -1)})})});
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

std::int64_t BoardGameService::Gems(const Account& account) {
    const auto found = account.goods.find("G");
    return found == account.goods.end() ? 0 : found->second;
}

void BoardGameService::AddGems(Account& account, std::int64_t gems) {
    if (gems == 0)
        return;
    account.goods["G"] = Gems(account) + gems;
    _host.NoteGoods(account.id, "gems", gems);
    _host.SaveAccounts();
}

Message BoardGameService::ProgressReply(const Account& account, const Progress& progress) const {
    std::vector<Item> tiles;
    for (int i = 0; i < Tiles; ++i)
        tiles.push_back(Tile(i));
    std::vector<Item> slices;
    for (int slice = 0; slice < WheelSlices; ++slice)
        slices.push_back(WheelSlice(slice, 1));
    const Item wheel = Item::Block(slices);
    const std::string state = progress.planState == "I" && progress.bossDamage >= BossHealth ? "C" : "I";
    return Message{"Q4",
                   {0,
                    progress.planState,
                    state,
                    RequiredRoll,
                    progress.dice,
                    progress.tile,
                    progress.tier,
                    Goods({Good("C", 5000, -1)}),
                    Goods({Good("C", 1000 * progress.tier, -1)}),
                    BossHealth,
                    progress.bossDamage,
                    progress.prisonEnd,
                    progress.prisonPrice,
                    progress.doubleEnd,
                    Tiers,
                    GoThreshold,
                    progress.goBalance,
                    wheel,
                    Gems(account),
                    Item::Block(tiles),
                    0}};
}

Message BoardGameService::Roll(Account& account) {
    auto& progress = ProgressOf(account);
    if (progress.dice < 1)
        return Message{"Q5", {2}};
    --progress.dice;
    _host.NoteGoods(account.id, "rolls", -1);
    ++progress.rolls;
    const int die = progress.nextDie ? std::exchange(progress.nextDie, 0) : NextDie();
    const std::int64_t now = Seconds();
    if (progress.prisonEnd > now) {
        // The required roll frees the player, who then moves; any other takes its share off the price, and a
        // price brought to nothing frees the player where they stand.
        if (die != RequiredRoll) {
            progress.prisonPrice = std::max(0, progress.prisonPrice - PriceDropPerRoll);
            if (progress.prisonPrice == 0)
                progress.prisonEnd = 0;
            return Message{"Q5",
                           {0, die, account.balance, progress.dice, Item::Block(), progress.bossDamage, progress.tile,
                            progress.tile, progress.prisonEnd, progress.prisonPrice, progress.doubleEnd,
                            progress.goBalance, 0}};
        }
        progress.prisonEnd = 0;
        progress.prisonPrice = 0;
    }
    const int landed = (progress.tile + die) % Tiles;
    int next = landed;
    if (landed == 4)
        next = (landed + 2) % Tiles;
    else if (landed == 11)
        next = 0;
    // The go tile gives a point to a walk that passes it and two to a piece that ends on it. The bar holds one chest's
    // worth: what comes past a full bar is lost until its chest is opened.
    const bool passedGo = landed < progress.tile && landed != 0;
    if (const int goPoints = (passedGo ? 1 : 0) + (next == 0 ? 2 : 0); goPoints > 0)
        progress.goBalance = std::min(GoThreshold, progress.goBalance + goPoints);
    progress.tile = next;
    Item goods = Item::Block();
    int spin = 0;
    const bool doubled = progress.doubleEnd > now;
    const int factor = doubled ? 2 : 1;
    switch (next) {
    case 7:
        if (progress.planState == "I")
            progress.bossDamage = std::min(progress.bossDamage + 1, BossHealth);
        break;
    case 14:
        progress.doubleEnd = now + 600;
        break;
    case 18:
        spin = std::uniform_int_distribution<int>(0, WheelSlices - 1)(_host.Random());
        goods = WheelSlice(spin, factor);
        break;
    case PrisonTile:
        progress.prisonEnd = now + 3600;
        progress.prisonPrice = PrisonPrice;
        break;
    case 0:
    case 25:
        break;
    default:
        goods = Times(Tile(next), factor);
        break;
    }
    // Rolls won on the tile are in the balance already; coins are the app's to credit.
    const std::string won = goods.Items().empty() ? std::string() : goods.Items().front().Items().front().Text();
    const auto quantity = goods.Items().empty() ? 0 : goods.Items().front().Items()[1].Number();
    if (won == "MR") {
        progress.dice += static_cast<int>(quantity);
        _host.NoteGoods(account.id, "rolls", quantity);
    } else if (won == "G") {
        AddGems(account, quantity);
    } else if (won == "C") {
        account.balance += quantity;
        _host.NoteGoods(account.id, "coins", quantity);
        _host.SaveAccounts();
    } else if (won == "K") {
        // A pack goes into the album unopened: the album's next data shows it. The board's random pack is of
        // any rarity a match's pack can be.
        const int rarity = static_cast<int>(goods.Items().front().Items()[PackRarityItem].Number());
        const int packs = static_cast<int>(quantity);
        for (int pack = 0; pack < packs; ++pack)
            _host.GrantKept(account.id, "pack",
                            rarity > 0 ? rarity : std::uniform_int_distribution<int>(1, 3)(_host.Random()));
    }
    return Message{"Q5",
                   {0, die, account.balance, progress.dice, goods, progress.bossDamage, landed, next,
                    progress.prisonEnd, progress.prisonPrice, progress.doubleEnd, progress.goBalance, spin}};
}

Message BoardGameService::Collect(Account& account, int type) {
    auto& progress = ProgressOf(account);
    const bool tier = type == 0;
    // Only a beaten boss's tier, and only a finished plan, has a prize to collect.
    if (tier ? progress.planState != "I" || progress.bossDamage < BossHealth : progress.planState != "C")
        return Message{"Q6", {2}};
    const Item goods = tier ? Goods({Good("C", 1000 * progress.tier, -1)}) : Goods({Good("C", 5000, -1)});
    account.balance += tier ? 1000 * progress.tier : 5000;
    _host.NoteGoods(account.id, "coins", tier ? 1000 * progress.tier : 5000);
    _host.SaveAccounts();
    if (tier && progress.tier < Tiers) {
        ++progress.tier;
        progress.bossDamage = 0;
    } else if (tier) {
        progress.planState = "C";
    } else {
        // The plan starts over from its first boss.
        progress.planState = "I";
        progress.tier = 1;
        progress.bossDamage = 0;
    }
    return Message{"Q6", {0, type, account.balance, goods}};
}

Message BoardGameService::GoCollect(Account& account) {
    auto& progress = ProgressOf(account);
    if (progress.goBalance < GoThreshold)
        return Message{"Q7", {2}};
    progress.goBalance -= GoThreshold;
    // Rarer chests come less often: one in two of rarity 1, then one in four, one in eight and one in eight.
    const int draw = std::uniform_int_distribution<int>(0, 7)(_host.Random());
    const int rarity = draw < 4 ? 1 : draw < 6 ? 2 : draw < 7 ? 3 : 4;
    std::int64_t coins = 0;
    Item goods;
    switch (rarity) {
    case 1:
        coins = 500;
        goods = Goods({Good("C", coins, -1)});
        break;
    case 2:
        coins = 1500;
        goods = Goods({Good("C", coins, -1), Good("G", 5, -1)});
        break;
    case 3:
        goods = Goods({Good("G", 10, -1)});
        break;
    default:
        coins = 5000;
        goods = Goods({Good("C", coins, -1), Good("G", 25, -1)});
        break;
    }
    account.balance += coins;
    _host.NoteGoods(account.id, "coins", coins);
    AddGems(account, rarity == 1 ? 0 : rarity == 2 ? 5 : rarity == 3 ? 10 : 25);
    _host.SaveAccounts();
    return Message{"Q7", {0, rarity, goods, progress.goBalance}};
}

void BoardGameService::Cheat(Account& account, const Message& message) {
    // The cheats change only the sender's own standing, and only on a sandbox that allows them. An obeyed cheat
    // gets no reply: the tester asks for the plan or the progress again itself, and a next die is answered by its
    // roll. A refused one is answered with an error, so that the tester does not wait for a roll that never comes.
    if (!_settings.On(CheatsSwitch) && !_settings.cheats) {
        engine::LogInfo("Sandbox: account {} sent a board game cheat, and cheats are off", account.id);
        _host.Send(account.id, Message{"X8", {CheatsRefused}});
        return;
    }
    auto& progress = ProgressOf(account);
    const int value = static_cast<int>(message.items.size() > 1 ? message[1].Number() : 0);
    switch (static_cast<int>(message[0].Number(-1))) {
    case 0:
        progress.dice = std::max(0, value);
        break;
    case 1:
        progress.bossDamage = std::clamp(value, 0, BossHealth);
        break;
    case 2:
        progress.tier = std::clamp(value, 1, Tiers);
        progress.bossDamage = 0;
        progress.planState = "I";
        break;
    case 3:
        progress.nextDie = std::clamp(value, 1, 6);
        _host.Send(account.id, Roll(account));
        break;
    case 4:
        progress = Progress{};
        break;
    case 5:
        progress.goBalance = GoThreshold * std::clamp(value, 0, 100) / 100;
        break;
    case 6:
        // The bar of the match being played takes the items as if marked tiles had brought them.
        if (auto match = _matches.find(account.id); match != _matches.end())
            AddMatchItems(account.id, match->second, std::max(0, value));
        else
            engine::LogInfo("Sandbox: account {} filled the in-match bar outside a match", account.id);
        break;
    case 7:
        progress.goBalance = std::max(0, progress.goBalance + value);
        break;
    default:
        break;
    }
}

} // namespace sandbox
