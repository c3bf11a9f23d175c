#pragma once

namespace zuviva::missions {

/// What the remote configuration sets of the missions, kept in the model root (`BgModel::Get`); its defaults stand
/// until a configuration sets them.
struct MissionConfig {
    /// The level from which the missions open; below it the banner is locked and the tables carry no mark.
    int MissionMinLevel = 3;
};

} // namespace zuviva::missions
