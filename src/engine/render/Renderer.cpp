#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>
#include <time.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/frame/FrameRecord.h"

#include <cstring>

namespace engine {

struct Renderer::Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    std::array<std::uint8_t, 4> colour;
};

namespace {

// 16-bit indices reach this many quads in one call.
constexpr std::size_t MaxQuads = 65536 / 4;

constexpr const char* VertexShader = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform mat4 viewProjection;
out vec2 fragmentUv;
out vec4 fragmentColour;
void main() {
    fragmentUv = uv;
    fragmentColour = colour;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

constexpr const char* FragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 fragmentUv;
in vec4 fragmentColour;
out vec4 result;
void main() {
    result = texture(picture, fragmentUv) * fragmentColour;
}
)";

GLuint Compile(GLenum kind, const char* source) {
    auto shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        std::array<char, 1024> log{};
        glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        throw std::runtime_error(fmt::format("the graphics driver rejected a shader: {}", log.data()));
    }
    return shader;
}

std::array<std::uint8_t, 4> Bytes(glm::vec4 colour) {
    auto clamped = glm::clamp(colour, 0.0F, 1.0F) * 255.0F + 0.5F;
    return {static_cast<std::uint8_t>(clamped.r), static_cast<std::uint8_t>(clamped.g),
            static_cast<std::uint8_t>(clamped.b), static_cast<std::uint8_t>(clamped.a)};
}

glm::ivec4 Overlap(glm::ivec4 a, glm::ivec4 b) {
    auto low = glm::max(glm::ivec2(a.x, a.y), glm::ivec2(b.x, b.y));
    auto high = glm::min(glm::ivec2(a.x + a.z, a.y + a.w), glm::ivec2(b.x + b.z, b.y + b.w));
    return {low, glm::max(high - low, glm::ivec2{0})};
}

/// The calling thread's own running time, which waits and other processes' turns do not stretch.
std::chrono::nanoseconds ThreadTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// The driver's objects that a renderer draws with.
struct Names {
    GLuint program = 0;
    GLint viewProjection = -1;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
};

/// Where a `Begin` draws, and what it clears first.
struct Target {
    GLuint framebuffer = 0;
    glm::ivec4 viewport{0};
    ClearFlags clear = ClearFlags::Colour;
    glm::vec4 clearColour{0};
    glm::mat4 viewProjection{1};
    /// Held while a record may still send into it.
    std::shared_ptr<RenderTexture> texture;
    bool operator==(const Target&) const = default;
};

/// One draw call: its state and its share of the quads sent with it.
struct Call {
    GLuint texture = 0;
    bool depth = false;
    Blend blend = Blend::Alpha;
    glm::ivec4 scissor{0};
    std::size_t quads = 0;
    /// Held while a record may still send it.
    std::shared_ptr<Texture> held;
    bool operator==(const Call&) const = default;
};

glm::ivec4 Overlap(glm::ivec4 a, std::optional<glm::ivec4> b) {
    return b ? Overlap(a, *b) : a;
}

