/*
 * Referees one match between two seats, checking moves and deciding turns, scores and results.
 * Receive takes the players' messages, and Advance, called with the current time, does what falls
 * due: bot moves, shown passes, time-outs and the rematch window. A round runs from StartRound
 * through BeginTurn to ApplyMove or EndTurn, which hand over to the other seat or to EndRound, and
 * that starts a new round or calls EndMatch. _phase says which actions count at the moment, and
 * _dueAt holds the one pending timed step, 0 meaning none.
 */
#include "sandbox/match/Match.h"

#include "sandbox/match/Opponent.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <numeric>

namespace sandbox {
namespace {

constexpr int TurnPut = 0;
constexpr int TurnPass = 1;
constexpr int TurnBoneyard = 2;

constexpr int EndDomino = 0;
constexpr int EndBlocked = 1;
constexpr int EndTargetReached = 3;

constexpr int ScorePipSumDiff = 0;
constexpr int ScoreLoserPipSum = 1;

constexpr int DominoBonus = 10;
constexpr int TilesInHand = 7;

// Time for the players' screens: the first turn waits for the opening and the deal, the first of a later round
// for the last one's results, and every other turn for the tile that just landed.
constexpr std::int64_t OpeningMs = 8'000;
constexpr std::int64_t AfterRoundMs = 15'000;
constexpr std::int64_t AfterMoveMs = 2'000;
constexpr std::int64_t PassShownMs = 1'500;
// The players' clocks reach a time-up up to a second late.
constexpr std::int64_t GraceMs = 2'000;

struct Step {
    int multiplier;
    int threshold;
};
// The stake's multiplier by the gap between the scores: under 20 it is 1, under 40 it is 2, and 3
// from there on, as Multiplier keeps the last step for gaps of 60 and more.
constexpr Step StarSteps[] = {{1, 20}, {2, 40}, {3, 60}};

int HandSum(const std::vector<Tile>& hand) {
    return std::accumulate(hand.begin(), hand.end(), 0,
                           [](int sum, const Tile& tile) { return sum + tile.HandValue(); });
}

Item Ids(const std::vector<Tile>& tiles) {
    std::vector<Item> ids;
    for (const Tile& tile : tiles)
        ids.emplace_back(tile.Id());
    return Item::Block(std::move(ids));
}

} // namespace

// Seats the players and sets the clocks. If a human seat belongs to a newcomer, the first such
// seat becomes the opener and both players get at least the newcomer's times, as the limits are
// held per match. The seats are reset because those from RematchSeats still carry the last match's
// scores and spent reserve.
Match::Match(RefereeHost& host, Dealer& dealer, const TableRules& table, std::int64_t gameId, std::int64_t firstGameId,
             std::vector<Seat> seats)
    : _host(host),
      _dealer(dealer),
      _table(table),
      _gameId(gameId),
      _firstGameId(firstGameId),
      _seats(std::move(seats)),
      _turnSeconds(_table.turnSeconds),
      _reserveSeconds(_table.reserveSeconds) {
    for (std::size_t seat = 0; seat < _seats.size(); ++seat)
        if (!_opener && !_seats[seat].bot && _seats[seat].profile.newcomer)
            _opener = seat;
    if (_opener) {
        _turnSeconds = std::max(_turnSeconds, NewcomerTurnSeconds);
        _reserveSeconds = std::max(_reserveSeconds, NewcomerReserveSeconds);
    }
    for (Seat& seat : _seats) {
        seat.reserveMs = _reserveSeconds * 1000LL;
        seat.score = 0;
        seat.roundsWon = 0;
    }
}

bool Match::Has(std::int64_t userId) const {
    return SeatOf(userId).has_value();
}

std::optional<std::size_t> Match::SeatOf(std::int64_t userId) const {
    for (std::size_t i = 0; i < _seats.size(); ++i)
        if (_seats[i].profile.id == userId)
            return i;
    return std::nullopt;
}

// Bots and players who have left get nothing. Replies to a player's own message mostly go straight
// through the host instead, so they do not depend on present.
void Match::SendTo(std::size_t seat, const Message& message) {
    if (!_seats[seat].bot && _seats[seat].present)
        _host.Send(_seats[seat].profile.id, message);
}

void Match::SendAll(const Message& message) {
    for (std::size_t seat = 0; seat < _seats.size(); ++seat)
        SendTo(seat, message);
}

// All Fives allows one spinner, the first double on the board: the opening tile if it is a double,
// else the first double laid later. Other variants have none.
BoardRules Match::Rules() const {
    const bool allFives = _table.variant == Variant::AllFives;
    return BoardRules{.spinners = allFives, .maxSpinners = allFives ? 1 : 0, .firstDoubleSpins = allFives};
}

std::vector<Item> Match::PlayerBlock(std::size_t seat) const {
    const PlayerProfile& p = _seats[seat].profile;
    return {Item(p.id),           Item(static_cast<int>(seat)),
            Item(p.nickname),     Item(p.country),
            Item(p.socialId),     Item(p.balance),
            Item(p.level),        Item(p.xp),
            Item(p.levelStartXp), Item(p.nextLevelXp),
            Item(p.avatarId),     Item(_seats[seat].bot ? "1" : "0")};
}

int Match::Multiplier() const {
    if (!_table.stars)
        return 1;
    const int gap = std::abs(_seats[0].score - _seats[1].score);
    for (const Step& step : StarSteps)
        if (gap < step.threshold)
            return step.multiplier;
    return std::end(StarSteps)[-1].multiplier;
}

Item Match::StarsPairs() const {
    std::vector<Item> pairs;
    if (_table.stars)
        for (const Step& step : StarSteps)
            pairs.push_back(Item::Block({step.multiplier, step.threshold}));
    return Item::Block(std::move(pairs));
}

Item Match::StarsData() const {
    const int a = _seats[0].score;
    const int b = _seats[1].score;
    const std::int64_t leader = a > b ? _seats[0].profile.id : b > a ? _seats[1].profile.id : -1;
    return Item::Block({std::abs(a - b), leader, Multiplier()});
}

Item Match::Written(BlockPlace place, std::size_t seat, bool won) {
    if (_seats[seat].bot)
        return EmptyBlock(place);
    return _host.Block(place, BlockFor{.userId = _seats[seat].profile.id, .tableId = _table.id, .won = won});
}

std::vector<Item> Match::WrittenForEach(BlockPlace place, std::size_t winner) {
    std::vector<Item> items;
    for (std::size_t seat = 0; seat < _seats.size(); ++seat)
        items.push_back(Written(place, seat, seat == winner));
    return items;
}

Item Match::SlotFlags() const {
    std::vector<Item> flags;
    for (bool full : _slots)
        flags.emplace_back(full ? "1" : "0");
    return Item::Block(std::move(flags));
}

// Announces the match and opens the first round. The host hears of the human players first, then
// G2 goes to each with the player's own block ahead of the other's. The largest size_t as starter
// tells StartRound to choose who leads.
void Match::Start(std::int64_t now) {
    engine::LogInfo("Match {} starts at table {}: {} against {}", _gameId, _table.id, _seats[0].profile.id,
                    _seats[1].profile.id);
    for (const Seat& seat : _seats)
        if (!seat.bot)
            _host.Playing(seat.profile.id, _gameId);
    const bool boneyard = HasBoneyard();
    const BoardRules rules = Rules();
    // Codes 1 to 8 play with two jokers. The same test stands in StartRound and SendReconnect, and
    // the three must agree for the announced boneyard size to match the deal: 28 tiles less two
    // hands of 7 leave 14, or 16 with the jokers.
    const int jokers = _table.variantCode >= 1 && _table.variantCode <= 8 ? 2 : 0;
    const int boneyardSize = 28 + jokers - 2 * TilesInHand;
    // What the services send as the match starts goes ahead of the opening, which builds the match's screen.
    for (const Seat& seat : _seats)
        if (!seat.bot)
            _host.MatchStarting(seat.profile.id, _gameId);
    for (std::size_t seat = 0; seat < _seats.size(); ++seat) {
        std::vector<Item> own = PlayerBlock(seat);
        own.push_back(Written(BlockPlace::OpeningLast, seat, false));
        std::vector<Item> players{Item::Block(std::move(own)), Item::Block(PlayerBlock(Other(seat)))};
        SendTo(seat, Message{"G2",
                             {_gameId, Item::Block(std::move(players)), _table.bet * 2, _table.target, _turnSeconds,
                              _reserveSeconds, static_cast<int>(_table.variant),
                              Item::Block({boneyard ? 1 : 0, boneyard ? boneyardSize : 0}),
                              Item::Block({rules.spinners ? 1 : 0, rules.maxSpinners}), _table.bet, StarsPairs(), now,
                              _table.variantCode}});
    }
    StartRound(now, std::numeric_limits<std::size_t>::max(), OpeningMs);
}

// Deals a round and gives the first turn to starter, or to the seat with the best leading tile
// when starter is no seat. Of the shuffled set the first 7 tiles go to seat 0, the next 7 to seat
// 1, and the rest fill the boneyard if the table has one; otherwise they stay out of the round.
void Match::StartRound(std::int64_t now, std::size_t starter, std::int64_t allowanceMs) {
    ++_round;
    _board = Board();
    _passesInRow = 0;
    const int jokers = _table.variantCode >= 1 && _table.variantCode <= 8 ? 2 : 0;
    std::vector<Tile> set = _dealer.Shuffle(jokers);
    for (std::size_t seat = 0; seat < _seats.size(); ++seat)
        _seats[seat].hand.assign(set.begin() + seat * TilesInHand, set.begin() + (seat + 1) * TilesInHand);
    _boneyard.clear();
    if (HasBoneyard())
        _boneyard.assign(set.begin() + 2 * TilesInHand, set.end());
    // One flag for each boneyard tile. The slots are only places to pick from: TakeFromBoneyard
    // gives the front tile whichever slot is chosen.
    _slots.assign(_boneyard.size(), true);

    if (starter >= _seats.size()) {
        // The highest double leads, else the heaviest tile; jokers lead nothing.
        auto weight = [](const Tile& tile) {
            // 6-6 weighs 1006, and every double beats 5-6, the heaviest other tile, at 11 * 10 + 6
            // = 116. The added high half settles equal sums: 3-6 gives 96 and 4-5 gives 95.
            return tile.IsJoker() ? -1 : tile.IsDouble() ? 1000 + tile.low : (tile.low + tile.high) * 10 + tile.high;
        };
        int best = -2;
        for (std::size_t seat = 0; seat < _seats.size(); ++seat)
            for (const Tile& tile : _seats[seat].hand)
                if (weight(tile) > best) {
                    best = weight(tile);
                    starter = seat;
                }
        // The newcomer opens by taking over the hand that won the lead, so the leading tile still
        // belongs to the opener. Fixed deals are left as they were set.
        if (_opener && starter != *_opener && !_dealer.Fixed()) {
            std::swap(_seats[starter].hand, _seats[*_opener].hand);
            starter = *_opener;
        }
    }
    for (std::size_t seat = 0; seat < _seats.size(); ++seat)
        SendTo(seat, Message{"R1",
                             {_gameId, _round, _seats[starter].profile.id, Item::Block({Ids(_seats[seat].hand)}),
                              static_cast<int>(_seats[Other(seat)].hand.size()), Item::Block()}});
    for (const Seat& seat : _seats)
        if (!seat.bot) {
            std::vector<std::string> hand;
            for (const Tile& tile : seat.hand)
                hand.push_back(tile.Id());
            _host.HandDealt(seat.profile.id, hand);
        }
    BeginTurn(starter, now, allowanceMs);
}

// Opens a turn for a seat and picks its kind: lay if any tile fits, else draw if the boneyard has
// tiles, else pass. The clock starts after the allowance, so the time the screens need is not
// taken from the player.
void Match::BeginTurn(std::size_t seat, std::int64_t now, std::int64_t allowanceMs) {
    _active = seat;
    const auto& hand = _seats[seat].hand;
    const bool canPlay = std::ranges::any_of(hand, [&](const Tile& tile) { return _board.CanPlay(tile); });
    const bool canDraw = HasBoneyard() && !_boneyard.empty();
    _turnType = canPlay ? TurnPut : canDraw ? TurnBoneyard : TurnPass;
    _turnStart = now + allowanceMs;
    _turnEnd = _turnStart + _turnSeconds * 1000LL;
    SendAll(Message{"G3",
                    {_gameId, _round, _seats[seat].profile.id, 0, static_cast<int>(_seats[seat].reserveMs / 1000),
                     _turnType, _turnStart, _turnEnd}});
    // A due time left from the previous turn would fire in this one; only a pass or a bot sets a
    // new one below.
    _dueAt = 0;
    if (_turnType == TurnPass) {
        _phase = Phase::Pass;
        _dueAt = _turnStart + PassShownMs;
        return;
    }
    if (_turnType == TurnBoneyard) {
        _phase = Phase::Pick;
        OpenBoneyard();
    } else {
        _phase = Phase::Move;
    }
    if (_seats[seat].bot)
        _dueAt = _turnStart + 1'000 + static_cast<std::int64_t>(_dealer.Random()() % 1'000);
}

