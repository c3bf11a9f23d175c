#include "features/missions/controllers/MissionAdapter.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/views/shared/MissionViewRoutines.h"

namespace zuviva::missions {

namespace {

// A screen can show before the start-up has reached the missions (or, in a test, without it): the store is made on
// first use and simply holds nothing yet.
void EnsureMissions() {
    if (!MissionAdapter::IsInitialized())
        MissionAdapter::Initialize();
}

} // namespace

MissionController& Missions() {
    EnsureMissions();
    return *MissionAdapter::Controller();
}

MissionModelManager& Store() {
    EnsureMissions();
    return *MissionAdapter::Model();
}

engine::Task<bool> FetchMissions(int timeoutSeconds, engine::CancellationToken token) {
    // Without the mission service there is nothing to ask, and nothing has gone wrong.
    if (!MissionAdapter::IsInitialized() || !MissionAdapter::Host().sendRequest)
        co_return false;
    const auto fetched = co_await MissionAdapter::TryGetEndpointFeatures(std::move(token), timeoutSeconds);
    co_return fetched.value_or(false);
}

} // namespace zuviva::missions
