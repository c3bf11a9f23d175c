#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/canvas/CanvasTree.h"

#include <array>
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine::ui {

/// Declares that its node paints every pixel of its rectangle opaquely, less `inset` design units on each side (the
/// rounded rim of a panel), itself or through its children: a full-screen game or lounge over the lobby, or the
/// solid panel of a popup. While that rectangle covers the whole screen at full opacity, nothing drawn before the node
/// is drawn, neither the canvases beneath nor the nodes of its own canvas that come before it in the tree; what is
/// beneath goes on updating, and draws again in the first frame that the cover leaves the screen. A cover that leaves
/// some of the screen showing hides only the quads that lie wholly inside it, of the canvases beneath and of what its
/// own canvas draws before it.
/// A cover on its way in (faded, turned) or clipped by a mask hides nothing. Canvases that draw into a render texture
/// are never hidden: a cover may be showing that very texture.
class ScreenCover : public Component {
public:
    static void Describe(ComponentDescription<ScreenCover>& description);
    ~ScreenCover() override;

    void SetInset(float inset) { _inset = inset; }

    /// Where a frame's drawing starts: the index in `layers` of the canvas of the topmost cover that covers a screen
    /// of `screen` pixels this frame, and the cover's node; layer 0 and no node when none does.
    struct Start {
        std::size_t layer = 0;
        Node* node = nullptr;
        /// Whether the layer at `index` is hidden whole: beneath the cover's own, and drawn on the screen.
        bool Hides(std::size_t index, const CanvasLayer& drawn) const { return index < layer && !IntoTexture(drawn); }
    };
    static Start FirstDrawn(const std::vector<CanvasLayer>& layers, glm::ivec2 screen);

    /// What a cover hides: a rectangle of the screen, in pixels from its lower left corner as (left, bottom, right,
    /// top), over what the canvases beneath draw and what its own canvas draws before `node`, the cover's own.
    struct Hidden {
        /// The index in `layers` of the cover's canvas.
        std::size_t layer = 0;
        Node* node = nullptr;
        glm::vec4 rect{0};
    };
    /// The opaque rectangle this frame, on a screen of `screen` pixels, of every cover that is drawn above `start`,
    /// into `hidden` in the order they are drawn: lowest canvas first, and in each canvas in the order of its walk.
    static void HiddenRects(const std::vector<CanvasLayer>& layers, glm::ivec2 screen, const Start& start,
                            std::vector<Hidden>& hidden);

    /// Whether `node` lies on the way down to `cover`: one of its parents, above it in the tree.
    static bool Leads(const Node& node, const Node& cover);
    /// Whether the layer draws into a render texture rather than on the screen.
    static bool IntoTexture(const CanvasLayer& layer);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// Whether the node is drawn at full opacity, neither faded by a group or its own graphics nor clipped.
    bool Opaque() const;
    /// The corners of the node's rectangle less the inset, on a screen of `screen` pixels seen through the camera
    /// of its canvas.
    std::array<glm::vec2, 4> ScreenCorners(const Canvas& root, glm::ivec2 screen) const;
    /// Whether the node, seen through the camera of its canvas, covers the whole screen at full opacity.
    bool CoversScreen(const Canvas& root, glm::ivec2 screen) const;

    float _inset = 0;
};

} // namespace engine::ui