// Shows both players which slots are still full. The boneyard must hold a tile, as the front one
// is read; both callers test that first.
void Match::OpenBoneyard() {
    for (std::size_t seat = 0; seat < _seats.size(); ++seat) {
        // Only the drawer learns which tile the pick will give.
        Item given = seat == _active ? Item::Block({_boneyard.front().Id()}) : Item::Block();
        SendTo(seat, Message{"P3", {_gameId, _seats[_active].profile.id, SlotFlags(), given, Item::Block()}});
    }
}

// Hands a message to its handler. The user must hold a seat here, which Has tells, since the
// handlers use SeatOf's answer directly. Reconnect and rematch come before the test for Over
// because both also have an answer after the end.
void Match::Receive(std::int64_t userId, const Message& message, std::int64_t now) {
    if (message.code == "G1")
        return SendReconnect(userId, now);
    if (message.code == "L6")
        return Rematch(userId, message, now);
    if (_phase == Phase::Over)
        return Refuse(userId, message, "the match has ended");
    if (message.code == "F1")
        return Play(userId, message, now);
    if (message.code == "F2")
        return Pick(userId, message, now);
    if (message.code == "GA") {
        return _host.Send(userId, Message{"GA", {_gameId, _table.bet * Multiplier(), 0}});
    }
    if (message.code == "G6") {
        const auto seat = SeatOf(userId);
        _host.Send(userId, Message{"G6", {_gameId}});
        engine::LogInfo("Match {}: {} quits", _gameId, userId);
        return EndMatch(Other(*seat), GameEndType::Forfeit, now);
    }
    Refuse(userId, message, "no such match message");
}

