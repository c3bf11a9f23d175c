/*
 * Turns screen states into text and board colours to and from the numbers used elsewhere, throwing
 * on numbers that have no colour.
 */
#include "comms/models/records/SmallModels.h"

#include <string>

namespace zuviva {

std::string_view ToText(BgViewState state) {
    switch (state) {
    case BgViewState::Lobby:
        return "Lobby";
    case BgViewState::Game:
        return "Game";
    case BgViewState::SeriesFindPlayer:
        return "SeriesFindPlayer";
    case BgViewState::FeatureScreen:
        return "FeatureScreen";
    }
    // Reached just by a value cast from outside the enumerators.
    return "Unknown";
}

void ToView(BgViewState state) {
    throw std::invalid_argument("what is " + std::string(ToText(state)));
}

namespace BgColors {

namespace {

[[noreturn]] void Invalid(int value) {
    throw std::invalid_argument(std::to_string(value) + " is not a valid BgColor value");
}

} // namespace

// Server numbers differ from the enum's own: server 0 is White, while casting 0 would give
// NoOwner.
BgColor FromServerValue(int value) {
    switch (value) {
    case 0:
        return BgColor::White;
    case 1:
        return BgColor::Black;
    case 2:
        return BgColor::NoOwner;
    default:
        Invalid(value);
    }
}

// NoOwner falls to the default and becomes 2, which `FromServerValue` turns back into NoOwner.
int ToServerValue(BgColor color) {
    switch (color) {
    case BgColor::Black:
        return 1;
    case BgColor::White:
        return 0;
    default:
        return 2;
    }
}

// The sign alone picks the side: 5 gives White, -3 gives Black.
BgColor FromCheckerValue(int value) {
    if (value == 0)
        Invalid(value);
    return value > 0 ? BgColor::White : BgColor::Black;
}

BgColor Opposite(BgColor color) {
    switch (color) {
    case BgColor::White:
        return BgColor::Black;
    case BgColor::Black:
        return BgColor::White;
    default:
        return color;
    }
}

} // namespace BgColors

} // namespace zuviva
