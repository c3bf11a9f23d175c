#pragma once

namespace zuviva {

class BgController;

/// The match controller with what it asks of the app, the tile highlights, and the match's commands. It makes the
/// board controller, which takes its place in the list with `InstallTilePlay`.
void InstallMatch(BgController& root);
/// The first games' tooltips on the player's turns.
void InstallTutorial(BgController& root);
void InstallAudio(BgController& root);
/// The vibration switch as it was stored, before anything vibrates; none on a platform without haptics.
void InstallVibration(BgController& root);
/// The taps and drags of the hand's tiles and jokers, and the measures on the board.
void InstallTilePlay(BgController& root);

} // namespace zuviva
