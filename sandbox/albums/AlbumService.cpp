/*
 * Keeps one album progress per account id in memory and answers the album messages from it. Packs
 * come from the starting state, from matches or from direct gifts; opening one turns it into
 * cards, duplicates become stars, and enough stars buy a gift of coins. Progress holds two albums,
 * the first and an older one brought back, and the Running helpers pick the one that the other
 * methods work on. After a match, MatchPacks must run before SendWonPacks, which announces what
 * the former stored.
 */
#include "sandbox/albums/AlbumService.h"

#include <algorithm>
#include <utility>

namespace sandbox {
namespace {

constexpr std::int64_t Day = 24 * 60 * 60;
// Held in seconds, 3 * 86'400 = 259'200, so that it can be added straight to Unix times.
constexpr std::int64_t PostViewDays = 3 * Day;
// Both the stars needed to open a gift and the stars it costs.
constexpr int StarsThreshold = 20;
constexpr const char* BundlePath = "albums/album_1";
constexpr std::int64_t MinPackBet = 100;
// The bet where the second band of tables starts. LobbyConfig advertises it and MatchPacks applies
// it, so both must use this constant.
constexpr std::int64_t JokerPackBet = 2'500;
constexpr std::int64_t AlbumPrize = 25'000;
constexpr int ArtSets = 3;

// A list of goods with a single entry, "C" and the amount; TakePrize uses the same mark for coins.
Item Goods(std::int64_t coins) {
    return Item::Block({Item::Block({"C", coins})});
}

} // namespace

AlbumService::AlbumService(MatchHost& host) : _host(host) {}

// Takes "A1" to "A9" except "A4", which the service sends as an announcement and does not answer.
bool AlbumService::Handles(const std::string& code) const {
    return code.size() == 2 && code[0] == 'A' && code[1] >= '1' && code[1] <= '9' && code != "A4";
}

// Creates the starting album the first time an account is seen, so callers need no set-up step.
// The reference stays valid while other accounts are added, because a std::map does not move its
// entries.
AlbumService::Progress& AlbumService::ProgressOf(const Account& account) {
    auto [entry, isNew] = _progress.try_emplace(account.id);
    if (isNew) {
        // A believable start: a few cards of each set held, and two packs won at the tables.
        const std::vector<std::pair<std::string, std::int64_t>> sets{
            {"Harbour Lights", 5'000}, {"Sea Breeze", 7'500}, {"Golden Tiles", 10'000}};
        // Card ids run on across the sets, 1 to 12, so an id alone identifies a card within the
        // album.
        int cardId = 1;
        for (int s = 0; s < static_cast<int>(sets.size()); ++s) {
            Set set{.id = s + 1, .name = sets[s].first, .prize = sets[s].second, .art = s + 1};
            // The bound 2 - s shrinks with each set: the first starts with two cards, the second
            // with one and the third with none, 3 of 12 in all. Rarity rises from 1 to 4 within a
            // set.
            for (int c = 0; c < 4; ++c, ++cardId)
                set.cards.push_back({.id = cardId,
                                     .name = "Card " + std::to_string(cardId),
                                     .rarity = 1 + c,
                                     .count = c < 2 - s ? 1 : 0});
            entry->second.sets.push_back(std::move(set));
        }
        auto& packs = entry->second.packs;
        packs.push_back({.id = entry->second.nextPackId++, .rarity = 2});
        packs.push_back({.id = entry->second.nextPackId++, .rarity = 3});
        packs.push_back({.id = entry->second.nextPackId++, .rarity = 4, .joker = true});
    }
    return entry->second;
}

// "I" while a card is missing, "C" when the set is full and its prize is still due, "A" when it is
// full and paid. A missing card outweighs the paid flag, so a paid set that loses a card reads "I"
// again.
std::string AlbumService::SetState(const Set& set) {
    const bool full = std::ranges::all_of(set.cards, [](const Card& card) { return card.count > 0; });
    return !full ? "I" : set.paid ? "A" : "C";
}

Item AlbumService::SetsItem(const std::vector<Set>& sets) {
    std::vector<Item> items;
    for (const Set& set : sets) {
        std::vector<Item> cards;
        for (const Card& card : set.cards)
            cards.push_back(Item::Block({card.id, card.name, card.rarity, card.count}));
        items.push_back(
            Item::Block({set.id, set.name, SetState(set), Goods(set.prize), Item::Block(cards), 0, set.art}));
    }
    return Item::Block(items);
}

Item AlbumService::PacksItem(const Progress& progress) {
    std::vector<Item> packs;
    for (const auto& pack : progress.packs)
        packs.push_back(Item::Block({pack.id, pack.rarity, pack.cards(), 0, 0, pack.joker ? 1 : 0, pack.endDate, 0}));
    // Without packs the field is an empty text, not an empty block.
    return packs.empty() ? Item("") : Item::Block(packs);
}

Item AlbumService::PathsItem() {
    return Item::Block(
        {Item::Block({BundlePath}), Item::Block({"albums/album_1_icon.png", "albums/album_1_unlock.png"})});
}

// Counts both "C" and "A" sets as complete, so the album's own state does not depend on whether
// the set prizes were claimed.
bool AlbumService::Completed(const std::vector<Set>& sets) {
    return std::ranges::all_of(sets, [](const Set& set) { return SetState(set) != "I"; });
}

std::string AlbumService::AlbumState(const std::vector<Set>& sets, bool paid) {
    return Completed(sets) ? (paid ? "A" : "C") : "I";
}

// This and the next three helpers all branch on `reactivated`, so that id, sets, paid flag and
// prize belong to the same album. A change to the test in one must be made in the others.
int AlbumService::RunningId(const Progress& progress) {
    return progress.reactivated != 0 ? progress.reactivated : AlbumId;
}

// Returns the stored sets themselves, not a copy: callers change cards and flags through the
// reference.
std::vector<AlbumService::Set>& AlbumService::RunningSets(Progress& progress) {
    return progress.reactivated != 0 ? progress.reactivatedSets : progress.sets;
}

bool& AlbumService::RunningPaid(Progress& progress) {
    return progress.reactivated != 0 ? progress.reactivatedPaid : progress.albumPaid;
}

std::int64_t AlbumService::RunningPrize(const Progress& progress) {
    if (progress.reactivated == 0)
        return AlbumPrize;
    // The search finds an entry because Reactivate stores an id in `reactivated` only after
    // finding it in OlderAlbums. Removing that check, or storing an id from elsewhere, would
    // dereference the end iterator.
    return std::ranges::find(OlderAlbums(), progress.reactivated, &OlderAlbum::id)->prize;
}

void AlbumService::OnLoggedIn(Account& account) {
    _host.Send(account.id, AlbumList(account));
    _host.Send(account.id, LobbyConfig());
}

void AlbumService::OnMessage(Account& account, const Message& message) {
    if (message.code == "A1")
        _host.Send(account.id, AlbumList(account));
    else if (message.code == "A2") {
        // Three answers are possible: the first album, which can still be viewed after an older
        // one is brought back, the older album under its own id, or status 1 with the asked id
        // echoed.
        const auto asked = message[0].Number(-1);
        const int reactivated = ProgressOf(account).reactivated;
        _host.Send(account.id, asked == AlbumId                           ? AlbumData(account)
                               : reactivated != 0 && asked == reactivated ? ReactivatedAlbumData(account)
                                                                          : Message{"A2", {1, message[0]}});
    } else if (message.code == "A3")
        OpenPack(account, message);
    else if (message.code == "A5")
        OpenGift(account, message);
    else if (message.code == "A6")
        _host.Send(account.id, LobbyConfig());
    else if (message.code == "A7")
        OfferReactivation(account, message);
    else if (message.code == "A8")
        Reactivate(account, message);
    else if (message.code == "A9")
        UseJoker(account, message);
}

Message AlbumService::AlbumList(const Account& account) {
    Progress& progress = ProgressOf(account);
    // Counts different cards held, not copies: a card with a count of 3 adds 1 to `held`.
    int held = 0;
    int total = 0;
    for (const Set& set : progress.sets)
        for (const Card& card : set.cards) {
            ++total;
            held += card.count > 0 ? 1 : 0;
        }
    // The dates are worked out from the present moment at each send, so the end moves along with
    // the clock and the album does not run out by itself.
    const std::int64_t now = Seconds();
    const Item paths = PathsItem();
    // Once an older album is back, the first one is listed as "R" whatever its cards; until then
    // it shows whether its sets are full.
    const std::string state = progress.reactivated != 0 ? "R" : Completed(progress.sets) ? "C" : "I";
    std::vector<Item> albums{
        Item::Block({AlbumId, now - 3 * Day, now + progress.endsIn, now - 4 * Day, now + progress.endsIn + PostViewDays,
                     "Harbour Treasures", state, 1, 1, static_cast<int>(progress.packs.size()), held, total, paths})};
    if (progress.reactivated != 0) {
        const auto& older = *std::ranges::find(OlderAlbums(), progress.reactivated, &OlderAlbum::id);
        int cards = 0;
        int reactivatedHeld = 0;
        for (const Set& set : progress.reactivatedSets)
            for (const Card& card : set.cards) {
                ++cards;
                reactivatedHeld += card.count > 0 ? 1 : 0;
            }
        // The older album is added after the first. Both entries carry the same pack count,
        // because packs belong to the player's progress and not to one album.
        albums.push_back(Item::Block({older.id, now - Day, now + 30 * Day, now - Day, now + 33 * Day, older.name,
                                      AlbumState(progress.reactivatedSets, progress.reactivatedPaid), 0, 1,
                                      static_cast<int>(progress.packs.size()), reactivatedHeld, cards, paths}));
    }
    return Message{"A1", {Item::Block(albums)}};
}

// The fields are read by position. ReactivatedAlbumData answers with the same code and the same 24
// fields, so a field added, removed or moved here has to change there too.
Message AlbumService::AlbumData(const Account& account) {
    Progress& progress = ProgressOf(account);
    const std::int64_t now = Seconds();
    return Message{"A2",
                   {0,
                    AlbumId,
                    now - 3 * Day,
                    now + progress.endsIn,
                    now - 4 * Day,
                    now + progress.endsIn + PostViewDays,
                    "Harbour Treasures",
                    progress.reactivated != 0 ? "R" : AlbumState(progress.sets, progress.albumPaid),
                    1,
                    1,
                    Goods(AlbumPrize),
                    SetsItem(progress.sets),
                    PacksItem(progress),
                    progress.stars,
                    StarsThreshold,
                    progress.giftCooldownEnd,
                    progress.giftLevel,
                    0,
                    100,
                    50'000,
                    Goods(50'000),
                    Reactivatable(progress) ? 1 : 0,
                    "",
                    PathsItem()}};
}

// The prize must have been taken and the sets must still be full. As `reactivated` is not set back
// to 0, a player can bring back one older album and no second.
bool AlbumService::Reactivatable(const Progress& progress) const {
    return progress.reactivated == 0 && progress.albumPaid && Completed(progress.sets);
}

const std::vector<AlbumService::OlderAlbum>& AlbumService::OlderAlbums() {
    static const std::vector<OlderAlbum> older{
        {.id = 11, .name = "Lagoon Easy", .prize = 20'000},
        {.id = 12, .name = "Coral Reef Medium", .prize = 40'000},
        {.id = 13, .name = "Deep Sea Hard", .prize = 80'000},
    };
    return older;
}

// Call this only while `reactivated` is set: the name and prize come from the older album with
// that id, and 0 matches none.
Message AlbumService::ReactivatedAlbumData(const Account& account) {
    Progress& progress = ProgressOf(account);
    const auto& older = *std::ranges::find(OlderAlbums(), progress.reactivated, &OlderAlbum::id);
    const std::int64_t now = Seconds();
    return Message{"A2",
                   {0,
                    older.id,
                    now - Day,
                    now + 30 * Day,
                    now - Day,
                    now + 33 * Day,
                    older.name,
                    AlbumState(progress.reactivatedSets, progress.reactivatedPaid),
                    0,
                    1,
                    Goods(older.prize),
                    SetsItem(progress.reactivatedSets),
                    PacksItem(progress),
                    progress.stars,
                    StarsThreshold,
                    progress.giftCooldownEnd,
                    progress.giftLevel,
                    0,
                    100,
                    50'000,
                    Goods(50'000),
                    0,
                    "",
                    PathsItem()}};
}

void AlbumService::OfferReactivation(Account& account, const Message& message) {
    Progress& progress = ProgressOf(account);
    // A wrong album id and an album that is not ready get the same reply, with an empty text where
    // the candidates would stand.
    if (message[0].Number(-1) != AlbumId || !Reactivatable(progress)) {
        _host.Send(account.id, Message{"A7", {0, message[0], ""}});
        return;
    }
    const std::int64_t now = Seconds();
    std::vector<Item> candidates;
    for (const OlderAlbum& older : OlderAlbums()) {
        // The set ids and prizes must match what Reactivate builds later. Album 12, for example,
        // offers sets 121 to 125 with 40'000 / 10 = 4'000 coins each.
        std::vector<Item> sets;
        for (int s = 1; s <= 5; ++s)
            sets.push_back(Item::Block({older.id * 10 + s, Goods(older.prize / 10)}));
        candidates.push_back(Item::Block(
            {older.id, now - 400 * Day, now + 23 * Day, older.name, Goods(older.prize), Item::Block(sets)}));
    }
    _host.Send(account.id, Message{"A7", {0, AlbumId, Item::Block(candidates)}});
}

void AlbumService::Reactivate(Account& account, const Message& message) {
    Progress& progress = ProgressOf(account);
    const int chosen = static_cast<int>(message[1].Number(-1));
    const bool offered = std::ranges::find(OlderAlbums(), chosen, &OlderAlbum::id) != OlderAlbums().end();
    // The offer is checked again here, since a client can send "A8" without having asked for "A7"
    // first, or after its album has changed. Nothing is altered before this test passes.
    if (message[0].Number(-1) != AlbumId || !offered || !Reactivatable(progress)) {
        _host.Send(account.id, Message{"A8", {4, message[0], message[1]}});
        return;
    }
    // From here on the Running helpers point to the older album, and AlbumList below includes it.
    progress.reactivated = chosen;
    progress.reactivatedSets.clear();
    const auto& older = *std::ranges::find(OlderAlbums(), chosen, &OlderAlbum::id);
    // Starting at a hundred times the album's id keeps these cards apart from the first album's 1
    // to 12: album 11 gets cards 1100 to 1119.
    int cardId = chosen * 100;
    // The art number wraps after three: sets 1 to 5 use pictures 1, 2, 3, 1, 2.
    for (int s = 1; s <= 5; ++s) {
        // The album's bundle has the pictures of three sets: the older album's five take turns with them.
        Set set{.id = chosen * 10 + s,
                .name = "Chapter " + std::to_string(s),
                .prize = older.prize / 10,
                .art = 1 + (s - 1) % ArtSets};
        // The count is left at its default of 0, so the album starts empty.
        for (int c = 0; c < 4; ++c, ++cardId)
            set.cards.push_back({.id = cardId, .name = "Card " + std::to_string(cardId), .rarity = 1 + c});
        progress.reactivatedSets.push_back(std::move(set));
    }
    // The list goes first, so that the album the client opens next is the one brought back.
    _host.Send(account.id, AlbumList(account));
    _host.Send(account.id, Message{"A8", {0, AlbumId, chosen}});
}

// Sets the flags without paying any coins. With `paid` false the prizes become due, and TakePrize
// can hand them out; with true they count as already taken.
void AlbumService::CompleteAlbum(const Account& account, bool paid) {
    Progress& progress = ProgressOf(account);
    // Raising to at least 1 keeps the extra copies of cards already held.
    for (Set& set : RunningSets(progress)) {
        for (Card& card : set.cards)
            card.count = std::max(card.count, 1);
        set.paid = paid;
    }
    RunningPaid(progress) = paid;
}

// The two bands meet without gap or overlap: bets from 100 to 2'499 fall in the first, from 2'500
// in the second. Their rarities mirror what MatchPacks draws, so change both together.
Message AlbumService::LobbyConfig() const {
    // Every table guarantees a pack of up to rarity 3 at the end of a match; from the second room on, a winner
    // sometimes wins a joker too.
    const Item plain = Item::Block({MinPackBet, JokerPackBet - 1, -1, Item::Block({1, 2, 3}), 100, 0, 0, Item(""), 0});
    const Item jokers =
        Item::Block({JokerPackBet, 1'000'000'000, -1, Item::Block({2, 3}), 100, 0, 0, Item::Block({4}), 0});
    return Message{"A6", {Item::Block({plain, jokers})}};
}

// Adds the packs to the player's holdings at once and keeps a copy in `won` for the later
// announcement. A player below the album level, or a bet under the minimum, gets an empty block.
Item AlbumService::MatchPacks(const Account& account, std::int64_t bet, bool won) {
    Progress& progress = ProgressOf(account);
    // Cleared before the early return, so that a match that wins nothing cannot announce the packs
    // of an earlier one.
    progress.won.clear();
    if (account.level < AlbumMinLevel || bet < MinPackBet)
        return Item::Block();
    auto& random = _host.Random();
    // The draw covers `lowest` to 3: at a bet of 500 it is 1 + random % 3, giving 1 to 3, and at
    // 2'500 it is 2 + random % 2, giving 2 or 3. Rarity 4 is left to the jokers.
    const int lowest = bet >= JokerPackBet ? 2 : 1;
    progress.won.push_back({.id = progress.nextPackId++, .rarity = lowest + static_cast<int>(random() % (4 - lowest))});
    // About one high-table win in three brings a joker. The random number is drawn last in the
    // condition, so lost or low-bet matches do not use one up.
    if (won && bet >= JokerPackBet && random() % 3 == 0)
        progress.won.push_back(
            {.id = progress.nextPackId++, .rarity = 4, .joker = true, .endDate = Seconds() + JokerLifetimeSeconds});
    std::vector<Item> blocks;
    for (const auto& pack : progress.won) {
        progress.packs.push_back(pack);
        blocks.push_back(Item::Block(
            {RunningId(progress), pack.id, pack.rarity, pack.cards(), 0, 0, pack.joker ? 1 : 0, pack.endDate, 0}));
    }
    return Item::Block(blocks);
}

void AlbumService::GivePack(const Account& account, int rarity) {
    Progress& progress = ProgressOf(account);
    progress.packs.push_back({.id = progress.nextPackId++, .rarity = rarity});
}

// Does nothing when the last results brought no packs, so it can be called after every match.
void AlbumService::SendWonPacks(const Account& account) {
    Progress& progress = ProgressOf(account);
    if (progress.won.empty())
        return;
    // The exchange empties `won` before the first message goes out, so a second call does not
    // announce the same packs again.
    for (const auto& pack : std::exchange(progress.won, {}))
        _host.Send(account.id, Message{"A4",
                                       {account.id, 0, RunningId(progress), pack.id, pack.rarity, pack.cards(), 0, 0,
                                        pack.joker ? 1 : 0, 0}});
    // The award does not add the pack: the album's data does.
    _host.Send(account.id, progress.reactivated != 0 ? ReactivatedAlbumData(account) : AlbumData(account));
}

void AlbumService::GiveJoker(const Account& account, int rarity, std::int64_t secondsLeft) {
    Progress& progress = ProgressOf(account);
    progress.packs.push_back(
        {.id = progress.nextPackId++, .rarity = rarity, .joker = true, .endDate = Seconds() + secondsLeft});
}

// The paid flags go with the cards, so refilled sets and album are due their prizes once more.
// Stars stay as they are.
void AlbumService::ClearCards(const Account& account) {
    Progress& progress = ProgressOf(account);
    for (Set& set : RunningSets(progress)) {
        for (Card& card : set.cards)
            card.count = 0;
        set.paid = false;
    }
    RunningPaid(progress) = false;
}

// Removes all copies of the card, not just one, and answers true even if the count was already 0.
bool AlbumService::TakeCard(const Account& account, int cardId) {
    Progress& progress = ProgressOf(account);
    for (Set& set : RunningSets(progress))
        for (Card& card : set.cards)
            if (card.id == cardId) {
                card.count = 0;
                set.paid = false;
                RunningPaid(progress) = false;
                return true;
            }
    return false;
}

// The first argument must name the running album. Once album 11 has been brought back, {1} is
// refused and {11} is accepted.
bool AlbumService::Cheat(const Account& account, int number, const std::vector<std::int64_t>& arguments) {
    constexpr int FullAlbum = 0;
    constexpr int ClearAlbum = 2;
    constexpr int FullSet = 3;
    constexpr int ClearSet = 5;
    constexpr int GiveStarsCheat = 8;
    constexpr int FullAlbumSkipCollect = 16;
    if (arguments.empty() || arguments[0] != RunningId(ProgressOf(account)))
        return false;
    switch (number) {
    case FullAlbum:
    // Both fill the album and leave every prize unpaid, ready to be claimed.
    case FullAlbumSkipCollect:
        CompleteAlbum(account, false);
        return true;
    case ClearAlbum:
        ClearCards(account);
        return true;
    case FullSet:
    case ClearSet: {
        auto& sets = RunningSets(ProgressOf(account));
        // A missing set id is handled like an unknown one, which also keeps arguments[1] from
        // being read when it is not there.
        const auto set = arguments.size() < 2
                             ? sets.end()
                             : std::ranges::find_if(sets, [&](const Set& s) { return s.id == arguments[1]; });
        if (set == sets.end())
            return false;
        // Filling keeps duplicates, as a count of 3 stays 3, while emptying drops every copy.
        for (Card& card : set->cards)
            card.count = number == FullSet ? std::max(card.count, 1) : 0;
        if (number == ClearSet)
            set->paid = false;
        return true;
    }
    case GiveStarsCheat:
        // A negative number is refused, so the cheat cannot take stars away.
        if (arguments.size() < 2 || arguments[1] < 0)
            return false;
        GiveStars(account, static_cast<int>(arguments[1]));
        return true;
    default:
        return false;
    }
}

AlbumService::Holdings AlbumService::HoldingsOf(const Account& account) {
    Progress& progress = ProgressOf(account);
    Holdings holdings;
    // Cards not held are listed too, with a count of 0, so the map has an entry for each card of
    // the album.
    for (const Set& set : RunningSets(progress))
        for (const Card& card : set.cards)
            holdings.cards[card.id] = card.count;
    // Sorted by kind alone: a joker whose time is up stays in the list until UseJoker removes it.
    for (const auto& pack : progress.packs)
        (pack.joker ? holdings.jokers : holdings.packs).push_back(pack.id);
    return holdings;
}

// Stores a duration, not a date. Each later message adds it to its own present moment, and nothing
// is sent from here.
void AlbumService::SetTimeLeft(const Account& account, std::int64_t secondsLeft) {
    ProgressOf(account).endsIn = secondsLeft;
}

void AlbumService::GiveStars(const Account& account, int stars) {
    ProgressOf(account).stars += stars;
}

// Draws each card in two steps, first a set and then one of its cards up to the pack's rarity. A
// pack of rarity 2 gives three cards of rarity 1 or 2; from rarity 3 on a pack gives five.
void AlbumService::OpenPack(Account& account, const Message& message) {
    Progress& progress = ProgressOf(account);
    const int packId = static_cast<int>(message[1].Number(-1));
    // Jokers lie in the same list but are skipped here, because they are spent on a chosen card
    // through UseJoker.
    const auto pack =
        std::ranges::find_if(progress.packs, [&](const auto& held) { return held.id == packId && !held.joker; });
    if (message[0].Number(-1) != RunningId(progress) || pack == progress.packs.end()) {
        _host.Send(account.id, Message{"A3", {2}});
        return;
    }
    auto& sets = RunningSets(progress);
    // Both values are copied before the erase, which invalidates the iterator.
    const int maxRarity = pack->rarity;
    const int cards = pack->cards();
    progress.packs.erase(pack);
    std::vector<Item> drawn;
    for (int i = 0; i < cards; ++i) {
        Set& set = sets[_host.Random()() % sets.size()];
        std::vector<Card*> fitting;
        for (Card& card : set.cards)
            if (card.rarity <= maxRarity)
                fitting.push_back(&card);
        // A set without a card common enough uses up the draw, so fewer cards could be listed than
        // the pack holds. The sets built here all have a card of rarity 1, which fits any pack of
        // rarity 1 or more.
        if (fitting.empty())
            continue;
        Card& card = *fitting[_host.Random()() % fitting.size()];
        // Read before the count goes up. If one pack holds the same new card twice, the first copy
        // is new and the second already turns into stars.
        const bool isNew = card.count == 0;
        ++card.count;
        // A duplicate turns into stars, more for a rarer card.
        if (!isNew)
            progress.stars += card.rarity;
        drawn.push_back(Item::Block({card.id, set.id, isNew ? 1 : 0}));
    }
    // The states of all sets are sent, not just those that gained a card.
    std::vector<Item> states;
    for (const Set& set : sets)
        states.push_back(Item::Block({set.id, SetState(set)}));
    _host.Send(account.id, Message{"A3",
                                   {0, RunningId(progress), packId, Item::Block(drawn), Item::Block(states),
                                    AlbumState(sets, RunningPaid(progress)), progress.stars, 0, 0}});
}

// Refusals come in a fixed order: 1 for another album, 3 for too few stars, 5 while the cooldown
// lasts. With both stars and time lacking, the reply is 3, and a refusal changes nothing.
void AlbumService::OpenGift(Account& account, const Message& message) {
    Progress& progress = ProgressOf(account);
    if (message[0].Number(-1) != RunningId(progress)) {
        _host.Send(account.id, Message{"A5", {1}});
        return;
    }
    if (progress.stars < StarsThreshold) {
        _host.Send(account.id, Message{"A5", {3}});
        return;
    }
    if (progress.giftCooldownEnd > Seconds()) {
        _host.Send(account.id, Message{"A5", {5}});
        return;
    }
    // Three prizes of the gift's level: the player's own, and the two they might have had.
    std::vector<std::int64_t> prizes{500LL * progress.giftLevel, 1'500LL * progress.giftLevel,
                                     3'000LL * progress.giftLevel};
    // The first prize after the shuffle is the one paid. At level 2 the three are 1'000, 3'000 and
    // 6'000 coins, each equally likely.
    std::shuffle(prizes.begin(), prizes.end(), _host.Random());
    // Stars beyond the threshold are kept, so 45 stars leave 25. The prizes above were set with
    // the old level; the reply below carries the raised one, which stops at 5.
    progress.stars -= StarsThreshold;
    progress.giftCooldownEnd = Seconds() + 10 * 60;
    progress.giftLevel = std::min(progress.giftLevel + 1, 5);
    // The balance is changed and saved before the reply reports it.
    account.balance += prizes[0];
    _host.SaveAccounts();
    _host.Send(account.id, Message{"A5",
                                   {0, RunningId(progress), Goods(prizes[0]),
                                    Item::Block({Goods(prizes[1]), Goods(prizes[2])}), progress.stars, StarsThreshold,
                                    progress.giftCooldownEnd, progress.giftLevel, 0, 100, 50'000, account.balance}});
}

// Swaps a joker for one card the player lacks, or for stars when the card id is -1. A refused card
// leaves the joker in place, but an expired joker is lost.
void AlbumService::UseJoker(Account& account, const Message& message) {
    Progress& progress = ProgressOf(account);
    const int setId = static_cast<int>(message[1].Number(-1));
    // The fallback is 0 and not -1, because -1 asks for stars: a message without a usable card id
    // must not spend the joker that way.
    const int cardId = static_cast<int>(message[2].Number(0));
    const int packId = static_cast<int>(message[3].Number(-1));
    const auto joker =
        std::ranges::find_if(progress.packs, [&](const auto& held) { return held.id == packId && held.joker; });
    if (message[0].Number(-1) != RunningId(progress) || joker == progress.packs.end()) {
        _host.Send(account.id, Message{"A9", {4}});
        return;
    }
    // An end date of 0 means no expiry. A joker ending exactly now has already expired.
    if (joker->endDate != 0 && joker->endDate <= Seconds()) {
        progress.packs.erase(joker);
        _host.Send(account.id, Message{"A9", {5}});
        return;
    }
    if (cardId == -1) {
        // Nothing left to take: the joker becomes stars.
        const int stars = joker->rarity * 5;
        progress.stars += stars;
        progress.packs.erase(joker);
        _host.Send(account.id,
                   Message{"A9", {0, RunningId(progress), packId, -1, "", "", 0, 0, progress.stars, stars}});
        return;
    }
    auto& sets = RunningSets(progress);
    // The card must lie in the named set; a valid card id under another set's id leaves the
    // pointer null.
    Card* card = nullptr;
    for (Set& set : sets)
        if (set.id == setId)
            for (Card& candidate : set.cards)
                if (candidate.id == cardId)
                    card = &candidate;
    // The first failing test decides: 6 for no such card, 7 for one already held, 8 for one rarer
    // than the joker. The null test has to come first, as the others read the card.
    const int status = card == nullptr ? 6 : card->count > 0 ? 7 : card->rarity > joker->rarity ? 8 : 0;
    if (status != 0) {
        _host.Send(account.id, Message{"A9", {status}});
        return;
    }
    card->count = 1;
    // The card pointer leads into the sets, not the packs, so it is unaffected by this erase.
    progress.packs.erase(joker);
    int held = 0;
    for (const Set& set : sets)
        for (const Card& each : set.cards)
            held += each.count > 0 ? 1 : 0;
    _host.Send(account.id, Message{"A9", {0, RunningId(progress), packId, cardId, "", "", 1, held, 0, 0}});
}

// Marks the prize as paid and returns it without touching the balance: the caller has to credit
// what comes back. A second claim for the same prize gets an empty list.
std::vector<std::pair<std::string, std::int64_t>> AlbumService::TakePrize(const Account& account, std::int64_t albumId,
                                                                          int setId) {
    Progress& progress = ProgressOf(account);
    // A claim for the first album is turned down once an older one is running.
    if (albumId != RunningId(progress))
        return {};
    auto& sets = RunningSets(progress);
    if (setId == 0) {
        // What the album's data and its dialog show, nothing more.
        if (!Completed(sets) || RunningPaid(progress))
            return {};
        RunningPaid(progress) = true;
        return {{"C", RunningPrize(progress)}};
    }
    const auto set = std::ranges::find_if(sets, [&](const Set& held) { return held.id == setId; });
    // State "C" covers both conditions at once, a full set and an unpaid prize.
    if (set == sets.end() || SetState(*set) != "C")
        return {};
    set->paid = true;
    return {{"C", set->prize}};
}

// This and the overloads below look up the account and pass it to the method of the same name; the
// result tells whether the account exists.
bool AlbumService::CompleteAlbum(std::int64_t accountId, bool paid) {
    const Account* account = _host.FindAccount(accountId);
    if (account)
        CompleteAlbum(*account, paid);
    return account != nullptr;
}

bool AlbumService::GiveStars(std::int64_t accountId, int stars) {
    const Account* account = _host.FindAccount(accountId);
    if (account)
        GiveStars(*account, stars);
    return account != nullptr;
}

bool AlbumService::GiveJoker(std::int64_t accountId, int rarity, std::int64_t secondsLeft) {
    const Account* account = _host.FindAccount(accountId);
    if (account)
        GiveJoker(*account, rarity, secondsLeft);
    return account != nullptr;
}

std::optional<AlbumService::Holdings> AlbumService::HoldingsOf(std::int64_t accountId) {
    const Account* account = _host.FindAccount(accountId);
    return account ? std::optional(HoldingsOf(*account)) : std::nullopt;
}

bool AlbumService::ClearCards(std::int64_t accountId) {
    const Account* account = _host.FindAccount(accountId);
    if (account)
        ClearCards(*account);
    return account != nullptr;
}

// False has two meanings here: an unknown account, or a card that the running album does not have.
bool AlbumService::TakeCard(std::int64_t accountId, int cardId) {
    const Account* account = _host.FindAccount(accountId);
    return account && TakeCard(*account, cardId);
}

bool AlbumService::SetTimeLeft(std::int64_t accountId, std::int64_t secondsLeft) {
    const Account* account = _host.FindAccount(accountId);
    if (account)
        SetTimeLeft(*account, secondsLeft);
    return account != nullptr;
}

} // namespace sandbox
