#pragma once

#include "engine/render/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Rect.h"

#include <functional>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

namespace engine::ui {

class Canvas;
class Graphic;

/// One canvas tree as it is drawn and hit: a root canvas, or a nested one that sorts apart, with the camera of its
/// root.
struct CanvasLayer {
    std::shared_ptr<Canvas> canvas;
    std::shared_ptr<Canvas> root;
};

/// What the canvas groups and pressed buttons above a node make of it.
struct NodeState {
    float alpha = 1;
    bool blocksRaycasts = true;
    /// Moves what is drawn of the node, for buttons that sink while pressed.
    glm::mat4 offset{1};
    /// Moves what is drawn below the node. A button whose pressed sprite shows the press itself sinks only this.
    glm::mat4 childOffset{1};
    /// The node's world matrix, as `Node::WorldMatrix` gives it, made on the way down from its parent's.
    glm::mat4 world{1};
    /// The node's rectangle in its own space, as `RectTransform::LocalRect` gives it; empty without one.
    Rect rect;
};

/// Walks the layers and the nodes of each in drawing order.
class CanvasTree {
public:
    /// Camera canvases first, by camera order, then overlays; within each, by sorting order, then tree order.
    static std::vector<CanvasLayer> Layers();
    /// The same into `layers`, whose room is kept: for what asks every frame.
    static void Layers(std::vector<CanvasLayer>& layers);
    /// The root canvas above a canvas, or the canvas itself.
    static std::shared_ptr<Canvas> RootOf(const Canvas& canvas);

    struct Visitor {
        /// Called for each active node before its children; false skips them.
        std::function<bool(Node&, const NodeState&)> enter;
        std::function<void(Node&)> leave;
    };
    /// Visits the layer's nodes, leaving out nested canvases that sort apart.
    static void Walk(const CanvasLayer& layer, const Visitor& visitor);
    /// The node's point under a screen point seen through `camera`, on the node's plane; none when it is edge-on.
    static std::optional<glm::vec2> LocalPoint(const Node& node, const glm::mat4& offset, const engine::Camera& camera,
                                               glm::ivec2 screen, glm::vec2 point);
    /// The point where `ray` meets the plane of a node whose world matrix is `world`, in the node's own space.
    static std::optional<glm::vec2> LocalPoint(const glm::mat4& world, const Ray& ray);
    /// The same through the camera of the node's canvas, on the UI's screen.
    static std::optional<glm::vec2> ScreenToLocal(const Node& node, glm::vec2 point);
};

} // namespace engine::ui
