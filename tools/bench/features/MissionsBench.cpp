// The missions' phase of the bench: the mission popup over the lobby.

#include "tools/bench/Bench.h"

#include "core/app/Bg.h"
#include "core/app/BgView.h"
#include "engine/scene/Node.h"
#include "features/missions/views/popup/IMSMissionOpenTablePopup.h"

namespace zuviva::bench {

namespace {

/// The mission popup with its tabs and tables, opened from the lobby's banner by a player of the missions' level.
void Missions(const std::filesystem::path& folder) {
    LobbyPopup(
        folder, "bench-missions", 6, {}, "Missions",
        [] {
            const auto popup = Bg::V().BgPopupsLayer->GetComponentInChildren<missions::IMSMissionOpenTablePopup>();
            return popup && !popup->IsLoading();
        },
        "the mission popup");
}

} // namespace

std::vector<Phase> MissionsBench() {
    return {{.name = "missions", .order = 130, .run = Missions}};
}

} // namespace zuviva::bench
