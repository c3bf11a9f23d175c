#pragma once

#include <memory>

namespace engine {
class Journey;
}

namespace zuviva {
class ZuvivaGameScreen;
}

namespace zuviva::harness {

/// The match on screen, or none.
std::shared_ptr<ZuvivaGameScreen> MatchScreen();
/// The match has ended, or left the screen.
bool MatchOver();
/// The player may lay one of the hand's tiles.
bool CanPlay();
/// The boneyard is open to the player's taps.
bool CanDraw();

enum class MatchStep { Nothing, Drew, Played };

/// Takes the player's next move through taps on the window, as a person would: a tile from the boneyard when it is
/// open, otherwise the first tile of the hand that takes a touch (a joker first) at the first place offered, with
/// the highest pips for a joker. Nothing when there is no move to make yet.
MatchStep PlayOneStep(engine::Journey& journey);
/// Lets the match go on for a moment when there is no move to make yet, before the next look.
void LookAgainShortly(engine::Journey& journey);

} // namespace zuviva::harness
