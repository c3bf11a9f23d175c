#pragma once

#include <string>

namespace zuviva {

/// What the remote configuration sets of the mini-game, kept in the model root (`BgModel::Get`); its defaults stand
/// until a configuration sets them.
struct MiniGameConfig {
    /// The level from which the mini-game opens.
    int minigameMinLevel = 8;
    /// The current mini-game's name, shown on its footer button.
    std::string minigameName = "Minigame";
};

} // namespace zuviva
