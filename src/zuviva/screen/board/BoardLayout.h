#pragma once

#include "zuviva/match/model/board/Orientation.h"
#include "zuviva/match/model/board/ZuvivaNode.h"
#include "zuviva/screen/board/Bounds.h"

#include <map>
#include <string>

#include <glm/vec3.hpp>

namespace zuviva {

/// Where one tile lies on the table, and the way in which its line goes on from there.
struct TilePlacementDetails {
    glm::vec3 Position{0};
    TileRotation Rotation = TileRotation::Vertical;
    Directions MatchDirection = Directions::None;

    bool IsVertical() const { return zuviva::IsVertical(Rotation); }
};

namespace Helper {

/// The box that a tile of the given upright size fills where it lies.
inline Bounds GetTileBoundsByTileDetails(glm::vec3 tileSize, const TilePlacementDetails& placement) {
    const glm::vec3 size = placement.IsVertical() ? tileSize : glm::vec3(tileSize.y, tileSize.x, tileSize.z);
    return Bounds::FromCenterAndSize(placement.Position, size);
}

} // namespace Helper

/// The measures that a board is laid out by.
struct BoardMeasures {
    /// Width, length and depth of an upright tile.
    glm::vec3 tileSize{1, 2, 0};

    glm::vec3 rootTilePosition{0};

    /// The rectangle around the root at whose edges the lines turn, in half tile lengths. It is a guide, not a wall:
    /// corners and the arms of a spinner may reach past it.
    float totalWidthUnits = 24;
    float totalHeightUnits = 12;
};

/// The places of all the tiles of a board.
struct BoardLayout {
    /// By the tiles' unique indices.
    std::map<std::string, TilePlacementDetails, std::less<>> placements;

    /// The box around all the tiles.
    Bounds treeBounds;
};

/// Lays out a board from the root of its visual tree. A tile's place depends on its ancestors, and where an arm comes
/// round to another, on the tiles nearer the centre that it turns before; so tiles stay where they are as the board
/// grows, until a spinner becomes the new root. No two tiles overlap.
BoardLayout LayOutBoard(const ZuvivaNode& rootNode, const BoardMeasures& measures);

} // namespace zuviva
