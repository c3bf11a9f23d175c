#pragma once

#include "sandbox/match/Tile.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace sandbox {

/// Shuffles the set for each round: from a seed, or in an order that tests fix.
class Dealer {
public:
    explicit Dealer(std::uint64_t seed) : _random(seed) {}

    /// Deals the given orders of tile ids from now on, one a round; the last one repeats. Tiles left out are appended.
    void Fix(std::vector<std::vector<std::string>> rounds);
    /// The whole set in dealing order: the first seven go to the first player, the next seven to the second.
    std::vector<Tile> Shuffle(int jokers);
    /// Whether a test fixed the deals.
    bool Fixed() const { return !_fixed.empty(); }
    std::mt19937_64& Random() { return _random; }

private:
    std::mt19937_64 _random;
    std::vector<std::vector<std::string>> _fixed;
    std::size_t _round = 0;
};

} // namespace sandbox
