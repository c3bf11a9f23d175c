#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/SpriteGeometry.h"

namespace engine {

class Texture;
struct Camera;

/// Corners bottom-left, bottom-right, top-right, top-left, already in world space.
struct Quad {
    std::array<glm::vec3, 4> positions;
    std::array<glm::vec2, 4> uvs;
    glm::vec4 colour{1};
};

enum class SpriteMode : std::uint8_t { Simple, Sliced, Filled };

/// How a quad mixes with what is under it: covering it by its alpha, or adding its light to it (glows, sparks).
enum class Blend : std::uint8_t { Alpha, Additive };

/// How an image is drawn: tint with alpha, and stretched, sliced by its borders or partly filled. A depth tested
/// image, such as a picture printed on a box, is hidden by the boxes in front of it whatever their order.
struct SpriteStyle {
    glm::vec4 colour{1};
    SpriteMode mode = SpriteMode::Simple;
    Fill fill;
    bool depth = false;
};

/// A box of `size` around `centre` in its object's space, such as a tile's body.
struct BoxMesh {
    glm::vec3 centre{0};
    glm::vec3 size{1};
};

/// Per-object values of a box's material. The texture covers the +z face; the other faces take the colour, shaded.
struct Material {
    glm::vec4 colour{1};
    std::shared_ptr<Texture> texture;
    glm::vec2 uvMin{0, 1};
    glm::vec2 uvMax{1, 0};
};

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
};

/// Draws quads as if in the order they are submitted, joining those that share a texture and state into one call:
/// a quad joins an earlier call of its own state when nothing sent in between overlaps it on screen, so that text
/// and sprites of other pages that sit side by side do not each break the batch. Depth tested quads join across any
/// other depth tested ones, which must then be opaque wherever they overlap.
/// Needs the GL context current for its whole life.
class Renderer {
public:
    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    /// Starts counting a new frame.
    void BeginFrame();
    FrameStats Stats() const { return _stats; }
    /// The calling thread's own time spent handing work to the graphics driver since the renderer was made: the GL
    /// calls that set the state of each target and send the quads, and the texture uploads run just before them.
    /// Joining the quads and building their vertices is not in it. A software driver does its vertex and setup
    /// work inside these calls, which a GPU does on its own.
    std::chrono::nanoseconds SubmitTime() const { return _submitTime; }

    /// Draws what follows through `camera` into its target, or the window of `windowSize`, after clearing as it says.
    void Begin(const Camera& camera, glm::ivec2 windowSize);
    /// Sends what is waiting; the next `Begin` does so too.
    void Flush();
    /// Runs just before waiting quads are sent, such as to bring the textures they sample up to date in one go;
    /// an empty function stops it.
    void SetBeforeFlush(std::function<void()> hook) { _beforeFlush = std::move(hook); }

    void DrawSprite(const Sprite& sprite, const glm::mat4& transform, glm::vec2 min, glm::vec2 max,
                    const SpriteStyle& style = {});
    void DrawTexture(const std::shared_ptr<Texture>& texture, const glm::mat4& transform, glm::vec2 min, glm::vec2 max,
                     glm::vec4 colour = glm::vec4{1}, glm::vec2 uvMin = {0, 1}, glm::vec2 uvMax = {1, 0});
    /// The path for glyphs and anything else already laid out; an empty texture draws plain colour.
    void DrawQuad(const std::shared_ptr<Texture>& texture, const Quad& quad, Blend blend = Blend::Alpha);
    /// Depth tested against other boxes of the same camera.
    void DrawBox(const BoxMesh& mesh, const glm::mat4& transform, const Material& material);

    /// Clips what follows to the rectangle until the matching `PopMask`; nested masks clip to their overlap.
    void PushMask(const glm::mat4& transform, glm::vec2 min, glm::vec2 max);
    void PopMask();
    /// Rectangles of the target, in pixels from its lower left corner as (left, bottom, right, top), that something
    /// drawn later paints opaquely: until the next `Begin`, a flat quad lying wholly inside one of them is not sent,
    /// nor its texture made ready. The rectangles must outlive that.
    void HideWithin(std::span<const glm::vec4> rects) { _hiddenWithin = rects; }

private:
    struct Vertex;
    struct State {
        std::uint32_t texture = 0;
        bool depth = false;
        Blend blend = Blend::Alpha;
        glm::ivec4 scissor{0};
        bool operator==(const State&) const = default;
    };

    /// Where a waiting quad reaches on screen, and the quad before it in its batch.
    struct Area {
        glm::vec2 low{0};
        glm::vec2 high{0};
        std::uint32_t previous = 0;
    };