// A refusal changes nothing in the match: the turn and its clock go on, and the player may send
// another message.
void Match::Refuse(std::int64_t userId, const Message& message, const std::string& why) {
    engine::LogWarning("Match {}: refused {} from {}: {}", _gameId, Encode(message), userId, why);
    _host.Send(userId, Message{"E3", {message.code}});
}

// Checks a move before it counts. The message holds the player, the board after the move, the
// tile, the end, the target tile and the place in the hand. The tile is laid here on a copy of the
// board and the result compared with the player's, so a client whose board has drifted is refused
// and the real board stays untouched.
void Match::Play(std::int64_t userId, const Message& message, std::int64_t now) {
    const std::size_t seat = *SeatOf(userId);
    if (seat != _active || _phase != Phase::Move)
        return Refuse(userId, message, "it is not this player's move");
    if (message[0].Number(-1) != userId)
        return Refuse(userId, message, "the move names another player");
    auto& hand = _seats[seat].hand;
    const auto laid = Tile::Parse(message[2].Text());
    if (!laid)
        return Refuse(userId, message, "no such tile");
    // A joker is matched by its id alone, since its pips are chosen only when it is laid.
    const auto held = std::ranges::find_if(
        hand, [&](const Tile& tile) { return laid->IsJoker() ? tile.jokerId == laid->jokerId : tile == *laid; });
    if (held == hand.end())
        return Refuse(userId, message, "the tile is not in the hand");
    const Placement placement{message[4].Text(), static_cast<int>(message[3].Number(-1))};
    Board expected = _board;
    if (const std::string why = expected.Lay(*laid, placement.target, placement.side, Rules()); !why.empty())
        return Refuse(userId, message, why);
    std::string error;
    const Board sent = Board::Parse(message[1].Text(), error);
    if (!error.empty())
        return Refuse(userId, message, "the board text does not read: " + error);
    // Both texts are written by Board::Text, so a harmless difference in what was sent, such as an
    // F on the first tile, does not count.
    if (sent.Text() != expected.Text())
        return Refuse(userId, message, "the board should read " + expected.Text());
    // The index is only passed on to the players; the tile is removed by its identity, so an index
    // out of range is merely clamped. The hand holds at least the tile found above, which keeps
    // the upper bound at 0 or more.
    const auto handIndex =
        std::clamp<std::int64_t>(message[5].Number(0), 0, static_cast<std::int64_t>(hand.size()) - 1);
    ApplyMove(seat, static_cast<std::size_t>(handIndex), *laid, placement, now);
}

