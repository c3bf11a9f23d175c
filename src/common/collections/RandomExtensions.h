#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zuviva {

/// Draws from a pseudo-random generator beyond plain uniform numbers.
namespace RandomExtensions {

/// A seed for a random choice of what to show, such as a default avatar, a tip or a sample tile: a fresh one every
/// time, unless the seeds were fixed, as pictures of the screens fix them to come out the same on every run.
std::uint32_t NewSeed();

/// Makes NewSeed give this seed every time, or fresh ones again when there is none.
void FixSeeds(std::optional<std::uint32_t> seed);

template <typename Generator>
double NextDouble(Generator& r) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(r);
}

template <typename Generator>
int NextInt(Generator& r, int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(r);
}

/// A normal deviate by the Box-Muller transform.
template <typename Generator>
double NextGaussian(Generator& r, double mean = 0, double sigma = 1) {
    const double u1 = NextDouble(r);
    const double u2 = NextDouble(r);
    return std::sqrt(-2 * std::log(u1)) * std::sin(2 * std::numbers::pi * u2) * sigma + mean;
}

/// A deviate of the triangular distribution from a to b with mode c. Throws std::invalid_argument unless a < b and
/// a ≤ c ≤ b.
template <typename Generator>
double NextTriangular(Generator& r, double a, double b, double c) {
    const double u = NextDouble(r);
    if (!(a < b))
        throw std::invalid_argument("In Triangular Distribution 'a' MUST be less than 'b'");
    if (!(a <= c && c <= b))
        throw std::invalid_argument("In Triangular Distribution 'c' MUST be greater or equal to 'a' and less or equal "
                                    "to 'b'");
    return u < (c - a) / (b - a) ? a + std::sqrt(u * (b - a) * (c - a)) : b - std::sqrt((1 - u) * (b - a) * (b - c));
}

template <typename Generator>
bool NextBoolean(Generator& r) {
    return NextInt(r, 2) == 1;
}

/// Throws std::invalid_argument for a probability outside [0, 1].
template <typename Generator>
bool NextBoolean(Generator& r, double trueProb) {
    if (trueProb < 0 || trueProb > 1)
        throw std::invalid_argument("trueProb must be in range [0.0,1.0]");
    return NextDouble(r) < trueProb;
}

/// A uniform shuffle in place.
template <typename Generator, typename T>
void Shuffle(Generator& r, std::vector<T>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        std::swap(list[i], list[NextInt(r, static_cast<int>(i) + 1)]);
}

/// Throws std::invalid_argument for no items.
template <typename Generator, typename T>
const T& RandomFromList(Generator& r, std::span<const T> items) {
    if (items.empty())
        throw std::invalid_argument("no items to choose from");
    return items[NextInt(r, static_cast<int>(items.size()))];
}

/// True with probability `p`, in steps of a thousandth.
template <typename Generator>
bool CheckProbability(Generator& r, double p) {
    return static_cast<float>(p * 1000) > static_cast<float>(NextInt(r, 1000));
}

} // namespace RandomExtensions
} // namespace zuviva
