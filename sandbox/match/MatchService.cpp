/*
 * Translates in both directions between the sandbox's host and the referee. Messages,
 * disconnections and clock steps come in and pass straight to the referee, which calls back for
 * tables, profiles, the booking of results and sending. No account is held between calls: a method
 * that needs one looks it up again by id, and saves after changing it.
 */
#include "sandbox/match/MatchService.h"

#include <algorithm>

#include "sandbox/economy/Progression.h"

namespace sandbox {

// One draw from the host's random source seeds the referee's dealer, so the deals follow from the
// sandbox's seed.
MatchService::MatchService(MatchHost& host) : _host(host), _referee(*this, host.Random()()) {}

std::vector<std::string> MatchService::Codes() const {
    // These have to be codes that `Referee::Receive` knows, since `OnMessage` drops its answer for
    // an unknown one.
    std::vector<std::string> codes{"L2", "L5", "F1", "F2", "GA", "G6", "G1", "L6"};
    if (_host.CheatsOn())
        codes.emplace_back("X3");
    return codes;
}

void MatchService::OnMessage(std::int64_t accountId, const Message& message) {
    _referee.Receive(accountId, message, _host.Now());
}

void MatchService::OnDisconnected(std::int64_t accountId) {
    _referee.Disconnected(accountId);
}

void MatchService::Poll(std::int64_t now) {
    _referee.Advance(now);
}

void MatchService::SetFixedDeal(const engine::Json& deal) {
    std::vector<std::vector<std::string>> rounds;
    auto ids = [](const engine::Json& list) {
        std::vector<std::string> out;
        for (const engine::Json& id : list.Items())
            out.push_back(id.IsString() ? id.AsString() : std::to_string(id.AsInt()));
        return out;
    };
    // The first element decides the form: [[3, 5], [8]] gives two rounds, [3, 5] gives one, and an
    // empty deal hands the dealer an empty list.
    if (!deal.Items().empty() && deal[0].IsArray()) {
        for (const engine::Json& round : deal.Items())
            rounds.push_back(ids(round));
    } else if (!deal.Items().empty()) {
        rounds.push_back(ids(deal));
    }
    _referee.TheDealer().Fix(std::move(rounds));
}

void MatchService::Send(std::int64_t userId, const Message& message) {
    _host.Send(userId, message);
}

std::optional<TableRules> MatchService::Table(int tableId) {
    const sandbox::Table* table = _host.FindTable(tableId);
    if (table == nullptr)
        return std::nullopt;
    // A variant outside 0 to 2 is pulled to the nearest end, so 5 plays as AllFives; the turn and
    // reserve times keep their defaults of 20 and 60 seconds.
    return TableRules{.id = table->id,
                      .variant = static_cast<Variant>(std::clamp(table->variant, 0, 2)),
                      .variantCode = table->variantCode,
                      .bet = static_cast<int>(table->bet),
                      .target = table->target,
                      .stars = table->starsMultiplier > 1};
}

PlayerProfile MatchService::Profile(std::int64_t userId) {
    const Account* account = _host.FindAccount(userId);
    if (account == nullptr)
        return PlayerProfile{.id = userId, .nickname = "Player"};
    return PlayerProfile{.id = account->id,
                         .nickname = account->nickname,
                         .country = account->country,
                         .balance = account->balance,
                         .level = account->level,
                         .xp = static_cast<int>(account->xp),
                         .levelStartXp = progression::LevelStartXp(account->level),
                         .nextLevelXp = progression::LevelStartXp(account->level + 1),
                         .avatarId = account->avatarId,
                         .newcomer = account->gamesPlayed == 0};
}

PlayerProfile MatchService::Settle(std::int64_t userId, std::int64_t coins, int xp) {
    Account* account = _host.FindAccount(userId);
    if (account == nullptr)
        return Profile(userId);
    account->balance = std::max<std::int64_t>(0, account->balance + coins);
    // Taken before the experience is added, because a level-up may pay a bonus into the same
    // balance. With 100 coins, a loss of 150 leaves 0 here, not -50.
    const std::int64_t matchTotal = account->balance;
    const auto levelUp = progression::GainExperience(*account, xp);
    ++account->gamesPlayed;
    _host.SaveAccounts();
    // The app takes a new level only from "LB", and reads it before the results that are flagged with it.
    if (levelUp)
        _host.Send(userId, *levelUp);
    PlayerProfile profile = Profile(userId);
    // The results show the match's total; the level's bonus comes on top of it in "LB".
    profile.balance = matchTotal;
    return profile;
}

void MatchService::Playing(std::int64_t userId, std::int64_t gameId) {
    if (Account* account = _host.FindAccount(userId)) {
        account->activeGameId = gameId;
        _host.SaveAccounts();
    }
}

} // namespace sandbox
