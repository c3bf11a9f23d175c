/*
 * Keeps a list of players waiting for a table and a list of matches, and moves players from the
 * first to the second. A search pairs at once with someone waiting at the same table, or waits
 * until `Advance` seats a built-in opponent; both ways, and rematches, go through `Open`. A match
 * that is over stays listed until `Advance` drops it, so messages about it can still find it.
 */
#include "sandbox/match/Referee.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace sandbox {
namespace {

struct BotLook {
    const char* nickname;
    const char* country;
};
constexpr std::array<BotLook, 6> BotLooks{
    {{"Rosa", "PT"}, {"Tomas", "CZ"}, {"Ines", "ES"}, {"Kofi", "GH"}, {"Mei", "SG"}, {"Aurelio", "IT"}}};

} // namespace

// Skips matches that are over but still listed, so a player who lingers after a match counts as
// free to search again.
Match* Referee::Running(std::int64_t userId) const {
    for (const auto& match : _matches)
        if (!match->Over() && match->Has(userId))
            return match.get();
    return nullptr;
}

const Match* Referee::FindMatch(std::int64_t gameId) const {
    for (const auto& match : _matches)
        if (match->GameId() == gameId)
            return match.get();
    return nullptr;
}

std::optional<std::int64_t> Referee::RunningGame(std::int64_t userId) const {
    if (const Match* match = Running(userId))
        return match->GameId();
    return std::nullopt;
}

// True means that the code was known, even when the request was refused. "G1" and "L6" look
// through all listed matches, over or not; the other codes that reach a match need a running one.
bool Referee::Receive(std::int64_t userId, const Message& message, std::int64_t now) {
    const std::string& code = message.code;
    if (code == "L2") {
        FindGame(userId, message, now);
    } else if (code == "L5") {
        CancelFinding(userId);
        _host.Send(userId, Message{"L5", {0}});
    } else if (code == "G1") {
        const std::int64_t gameId = message[0].Number(-1);
        const auto found = std::ranges::find_if(
            _matches, [&](const auto& match) { return match->GameId() == gameId && match->Has(userId); });
        if (found == _matches.end()) {
            // Matches end with the server; the account must not name a finished one at every later login.
            if (!RunningGame(userId))
                _host.Playing(userId, 0);
            _host.Send(userId, Message{"G1", {gameId, 1}});
        } else
            (*found)->Receive(userId, message, now);
    } else if (code == "L6") {
        const std::int64_t firstGameId = message[0].Number(-1);
        Match* series = nullptr;
        // Matches of a rematch series share the first game's id and are appended as they open, so
        // without a break the last hit is the newest.
        for (const auto& match : _matches)
            if (match->FirstGameId() == firstGameId && match->Has(userId))
                series = match.get();
        if (series == nullptr)
            _host.Send(userId, Message{"L6", {firstGameId, 4}});
        else
            series->Receive(userId, message, now);
    } else if (code == "X3") {
        // Only a player's own running match bends; any other game id gets a refusal.
        constexpr int NotYours = 2;
        const std::int64_t gameId = message[0].Number(-1);
        Match* match = Running(userId);
        const int status =
            match != nullptr && match->GameId() == gameId ? match->Cheat(userId, message, now) : NotYours;
        if (status == NotYours)
            engine::LogWarning("Refused {} from {}: not the sender's running match", Encode(message), userId);
        _host.Send(userId, Message{"X3", {gameId, status}});
    } else if (code == "F1" || code == "F2" || code == "GA" || code == "G6") {
        Match* match = Running(userId);
        if (match == nullptr) {
            engine::LogWarning("Refused {} from {}: no running match", Encode(message), userId);
            if (code == "GA")
                _host.Send(userId, Message{"GA", {message[0].Text(), 0, 1}});
            else
                _host.Send(userId, Message{"E6", {code}});
        } else {
            match->Receive(userId, message, now);
        }
    } else {
        return false;
    }
    return true;
}

