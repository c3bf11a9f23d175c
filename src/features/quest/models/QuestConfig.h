#pragma once

namespace zuviva {

/// What the remote configuration sets of the dice quest, kept in the model root (`BgModel::Get`); its defaults stand
/// until a configuration sets them.
struct QuestConfig {
    /// The level from which the quest opens; below it the lobby banner is locked and shows this level.
    int diceMinLevel = 5;
};

/// This root's `diceMinLevel`, or the default while no models are up.
int QuestMinLevel();

} // namespace zuviva
