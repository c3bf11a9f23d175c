/*
 * Answers the JSON calls of a three-reel and a five-reel slot machine and books stakes and wins on
 * the account. Call checks the request and hands it to Init or Spin; Init has to come first,
 * because it records which machine the token plays. Spin takes its symbols from the queue or from
 * Draw, has Evaluate turn them into payouts, and then updates the free spins and the balance.
 * Draw, Evaluate and queued spins share one layout: the codes run reel by reel, three to a reel.
 * Machine and free spins are kept per token, queued spins per account.
 */
#include "sandbox/slots/SlotService.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/log/Log.h"
#include "sandbox/Account.h"
#include "sandbox/match/MatchHost.h"

namespace sandbox {
namespace {

constexpr std::string_view InitCall = "initThreeReelsSlot";
constexpr std::string_view SpinCall = "spinThreeReelsSlot";

constexpr int AuthenticationFailed = 800;
constexpr int ValidationError = 900;
constexpr int InsufficientFunds = 1001;
constexpr int UnknownFlow = 5001;

/// A symbol, how often the draw picks it, and its pays.
struct Symbol {
    std::string_view code;
    // Relative to the sum of the weights in the same table. Both tables add up to 100, so a weight
    // is also a percentage as long as no symbol is left out.
    int weight;
    /// Three-reel: the one pay of three alike. Five-reel: three, four and five alike.
    std::array<int, 3> pays;
};

// Three-reel pays are tenths of the bet, five-reel ones twentieths.
constexpr std::array ThreeReelSymbols{
    Symbol{"Sv", 3, {200, 0, 0}}, Symbol{"Ch", 30, {10, 0, 0}}, Symbol{"Le", 24, {15, 0, 0}},
    Symbol{"Pl", 18, {20, 0, 0}}, Symbol{"Be", 12, {30, 0, 0}}, Symbol{"Br", 8, {50, 0, 0}},
    Symbol{"Dm", 5, {100, 0, 0}},
};
constexpr std::array FiveReelSymbols{
    Symbol{"Wi", 3, {50, 200, 1000}}, Symbol{"Te", 20, {5, 15, 50}},   Symbol{"Ja", 18, {5, 20, 60}},
    Symbol{"Qu", 16, {10, 25, 75}},   Symbol{"Ki", 14, {10, 30, 100}}, Symbol{"Ac", 12, {15, 40, 125}},
    Symbol{"Do", 8, {20, 60, 200}},   Symbol{"Cr", 6, {30, 100, 400}}, Symbol{"Fr", 3, {0, 0, 0}},
};
// Stands in the middle cell of a three-reel reel that stopped between two symbols. It is in no
// symbol table, so it has no pay.
constexpr std::string_view Between = "Z";
constexpr std::string_view Wild = "Wi";
constexpr std::string_view Scatter = "Fr";

// Both lists must stay in rising order, since Init keeps the last bet that the balance allows, and
// Spin accepts only bets listed here.
const std::vector<int> ThreeReelBets{100, 200, 400, 800, 1600};
const std::vector<int> FiveReelBets{100, 200, 400, 800, 1600, 3200};

/// The five-reel lines, a row per reel.
constexpr std::array<std::array<int, 5>, 20> FiveReelLines{{
    {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
    {0, 0, 1, 0, 0}, {2, 2, 1, 2, 2}, {1, 2, 2, 2, 1}, {1, 0, 0, 0, 1}, {1, 0, 1, 0, 1},
    {1, 2, 1, 2, 1}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2}, {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1},
    {0, 1, 1, 1, 0}, {2, 1, 1, 1, 2}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2}, {0, 2, 2, 2, 0},
}};
// The middle, top and bottom rows and the two V shapes, in the order in which Evaluate fills the
// payouts.
constexpr int ThreeReelLines = 5;

template <std::size_t N>
const Symbol* Find(const std::array<Symbol, N>& symbols, std::string_view code) {
    const auto found = std::ranges::find(symbols, code, &Symbol::code);
    return found == symbols.end() ? nullptr : &*found;
}

// Draws by weight: the roll walks down the table, less each weight it passes. In the three-reel
// table a roll of 40 passes "Sv" (37 left) and "Ch" (7 left) and stops at "Le". Without the
// special symbols the five-reel total is 94 instead of 100, and the second loop must skip the same
// symbols as the first.
template <std::size_t N>
std::string_view Pick(const std::array<Symbol, N>& symbols, std::mt19937_64& random, bool withSpecial = true) {
    int total = 0;
    for (const auto& symbol : symbols)
        if (withSpecial || (symbol.code != Wild && symbol.code != Scatter))
            total += symbol.weight;
    int roll = static_cast<int>(random() % static_cast<std::uint64_t>(total));
    for (const auto& symbol : symbols) {
        if (!withSpecial && (symbol.code == Wild || symbol.code == Scatter))
            continue;
        if (roll < symbol.weight)
            return symbol.code;
        roll -= symbol.weight;
    }
    // The roll is below the total, so the loop has already returned; this line only gives every
    // path a value.
    return symbols.back().code;
}

bool Chance(std::mt19937_64& random, int percent) {
    return static_cast<int>(random() % 100) < percent;
}

const std::vector<int>& BetsOf(int machine) {
    return machine == SlotService::ThreeReels ? ThreeReelBets : FiveReelBets;
}

/// The members of an error reply.
engine::Json Failure(int error) {
    return engine::Json::Object({{"sts", "F"}, {"eNr", error}});
}

/// A whole number member; none when it is missing, fractional or out of range.
std::optional<int> IntMember(const engine::Json& body, std::string_view key) {
    const engine::Json* value = body.Find(key);
    if (!value || value->GetKind() != engine::Json::Kind::Integer)
        return std::nullopt;
    // Read as 64 bits and checked before the cast, so that a large number is refused instead of
    // being cut down to a valid bet. Zero passes here and is left to the callers' own checks.
    const std::int64_t number = value->AsLong();
    if (number < 0 || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

/// Three-reel: a line pays when its three symbols are alike.
int ThreeAlike(std::string_view a, std::string_view b, std::string_view c, int bet) {
    const Symbol* symbol = Find(ThreeReelSymbols, a);
    if (!symbol || a != b || b != c)
        return 0;
    // Pays are in tenths: three "Ch" at a bet of 100 give 100 * 10 / 10 = 100, the stake back, and
    // three "Sv" give 2000.
    return static_cast<int>(static_cast<std::int64_t>(bet) * symbol->pays[0] / 10);
}

/// Five-reel: the pay of a run of `count` alike of the symbol from the first reel on.
int RunPay(std::string_view code, int count, int bet) {
    const Symbol* symbol = Find(FiveReelSymbols, code);
    if (!symbol || count < 3)
        return 0;
    // The index count - 3 picks the pay for three, four or five alike, hence the check for shorter
    // runs above. Four "Te" at a bet of 100 give 100 * 15 / 20 = 75.
    return static_cast<int>(static_cast<std::int64_t>(bet) * symbol->pays[static_cast<std::size_t>(count - 3)] / 20);
}

// Pays the better of two readings of the line: the leading wilds as a run of their own, or the
// first other symbol with wilds standing in for it. Wi Wi Wi Te Ki at a bet of 100 gives 250 for
// three wilds against 75 for four "Te", so it pays 250. Runs count from the first reel only.
int FiveReelLine(const std::vector<std::string>& codes, const std::array<int, 5>& rows, int bet) {
    const auto at = [&](int reel) -> std::string_view {
        // Three cells to a reel: the line {0, 1, 2, 1, 0} reads cells 0, 4, 8, 10 and 12.
        return codes[static_cast<std::size_t>(reel * 3 + rows[static_cast<std::size_t>(reel)])];
    };
    int wilds = 0;
    while (wilds < 5 && at(wilds) == Wild)
        ++wilds;
    // Five wilds leave no other symbol, and reading a sixth reel would run past the line, so the
    // wild itself becomes the base.
    const std::string_view base = wilds < 5 ? at(wilds) : Wild;
    int run = wilds;
    // Wilds do not stand in for the scatter, which has no line pay; leading wilds before a scatter
    // can still pay by themselves.
    if (base != Scatter)
        while (run < 5 && (at(run) == base || at(run) == Wild))
            ++run;
    return std::max(RunPay(Wild, wilds, bet), base == Scatter ? 0 : RunPay(base, run, bet));
}

} // namespace

SlotService::SlotService(MatchHost& host) : _host(host) {}

// The checks run from the call's name to the token to the body, and the first that fails decides
// the error. Init and Spin rely on this order: they dereference the account without checking it
// again.
engine::Json SlotService::Call(const std::string& call, const std::string& token, const std::string& body) {
    engine::Json members;
    const bool known = call == InitCall || call == SpinCall;
    const auto json = engine::Json::TryParse(body);
    if (!known)
        members = Failure(UnknownFlow);
    else if (!_host.FindAccountByToken(token))
        members = Failure(AuthenticationFailed);
    else if (!json || !json->IsObject())
        members = Failure(ValidationError);
    else
        members = call == InitCall ? Init(token, *json) : Spin(token, *json);
    // Successful replies carry an "eNr" of 0, so any other value means a refusal.
    if (members["eNr"].AsInt() != 0) {
        engine::LogWarning("Sandbox: slot call {} refused with {}", call, members["eNr"].AsInt());
        if (!known)
            return engine::Json::Object({{call, members}});
        const bool init = call == InitCall;
        // A refused call may come before any machine is known, so the same members go out under
        // the names of both machines.
        return engine::Json::Object({{init ? "initThreeReelsSlot" : "spinThreeReelsSlot", members},
                                     {init ? "initFiveReelsSlot" : "spinFiveReelsSlot", members}});
    }
    // Both machines are called by the three-reel names, and only the reply's key tells them apart.
    // Init or Spin has succeeded by now, so the token has its entry.
    const bool five = _players[token].machine == FiveReels;
    const std::string key = call == InitCall ? (five ? "initFiveReelsSlot" : "initThreeReelsSlot")
                                             : (five ? "spinFiveReelsSlot" : "spinThreeReelsSlot");
    return engine::Json::Object({{key, std::move(members)}});
}

engine::Json SlotService::Init(const std::string& token, const engine::Json& body) {
    const auto machine = IntMember(body, "sMId");
    if (!machine || (*machine != ThreeReels && *machine != FiveReels))
        return Failure(ValidationError);
    Player& player = _players[token];
    // Changing machines resets the player, free spins included; a repeated init of the same
    // machine keeps them.
    if (player.machine != *machine)
        player = Player{.machine = *machine};
    const Account& account = *_host.FindAccountByToken(token);
    const auto& bets = BetsOf(*machine);
    // Preselects the highest bet that the balance covers ten times. A balance of 5000 covers 400
    // but not 800, which gives index 2; a balance too small for any bet leaves index 0.
    int selected = 0;
    for (std::size_t i = 0; i < bets.size(); ++i)
        if (bets[i] * 10 <= account.balance)
            selected = static_cast<int>(i);
    // One multiplier per symbol, in table order, taken from the best pay: 200 / 10 = 20 for "Sv",
    // and 1000 / 20 = 50 for five "Wi".
    engine::Json multipliers = engine::Json::Array();
    if (*machine == ThreeReels)
        for (const auto& symbol : ThreeReelSymbols)
            multipliers.Add(static_cast<double>(symbol.pays[0]) / 10);
    else
        for (const auto& symbol : FiveReelSymbols)
            multipliers.Add(static_cast<double>(symbol.pays[2]) / 20);
    return engine::Json::Object({{"sts", "S"},
                                 {"cBe", account.balance},
                                 {"iTIx", selected},
                                 {"bLt", engine::Json::ArrayOf(bets)},
                                 {"pTMr", std::move(multipliers)},
                                 {"fSAe", player.freeSpinsLeft},
                                 {"eNr", 0}});
}

engine::Json SlotService::Spin(const std::string& token, const engine::Json& body) {
    const auto bet = IntMember(body, "tBt");
    const auto found = _players.find(token);
    // A spin without an earlier init has no machine and is refused. The bet must be on that
    // machine's list even for a free spin, which then ignores it.
    if (!bet || found == _players.end() || found->second.machine == 0 ||
        std::ranges::find(BetsOf(found->second.machine), *bet) == BetsOf(found->second.machine).end())
        return Failure(ValidationError);
    Player& player = found->second;
    Account& account = *_host.FindAccountByToken(token);
    const bool free = player.freeSpinsLeft > 0;
    // Free spins are played at the bet of the spin that won them, so a higher bet in the request
    // cannot raise their wins.
    const int stake = free ? player.freeSpinBet : *bet;
    if (!free && stake > account.balance)
        return Failure(InsufficientFunds);

    std::vector<std::string> codes;
    auto& queued = _queued[account.id];
    // A queued spin is used up even if its size is wrong for the machine; the check below then
    // replaces it with a drawn one.
    if (!queued.empty()) {
        codes = std::move(queued.front());
        queued.pop_front();
    }
    if (codes.size() != static_cast<std::size_t>(player.machine == ThreeReels ? 9 : 15))
        codes = Draw(player.machine);
    const Outcome outcome = Evaluate(player.machine, codes, stake);
    std::int64_t total = 0;
    for (int payout : outcome.linePayouts)
        total += payout;

    if (free) {
        // The spin is taken off before new ones are added, so winning N more on the last free spin
        // leaves N, not N + 1.
        --player.freeSpinsLeft;
    } else {
        account.balance -= stake;
    }
    if (outcome.freeSpins > 0) {
        // Only a paid spin starts the count of won spins afresh. On the last free spin the number
        // left is already 0 here, and without the second condition a further win would wipe the
        // running total.
        if (player.freeSpinsLeft == 0 && !free)
            player.freeSpinsWon = 0;
        player.freeSpinsLeft += outcome.freeSpins;
        player.freeSpinsWon += outcome.freeSpins;
        // Free spins won during free spins keep the bet of the paid spin that began them.
        if (!free)
            player.freeSpinBet = stake;
    }
    account.balance += total;
    _host.SaveAccounts();
    const int left = player.freeSpinsLeft;
    // Copied before the reset below, so that the reply to the last free spin still shows how many
    // were won in all.
    const int won = player.freeSpinsWon;
    if (left == 0)
        player.freeSpinsWon = 0;
    return engine::Json::Object({{"sts", "S"},
                                 {"cBe", account.balance},
                                 {"tPt", total},
                                 {"sRt", engine::Json::ArrayOf(codes)},
                                 {"lPts", engine::Json::ArrayOf(outcome.linePayouts)},
                                 {"fSLt", left},
                                 {"fSWn", won},
                                 {"eNr", 0}});
}

void SlotService::QueueSpin(std::int64_t accountId, std::vector<std::string> codes) {
    _queued[accountId].push_back(std::move(codes));
}

// Uses nothing but its arguments. A list of the wrong length gives zero payouts for every line
// rather than reading outside it.
SlotService::Outcome SlotService::Evaluate(int machine, const std::vector<std::string>& codes, int bet) {
    Outcome outcome;
    if (machine == ThreeReels) {
        outcome.linePayouts.assign(ThreeReelLines, 0);
        if (codes.size() != 9)
            return outcome;
        const auto top = [&](int reel) -> std::string_view { return codes[static_cast<std::size_t>(reel * 3)]; };
        const auto middle = [&](int reel) -> std::string_view { return codes[static_cast<std::size_t>(reel * 3 + 1)]; };
        const auto bottom = [&](int reel) -> std::string_view { return codes[static_cast<std::size_t>(reel * 3 + 2)]; };
        // How the three reels stopped decides which lines can pay: all centred the middle row,
        // none centred the top and bottom rows, only the second centred the two V shapes. Any
        // other mix pays nothing. Draw fills the top and bottom of a centred reel too, and they
        // are ignored here.
        const auto centred = [&](int reel) { return middle(reel) != Between; };
        if (centred(0) && centred(1) && centred(2))
            outcome.linePayouts[0] = ThreeAlike(middle(0), middle(1), middle(2), bet);
        if (!centred(0) && !centred(1) && !centred(2)) {
            outcome.linePayouts[1] = ThreeAlike(top(0), top(1), top(2), bet);
            outcome.linePayouts[2] = ThreeAlike(bottom(0), bottom(1), bottom(2), bet);
        }
        if (!centred(0) && centred(1) && !centred(2)) {
            outcome.linePayouts[3] = ThreeAlike(top(0), middle(1), top(2), bet);
            outcome.linePayouts[4] = ThreeAlike(bottom(0), middle(1), bottom(2), bet);
        }
        return outcome;
    }
    outcome.linePayouts.assign(FiveReelLines.size(), 0);
    if (codes.size() != 15)
        return outcome;
    for (std::size_t line = 0; line < FiveReelLines.size(); ++line)
        outcome.linePayouts[line] = FiveReelLine(codes, FiveReelLines[line], bet);
    // Scatters count anywhere in the fifteen cells, on a line or not, and more than three win no
    // more than three do.
    if (std::ranges::count(codes, Scatter) >= 3)
        outcome.freeSpins = FreeSpinsWon;
    return outcome;
}

std::vector<std::string> SlotService::Draw(int machine) {
    auto& random = _host.Random();
    std::vector<std::string> codes;
    if (machine == ThreeReels) {
        // Now and then a line is laid to win, so that a session sees each kind of win.
        const int planted = Chance(random, 30) ? static_cast<int>(random() % 10) : -1;
        const int line = planted < 0 ? -1 : planted < 6 ? 0 : planted - 5;
        const std::string symbol(Pick(ThreeReelSymbols, random));
        for (int reel = 0; reel < 3; ++reel) {
            std::string top(Pick(ThreeReelSymbols, random));
            std::string middle(Pick(ThreeReelSymbols, random));
            std::string bottom(Pick(ThreeReelSymbols, random));
            bool centred = Chance(random, 60);
            if (line == 0) {
                centred = true;
                middle = symbol;
            } else if (line == 1 || line == 2) {
                centred = false;
                (line == 1 ? top : bottom) = symbol;
            } else if (line == 3 || line == 4) {
                centred = reel == 1;
                (centred ? middle : line == 3 ? top : bottom) = symbol;
            }
            codes.push_back(top);
            codes.push_back(centred ? middle : std::string(Between));
            codes.push_back(bottom);
        }
        return codes;
    }
    // Every cell is drawn first and the laid symbols then overwrite some of them, so a laid run
    // can turn out longer by chance.
    for (int cell = 0; cell < 15; ++cell)
        codes.emplace_back(Pick(FiveReelSymbols, random));
    if (Chance(random, 30)) {
        const auto& rows = FiveReelLines[random() % FiveReelLines.size()];
        // Gives three alike in 60 percent of the laid runs, four in 40 * 75 percent = 30, and five
        // in the remaining 10.
        const int length = Chance(random, 60) ? 3 : Chance(random, 75) ? 4 : 5;
        // The wild and the scatter are left out, so that the run is one of an ordinary symbol.
        const std::string symbol(Pick(FiveReelSymbols, random, false));
        for (int reel = 0; reel < length; ++reel)
            codes[static_cast<std::size_t>(reel * 3 + rows[static_cast<std::size_t>(reel)])] = symbol;
    }
    if (Chance(random, 5)) {
        std::array<int, 5> reels{0, 1, 2, 3, 4};
        // Shuffling the reels puts the three scatters on three different ones, so none overwrites
        // another and the free spins are certain. They may replace cells of a laid run, which is
        // why they come last.
        std::shuffle(reels.begin(), reels.end(), random);
        for (int i = 0; i < 3; ++i)
            codes[static_cast<std::size_t>(reels[static_cast<std::size_t>(i)] * 3 + static_cast<int>(random() % 3))] =
                std::string(Scatter);
    }
    return codes;
}

} // namespace sandbox