/// Starts drawing into `target`, or into `framebuffer` in its place; `clip` leaves all but that part of it as it is.
void Apply(const Names& names, const Target& target, GLuint framebuffer, std::optional<glm::ivec4> clip) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(target.viewport.x, target.viewport.y, target.viewport.z, target.viewport.w);
    glEnable(GL_SCISSOR_TEST);
    const glm::ivec4 scissor = Overlap(target.viewport, clip);
    glScissor(scissor.x, scissor.y, scissor.z, scissor.w);
    if (target.clear == ClearFlags::Colour) {
        glClearColor(target.clearColour.r, target.clearColour.g, target.clearColour.b, target.clearColour.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (target.clear == ClearFlags::Depth) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glUseProgram(names.program);
    glUniformMatrix4fv(names.viewProjection, 1, GL_FALSE, glm::value_ptr(target.viewProjection));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
}

void Apply(const Names& names, const Target& target) {
    Apply(names, target, target.framebuffer, std::nullopt);
}

void Send(const Names& names, std::span<const std::byte> vertices, std::span<const Call> calls,
          std::optional<glm::ivec4> clip = std::nullopt) {
    glUseProgram(names.program);
    glBindVertexArray(names.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, names.vertexBuffer);
    // A fresh store each time lets the driver keep drawing from the last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    std::size_t first = 0;
    for (const Call& call : calls) {
        glBindTexture(GL_TEXTURE_2D, call.texture);
        if (call.depth) {
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        if (call.blend == Blend::Additive)
            // The target's alpha stays as it is, so a spark over a clear render texture does not punch through it.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const glm::ivec4 scissor = Overlap(call.scissor, clip);
        glScissor(scissor.x, scissor.y, scissor.z, scissor.w);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.quads * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(first * 6 * sizeof(std::uint16_t)));
        first += call.quads;
    }
    glBindVertexArray(0);
}

/// A frame's drawing in the order it came: each `Begin`'s target, and each batch of quads with its calls.
struct Record {
    struct Step {
        /// A target, or else a batch.
        bool isTarget = false;
        Target target;
        std::size_t firstByte = 0, bytes = 0, firstCall = 0, calls = 0;
        bool operator==(const Step&) const = default;
    };
    Names names;
    std::vector<Step> steps;
    std::vector<Call> calls;
    std::vector<std::byte> vertices;
    std::uint64_t textureChanges = 0;

    void Clear() {
        steps.clear();
        calls.clear();
        vertices.clear();
    }
    bool operator==(const Record& other) const {
        return textureChanges == other.textureChanges && steps == other.steps && calls == other.calls &&
               vertices.size() == other.vertices.size() &&
               (vertices.empty() || std::memcmp(vertices.data(), other.vertices.data(), vertices.size()) == 0);
    }
    /// Sends the frame, what it draws into the window going into `window` instead, and there only within `clip`.
    void Send(GLuint window, std::optional<glm::ivec4> clip) const {
        bool intoWindow = false;
        for (const Step& step : steps) {
            if (step.isTarget) {
                intoWindow = step.target.framebuffer == 0;
                Apply(names, step.target, intoWindow ? window : step.target.framebuffer,
                      intoWindow ? clip : std::nullopt);
            } else {
                engine::Send(names, std::span(vertices).subspan(step.firstByte, step.bytes),
                             std::span(calls).subspan(step.firstCall, step.calls), intoWindow ? clip : std::nullopt);
            }
        }
    }
};

/// The bytes of one vertex: its position first, as `Renderer::Vertex` has it.
constexpr std::size_t VertexBytes = sizeof(glm::vec3) + sizeof(glm::vec2) + 4;
constexpr std::size_t QuadBytes = 4 * VertexBytes;

/// The part of the window, as x, y, width and height in pixels, in which two frames of the same make differ: the
/// same targets, states and calls, the same textures, and quads that differ only in where and how they are drawn
/// into the window. None when they differ in more than that, and the whole window is to be drawn.
std::optional<glm::ivec4> Damage(const Record& now, const Record& before) {
    if (now.textureChanges != before.textureChanges || now.steps != before.steps || now.calls != before.calls)
        return std::nullopt;
    glm::vec2 low{INFINITY};
    glm::vec2 high{-INFINITY};
    const Target* target = nullptr;
    for (const Record::Step& step : now.steps) {
        if (step.isTarget) {
            target = &step.target;
            continue;
        }
        const auto* from = now.vertices.data() + step.firstByte;
        const auto* was = before.vertices.data() + step.firstByte;
        if (std::memcmp(from, was, step.bytes) == 0)
            continue;
        // What a target texture shows can be drawn anywhere.
        if (!target || target->framebuffer != 0)
            return std::nullopt;
        for (std::size_t quad = 0; quad + QuadBytes <= step.bytes; quad += QuadBytes) {
            if (std::memcmp(from + quad, was + quad, QuadBytes) == 0)
                continue;
            for (const auto* bytes : {from + quad, was + quad})
                for (std::size_t corner = 0; corner < 4; ++corner) {
                    glm::vec3 position;
                    std::memcpy(&position, bytes + corner * VertexBytes, sizeof position);
                    const glm::vec4 clip = target->viewProjection * glm::vec4(position, 1);
                    if (clip.w <= 0)
                        return std::nullopt;
                    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
                    const glm::vec2 pixel = glm::vec2(target->viewport.x, target->viewport.y) +
                                            (ndc + 1.0F) * 0.5F * glm::vec2(target->viewport.z, target->viewport.w);
                    low = glm::min(low, pixel);
                    high = glm::max(high, pixel);
                }
        }
    }
    if (low.x > high.x)
        return glm::ivec4(0);
    // A pixel of slack for the edges that smoothing reaches.
    const glm::ivec2 from = glm::ivec2(glm::floor(low)) - 1;
    const glm::ivec2 to = glm::ivec2(glm::ceil(high)) + 1;
    return glm::ivec4(from, to - from);
}

/// Only one renderer records at a time: the app's, in its paced loop. The record of the frame being drawn, and that
/// of the last frame sent, whose storage is kept from frame to frame so that a frame at rest allocates nothing.
const Renderer* recording = nullptr;
Record current;
Record shown;
/// The window's picture as last sent, kept from frame to frame so that a frame redraws only what changed in it: the
/// window's own buffers are not kept across the showing of a frame. Drawn into the window at the end of each frame.
std::shared_ptr<RenderTexture> canvas;
/// The calls of a batch sent at once.
std::vector<Call> sending;

/// Whether drawing the quad samples a texture of `textureSize` at its full size, at less than two texels a pixel,
/// where its smaller copies alone would not do.
bool SamplesFullSize(const Quad& quad, glm::vec2 textureSize, bool depth, const glm::mat4& viewProjection,
                     glm::ivec4 viewport) {
    // A world drawn in depth may lean away from the camera, and its texels per pixel change across a quad.
    if (depth)
        return true;
    std::array<glm::vec2, 4> pixels{};
    for (std::size_t corner = 0; corner < 4; ++corner) {
        const glm::vec4 clip = viewProjection * glm::vec4(quad.positions[corner], 1);
        if (clip.w <= 0 || std::abs(clip.w - 1) > 1e-4F)
            return true;
        pixels[corner] = glm::vec2(clip) * glm::vec2(viewport.z, viewport.w) * 0.5F;
    }
    // Each of the quad's two triangles maps pixels onto texels by a matrix whose columns are the texel steps of one
    // pixel across and one down; the sampler takes the longer step, and it picks the full size below two texels.
    const auto longerStep = [&](std::size_t at, std::size_t along, std::size_t across) {
        const glm::mat2 onScreen(pixels[along] - pixels[at], pixels[across] - pixels[at]);
        const glm::mat2 inTexture((quad.uvs[along] - quad.uvs[at]) * textureSize,
                                  (quad.uvs[across] - quad.uvs[at]) * textureSize);
        const float area = glm::determinant(onScreen);
        if (std::abs(area) < 1e-6F)
            return INFINITY;
        const glm::mat2 steps = inTexture * glm::inverse(onScreen);
        return std::max(glm::length(steps[0]), glm::length(steps[1]));
    };
    // A step a hair under two texels mixes in less than a hundredth of the full size, which no pixel shows; a step
    // of exactly two, the art's own scale on a screen of its reference size, must not count for the sampler's
    // rounding.
    constexpr float HALF = 2.0F * 0.995F;
    return std::min(longerStep(0, 1, 3), longerStep(2, 3, 1)) < HALF;
}

} // namespace

