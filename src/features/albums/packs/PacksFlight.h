#pragma once

#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "engine/time/Time.h"

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Node;
}

namespace zuviva {

struct CollectiblesPackModel;
class FlyGoodsToPlaceController;

/// A pack ready to fly: where its view stood when it was taken from its popup, and how long after the first its
/// flight starts.
struct PackLaunch {
    std::shared_ptr<CollectiblesPackModel> pack;
    glm::vec2 from{0};
    engine::Seconds delay{0};
};

/// Takes each pack from its own view under `popup` and fades the view out; a pack with no view stays behind but
/// keeps its place in the timing. The packs can then fly once the popup has gone.
std::vector<PackLaunch> TakePacksFrom(const FlyGoodsToPlaceController& flight,
                                      const std::vector<std::shared_ptr<CollectiblesPackModel>>& packs,
                                      const engine::Ref<engine::Node>& popup);

/// Flies taken packs to their button on `layer`, each landing where the packs go at the moment it takes off, and
/// runs the packs' landing as each lands.
engine::Task<> FlyPacks(std::shared_ptr<const FlyGoodsToPlaceController> flight, std::vector<PackLaunch> launches,
                        engine::Ref<engine::Node> layer);

/// Where a flying pack lands: the packs' fly target when it names a place, else the packs button registered as the
/// packs' goods target, else the place the packs' keeper gives (the packs header, opened for the flight); none when
/// none of them is there.
std::optional<glm::vec2> PacksFlyTarget(const FlyGoodsToPlaceController& flight, bool isJoker);

/// Makes the goods flight fly the packs of a bundle from their views, whatever fading its caller asks for.
void AddPacksFlight(const std::shared_ptr<FlyGoodsToPlaceController>& flight);

} // namespace zuviva