    /// A run of a batch's quads that follow each other in its chain, and the box around them: the search for what a
    /// new quad overlaps passes a run that lies elsewhere in one step, not quad by quad.
    struct Run {
        glm::vec2 low{0};
        glm::vec2 high{0};
        /// The run's latest quad, and how many its chain holds from there.
        std::uint32_t last = 0;
        std::uint32_t quads = 0;
        /// The batch's run before it; the first points at itself.
        std::uint32_t previous = 0;
    };

    /// The last quad sent, when it is flat and of one colour.
    struct SolidQuad {
        State state;
        std::array<glm::vec3, 4> positions;
        glm::vec4 colour;
        /// How many of the last corners sent it took: more than four when it was sent in parts.
        std::size_t corners = 4;
    };

    /// Quads waiting for one draw call: the box around them all, and the last of them, whose areas chain back
    /// through the rest, in runs of which the latest is `run`.
    struct Batch {
        State state;
        std::shared_ptr<Texture> texture;
        glm::vec2 low{0};
        glm::vec2 high{0};
        std::size_t quads = 0;
        std::uint32_t last = 0;
        std::uint32_t run = 0;
    };

    /// `solid` tells that the quad samples texels of one colour, such as a sprite of one colour on its page.
    void Add(const std::shared_ptr<Texture>& texture, bool depth, const Quad& quad, Blend blend = Blend::Alpha,
             bool solid = false);
    /// Puts a quad that is to be drawn, whose corners in clip space lie within `low` and `high`, in the batch that
    /// draws it.
    void Place(const std::shared_ptr<Texture>& used, const State& state, bool depth, const Quad& quad, glm::vec2 low,
               glm::vec2 high);
    /// Places a flat quad as the parts of it that lie around a hidden rectangle; says how many corners that sent,
    /// none when the quad is to be placed whole.
    std::size_t PlaceInParts(const std::shared_ptr<Texture>& used, const State& state, const Quad& quad, glm::vec2 low,
                             glm::vec2 high);
    /// Cuts a flat quad that reaches under a rectangle hidden by what comes later into the parts around it, into
    /// `parts` with their corners' bounds in clip space; says how many, none when the quad is to be sent whole.
    std::size_t CutAroundHidden(const Quad& quad, glm::vec2 low, glm::vec2 high, std::array<Quad, 4>& parts,
                                std::array<std::pair<glm::vec2, glm::vec2>, 4>& boxes) const;
    /// Puts the quad `index` in the latest run of its batch, or in a new one when that run is full.
    void AddToRun(Batch& batch, std::uint32_t index, glm::vec2 low, glm::vec2 high);
    bool Covers(const Batch& batch, glm::vec2 low, glm::vec2 high) const;
    /// Whether a flat quad with these corners in clip space would leave no pixel showing: wholly outside the
    /// scissor, or wholly inside a rectangle hidden by what comes later.
    bool Unseen(glm::vec2 low, glm::vec2 high) const;

    std::uint32_t _program = 0;
    std::int32_t _viewProjectionLocation = -1;
    std::uint32_t _vertexArray = 0;
    std::uint32_t _vertexBuffer = 0;
    std::uint32_t _indexBuffer = 0;
    std::shared_ptr<Texture> _white;
    std::function<void()> _beforeFlush;

    // Corners in submission order, with the batch and area of each quad; sorted into `_vertices` by batch when sent.
    std::vector<Vertex> _pending;
    std::vector<std::uint32_t> _pendingBatch;
    std::vector<Area> _pendingArea;
    std::vector<Run> _runs;
    /// A batch in the order of drawing, with what the search for the one a quad joins asks of it first, side by
    /// side: its state, and the cells of an eight by eight grid over the target that its quads reach into, a bit each.
    struct Slot {
        State state;
        std::uint64_t cells = 0;
        std::uint32_t batch = 0;
    };
    /// In the order they were started; `_order` holds them in the order they are drawn.
    std::vector<Batch> _batches;
    std::vector<Slot> _order;
    std::optional<SolidQuad> _lastSolid;
    std::vector<Vertex> _vertices;
    std::vector<std::size_t> _batchStart;
    std::vector<FlatQuad> _flat;
    glm::ivec4 _scissor{0};
    std::vector<glm::ivec4> _masks;
    std::span<const glm::vec4> _hiddenWithin;
    glm::ivec4 _viewport{0};
    glm::mat4 _viewProjection{1};
    FrameStats _stats;
    std::chrono::nanoseconds _submitTime{0};
};

} // namespace engine