Renderer::Renderer() {
    auto vertex = Compile(GL_VERTEX_SHADER, VertexShader);
    auto fragment = Compile(GL_FRAGMENT_SHADER, FragmentShader);
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked == 0)
        throw std::runtime_error("the graphics driver could not link the sprite shader");
    _viewProjectionLocation = glGetUniformLocation(_program, "viewProjection");

    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));

    std::vector<std::uint16_t> indices;
    indices.reserve(MaxQuads * 6);
    for (std::size_t quad = 0; quad < MaxQuads; ++quad)
        for (auto corner : {0, 1, 2, 2, 3, 0})
            indices.push_back(static_cast<std::uint16_t>(quad * 4 + corner));
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);

    _white = Texture::White();
}

Renderer::~Renderer() {
    // The records hold textures, which go with the context.
    if (recording == this)
        recording = nullptr;
    current = {};
    shown = {};
    canvas.reset();
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteProgram(_program);
}

void Renderer::BeginFrame() {
    _stats = {};
    FreeRetiredTextures();
}

void Renderer::Begin(const Camera& camera, glm::ivec2 windowSize) {
    Flush();
    const auto submitStart = ThreadTime();
    auto targetSize = camera.target ? camera.target->Size() : windowSize;
    auto pixels = glm::round(camera.PixelViewport(targetSize));
    _viewport = glm::ivec4(pixels);
    _masks.clear();
    _scissor = _viewport;
    _hiddenWithin = {};
    _viewProjection = camera.ViewProjection(targetSize);
    Target target{.framebuffer = camera.target ? camera.target->Framebuffer() : 0,
                  .viewport = _viewport,
                  .clear = camera.clear,
                  .clearColour = camera.clearColour,
                  .viewProjection = _viewProjection,
                  .texture = camera.target};
    if (recording == this) {
        current.names = {_program, _viewProjectionLocation, _vertexArray, _vertexBuffer};
        current.steps.push_back({.isTarget = true, .target = std::move(target)});
    } else {
        Apply({_program, _viewProjectionLocation, _vertexArray, _vertexBuffer}, target);
    }
    _submitTime += ThreadTime() - submitStart;
}