// Carries out a move that Play has checked or BotAct has chosen: lays the tile, scores it, tells
// both players, then ends the round or passes the turn. F1 goes out first, so that the last tile
// arrives ahead of the results in R2.
void Match::ApplyMove(std::size_t seat, std::size_t handIndex, const Tile& tile, const Placement& placement,
                      std::int64_t now) {
    Seat& mover = _seats[seat];
    // Only time past the turn's end comes out of the reserve: a move 3 seconds late cuts 10,000 ms
    // to 7,000, and an early one costs nothing.
    mover.reserveMs = std::max<std::int64_t>(0, mover.reserveMs - std::max<std::int64_t>(0, now - _turnEnd));
    const std::string before = _board.Text();
    _board.Lay(tile, placement.target, placement.side, Rules());
    std::erase_if(mover.hand,
                  [&](const Tile& held) { return tile.IsJoker() ? held.jokerId == tile.jokerId : held == tile; });
    _passesInRow = 0;
    const bool allFives = _table.variant == Variant::AllFives;
    const int score = allFives ? AllFivesScore(_board.EdgeSum()) : 0;
    mover.score += score;
    std::vector<Item> items{mover.profile.id, _board.Text(),
                            tile.Id(),        placement.target == "-1" ? 0 : placement.side,
                            placement.target, static_cast<std::int64_t>(handIndex)};
    if (allFives) {
        items.emplace_back(score);
        if (_table.stars)
            items.push_back(StarsData());
    }
    SendAll(Message{"F1", std::move(items)});
    if (!mover.bot)
        _host.TilePlayed(mover.profile.id, tile.Id());
    // An empty hand is tested first: when the last tile also reaches the target, the round still
    // earns the hand points and the bonus, and EndRound then ends the match.
    if (mover.hand.empty())
        return EndRound(seat, EndDomino, now);
    if (allFives && mover.score >= _table.target)
        return EndRound(seat, EndTargetReached, now);
    BeginTurn(Other(seat), now, AfterMoveMs);
}

void Match::Pick(std::int64_t userId, const Message& message, std::int64_t now) {
    const std::size_t seat = *SeatOf(userId);
    if (seat != _active || _phase != Phase::Pick)
        return Refuse(userId, message, "this player has no pick to make");
    if (message[0].Number(-1) != _gameId || message[1].Number(-1) != userId)
        return Refuse(userId, message, "the pick names another game or player");
    const std::int64_t slot = message[2].Number(-1);
    if (slot < 0 || slot >= static_cast<std::int64_t>(_slots.size()) || !_slots[static_cast<std::size_t>(slot)])
        return Refuse(userId, message, "that boneyard slot is empty");
    TakeFromBoneyard(seat, static_cast<std::size_t>(slot), now);
}

