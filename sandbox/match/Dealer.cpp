/*
 * Builds the set of 28 tiles and its jokers, then returns it shuffled by the seeded generator or,
 * when orders are fixed, arranged in the order of the round.
 */
#include "sandbox/match/Dealer.h"

#include <algorithm>

namespace sandbox {

void Dealer::Fix(std::vector<std::vector<std::string>> rounds) {
    _fixed = std::move(rounds);
    _round = 0;
}

std::vector<Tile> Dealer::Shuffle(int jokers) {
    std::vector<Tile> set;
    for (int high = 0; high <= 6; ++high)
        for (int low = 0; low <= high; ++low)
            set.push_back(Tile{low, high, {}});
    for (int joker = 1; joker <= jokers; ++joker)
        set.push_back(Tile::Joker("J" + std::to_string(joker)));
    if (_fixed.empty()) {
        std::ranges::shuffle(set, _random);
        return set;
    }
    const auto& order = _fixed[std::min(_round++, _fixed.size() - 1)];
    std::vector<Tile> dealt;
    for (const std::string& id : order) {
        const auto found = std::ranges::find_if(set, [&](const Tile& tile) { return tile.Id() == id; });
        // An id that is unknown or already used is skipped, since each dealt tile leaves the set;
        // no tile is dealt twice.
        if (found == set.end())
            continue;
        dealt.push_back(*found);
        set.erase(found);
    }
    dealt.insert(dealt.end(), set.begin(), set.end());
    return dealt;
}

} // namespace sandbox
