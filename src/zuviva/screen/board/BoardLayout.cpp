#include "zuviva/screen/board/BoardLayout.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include <glm/glm.hpp>

namespace zuviva {

namespace {

/// A line that has exactly one tile length left must turn, whichever way its sums were rounded.
constexpr float ROOM_TOLERANCE_UNITS = 0.001F;

/// Tiles that touch share an edge, whichever way their sums were rounded; they do not overlap.
constexpr float OVERLAP_TOLERANCE_UNITS = 0.01F;

/// How a tile meets its parent.
enum class TileConnectionType {
    /// Straight on.
    NORMAL = 0,
    /// A corner that lies across the end of a line that ran up or down.
    CONTINUOUS = 1,
    /// A corner that stands on the parent's side.
    ON_TOP = 2,
};

bool RunsUpOrDown(Directions direction) {
    return direction == Directions::Up || direction == Directions::Down;
}

glm::vec2 ToVector(Directions direction) {
    switch (direction) {
    case Directions::Up:
        return {0, 1};
    case Directions::Right:
        return {1, 0};
    case Directions::Down:
        return {0, -1};
    case Directions::Left:
        return {-1, 0};
    case Directions::None:
        break;
    }
    return {0, 0};
}

TileRotation Flipped(TileRotation rotation, bool isFlipped) {
    return isFlipped ? Helper::FlipRotation180Degrees(rotation) : rotation;
}

/// Whether a tile in a level line has its head on the right, where an unflipped tile has it on the left.
bool HasHeadOnTheRight(const ZuvivaNode& node, Directions direction) {
    const Directions against = node.MatchType() == TileSide::HEAD ? Directions::Left : Directions::Right;
    return (direction == against) != node.IsReversed();
}

TileRotation LyingFacingParent(const ZuvivaNode& node, Directions direction) {
    return Flipped(TileRotation::Horizontal, HasHeadOnTheRight(node, direction));
}

TileRotation StandingFacingParent(const ZuvivaNode& node, Directions direction) {
    const bool isHeadBelow = (node.MatchType() == TileSide::HEAD) == (direction == Directions::Up);
    return Flipped(TileRotation::Vertical, isHeadBelow != node.IsReversed());
}

/// A tile that has its place already.
struct PlacedTile {
    const ZuvivaNode& node;
    TilePlacementDetails placement;

    /// Null for the root.
    const PlacedTile* parent = nullptr;

    bool IsDouble() const { return node.Tile().IsDouble(); }
    bool IsVertical() const { return placement.IsVertical(); }
    bool FollowsDouble() const { return parent && parent->IsDouble(); }
};

Directions CalculateMatchDirectionByNodes(const ZuvivaNode& node, const PlacedTile& parent) {
    if (!parent.node.IsSpinner() && !parent.node.IsRoot())
        return parent.placement.MatchDirection;

    const bool isOnTailSide = node.MatchType() == TileSide::HEAD;
    if (node.IsUpOrDownChildOfSpinner())
        return isOnTailSide ? Directions::Down : Directions::Up;
    return isOnTailSide ? Directions::Right : Directions::Left;
}

/// A tile after a double goes on along the line, however the double lies: across it, or along it where it follows
/// another double or turned the corner itself.
TileRotation GetRotationWhenParentIsDouble(const ZuvivaNode& node, Directions direction) {
    if (node.IsSecondChildOfUpOrDownSpinner())
        return Flipped(TileRotation::Vertical, HasHeadOnTheRight(node, direction));
    return RunsUpOrDown(direction) ? StandingFacingParent(node, direction) : LyingFacingParent(node, direction);
}

/// The rotation of a tile that goes straight on.
TileRotation GetRotation(const ZuvivaNode& node, const PlacedTile& parent, Directions direction) {
    if (node.Tile().IsDouble())
        return parent.IsVertical() && !node.IsUpOrDownChildOfSpinner() ? TileRotation::Horizontal
                                                                       : TileRotation::Vertical;

    if (parent.node.IsSpinner()) {
        const TileRotation unflipped =
            node.IsUpOrDownChildOfSpinner() ? TileRotation::Vertical : TileRotation::Horizontal;
        const TileRotation rotation = Flipped(unflipped, node.IsReversed());
        return parent.IsVertical() ? rotation : Helper::RotateLeft(rotation);
    }

    if (parent.IsDouble())
        return GetRotationWhenParentIsDouble(node, direction);
    return parent.IsVertical() ? StandingFacingParent(node, direction) : LyingFacingParent(node, direction);
}

TileConnectionType GetCornerType(const ZuvivaNode& node, Directions directionBeforeTurn) {
    const bool liesAcrossEnd = RunsUpOrDown(directionBeforeTurn) && !node.IsSecondChildOfUpOrDownSpinner();
    return liesAcrossEnd ? TileConnectionType::CONTINUOUS : TileConnectionType::ON_TOP;
}

/// One pass over a board, from its root outwards.
class BoardWalk {
public:
    explicit BoardWalk(const BoardMeasures& measures)
        : _measures(measures),
          _width(measures.tileSize.x),
          _length(measures.tileSize.y),
          _unit(_length / 2),
          _halfShortSide(std::min(_width, _length) / 2),
          _halfLongSide(std::max(_width, _length) / 2) {}