// Draws one tile for the seat. The slot is cleared and the front tile removed together, so the
// number of full slots equals the tiles left. Drawing goes on until a tile fits or the boneyard is
// empty, all on the clock of the same turn, since _turnEnd is not moved. If the last tile does not
// fit either, the turn counts as a pass.
void Match::TakeFromBoneyard(std::size_t seat, std::size_t slot, std::int64_t now) {
    _slots[slot] = false;
    const Tile tile = _boneyard.front();
    _boneyard.erase(_boneyard.begin());
    _seats[seat].hand.push_back(tile);
    const bool playable = _board.CanPlay(tile);
    SendAll(Message{"F2", {_gameId, _seats[seat].profile.id, static_cast<std::int64_t>(slot), playable ? 1 : 0}});
    if (playable) {
        _phase = Phase::Move;
    } else if (!_boneyard.empty()) {
        OpenBoneyard();
    } else {
        return EndTurn(seat, now);
    }
    if (_seats[seat].bot)
        _dueAt = now + 700 + static_cast<std::int64_t>(_dealer.Random()() % 600);
}

// Ends a turn in which no tile was laid. ApplyMove hands over by itself and resets the count, so a
// count of 2 means that both players passed one after the other.
void Match::EndTurn(std::size_t seat, std::int64_t now) {
    if (++_passesInRow >= 2) {
        // Nobody can move: the lighter hand takes the round, the one who did not start it on a tie.
        const int a = HandSum(_seats[0].hand);
        const int b = HandSum(_seats[1].hand);
        // The seat given here passed second, so at 12 against 12 the round goes to the player who
        // passed first.
        const std::size_t winner = a < b ? 0 : b < a ? 1 : Other(seat);
        return EndRound(winner, EndBlocked, now);
    }
    BeginTurn(Other(seat), now, AfterMoveMs);
}

// Settles a round for its winner and goes on to the next one or to EndMatch. A domino pays the
// loser's hand and a bonus, a block pays the difference of the hands, and a reached target pays
// nothing more, as its points were added when the tile was laid.
void Match::EndRound(std::size_t winner, int endRoundType, std::int64_t now) {
    _phase = Phase::Pass;
    _dueAt = 0;
    const std::size_t loser = Other(winner);
    const bool allFives = _table.variant == Variant::AllFives;
    int points = 0;
    int scoring = ScoreLoserPipSum;
    if (endRoundType == EndDomino) {
        points = HandSum(_seats[loser].hand);
    } else if (endRoundType == EndBlocked) {
        points = HandSum(_seats[loser].hand) - HandSum(_seats[winner].hand);
        scoring = ScorePipSumDiff;
    }
    // Only All Fives rounds: a loser's hand of 13 gives 15, and with the domino bonus the winner
    // gains 25. The unrounded 13 is sent beside it.
    const int rounded = allFives ? RoundToFive(points) : points;
    const int bonus = endRoundType == EndDomino ? DominoBonus : 0;
    _seats[winner].score += rounded + bonus;
    ++_seats[winner].roundsWon;
    engine::LogInfo("Match {} round {}: {} wins {} and {} bonus ({} to {})", _gameId, _round, _seats[winner].profile.id,
                    rounded, bonus, _seats[0].score, _seats[1].score);

    // What the services write is asked for once per player, place by place, before any result goes out: what a
    // round earns a player may be told ahead of the results that carry it.
    const auto item5 = WrittenForEach(BlockPlace::RoundItem5, winner);
    const auto item7 = WrittenForEach(BlockPlace::RoundItem7, winner);
    // Only the recipient's own block carries them.
    auto block = [&](std::size_t seat, bool recipient) {
        const bool won = seat == winner;
        Item rounding = Item::Block({won && allFives ? 0 : -1, won ? rounded : 0});
        Item bonusBlock = won && bonus > 0 ? Item::Block({Item::Block({bonus, _seats[seat].score})}) : Item::Block();
        return Item::Block({_seats[seat].profile.id, Ids(_seats[seat].hand), won ? points : 0, _seats[seat].score,
                            rounding, recipient ? item5[seat] : Item::Block(), bonusBlock,
                            recipient ? item7[seat] : Item::Block()});
    };
    for (std::size_t seat = 0; seat < _seats.size(); ++seat) {
        std::vector<Item> items{_gameId,
                                _round,
                                _seats[winner].profile.id,
                                endRoundType,
                                Item::Block({block(seat, true), block(Other(seat), false)}),
                                scoring};
        if (_table.stars)
            items.push_back(StarsData());
        SendTo(seat, Message{"R2", std::move(items)});
    }
    if (endRoundType == EndTargetReached)
        return EndMatch(winner, GameEndType::TargetReachedOutBeforeEndRound, now);
    if (_seats[winner].score >= _table.target)
        return EndMatch(winner, GameEndType::Normal, now);
    StartRound(now, winner, AfterRoundMs);
}

