#pragma once

#include <functional>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class Renderer;
} // namespace engine

namespace zuviva {

/// A mark that a feature puts on a tile of the match. The tile draws it with itself, in the board's camera, and
/// gives it the look of its own state: bright while the tile can be played, dim while it cannot.
class TileMark : public engine::Component {
public:
    /// Adds a feature's mark to a tile's node. The feature whose tiles wear marks sets it when its views register;
    /// without one, tiles wear none.
    using Maker = std::function<engine::Ref<TileMark>(engine::Node& tile)>;
    static Maker& MakerForTiles();

    virtual void SetToEnabledView() = 0;
    virtual void SetToDisabledView() = 0;
    /// Shows or hides the mark, growing it in or shrinking it away.
    virtual engine::Task<> SetView(bool enable) = 0;
    virtual bool IsShown() const = 0;
    /// Draws over the tile whose face lies in `tileWorld`, a tile of the given size.
    virtual void Draw(engine::Renderer& renderer, const glm::mat4& tileWorld, glm::vec3 tileSize) const = 0;
};

} // namespace zuviva
