/*
 * Keeps one reader and one purse for the whole program, handed out by reference so that a feature
 * can assign them.
 */
#include "progression/goods/HeldGems.h"

namespace zuviva {

std::function<engine::Task<>()>& HeldGems::Reader() {
    static std::function<engine::Task<>()> reader;
    return reader;
}

HeldGems::Purse& HeldGems::Keeper() {
    static Purse purse;
    return purse;
}

std::int64_t HeldGems::Balance() {
    const auto& balance = Keeper().balance;
    // Calling an empty std::function would throw.
    return balance ? balance() : 0;
}

void HeldGems::Add(std::int64_t gems, bool show) {
    if (const auto& add = Keeper().add)
        add(gems, show);
}

} // namespace zuviva