// Closes the match: settles coins and experience for both seats, then sends G5. Both seats are
// settled before any result goes out, because each message carries the results of both.
void Match::EndMatch(std::size_t winner, GameEndType type, std::int64_t now) {
    _phase = Phase::Over;
    _dueAt = 0;
    // The multiplier of the final scores applies: at a table with stars, a bet of 100 and a gap of
    // 45 cost the loser 300 coins and bring the winner 300.
    const std::int64_t stake = static_cast<std::int64_t>(_table.bet) * Multiplier();
    struct Result {
        PlayerProfile after;
        std::int64_t coins;
        int xp;
        bool levelledUp;
    };
    std::vector<Result> results;
    for (std::size_t seat = 0; seat < _seats.size(); ++seat) {
        const bool won = seat == winner;
        const std::int64_t coins = won ? stake : -stake;
        const int xp = won ? 20 : 5;
        Seat& s = _seats[seat];
        PlayerProfile after = s.profile;
        if (s.bot) {
            after.balance += coins;
            after.xp += xp;
        } else {
            after = _host.Settle(s.profile.id, coins, xp);
        }
        if (!s.bot)
            _host.Playing(s.profile.id, 0);
        // The level is compared before the profile is replaced below. The new profile is also what
        // Rematch later tests for enough coins.
        results.push_back(Result{after, coins, xp, after.level > s.profile.level});
        s.profile = after;
    }
    engine::LogInfo("Match {} ends ({}): {} wins", _gameId, static_cast<int>(type), _seats[winner].profile.id);
    // Each place is written once per player, and only the player's own block carries it.
    const auto item13 = WrittenForEach(BlockPlace::ResultItem13, winner);
    const auto item11 = WrittenForEach(BlockPlace::ResultItem11, winner);
    const auto item10 = WrittenForEach(BlockPlace::ResultItem10, winner);
    auto block = [&](std::size_t seat, bool recipient) {
        const Result& r = results[seat];
        // The share of the level already done: between 1,000 and 1,500, an experience of 1,125
        // gives 25. The max avoids dividing by zero when both limits are equal.
        const int span = std::max(1, r.after.nextLevelXp - r.after.levelStartXp);
        const int percent = std::clamp((r.after.xp - r.after.levelStartXp) * 100 / span, 0, 100);
        return Item::Block({r.after.id, _seats[seat].roundsWon, _seats[seat].score, r.xp, r.after.xp, r.coins,
                            r.after.balance, r.after.level, percent, r.levelledUp ? 1 : 0,
                            recipient ? item10[seat] : Item::Block(), recipient ? item11[seat] : Item::Block(),
                            Item::Block(), recipient ? item13[seat] : Item::Block()});
    };
    for (std::size_t seat = 0; seat < _seats.size(); ++seat) {
        // The recipient's block comes first: the players' screens take the packs from it.
        std::vector<Item> items{_gameId, _seats[winner].profile.id, _table.target,
                                Item::Block({block(seat, true), block(Other(seat), false)}), static_cast<int>(type)};
        if (_table.stars)
            items.push_back(StarsData());
        SendTo(seat, Message{"G5", std::move(items)});
        if (!_seats[seat].bot)
            _host.ResultsSent(_seats[seat].profile.id);
    }
    _overAt = now;
}