void Renderer::Add(const std::shared_ptr<Texture>& texture, bool depth, const Quad& quad, Blend blend) {
    if (_scissor.z <= 0 || _scissor.w <= 0)
        return;
    glm::vec2 low{INFINITY};
    glm::vec2 high{-INFINITY};
    bool inFront = true;
    const glm::mat4& m = _viewProjection;
    if (m[0][3] == 0 && m[1][3] == 0 && m[2][3] == 0 && m[3][3] == 1) {
        // A flat projection, as every canvas's: w stays 1, so only x and y are worked out, in the order the full
        // product takes, which gives the same corners.
        for (const auto& position : quad.positions) {
            const glm::vec2 ndc = (glm::vec2(m[0]) * position.x + glm::vec2(m[1]) * position.y) +
                                  (glm::vec2(m[2]) * position.z + glm::vec2(m[3]));
            low = glm::min(low, ndc);
            high = glm::max(high, ndc);
        }
    } else {
        for (const auto& position : quad.positions) {
            const glm::vec4 clip = _viewProjection * glm::vec4(position, 1);
            const glm::vec2 ndc = glm::vec2(clip) / std::max(std::abs(clip.w), 1e-6F);
            inFront = inFront && clip.w > 0;
            low = glm::min(low, ndc);
            high = glm::max(high, ndc);
        }
    }
    // Before the texture is asked for: a picture only ever drawn where it cannot be seen is never decoded.
    if (!depth && inFront && Unseen(low, high))
        return;
    const auto& used = texture ? texture : _white;
    if (used->MayLackFullSize() && SamplesFullSize(quad, used->Size(), depth, _viewProjection, _viewport)) {
        used->Handle(true);
    }
    const State state{used->Handle(false), depth, blend, _scissor};
    if (_pendingBatch.size() >= MaxQuads)
        Flush();
    // The batch of the same state that the quad can join without passing over anything it overlaps, looking back
    // only a few batches. Each quad passed is checked on its own, so a batch spread wide across the screen stops only
    // what truly lies under one of its quads. A flat quad sinks to the earliest such batch, which leaves the later
    // ones free for what is drawn over it next, such as the sprites over a label that joined the text of a card
    // before. Among depth tested quads the depth test decides what covers what, so one of them passes over any run
    // of depth tested batches to join the latest of its state; flat quads and depth tested ones never pass each other.
    constexpr std::size_t LookBack = 24;
    std::size_t joined = _batches.size();
    for (std::size_t i = _batches.size(), seen = 0; i > 0 && seen < LookBack; --i, ++seen) {
        const Batch& batch = _batches[i - 1];
        if (batch.state.depth != depth)
            break;
        if (batch.state == state) {
            joined = i - 1;
            if (depth)
                break;
        }
        if (!depth && Covers(batch, low, high))
            break;
    }
    const auto index = static_cast<std::uint32_t>(_pendingBatch.size());
    if (joined == _batches.size()) {
        _batches.push_back({.state = state, .texture = used, .low = low, .high = high, .last = index});
        _pendingArea.push_back({low, high, index});
        AddToRun(_batches.back(), index, low, high);
    } else {
        Batch& batch = _batches[joined];
        batch.low = glm::min(batch.low, low);
        batch.high = glm::max(batch.high, high);
        _pendingArea.push_back({low, high, batch.last});
        batch.last = index;
        AddToRun(batch, index, low, high);
    }
    ++_batches[joined].quads;
    _pendingBatch.push_back(static_cast<std::uint32_t>(joined));
    auto colour = Bytes(quad.colour);
    for (std::size_t corner = 0; corner < 4; ++corner)
        _pending.push_back({quad.positions[corner], quad.uvs[corner], colour});
}

