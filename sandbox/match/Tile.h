#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

/// The pip that stands for any pip: a joker carries it on both halves until it is laid.
inline constexpr int WildPip = 7;

/// A tile as the referee deals and checks it: its two pips, lower first, and a joker id for a joker.
struct Tile {
    int low = 0;
    int high = 0;
    /// "J" and one character for a joker, else empty.
    std::string jokerId;

    /// A plain tile from its pips in either order.
    static Tile FromPips(int a, int b, std::string jokerId = {});
    /// A joker not yet laid.
    static Tile Joker(std::string jokerId) { return Tile{WildPip, WildPip, std::move(jokerId)}; }
    /// Reads the text that travels in messages: "12", "J1" or "17J1"; empty when it names no tile.
    static std::optional<Tile> Parse(std::string_view text);

    bool IsDouble() const { return low == high; }
    bool IsJoker() const { return !jokerId.empty(); }
    bool IsWild() const { return low == WildPip || high == WildPip; }
    /// The index "0" to "27", empty for a joker still wild.
    std::string Index() const;
    /// The index followed by the joker id: what messages and the board text carry.
    std::string Id() const { return Index() + jokerId; }
    /// What the tile weighs in a hand at the end of a round; a joker weighs 15, as the players see it counted.
    int HandValue() const { return IsJoker() ? 15 : low + high; }

    bool operator==(const Tile&) const = default;
};

} // namespace sandbox