// Runs a test cheat and returns 0 when it was applied, 1 when it was not possible. message[1]
// chooses it: 0 to 5 end the round or the match for one side, 6 to 8 set scores, 9 to 11 make
// jokers, and 12 makes the other player resign. The endings go through EndRound and EndMatch, so
// they settle as in real play.
int Match::Cheat(std::int64_t userId, const Message& message, std::int64_t now) {
    constexpr int Applied = 0;
    constexpr int NotPossible = 1;
    if (_phase == Phase::Over)
        return NotPossible;
    const std::size_t seat = *SeatOf(userId);
    const std::size_t other = Other(seat);
    auto points = [&](std::size_t index) {
        // A negative number becomes -1, which the cases below refuse, and the upper limit keeps
        // later sums far from overflow.
        return static_cast<int>(std::clamp<std::int64_t>(message[index].Number(-1), -1, 100'000));
    };
    engine::LogInfo("Match {}: cheat {} from {}", _gameId, Encode(message), userId);
    switch (message[1].Number(-1)) {
    case 0:
        EndRound(seat, EndDomino, now);
        return Applied;
    case 1:
        EndMatch(seat, GameEndType::Normal, now);
        return Applied;
    case 2:
        _seats[seat].score = std::max(_seats[seat].score, _table.target);
        EndMatch(seat, GameEndType::TargetReachedOutBeforeEndRound, now);
        return Applied;
    case 3:
        EndRound(other, EndDomino, now);
        return Applied;
    case 4:
        EndMatch(other, GameEndType::Normal, now);
        return Applied;
    case 5:
        _seats[other].score = std::max(_seats[other].score, _table.target);
        EndMatch(other, GameEndType::TargetReachedOutBeforeEndRound, now);
        return Applied;
    case 6: {
        const int mine = points(2);
        const int theirs = points(3);
        if (mine < 0 || theirs < 0)
            return NotPossible;
        _seats[seat].score = mine;
        _seats[other].score = theirs;
        return Applied;
    }
    case 7:
    case 8: {
        const int gap = points(2);
        if (gap < 0)
            return NotPossible;
        const bool ahead = message[1].Number() == 7;
        const std::size_t leader = ahead ? seat : other;
        _seats[leader].score = _seats[Other(leader)].score + gap;
        return Applied;
    }
    case 9:
        return MakeJoker(_seats[seat].hand, false) ? Applied : NotPossible;
    case 10:
        return MakeJoker(_boneyard, true) ? Applied : NotPossible;
    case 11:
        return MakeJoker(_seats[other].hand, false) ? Applied : NotPossible;
    case 12:
        engine::LogInfo("Match {}: {} resigns", _gameId, _seats[other].profile.id);
        EndMatch(seat, GameEndType::Forfeit, now);
        return Applied;
    default:
        return NotPossible;
    }
}

// Turns a plain tile into a joker in place, so the number of tiles stays the same. With firstOnly
// it must be the front tile, which in the boneyard is the next one drawn. Gives false when there
// is no such tile or when the ids J1 to J9 are all in use.
bool Match::MakeJoker(std::vector<Tile>& tiles, bool firstOnly) const {
    const auto plain = std::ranges::find_if(tiles, [](const Tile& tile) { return !tile.IsJoker(); });
    if (plain == tiles.end() || (firstOnly && plain != tiles.begin()))
        return false;
    // Joker ids are one character each; the deal's own are "J1" and "J2".
    for (const char id : std::string_view("123456789")) {
        const std::string jokerId = std::string("J") + id;
        auto holds = [&](const std::vector<Tile>& list) {
            return std::ranges::any_of(list, [&](const Tile& tile) { return tile.jokerId == jokerId; });
        };
        // An id used twice would make two jokers the same to Play, which finds them in the hand by
        // id.
        if (holds(_seats[0].hand) || holds(_seats[1].hand) || holds(_boneyard) ||
            _board.Text().find(jokerId) != std::string::npos)
            continue;
        *plain = Tile::Joker(jokerId);
        return true;
    }
    return false;
}

// Marks a player as gone. During play the match stays and the clock runs on, so the player can
// return with G1 before time is up. After the end no rematch is possible any more, so the other
// player's waiting offer is answered and the match is finished.
void Match::Leave(std::int64_t userId) {
    if (const auto seat = SeatOf(userId)) {
        _seats[*seat].present = false;
        if (_phase == Phase::Over && _rematchOfferedBy && *_rematchOfferedBy != *seat)
            SendTo(Other(*seat), Message{"L6", {_firstGameId, 1}});
        if (_phase == Phase::Over)
            _finished = true;
    }
}

// Does what time brings about; it has to be called again and again, as nothing here sets a timer.
// After the end it gives the bot's answer to an offer and closes the rematch window.
void Match::Advance(std::int64_t now) {
    if (_phase == Phase::Over) {
        if (_dueAt != 0 && now >= _dueAt) {
            _dueAt = 0;
            // The built-in opponent nearly always wants another game.
            const std::size_t bot = _seats[0].bot ? 0 : 1;
            const bool accepts = _dealer.Random()() % 10 != 0;
            SendAll(Message{"L6", {_firstGameId, 0, accepts ? 1 : 2, _seats[bot].profile.id, RematchWindowMs / 1000}});
            if (accepts)
                _rematchAgreed = true;
            _finished = true;
        }
        if (!_finished && now >= _overAt + RematchWindowMs) {
            if (_rematchOfferedBy)
                SendAll(Message{"L6", {_firstGameId, 0, 5, _seats[*_rematchOfferedBy].profile.id}});
            _finished = true;
        }
        return;
    }
    if (_dueAt != 0 && now >= _dueAt) {
        // Cleared first, because the step taken below may set the next due time.
        _dueAt = 0;
        if (_phase == Phase::Pass)
            return EndTurn(_active, now);
        if (_seats[_active].bot)
            return BotAct(now);
    }
    // A human loses the match once the turn, the whole reserve and the grace have passed: with
    // 30,000 ms of reserve, that is 32,000 ms after _turnEnd.
    if (!_seats[_active].bot && (_phase == Phase::Move || _phase == Phase::Pick) &&
        now >= _turnEnd + _seats[_active].reserveMs + GraceMs) {
        engine::LogInfo("Match {}: {} ran out of time", _gameId, _seats[_active].profile.id);
        _seats[_active].reserveMs = 0;
        EndMatch(Other(_active), GameEndType::GlobalTimerReachedOut, now);
    }
}

void Match::BotAct(std::int64_t now) {
    if (_phase == Phase::Pick) {
        // Which free slot is picked does not change the tile drawn. There is at least one, since
        // the phase is Pick only while the boneyard has tiles.
        std::vector<std::size_t> free;
        for (std::size_t slot = 0; slot < _slots.size(); ++slot)
            if (_slots[slot])
                free.push_back(slot);
        return TakeFromBoneyard(_active, free[_dealer.Random()() % free.size()], now);
    }
    const auto move = ChooseMove(_board, _seats[_active].hand, Rules(), _table.variant);
    if (!move)
        return EndTurn(_active, now);
    ApplyMove(_active, move->handIndex, move->tile, move->placement, now);
}

// Handles the rematch talk after a match. Action 0 offers, 1 accepts, 3 ends the talk and 4 takes
// the offer back. When nothing can come of it, the status says why: 1 the other player has left, 2
// a player cannot pay the bet, 3 the window is closed, 4 the match still runs or there is no offer
// to accept.
void Match::Rematch(std::int64_t userId, const Message& message, std::int64_t now) {
    const auto seat = SeatOf(userId);
    const std::int64_t action = message[1].Number(-1);
    auto answer = [&](std::int64_t status, std::int64_t by, std::int64_t act) {
        SendAll(Message{"L6", {_firstGameId, status, act, by, RematchWindowMs / 1000}});
    };
    if (_phase != Phase::Over)
        return _host.Send(userId, Message{"L6", {_firstGameId, 4}});
    if (_finished || now >= _overAt + RematchWindowMs)
        return _host.Send(userId, Message{"L6", {_firstGameId, 3}});
    const Seat& other = _seats[Other(*seat)];
    if (!other.present)
        return _host.Send(userId, Message{"L6", {_firstGameId, 1}});
    const bool offerStands = _rematchOfferedBy && *_rematchOfferedBy != *seat;
    switch (action) {
    case 0:
    case 1:
        if (action == 1 && !offerStands)
            return _host.Send(userId, Message{"L6", {_firstGameId, 4}});
        for (const Seat& s : _seats)
            if (!s.bot && s.profile.balance < _table.bet)
                return SendAll(Message{"L6", {_firstGameId, 2}});
        // Two offers that cross count as an agreement, so neither player has to accept.
        if (action == 1 || offerStands) {
            answer(0, userId, 1);
            _rematchAgreed = true;
            _finished = true;
            return;
        }
        _rematchOfferedBy = *seat;
        answer(0, userId, 0);
        if (other.bot)
            _dueAt = now + 1'500;
        return;
    case 3:
        answer(0, userId, 3);
        _finished = true;
        return;
    case 4:
        _rematchOfferedBy.reset();
        // Otherwise the bot would still answer the offer that was taken back.
        _dueAt = 0;
        answer(0, userId, 4);
        return;
    default:
        Refuse(userId, message, "no such rematch action");
    }
}

std::vector<Match::Seat> Match::RematchSeats() const {
    return _seats;
}

// Sends a returning player the whole state of the match in one message. Marking the player present
// lets SendTo reach them again. The other hand is given only as a count, and the front boneyard
// tile only to the player who is drawing, so a reconnect tells no more than normal play does.
void Match::SendReconnect(std::int64_t userId, std::int64_t now) {
    const auto seat = SeatOf(userId);
    if (_phase == Phase::Over)
        return _host.Send(userId, Message{"G1", {_gameId, 1}});
    _seats[*seat].present = true;
    auto block = [&](std::size_t s) {
        std::vector<Item> items = PlayerBlock(s);
        const bool own = s == *seat;
        const std::int64_t globalEnd = _turnEnd + _seats[s].reserveMs;
        items.insert(items.end(), {static_cast<int>(std::max<std::int64_t>(0, _turnEnd - now) / 1000), "",
                                   own ? Ids(_seats[s].hand) : Item::Block(), static_cast<int>(_seats[s].hand.size()),
                                   _seats[s].score, globalEnd, own ? Written(BlockPlace::ReturnTotal, s, false) : 0,
                                   own ? Written(BlockPlace::ReturnLast, s, false) : 0});
        return Item::Block(std::move(items));
    };
    const bool open = _phase == Phase::Pick;
    const bool boneyard = HasBoneyard();
    const BoardRules rules = Rules();
    const int jokers = _table.variantCode >= 1 && _table.variantCode <= 8 ? 2 : 0;
    _host.Send(userId, Message{"G1",
                               {_gameId,
                                0,
                                _firstGameId,
                                _round,
                                _seats[_active].profile.id,
                                _turnType,
                                Item::Block({block(*seat), block(Other(*seat))}),
                                static_cast<int>(_table.variant),
                                _board.Text(),
                                Item::Block({boneyard ? 1 : 0, boneyard ? 28 + jokers - 2 * TilesInHand : 0}),
                                Item::Block({rules.spinners ? 1 : 0, rules.maxSpinners}),
                                open ? SlotFlags() : Item::Block(),
                                open && *seat == _active ? _boneyard.front().Id() : "-1",
                                _table.id,
                                _table.bet * 2,
                                _table.target,
                                _turnSeconds,
                                _reserveSeconds,
                                _table.bet,
                                _turnStart,
                                _turnEnd,
                                StarsPairs(),
                                StarsData(),
                                now,
                                _table.variantCode,
                                Item::Block()}});
}

} // namespace sandbox
