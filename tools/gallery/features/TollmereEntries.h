#pragma once

#include "tools/gallery/Gallery.h"

#include "engine/object/Object.h"
#include "features/tollmere/models/TollmereModels.h"

#include <memory>
#include <vector>

namespace engine {
class Application;
class Node;
} // namespace engine

namespace zuviva {
class BgTollmereController;
} // namespace zuviva

namespace zuviva::gallery {

/// The board game's pieces: its lounge over the plan's scenery, the match bar empty, filling and full, and the
/// lobby tables' badges.
void AppendTollmereEntries(std::vector<Entry>& entries);

/// The progress of the lounge's pictures: the sandbox's board with every kind of tile, rolls in hand and the go bar
/// part filled, with the piece on `tile`.
std::shared_ptr<TollmereProgressModel> BoardProgress(int tile);

/// A board game controller of its own for a lounge picture, in place of the one the last picture made, which it
/// destroys. It plays no sound and changes no balance or goods.
std::shared_ptr<BgTollmereController> LoungeController();

/// The lounge's popup on a layer of its own, dressed in the sandbox's lounge bundle and shown by `controller`.
engine::Ref<engine::Node> ShowLoungePopup(engine::Application& app,
                                          const std::shared_ptr<BgTollmereController>& controller);

} // namespace zuviva::gallery