    BoardLayout LayOut(const ZuvivaNode& root) && {
        const TileRotation rotation =
            root.Tile().IsDouble() ? TileRotation::Vertical : Flipped(TileRotation::Horizontal, root.IsReversed());

        _layout.treeBounds = Bounds::FromCenterAndSize(_measures.rootTilePosition, glm::vec3(0));
        // Ring by ring from the centre, so that where an arm comes round to another, the tiles nearer the centre,
        // which were mostly laid first, keep their places and the arm's far end gives way.
        // A tile counts as laid as soon as it has its place, so that the next one, of whatever ring, turns before it.
        std::deque<PlacedTile> laid;
        laid.push_back({.node = root, .placement = {.Position = _measures.rootTilePosition, .Rotation = rotation}});
        Add(root, laid.back().placement);
        for (std::size_t next = 0; next < laid.size(); ++next) {
            const PlacedTile& tile = laid[next];
            for (const ZuvivaNodePtr& child : tile.node.GetChildren()) {
                laid.push_back({.node = *child, .placement = Place(*child, tile), .parent = &tile});
                Add(*child, laid.back().placement);
            }
        }
        return std::move(_layout);
    }

private:
    void Add(const ZuvivaNode& node, const TilePlacementDetails& placement) {
        _layout.placements[node.Tile().UniqueIndex()] = placement;
        _layout.treeBounds.Encapsulate(Helper::GetTileBoundsByTileDetails(_measures.tileSize, placement));
    }

    TilePlacementDetails Place(const ZuvivaNode& node, const PlacedTile& parent) const {
        const Directions direction = CalculateMatchDirectionByNodes(node, parent);
        const TileRotation rotation = GetRotation(node, parent, direction);

        if (CanConnectTileRegularly(parent, direction) && !node.IsSecondChildOfUpOrDownSpinner()) {
            TilePlacementDetails straightOn = PlaceStraightOn(parent, direction, rotation);
            if (!IsTaken(straightOn))
                return straightOn;
        }

        const bool isClockwise = node.IsNonSecondUpOrDownAncestorOfSpinner();
        TilePlacementDetails corner = PlaceAtCorner(node, parent, direction, rotation, isClockwise);
        if (!IsTaken(corner))
            return corner;
        return FindRoomAround(node, parent, direction, rotation, isClockwise).value_or(corner);
    }

    /// A long arm can wind round the board into another arm, or into itself. It turns before the tiles there as it
    /// does at the board's edge, and where its usual corner is taken too, it tries the other corners: across its
    /// parent's end or beside it, turning either way, and last straight on past the edge. Boxed in, it has no room.
    std::optional<TilePlacementDetails> FindRoomAround(const ZuvivaNode& node, const PlacedTile& parent,
                                                       Directions direction, TileRotation straightRotation,
                                                       bool isClockwise) const {
        for (const bool clockwise : {isClockwise, !isClockwise}) {
            const TilePlacementDetails turned = PlaceAtCorner(node, parent, direction, straightRotation, clockwise);
            for (const bool acrossTheEnd : {true, false}) {
                TilePlacementDetails corner = turned;
                corner.Position = parent.placement.Position +
                                  glm::vec3(GetFreeCornerOffset(parent, direction, corner, acrossTheEnd), 0);
                if (!IsTaken(corner))
                    return corner;
            }
        }
        TilePlacementDetails straightOn = PlaceStraightOn(parent, direction, straightRotation);
        if (!node.IsSecondChildOfUpOrDownSpinner() && !IsTaken(straightOn))
            return straightOn;
        return std::nullopt;
    }

    /// Where a turned tile lies across the end of its parent, or beside the parent's far end, touching it.
    glm::vec2 GetFreeCornerOffset(const PlacedTile& parent, Directions before, const TilePlacementDetails& corner,
                                  bool acrossTheEnd) const {
        const glm::vec2 ahead = ToVector(before);
        const glm::vec2 aside = ToVector(corner.MatchDirection);
        const float parentAhead = SizeAlong(parent, before) / 2;
        const float parentAside = SizeAlong(parent, corner.MatchDirection) / 2;
        const float ownAhead = SizeAlong(corner, before) / 2;
        const float ownAside = SizeAlong(corner, corner.MatchDirection) / 2;
        if (acrossTheEnd)
            return ahead * (parentAhead + ownAhead) + aside * (ownAside - parentAside);
        return ahead * (parentAhead - ownAhead) + aside * (parentAside + ownAside);
    }

