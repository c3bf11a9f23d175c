#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/object/Object.h"

namespace engine {
class Node;
}

namespace zuviva {

/// The places that the game screen offers the features' add-ons: a slot for a banner, a layer for bars and flying
/// pieces beside the board, and the marks that tiles wear.
class IMatchScreenPlaces {
public:
    virtual ~IMatchScreenPlaces() = default;

    /// The screen's node, under which a banner's slot is found by name.
    virtual engine::Ref<engine::Node> BannerSlot() const = 0;
    /// The UI layer over the match where an add-on puts its bar and flying items; none without one.
    virtual engine::Ref<engine::Node> FeatureLayer() const { return {}; }
    /// An add-on has put a piece on that layer or taken one off: the board measures the HUD again, to keep clear of
    /// it.
    virtual void OnFeatureLayerChanged() {}
    /// The UI point over a tile on the board.
    virtual std::optional<glm::vec3> FeatureTileUiPosition(std::string_view uniqueIndex) const = 0;
    /// Grows the tile mark in on each hand tile that `isMarked` names, and shrinks it away on the others.
    virtual void SwitchHandTileMarks(const std::function<bool(std::string_view uniqueIndex)>& isMarked) {}
    /// Takes the mark off a tile on the board.
    virtual void HideBoardTileMark(std::string_view uniqueIndex) {}
    virtual void PlayHaptic(std::string_view preset) = 0;
};

} // namespace zuviva
