#pragma once

namespace zuviva::slots {

/// Makes the slot game's components known to content: the game, its reels, symbols, footer, spin button and lamps.
void RegisterSlotGame();

} // namespace zuviva::slots