    /// Whether a tile laid there would cover part of one laid before it.
    bool IsTaken(const TilePlacementDetails& placement) const {
        const Bounds box = Helper::GetTileBoundsByTileDetails(_measures.tileSize, placement);
        const float tolerance = OVERLAP_TOLERANCE_UNITS * _unit;
        return std::ranges::any_of(_layout.placements, [&](const auto& laid) {
            const Bounds other = Helper::GetTileBoundsByTileDetails(_measures.tileSize, laid.second);
            const glm::vec3 common = glm::min(box.Max, other.Max) - glm::max(box.Min, other.Min);
            return common.x > tolerance && common.y > tolerance;
        });
    }

    bool CanConnectTileRegularly(const PlacedTile& parent, Directions direction) const {
        const bool runsUpOrDown = RunsUpOrDown(direction);
        const float edge = _unit * (runsUpOrDown ? _measures.totalHeightUnits : _measures.totalWidthUnits) / 2;

        const glm::vec2 fromRoot = parent.placement.Position - _measures.rootTilePosition;
        const float parentReach = parent.IsVertical() == runsUpOrDown ? _unit : _unit / 2;
        const float room = edge - glm::dot(fromRoot, ToVector(direction)) - parentReach;
        return room > _length + ROOM_TOLERANCE_UNITS * _unit;
    }

    TilePlacementDetails PlaceStraightOn(const PlacedTile& parent, Directions direction, TileRotation rotation) const {
        const float ownReach = IsVertical(rotation) == RunsUpOrDown(direction) ? _halfLongSide : _halfShortSide;
        const glm::vec2 offset = ToVector(direction) * (SizeAlong(parent, direction) / 2 + ownReach);
        return {parent.placement.Position + glm::vec3(offset, 0), rotation, direction};
    }

    /// The main line winds counter-clockwise. An up or down arm turns that way once and then winds back.
    TilePlacementDetails PlaceAtCorner(const ZuvivaNode& node, const PlacedTile& parent, Directions direction,
                                       TileRotation straightRotation, bool isClockwise) const {
        const Directions turned =
            isClockwise ? Helper::RotateMatchDirectionRight(direction) : Helper::RotateMatchDirectionLeft(direction);

        TileRotation rotation =
            isClockwise ? Helper::RotateRight(straightRotation) : Helper::RotateLeft(straightRotation);
        if (node.Tile().IsDouble())
            rotation = Helper::RotateLeft(rotation);

        const glm::vec2 offset =
            GetCornerOffset(node, parent, direction, {.Rotation = rotation, .MatchDirection = turned});
        return {parent.placement.Position + glm::vec3(offset, 0), rotation, turned};
    }

    glm::vec2 GetCornerOffset(const ZuvivaNode& node, const PlacedTile& parent, Directions before,
                              const TilePlacementDetails& corner) const {
        const Directions turned = corner.MatchDirection;
        const glm::vec2 ahead = ToVector(before);
        const glm::vec2 aside = ToVector(turned);
        // Where two doubles meet, which happens only where a joker was laid as one of them, the corner cannot take
        // its length from its parent: a double lies across the line, or along it after another double.
        const bool doublesMeet = node.Tile().IsDouble() || parent.FollowsDouble();
        const glm::vec2 besideDouble = doublesMeet
                                           ? aside * (SizeAlong(parent, turned) + SizeAlong(corner, turned)) / 2.0F
                                           : aside * SizeAlong(parent, turned);

        const bool leavesCrosswiseDouble =
            !RunsUpOrDown(turned) && parent.IsDouble() && parent.parent && parent.IsVertical() != RunsUpOrDown(before);
        if (leavesCrosswiseDouble)
            return besideDouble;

        if (GetCornerType(node, before) == TileConnectionType::CONTINUOUS)
            return (ahead * 3.0F + aside) * _halfShortSide;
        if (!parent.IsDouble())
            return (ahead + aside * 3.0F) * _halfShortSide;
        // A double at the head of a spinner's up or down arm was laid as a joker; the arm's second tile lies beside
        // its far half.
        if (node.IsSecondChildOfUpOrDownSpinner())
            return besideDouble + ahead * (_length / 4);
        return besideDouble;
    }

    float SizeAlong(const TilePlacementDetails& placement, Directions direction) const {
        return placement.IsVertical() == RunsUpOrDown(direction) ? _length : _width;
    }
    float SizeAlong(const PlacedTile& tile, Directions direction) const { return SizeAlong(tile.placement, direction); }

    BoardMeasures _measures;
    float _width;
    float _length;
    float _unit;
    float _halfShortSide;
    float _halfLongSide;
    BoardLayout _layout;
};

} // namespace

BoardLayout LayOutBoard(const ZuvivaNode& rootNode, const BoardMeasures& measures) {
    return BoardWalk(measures).LayOut(rootNode);
}

} // namespace zuviva