void Renderer::AddToRun(Batch& batch, std::uint32_t index, glm::vec2 low, glm::vec2 high) {
    // Short enough that a run is mostly a word or a few sprites side by side, whose box leaves most of the screen out,
    // and long enough that a batch of a thousand glyphs is passed in a few hundred steps (of 4, 8 and 16, the
    // fewest instructions on the busiest screens).
    constexpr std::uint32_t RunQuads = 8;
    const bool first = batch.quads == 0;
    if (first || _runs[batch.run].quads == RunQuads) {
        const auto run = static_cast<std::uint32_t>(_runs.size());
        _runs.push_back({.low = low, .high = high, .last = index, .quads = 1, .previous = first ? run : batch.run});
        batch.run = run;
        return;
    }
    Run& run = _runs[batch.run];
    run.low = glm::min(run.low, low);
    run.high = glm::max(run.high, high);
    run.last = index;
    ++run.quads;
}

bool Renderer::Covers(const Batch& batch, glm::vec2 low, glm::vec2 high) const {
    const auto overlaps = [&](glm::vec2 otherLow, glm::vec2 otherHigh) {
        return low.x < otherHigh.x && otherLow.x < high.x && low.y < otherHigh.y && otherLow.y < high.y;
    };
    if (!overlaps(batch.low, batch.high))
        return false;
    // The runs go from the latest back to the first, which points at itself; within a run, the chain of its quads
    // goes back from its latest.
    for (std::uint32_t at = batch.run;; at = _runs[at].previous) {
        const Run& run = _runs[at];
        if (overlaps(run.low, run.high)) {
            std::uint32_t quad = run.last;
            for (std::uint32_t seen = 0; seen < run.quads; ++seen, quad = _pendingArea[quad].previous)
                if (overlaps(_pendingArea[quad].low, _pendingArea[quad].high))
                    return true;
        }
        if (run.previous == at)
            return false;
    }
}

bool Renderer::Unseen(glm::vec2 low, glm::vec2 high) const {
    const glm::vec2 origin(_viewport.x, _viewport.y), size(_viewport.z, _viewport.w);
    const glm::vec2 from = origin + (low + 1.0F) * 0.5F * size;
    const glm::vec2 to = origin + (high + 1.0F) * 0.5F * size;
    const glm::vec2 clipFrom(_scissor.x, _scissor.y), clipTo = clipFrom + glm::vec2(_scissor.z, _scissor.w);
    if (to.x <= clipFrom.x || from.x >= clipTo.x || to.y <= clipFrom.y || from.y >= clipTo.y)
        return true;
    // A quad that ends on the edges of the rectangle lies within it, whatever the rounding of its corners.
    constexpr float SLACK = 1e-3F;
    return std::ranges::any_of(_hiddenWithin, [from, to](const glm::vec4& rect) {
        return from.x >= rect.x - SLACK && from.y >= rect.y - SLACK && to.x <= rect.z + SLACK && to.y <= rect.w + SLACK;
    });
}

