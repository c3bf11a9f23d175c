#pragma once

#include <compare>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace zuviva {

constexpr int HIGHEST_PIP = 6;

/// What the undecided half of a joker shows. It matches any pip.
constexpr int WILDCARD_PIP = 7;

/// An ordered pair of pips: (2, 5) is not (5, 2).
struct ZuvivaTilePips {
    int Item1 = 0;
    int Item2 = 0;

    auto operator<=>(const ZuvivaTilePips&) const = default;
};

/// The numbering of the double-six set, "0" (0|0) to "27" (6|6): by the higher pip first, then by the lower.
namespace ZuvivaIndices {

/// Holds each tile once, with its lower pip first.
const std::map<ZuvivaTilePips, std::string>& PipsToIndex();

/// Also maps the empty index to 7|7.
const std::map<std::string, ZuvivaTilePips, std::less<>>& IndexToPips();

/// Empty when a pip is the wildcard. Throws std::out_of_range for any other pair that PipsToIndex lacks.
std::string GetIndexByPips(ZuvivaTilePips pips);

} // namespace ZuvivaIndices

/// One domino, plain or joker. Both constructors throw std::out_of_range for a tile that is not in the set.
class ZuvivaTile {
public:
    /// The lower pip is the head, unless one of the two is the wildcard.
    ZuvivaTile(int head, int tail, std::string jokerId = {});
    explicit ZuvivaTile(std::string index, std::string jokerId = {});

    int Head() const { return _pips.Item1; }
    int Tail() const { return _pips.Item2; }
    bool IsDouble() const { return Head() == Tail(); }
    int PipsSum() const { return Head() + Tail(); }
    bool HasPip(int pip) const { return Head() == pip || Tail() == pip; }

    /// "0" to "27", or empty while a half still shows the wildcard.
    const std::string& Index() const { return _index; }

    bool IsJoker() const { return !_jokerId.empty(); }

    /// "J" and one character; empty for a plain tile.
    const std::string& JokerID() const { return _jokerId; }

    /// The tile's name on the wire and in every map. A joker's changes as it is played: "J1", then "17J1".
    std::string UniqueIndex() const { return _index + _jokerId; }

    /// For example "2|4".
    std::string ToString() const;

    bool operator==(const ZuvivaTile& other) const { return _index == other._index && _jokerId == other._jokerId; }

private:
    ZuvivaTilePips _pips;
    std::string _index;
    std::string _jokerId;
};

namespace ZuvivaTileFactory {

constexpr char JOKER_MARK = 'J';
constexpr std::size_t JOKER_MARK_LENGTH = 2;

/// Reads a unique index such as "12", "J1" or "12J1". Throws std::out_of_range when it names no tile.
ZuvivaTile CreateZuvivaTile(std::string_view uniqueIndex);

/// A joker as it lies in the hand, with both halves undecided.
ZuvivaTile CreateBlankJoker(std::string jokerId);

} // namespace ZuvivaTileFactory

} // namespace zuviva
