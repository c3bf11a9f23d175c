#pragma once

namespace zuviva {

/// The way in which a line of tiles grows across the table.
enum class Directions { None = 0, Up = 1, Right = 2, Down = 3, Left = 4 };

/// A tile's turn about the viewing axis, in degrees counter-clockwise. A `Vertical` tile has its head on top.
enum class TileRotation { Vertical = 0, Horizontal = 90, FlippedVertical = -180, FlippedHorizontal = -90 };

constexpr bool IsVertical(TileRotation rotation) {
    return rotation == TileRotation::Vertical || rotation == TileRotation::FlippedVertical;
}

namespace Helper {

constexpr TileRotation RotateLeft(TileRotation rotation) {
    switch (rotation) {
    case TileRotation::Vertical:
        return TileRotation::Horizontal;
    case TileRotation::Horizontal:
        return TileRotation::FlippedVertical;
    case TileRotation::FlippedVertical:
        return TileRotation::FlippedHorizontal;
    case TileRotation::FlippedHorizontal:
        return TileRotation::Vertical;
    }
    return rotation;
}

constexpr TileRotation FlipRotation180Degrees(TileRotation rotation) {
    return RotateLeft(RotateLeft(rotation));
}

constexpr TileRotation RotateRight(TileRotation rotation) {
    return RotateLeft(FlipRotation180Degrees(rotation));
}

/// The rotation with its flip left out.
constexpr TileRotation GetAbsoluteRotation(TileRotation rotation) {
    const bool isHorizontal = rotation == TileRotation::Horizontal || rotation == TileRotation::FlippedHorizontal;
    return isHorizontal ? TileRotation::Horizontal : TileRotation::Vertical;
}

constexpr Directions RotateMatchDirectionRight(Directions direction) {
    switch (direction) {
    case Directions::Up:
        return Directions::Right;
    case Directions::Right:
        return Directions::Down;
    case Directions::Down:
        return Directions::Left;
    case Directions::Left:
        return Directions::Up;
    case Directions::None:
        break;
    }
    return direction;
}

constexpr Directions FlipMatchDirection(Directions direction) {
    return RotateMatchDirectionRight(RotateMatchDirectionRight(direction));
}

constexpr Directions RotateMatchDirectionLeft(Directions direction) {
    return RotateMatchDirectionRight(FlipMatchDirection(direction));
}

} // namespace Helper

} // namespace zuviva