void Renderer::Flush() {
    static_assert(sizeof(Vertex) == VertexBytes, "the frame records read the positions of their vertices");
    if (_batches.empty())
        return;
    // Each batch's quads together, in the order they came.
    _batchStart.assign(_batches.size() + 1, 0);
    for (std::size_t i = 0; i < _batches.size(); ++i)
        _batchStart[i + 1] = _batchStart[i] + _batches[i].quads;
    _vertices.resize(_pending.size());
    for (std::size_t quad = 0; quad < _pendingBatch.size(); ++quad) {
        const std::size_t at = _batchStart[_pendingBatch[quad]]++;
        std::copy_n(_pending.begin() + static_cast<std::ptrdiff_t>(quad * 4), 4,
                    _vertices.begin() + static_cast<std::ptrdiff_t>(at * 4));
    }
    // From here on all is the driver's: the uploads of the textures that the quads sample, then the calls.
    const auto submitStart = ThreadTime();
    if (_beforeFlush)
        _beforeFlush();
    auto& calls = recording == this ? current.calls : sending;
    const std::size_t firstCall = recording == this ? calls.size() : 0;
    if (recording != this)
        calls.clear();
    for (const Batch& batch : _batches) {
        const State& state = batch.state;
        calls.push_back({.texture = state.texture,
                         .depth = state.depth,
                         .blend = state.blend,
                         .scissor = state.scissor,
                         .quads = batch.quads,
                         .held = batch.texture});
        _stats.drawCalls += 1;
        _stats.quads += static_cast<int>(batch.quads);
    }
    const auto bytes = std::as_bytes(std::span(_vertices));
    if (recording == this) {
        current.names = {_program, _viewProjectionLocation, _vertexArray, _vertexBuffer};
        current.steps.push_back({.firstByte = current.vertices.size(),
                                 .bytes = bytes.size(),
                                 .firstCall = firstCall,
                                 .calls = calls.size() - firstCall});
        current.vertices.insert(current.vertices.end(), bytes.begin(), bytes.end());
    } else {
        engine::Send({_program, _viewProjectionLocation, _vertexArray, _vertexBuffer}, bytes, calls);
        // The textures are the batches' to hold.
        calls.clear();
    }
    _submitTime += ThreadTime() - submitStart;
    _pending.clear();
    _pendingBatch.clear();
    _pendingArea.clear();
    _runs.clear();
    _batches.clear();
}

void Renderer::DrawSprite(const Sprite& sprite, const glm::mat4& transform, glm::vec2 min, glm::vec2 max,
                          const SpriteStyle& style) {
    _flat.clear();
    switch (style.mode) {
    case SpriteMode::Simple:
        AddSimple(_flat, sprite, min, max);
        break;
    case SpriteMode::Sliced:
        AddSliced(_flat, sprite, min, max);
        break;
    case SpriteMode::Filled:
        AddFilled(_flat, sprite, min, max, style.fill);
        break;
    }
    for (const auto& flat : _flat) {
        Quad quad;
        quad.colour = style.colour;
        for (std::size_t corner = 0; corner < 4; ++corner) {
            quad.positions[corner] = glm::vec3(transform * glm::vec4(flat.positions[corner], 0, 1));
            quad.uvs[corner] = flat.uvs[corner];
        }
        Add(sprite.texture, style.depth, quad);
    }
}

