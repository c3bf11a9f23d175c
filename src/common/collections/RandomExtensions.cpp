/*
 * Gives out seeds, either from the system's random device or one fixed value held in an atomic for
 * the whole process.
 */
#include "common/collections/RandomExtensions.h"

#include <atomic>

namespace zuviva::RandomExtensions {

namespace {

// Lies outside the range of a 32-bit seed, so every seed, 0 included, can be fixed.
constexpr std::int64_t FRESH = -1;

std::atomic<std::int64_t> fixedSeed{FRESH};

} // namespace

std::uint32_t NewSeed() {
    const std::int64_t fixed = fixedSeed.load();
    return fixed == FRESH ? std::random_device{}() : static_cast<std::uint32_t>(fixed);
}

void FixSeeds(std::optional<std::uint32_t> seed) {
    fixedSeed.store(seed ? static_cast<std::int64_t>(*seed) : FRESH);
}

} // namespace zuviva::RandomExtensions
