#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/canvas/CanvasTree.h"

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::ui {

/// Declares that its node paints every pixel of its rectangle opaquely, itself or through its children: a
/// full-screen game or lounge over the lobby. While that rectangle covers the whole screen at full opacity, nothing
/// drawn before the node is drawn, neither the canvases beneath nor the nodes of its own canvas that come before it in
/// the tree; what is beneath goes on updating, and draws again in the first frame that the cover leaves the screen.
/// A cover on its way in (scaled down, faded, moved aside) hides nothing. Canvases that draw into a render texture
/// are never hidden: a cover may be showing that very texture.
class ScreenCover : public Component {
public:
    static void Describe(ComponentDescription<ScreenCover>&) {}
    ~ScreenCover() override;

    /// Where a frame's drawing starts: the index in `layers` of the canvas of the topmost cover that covers a screen
    /// of `screen` pixels this frame, and the cover's node; layer 0 and no node when none does.
    struct Start {
        std::size_t layer = 0;
        Node* node = nullptr;
        /// Whether the layer at `index` is hidden whole: beneath the cover's own, and drawn on the screen.
        bool Hides(std::size_t index, const CanvasLayer& drawn) const { return index < layer && !IntoTexture(drawn); }
    };
    static Start FirstDrawn(const std::vector<CanvasLayer>& layers, glm::ivec2 screen);

    /// Whether `node` lies on the way down to `cover`: one of its parents, above it in the tree.
    static bool Leads(const Node& node, const Node& cover);
    /// Whether the layer draws into a render texture rather than on the screen.
    static bool IntoTexture(const CanvasLayer& layer);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// Whether the node, seen through the camera of its canvas, covers the whole screen at full opacity.
    bool CoversScreen(const Canvas& root, glm::ivec2 screen) const;
};

} // namespace engine::ui