void Renderer::DrawTexture(const std::shared_ptr<Texture>& texture, const glm::mat4& transform, glm::vec2 min,
                           glm::vec2 max, glm::vec4 colour, glm::vec2 uvMin, glm::vec2 uvMax) {
    Sprite sprite;
    sprite.texture = texture;
    sprite.uvMin = uvMin;
    sprite.uvMax = uvMax;
    DrawSprite(sprite, transform, min, max, {.colour = colour});
}

void Renderer::DrawQuad(const std::shared_ptr<Texture>& texture, const Quad& quad, Blend blend) {
    Add(texture, false, quad, blend);
}

void Renderer::DrawBox(const BoxMesh& mesh, const glm::mat4& transform, const Material& material) {
    // Light falls from above and in front, so the sides show the thickness. The front comes last: the sides of all
    // boxes then share a batch drawn before their fronts, and the soft edge of a front blends over a side.
    struct Face {
        glm::vec3 normal, right, up;
        float shade;
    };
    static constexpr std::array<Face, 6> faces{{
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, 0.55F},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0.78F},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.72F},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 0.9F},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 0.65F},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 1.0F},
    }};
    auto half = mesh.size * 0.5F;
    for (const auto& face : faces) {
        Quad quad;
        auto textured = face.normal.z > 0 && material.texture;
        quad.colour = material.colour * glm::vec4(glm::vec3(face.shade), 1);
        std::array<glm::vec2, 4> signs{glm::vec2{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (std::size_t corner = 0; corner < 4; ++corner) {
            auto local = mesh.centre + half * (face.normal + face.right * signs[corner].x + face.up * signs[corner].y);
            quad.positions[corner] = glm::vec3(transform * glm::vec4(local, 1));
            auto share = (signs[corner] + 1.0F) * 0.5F;
            quad.uvs[corner] = textured ? material.uvMin + (material.uvMax - material.uvMin) * share : glm::vec2{0.5F};
        }
        Add(textured ? material.texture : nullptr, true, quad);
    }
}

void Renderer::PushMask(const glm::mat4& transform, glm::vec2 min, glm::vec2 max) {
    glm::vec2 low{INFINITY};
    glm::vec2 high{-INFINITY};
    for (auto corner : {glm::vec2{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}}) {
        auto clip = _viewProjection * transform * glm::vec4(corner, 0, 1);
        auto ndc = glm::vec2(clip) / clip.w;
        auto pixel = glm::vec2(_viewport.x, _viewport.y) + (ndc + 1.0F) * 0.5F * glm::vec2(_viewport.z, _viewport.w);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    glm::ivec2 from = glm::round(low);
    glm::ivec2 to = glm::round(high);
    _masks.push_back(_scissor);
    _scissor = Overlap(_scissor, {from, glm::max(to - from, glm::ivec2{0})});
}

void Renderer::PopMask() {
    if (_masks.empty())
        return;
    _scissor = _masks.back();
    _masks.pop_back();
}

namespace FrameRecord {

void Start(Renderer& renderer) {
    recording = &renderer;
    current.Clear();
}

bool Changed(Renderer& renderer) {
    if (recording != &renderer)
        return true;
    renderer.Flush();
    current.textureChanges = TextureChanges();
    return !(current == shown);
}

void Send(Renderer& renderer, glm::ivec2 windowSize) {
    if (recording != &renderer)
        return;
    renderer.Flush();
    recording = nullptr;
    current.textureChanges = TextureChanges();
    std::optional<glm::ivec4> clip;
    if (!canvas || canvas->Size() != windowSize)
        canvas = RenderTexture::Create(windowSize);
    else if (!shown.steps.empty())
        clip = Damage(current, shown);
    current.Send(canvas->Framebuffer(), clip);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, canvas->Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, windowSize.x, windowSize.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The canvas's own making counts as a texture made, which the next frame must not take for a change.
    current.textureChanges = TextureChanges();
    std::swap(current, shown);
    current.Clear();
}

void Drop(Renderer& renderer) {
    if (recording != &renderer)
        return;
    recording = nullptr;
    current.Clear();
}

} // namespace FrameRecord

} // namespace engine
