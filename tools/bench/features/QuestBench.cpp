// The tile quest's phase of the bench: the quest's popup over the lobby.

#include "tools/bench/Bench.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "features/quest/tile/TileQuestPopup.h"
#include "sandbox/Sandbox.h"
#include "sandbox/quest/QuestService.h"
#include "tests/support/SandboxApp.h"

namespace zuviva::bench {

namespace {

/// The tile quest's popup, its machine and its stages, opened from the lobby's banner by a player with points in it.
void Quest(const std::filesystem::path& folder) {
    LobbyPopup(
        folder, "bench-quest", 5,
        [](AppWithSandbox& run, std::int64_t player) {
            // The quest starts when the points are set, on the sandbox's clock: set it first.
            run.server->Poll(std::chrono::milliseconds{engine::Time::UtcMilliseconds()});
            run.server->Get<sandbox::QuestService>().SetPoints(player, 40);
        },
        "Quest",
        [] {
            for (const auto& popup : engine::Scene::FindComponents<TileQuestPopup>())
                if (popup && popup->GetNode()->ActiveInHierarchy() && !popup->IsClosing())
                    return true;
            return false;
        },
        "the tile quest popup", "Tile Factory");
}

} // namespace

std::vector<Phase> QuestBench() {
    return {{.name = "quest", .order = 140, .run = Quest}};
}

} // namespace zuviva::bench
