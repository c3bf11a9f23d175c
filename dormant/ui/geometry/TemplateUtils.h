#pragma once

#include "engine/object/Object.h"

#include <string>

namespace engine {
class Node;
}

namespace zuviva {

/// Drawing order and quiet-down operations on an instantiated view template. The sortable element of a node is its
/// canvas: the engine draws particle emitters with the node that carries them, so they have no order of their own.
/// Walks go the node first, then each child in order, inactive nodes included.
namespace TemplateUtils {

using NodeRef = engine::Ref<engine::Node>;

/// "/Main/Popup" for a child Popup of the root Main.
std::string GetObjectPath(const NodeRef& node);
/// Every canvas of the subtree takes the order.
void SetExactSortingOffset(const NodeRef& parent, int sortingLayer);
/// Adds `sortOffset` to the orders of the subtree; below the node itself, with `withLimitation` at the node, an
/// order of 101 or more is left alone.
void SetSortingOffset(const NodeRef& parent, int sortOffset, bool withLimitation);
/// Every canvas of the subtree on a node called `name` takes the order `sortOffset`.
void ResetSortingOrderToOriginal(const NodeRef& parent, const std::string& name, int sortOffset);
/// Shifts every order of the subtree alike so that the lowest order among its active canvases becomes
/// `minimumLayerOrder`; a subtree with no active canvas is left as it is.
void SetMinimumSortingOrder(const NodeRef& parent, int minimumLayerOrder);
/// The same, bringing the highest active order to `maximumLayerOrder`.
void SetMaximumSortingOrder(const NodeRef& parent, int maximumLayerOrder);
/// Disables the animators of the subtree and deactivates the nodes that carry particle emitters.
void DisableAnimations(const NodeRef& parent);

} // namespace TemplateUtils
} // namespace zuviva