// Refusals come in a fixed order: already playing, unknown table, too small a balance. Nothing
// changes before all three checks pass, so a refused search leaves an earlier wait in place.
void Referee::FindGame(std::int64_t userId, const Message& message, std::int64_t now) {
    if (const Match* match = Running(userId))
        return _host.Send(userId, Message{"L2", {3, 0, 0, match->GameId()}});
    const auto table = _host.Table(static_cast<int>(message[0].Number(-1)));
    if (!table)
        return _host.Send(userId, Message{"L2", {4}});
    if (_host.Profile(userId).balance < table->bet)
        return _host.Send(userId, Message{"L2", {1}});
    // Drops the player's own earlier wait first; otherwise a repeated search at the same table
    // would pair the player with themselves.
    CancelFinding(userId);
    for (const auto& match : _matches)
        if (match->Over() && match->Has(userId))
            match->Leave(userId);
    const auto partner = std::ranges::find_if(_waiting, [&](const Waiting& w) { return w.table.id == table->id; });
    if (partner == _waiting.end()) {
        _waiting.push_back(Waiting{userId, *table, now});
        return;
    }
    // Copied out because the erase invalidates `partner`.
    const std::int64_t other = partner->userId;
    _waiting.erase(partner);
    Open(*table, {Match::Seat{.profile = _host.Profile(other)}, Match::Seat{.profile = _host.Profile(userId)}}, 0, now);
}

void Referee::CancelFinding(std::int64_t userId) {
    std::erase_if(_waiting, [&](const Waiting& w) { return w.userId == userId; });
}

// A `firstGameId` of 0 opens a new series, named by its own game id, and "L2" goes to the human
// seats before `Start` runs. A rematch keeps the series id, say 700'001 for game 700'005, and
// sends no "L2" here.
Match& Referee::Open(const TableRules& table, std::vector<Match::Seat> seats, std::int64_t firstGameId,
                     std::int64_t now) {
    const std::int64_t gameId = _nextGameId++;
    for (const Match::Seat& seat : seats)
        if (!seat.bot && firstGameId == 0)
            _host.Send(seat.profile.id, Message{"L2", {0, gameId}});
    auto match = std::make_unique<Match>(_host, _dealer, table, gameId, firstGameId == 0 ? gameId : firstGameId,
                                         std::move(seats));
    Match& opened = *match;
    _matches.push_back(std::move(match));
    opened.Start(now);
    return opened;
}

// Draws from the dealer's random source, so the opponent replays with the seed and an added draw
// shifts those after it. The level falls in 3 to 10, which puts the experience between 240 and
// 800, inside the profile's 0 to 1'000.
Match::Seat Referee::BuiltInOpponent() {
    const BotLook& look = BotLooks[_dealer.Random()() % BotLooks.size()];
    PlayerProfile profile{.id = _nextBotId++,
                          .nickname = look.nickname,
                          .country = look.country,
                          .balance = 250'000,
                          .level = 3 + static_cast<int>(_dealer.Random()() % 8),
                          .xp = 0,
                          .levelStartXp = 0,
                          .nextLevelXp = 1'000,
                          .avatarId = fmt::format("{:02}", 1 + _dealer.Random()() % 14)};
    profile.xp = profile.level * 80;
    return Match::Seat{.profile = std::move(profile), .bot = true};
}

void Referee::Advance(std::int64_t now) {
    // Due players leave the queue before their matches open. One waiting since 10'000 stays at
    // 12'999 and is seated at 13'000.
    std::vector<Waiting> due;
    std::erase_if(_waiting, [&](const Waiting& w) {
        if (now - w.since < WaitForOpponentMs)
            return false;
        due.push_back(w);
        return true;
    });
    for (const Waiting& w : due)
        Open(w.table, {Match::Seat{.profile = _host.Profile(w.userId)}, BuiltInOpponent()}, 0, now);

    // Rematches are only noted during the loop, since opening one erases from and appends to
    // `_matches`.
    std::vector<Match*> agreed;
    for (std::size_t i = 0; i < _matches.size(); ++i) {
        Match& match = *_matches[i];
        match.Advance(now);
        if (match.RematchAgreed())
            agreed.push_back(&match);
    }
    for (Match* match : agreed) {
        std::vector<Match::Seat> seats = match->RematchSeats();
        // Human profiles are read again because the last match may have changed them; the built-in
        // opponent has no account to read.
        for (Match::Seat& seat : seats)
            if (!seat.bot)
                seat.profile = _host.Profile(seat.profile.id);
        // Table and series id are copied before the erase destroys the match.
        const TableRules table = match->Table();
        const std::int64_t series = match->FirstGameId();
        std::erase_if(_matches, [&](const auto& m) { return m.get() == match; });
        Open(table, std::move(seats), series, now);
    }
    std::erase_if(_matches, [](const auto& match) { return match->Finished() && !match->RematchAgreed(); });
}

void Referee::Disconnected(std::int64_t userId) {
    CancelFinding(userId);
    // `Leave` is called on every match, whether or not the player sits there, so it has to accept
    // a stranger.
    for (const auto& match : _matches)
        match->Leave(userId);
}

} // namespace sandbox
