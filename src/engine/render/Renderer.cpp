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
#include "engine/time/Time.h"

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

/// The least of a hidden rectangle that a quad must reach under to be cut around it, in pixels: below the size of a
/// large sprite a cut saves less than it costs.
constexpr float SMALLEST_HOLE = 64.0F * 64.0F;

/// The bytes of one vertex: its position first, as `Renderer::Vertex` has it.
constexpr std::size_t VertexBytes = sizeof(glm::vec3) + sizeof(glm::vec2) + 4;
constexpr std::size_t QuadBytes = 4 * VertexBytes;

/// Whether two calls draw alike, whatever their shares of the quads.
bool SameState(const Call& a, const Call& b) {
    return a.texture == b.texture && a.depth == b.depth && a.blend == b.blend && a.scissor == b.scissor &&
           a.held == b.held;
}

/// The part of the window, as x, y, width and height in pixels, in which two frames of the same make differ: the
/// same targets, the same calls in the same states, the same textures, and quads that differ only in where and how
/// they are drawn into the window, or in how many a call draws, as when a light that blinks goes out. None when they
/// differ in more than that, and the whole window is to be drawn.
/// A pixel that none of the differing quads reaches is drawn by the same quads in the same order in both frames, so
/// it stays as it was: only the boxes of the differing quads are drawn again. Where a call's quads differ in number,
/// those between the run it begins with and the run it ends with in both frames differ.
std::optional<glm::ivec4> Damage(const Record& now, const Record& before) {
    if (now.textureChanges != before.textureChanges || now.steps.size() != before.steps.size() ||
        now.calls.size() != before.calls.size())
        return std::nullopt;
    glm::vec2 low{INFINITY};
    glm::vec2 high{-INFINITY};
    const Target* target = nullptr;
    // False when a quad's corner lies behind the camera, where no box on screen holds it.
    const auto addBox = [&](const std::byte* bytes) {
        for (std::size_t corner = 0; corner < 4; ++corner) {
            glm::vec3 position;
            std::memcpy(&position, bytes + corner * VertexBytes, sizeof position);
            const glm::vec4 clip = target->viewProjection * glm::vec4(position, 1);
            if (clip.w <= 0)
                return false;
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            const glm::vec2 pixel = glm::vec2(target->viewport.x, target->viewport.y) +
                                    (ndc + 1.0F) * 0.5F * glm::vec2(target->viewport.z, target->viewport.w);
            low = glm::min(low, pixel);
            high = glm::max(high, pixel);
        }
        return true;
    };
    const auto sameQuad = [](const std::byte* a, const std::byte* b) { return std::memcmp(a, b, QuadBytes) == 0; };
    for (std::size_t index = 0; index < now.steps.size(); ++index) {
        const Record::Step& step = now.steps[index];
        const Record::Step& was = before.steps[index];
        if (step.isTarget || was.isTarget) {
            if (!(step == was))
                return std::nullopt;
            target = &step.target;
            continue;
        }
        if (step.firstCall != was.firstCall || step.calls != was.calls)
            return std::nullopt;
        const auto* from = now.vertices.data() + step.firstByte;
        const auto* wasFrom = before.vertices.data() + was.firstByte;
        bool sameCalls = true;
        for (std::size_t call = step.firstCall; call < step.firstCall + step.calls; ++call) {
            if (!SameState(now.calls[call], before.calls[call]))
                return std::nullopt;
            sameCalls = sameCalls && now.calls[call].quads == before.calls[call].quads;
        }
        if (sameCalls && step.bytes == was.bytes && std::memcmp(from, wasFrom, step.bytes) == 0)
            continue;
        // What a target texture shows can be drawn anywhere.
        if (!target || target->framebuffer != 0)
            return std::nullopt;
        std::size_t at = 0;
        std::size_t wasAt = 0;
        for (std::size_t call = step.firstCall; call < step.firstCall + step.calls; ++call) {
            const std::size_t count = now.calls[call].quads;
            const std::size_t wasCount = before.calls[call].quads;
            const auto quadOf = [&](std::size_t quad) { return from + (at + quad) * QuadBytes; };
            const auto wasQuadOf = [&](std::size_t quad) { return wasFrom + (wasAt + quad) * QuadBytes; };
            if (count == wasCount) {
                for (std::size_t quad = 0; quad < count; ++quad)
                    if (!sameQuad(quadOf(quad), wasQuadOf(quad)) && !(addBox(quadOf(quad)) && addBox(wasQuadOf(quad))))
                        return std::nullopt;
            } else {
                const std::size_t shorter = std::min(count, wasCount);
                std::size_t head = 0;
                while (head < shorter && sameQuad(quadOf(head), wasQuadOf(head)))
                    ++head;
                std::size_t tail = 0;
                while (tail < shorter - head && sameQuad(quadOf(count - 1 - tail), wasQuadOf(wasCount - 1 - tail)))
                    ++tail;
                for (std::size_t quad = head; quad < count - tail; ++quad)
                    if (!addBox(quadOf(quad)))
                        return std::nullopt;
                for (std::size_t quad = head; quad < wasCount - tail; ++quad)
                    if (!addBox(wasQuadOf(quad)))
                        return std::nullopt;
            }
            at += count;
            wasAt += wasCount;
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

/// The largest of a picture's sizes that the sampler reads for `quad`: 0 the full size, 1 its copy of half the size,
/// and so on.
int FinestLevelSampled(const Quad& quad, glm::vec2 textureSize, bool depth, const glm::mat4& viewProjection,
                       glm::ivec4 viewport) {
    // A world drawn in depth may lean away from the camera, and its texels per pixel change across a quad.
    if (depth)
        return 0;
    std::array<glm::vec2, 4> pixels{};
    for (std::size_t corner = 0; corner < 4; ++corner) {
        const glm::vec4 clip = viewProjection * glm::vec4(quad.positions[corner], 1);
        if (clip.w <= 0 || std::abs(clip.w - 1) > 1e-4F)
            return 0;
        pixels[corner] = glm::vec2(clip) * glm::vec2(viewport.z, viewport.w) * 0.5F;
    }
    // Each of the quad's two triangles maps pixels onto texels by a matrix whose columns are the texel steps of one
    // pixel across and one down; the sampler takes the longer step, and reads the copy of that many texels a pixel
    // and the next smaller one: below two texels the full size, below four the copy of half the size.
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
    // rounding. The same holds at four, eight and so on.
    constexpr float ROUNDING = 0.995F;
    constexpr int COARSEST = 16;
    const float step = std::min(longerStep(0, 1, 3), longerStep(2, 3, 1)) / ROUNDING;
    if (!(step >= 2.0F))
        return 0;
    return step >= std::ldexp(1.0F, COARSEST) ? COARSEST : static_cast<int>(std::floor(std::log2(step)));
}

/// Whether a quad whose corners in clip space lie within `low` and `high` lies wholly inside `scissor`, which then
/// clips none of it.
bool Within(glm::vec2 low, glm::vec2 high, glm::ivec4 viewport, glm::ivec4 scissor) {
    const glm::vec2 origin(viewport.x, viewport.y), size(viewport.z, viewport.w);
    const glm::vec2 from = origin + (low + 1.0F) * 0.5F * size;
    const glm::vec2 to = origin + (high + 1.0F) * 0.5F * size;
    const glm::vec2 clipFrom(scissor.x, scissor.y), clipTo = clipFrom + glm::vec2(scissor.z, scissor.w);
    // A pixel is filled when its centre lies inside the quad: an edge a hair outside the scissor fills none more.
    constexpr float SLACK = 1e-3F;
    return from.x >= clipFrom.x - SLACK && from.y >= clipFrom.y - SLACK && to.x <= clipTo.x + SLACK &&
           to.y <= clipTo.y + SLACK;
}

/// The cells of an eight by eight grid over clip space that a box from `low` to `high` reaches into, a bit each, row
/// by row from the bottom: two boxes that share no cell do not overlap. What lies outside the target counts in the
/// cells along its edge.
std::uint64_t CellsOf(glm::vec2 low, glm::vec2 high) {
    const auto cell = [](float at) { return static_cast<int>(std::fmin(std::fmax((at + 1.0F) * 4.0F, 0.0F), 7.0F)); };
    const int left = cell(low.x);
    const int right = cell(high.x);
    const int bottom = cell(low.y);
    const int top = cell(high.y);
    if (right < left || top < bottom)
        return 0;
    const std::uint64_t row = ((std::uint64_t{2} << (right - left)) - 1) << left;
    std::uint64_t cells = 0;
    for (int y = bottom; y <= top; ++y)
        cells |= row << (8 * y);
    return cells;
}

/// A flat quad as the screen shows it, lying square on it with its picture laid evenly across it: any rectangle of the
/// screen within it is drawn alike by a quad of its own cut from it, whose corners and picture are the quad's own
/// there.
class Square {
public:
    /// None when the quad leans on the screen, is seen in perspective or stretches its picture unevenly.
    static std::optional<Square> Of(const Quad& quad, const glm::mat4& viewProjection, glm::ivec4 viewport) {
        const glm::mat4& m = viewProjection;
        if (m[0][3] != 0 || m[1][3] != 0 || m[2][3] != 0 || m[3][3] != 1)
            return std::nullopt;
        Square square(quad, viewProjection, viewport);
        std::array<glm::vec2, 4> corners{};
        for (std::size_t corner = 0; corner < 4; ++corner)
            corners[corner] = square.PixelOf(square.NdcOf(quad.positions[corner]));
        constexpr float EVEN = 1e-3F;
        square._first = corners[0];
        square._along = corners[1] - corners[0];
        square._across = corners[3] - corners[0];
        const glm::vec2 along = square._along;
        const glm::vec2 across = square._across;
        // A quad of no width fills no pixel, and has no part to cut.
        square._acrossX = std::abs(along.y) < EVEN && std::abs(across.x) < EVEN && std::abs(along.x) >= EVEN &&
                          std::abs(across.y) >= EVEN;
        const bool acrossY = std::abs(along.x) < EVEN && std::abs(across.y) < EVEN && std::abs(along.y) >= EVEN &&
                             std::abs(across.x) >= EVEN;
        const glm::vec2 skew = corners[2] - corners[1] - across;
        const glm::vec2 uvSkew = quad.uvs[2] - quad.uvs[1] - (quad.uvs[3] - quad.uvs[0]);
        if (!(square._acrossX || acrossY) || std::abs(skew.x) > EVEN || std::abs(skew.y) > EVEN ||
            std::abs(uvSkew.x) > 1e-6F || std::abs(uvSkew.y) > 1e-6F)
            return std::nullopt;
        return square;
    }

    /// Where a point of the target lies in clip space, and in pixels.
    glm::vec2 NdcOf(const glm::vec3& position) const {
        const glm::mat4& m = *_viewProjection;
        return (glm::vec2(m[0]) * position.x + glm::vec2(m[1]) * position.y) +
               (glm::vec2(m[2]) * position.z + glm::vec2(m[3]));
    }
    glm::vec2 PixelOf(glm::vec2 ndc) const { return _origin + (ndc + 1.0F) * 0.5F * _size; }

    /// The part of the quad within the rectangle of the target from `from` to `to` in pixels, with the bounds of its
    /// corners in clip space.
    Quad Part(glm::vec2 from, glm::vec2 to, glm::vec2& low, glm::vec2& high) const {
        const glm::vec2 a = glm::clamp(SidesOf(from), 0.0F, 1.0F);
        const glm::vec2 b = glm::clamp(SidesOf(to), 0.0F, 1.0F);
        const glm::vec2 first = glm::min(a, b);
        const glm::vec2 last = glm::max(a, b);
        const std::array<glm::vec2, 4> sides{first, {last.x, first.y}, last, {first.x, last.y}};
        Quad part;
        part.colour = _quad->colour;
        low = glm::vec2{INFINITY};
        high = glm::vec2{-INFINITY};
        for (std::size_t corner = 0; corner < 4; ++corner) {
            part.positions[corner] = At(_quad->positions, sides[corner]);
            part.uvs[corner] = At(_quad->uvs, sides[corner]);
            const glm::vec2 ndc = NdcOf(part.positions[corner]);
            low = glm::min(low, ndc);
            high = glm::max(high, ndc);
        }
        return part;
    }

private:
    Square(const Quad& quad, const glm::mat4& viewProjection, glm::ivec4 viewport)
        : _quad(&quad),
          _viewProjection(&viewProjection),
          _origin(viewport.x, viewport.y),
          _size(viewport.z, viewport.w) {}

    /// Where a point of the screen lies along the quad's two sides, 0 at its first corner and 1 at the far one.
    glm::vec2 SidesOf(glm::vec2 pixel) const {
        const glm::vec2 offset = pixel - _first;
        return _acrossX ? glm::vec2(offset.x / _along.x, offset.y / _across.y)
                        : glm::vec2(offset.y / _along.y, offset.x / _across.x);
    }

    /// Exact at the corners, so that a part's outer edges are the quad's own.
    template <class Value>
    static Value At(const std::array<Value, 4>& values, glm::vec2 sides) {
        const Value near = values[0] * (1 - sides.x) + values[1] * sides.x;
        const Value far = values[3] * (1 - sides.x) + values[2] * sides.x;
        return near * (1 - sides.y) + far * sides.y;
    }

    const Quad* _quad;
    const glm::mat4* _viewProjection;
    glm::vec2 _origin;
    glm::vec2 _size;
    glm::vec2 _first{0};
    glm::vec2 _along{0};
    glm::vec2 _across{0};
    bool _acrossX = false;
};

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
    // The one program is linked: the driver may drop its compiler's tables, several megabytes that would otherwise
    // stay with the context for its whole life.
    glReleaseShaderCompiler();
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
    LetGoOfUndrawnTextures(Time::Realtime().count());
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

void Renderer::Add(const std::shared_ptr<Texture>& texture, bool depth, const Quad& given, Blend blend, bool solid) {
    if (_scissor.z <= 0 || _scissor.w <= 0)
        return;
    glm::vec2 low{INFINITY};
    glm::vec2 high{-INFINITY};
    bool inFront = true;
    const glm::mat4& m = _viewProjection;
    if (m[0][3] == 0 && m[1][3] == 0 && m[2][3] == 0 && m[3][3] == 1) {
        // A flat projection, as every canvas's: w stays 1, so only x and y are worked out, in the order the full
        // product takes, which gives the same corners.
        for (const auto& position : given.positions) {
            const glm::vec2 ndc = (glm::vec2(m[0]) * position.x + glm::vec2(m[1]) * position.y) +
                                  (glm::vec2(m[2]) * position.z + glm::vec2(m[3]));
            low = glm::min(low, ndc);
            high = glm::max(high, ndc);
        }
    } else {
        for (const auto& position : given.positions) {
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
    // A picture on the card without its full size may lie elsewhere in its texture than over the whole of it; a
    // quad drawn in depth or in perspective may sample any of its sizes, and takes it whole.
    const bool partial =
        used->MayLackFullSize() && !depth && m[0][3] == 0 && m[1][3] == 0 && m[2][3] == 0 && m[3][3] == 1;
    const int finest =
        used->MayLackFullSize() ? FinestLevelSampled(given, used->Size(), depth, _viewProjection, _viewport) : 0;
    // A mask clips nothing of a quad that lies wholly inside it, and a quad square on the screen that reaches out of
    // it is the same as its part inside it: either is drawn unmasked, and joins the calls of what lies around the
    // mask, such as a carousel's banners within its frame as they slide.
    glm::ivec4 scissor = _scissor;
    Quad inside;
    const Quad* drawn = &given;
    if (!depth && inFront && _scissor != _viewport) {
        if (Within(low, high, _viewport, _scissor)) {
            scissor = _viewport;
        } else if (const auto square = Square::Of(given, _viewProjection, _viewport)) {
            // Cut along the mask's edges, which lie on whole pixels: no pixel's centre lies on a cut, so the part
            // fills the pixels that the mask let through. Where the quad's own edge lies inside the mask, the part
            // keeps it as it is.
            const glm::vec2 from = square->PixelOf(low);
            const glm::vec2 to = square->PixelOf(high);
            const glm::vec2 clipFrom(_scissor.x, _scissor.y), clipTo = clipFrom + glm::vec2(_scissor.z, _scissor.w);
            const glm::vec2 cutFrom(clipFrom.x > from.x ? clipFrom.x : -INFINITY,
                                    clipFrom.y > from.y ? clipFrom.y : -INFINITY);
            const glm::vec2 cutTo(clipTo.x < to.x ? clipTo.x : INFINITY, clipTo.y < to.y ? clipTo.y : INFINITY);
            inside = square->Part(cutFrom, cutTo, low, high);
            drawn = &inside;
            scissor = _viewport;
        }
    }
    Quad sampled;
    if (partial) {
        sampled = *drawn;
        drawn = &sampled;
    }
    const Quad& quad = *drawn;
    const State state{partial ? used->HandleFor(finest, sampled.uvs) : used->HandleFrom(finest), depth, blend, scissor};
    // A quad of one colour laid right over the one just sent, as a popup's dim over the dim of the layer it opens
    // in, is the same as that one quad in the colour of both: half the pixels to fill.
    solid = (solid || !texture) && !depth && blend == Blend::Alpha;
    if (solid && _lastSolid && _lastSolid->state == state && _lastSolid->positions == quad.positions) {
        const glm::vec4 under = _lastSolid->colour;
        const float alpha = quad.colour.a + under.a * (1 - quad.colour.a);
        const glm::vec3 light =
            glm::vec3(quad.colour) * quad.colour.a + glm::vec3(under) * under.a * (1 - quad.colour.a);
        _lastSolid->colour = alpha > 0 ? glm::vec4(light / alpha, alpha) : glm::vec4{0};
        const auto colour = Bytes(_lastSolid->colour);
        for (auto corner = _pending.end() - static_cast<std::ptrdiff_t>(_lastSolid->corners); corner != _pending.end();
             ++corner)
            corner->colour = colour;
        return;
    }
    // What lies under an opaque cover is not drawn: a large quad that reaches under one is drawn as its parts around
    // it, which leaves the pixels that it and the cover would both fill to the cover alone.
    const glm::vec2 pixels = (high - low) * 0.5F * glm::vec2(_viewport.z, _viewport.w);
    std::size_t corners = !depth && inFront && !_hiddenWithin.empty() && pixels.x * pixels.y >= SMALLEST_HOLE
                              ? PlaceInParts(used, state, quad, low, high)
                              : 0;
    if (corners == 0) {
        if (_pendingBatch.size() >= MaxQuads)
            Flush();
        Place(used, state, depth, quad, low, high);
        corners = 4;
    }
    if (solid)
        _lastSolid = SolidQuad{state, quad.positions, quad.colour, corners};
    else
        _lastSolid.reset();
}

std::size_t Renderer::PlaceInParts(const std::shared_ptr<Texture>& used, const State& state, const Quad& quad,
                                   glm::vec2 low, glm::vec2 high) {
    std::array<Quad, 4> parts;
    std::array<std::pair<glm::vec2, glm::vec2>, 4> boxes;
    const std::size_t count = CutAroundHidden(quad, low, high, parts, boxes);
    if (count == 0)
        return 0;
    if (_pendingBatch.size() + count > MaxQuads)
        Flush();
    for (std::size_t part = 0; part < count; ++part)
        Place(used, state, false, parts[part], boxes[part].first, boxes[part].second);
    return 4 * count;
}

std::size_t Renderer::CutAroundHidden(const Quad& quad, glm::vec2 low, glm::vec2 high, std::array<Quad, 4>& parts,
                                      std::array<std::pair<glm::vec2, glm::vec2>, 4>& boxes) const {
    if (_hiddenWithin.empty())
        return 0;
    const glm::vec2 origin(_viewport.x, _viewport.y), size(_viewport.z, _viewport.w);
    const auto pixelOf = [&](glm::vec2 ndc) { return origin + (ndc + 1.0F) * 0.5F * size; };
    const glm::vec2 from = pixelOf(low);
    const glm::vec2 to = pixelOf(high);
    if ((to.x - from.x) * (to.y - from.y) < SMALLEST_HOLE)
        return 0;
    // The hole is the hidden rectangle that takes most of the quad, brought in to whole pixels a pixel inside it: no
    // pixel's centre lies on a cut, and the pixels along the cover's edge are drawn as before.
    glm::vec2 holeFrom{0};
    glm::vec2 holeTo{0};
    float largest = 0;
    for (const glm::vec4& rect : _hiddenWithin) {
        const glm::vec2 a = glm::max(from, glm::ceil(glm::vec2(rect.x, rect.y)) + 1.0F);
        const glm::vec2 b = glm::min(to, glm::floor(glm::vec2(rect.z, rect.w)) - 1.0F);
        const glm::vec2 extent = b - a;
        if (extent.x > 0 && extent.y > 0 && extent.x * extent.y >= std::max(largest, SMALLEST_HOLE)) {
            largest = extent.x * extent.y;
            holeFrom = a;
            holeTo = b;
        }
    }
    if (largest == 0)
        return 0;
    // Only a quad that lies square on the screen, with its picture laid evenly across it, is the same as its parts.
    const auto square = Square::Of(quad, _viewProjection, _viewport);
    if (!square)
        return 0;
    const std::array<std::pair<glm::vec2, glm::vec2>, 4> pieces{{
        {{from.x, from.y}, {to.x, holeFrom.y}},
        {{from.x, holeTo.y}, {to.x, to.y}},
        {{from.x, holeFrom.y}, {holeFrom.x, holeTo.y}},
        {{holeTo.x, holeFrom.y}, {to.x, holeTo.y}},
    }};
    std::size_t count = 0;
    for (const auto& [pieceFrom, pieceTo] : pieces) {
        if (pieceTo.x <= pieceFrom.x || pieceTo.y <= pieceFrom.y)
            continue;
        parts[count] = square->Part(pieceFrom, pieceTo, boxes[count].first, boxes[count].second);
        ++count;
    }
    return count;
}

void Renderer::Place(const std::shared_ptr<Texture>& used, const State& state, bool depth, const Quad& quad,
                     glm::vec2 low, glm::vec2 high) {
    // The batch of the same state that the quad can join without passing over anything it overlaps, looking back
    // only a few batches. Each quad passed is checked on its own, so a batch spread wide across the screen stops only
    // what truly lies under one of its quads. A flat quad sinks to the earliest such batch, which leaves the later
    // ones free for what is drawn over it next, such as the sprites over a label that joined the text of a card
    // before. A flat quad that joins none starts its batch just after the last one it overlaps rather than at the
    // end: what is drawn over it next, such as the frame over a card's own picture, can then still join a batch that
    // lies between, one that the same frame of the card beside it started. Among depth tested quads the depth test
    // decides what covers what, so one of them passes over any run of depth tested batches to join the latest of its
    // state; flat quads and depth tested ones never pass each other.
    constexpr std::size_t LookBack = 24;
    const std::uint64_t cells = depth ? 0 : CellsOf(low, high);
    std::size_t joined = _order.size();
    std::size_t after = 0;
    for (std::size_t i = _order.size(), seen = 0; i > 0; --i, ++seen) {
        const Slot& slot = _order[i - 1];
        if (seen == LookBack || slot.state.depth != depth) {
            after = i;
            break;
        }
        if (slot.state == state) {
            joined = i - 1;
            if (depth)
                break;
        }
        // Two boxes that share no cell do not overlap: a batch spread across the screen, such as the labels of a
        // page, mostly leaves the quad's cells alone.
        if (!depth && (slot.cells & cells) != 0 && Covers(_batches[slot.batch], low, high)) {
            after = i;
            break;
        }
    }
    const auto index = static_cast<std::uint32_t>(_pendingBatch.size());
    std::uint32_t batchIndex = 0;
    if (joined == _order.size()) {
        batchIndex = static_cast<std::uint32_t>(_batches.size());
        _batches.push_back({.state = state, .texture = used, .low = low, .high = high, .last = index});
        _pendingArea.push_back({low, high, index});
        AddToRun(_batches.back(), index, low, high);
        _order.insert(_order.begin() + static_cast<std::ptrdiff_t>(depth ? _order.size() : after),
                      Slot{.state = state, .cells = cells, .batch = batchIndex});
    } else {
        Slot& slot = _order[joined];
        slot.cells |= cells;
        batchIndex = slot.batch;
        Batch& batch = _batches[batchIndex];
        batch.low = glm::min(batch.low, low);
        batch.high = glm::max(batch.high, high);
        _pendingArea.push_back({low, high, batch.last});
        batch.last = index;
        AddToRun(batch, index, low, high);
    }
    ++_batches[batchIndex].quads;
    _pendingBatch.push_back(batchIndex);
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
    // Sprites cut out of their sheets while the quads were batched get their texels before any is drawn.
    WritePendingCutOuts();
    if (_batches.empty())
        return;
    // Each batch's quads together, in the order they came, the batches in their drawing order.
    _batchStart.assign(_batches.size(), 0);
    std::size_t start = 0;
    for (const Slot& slot : _order) {
        _batchStart[slot.batch] = start;
        start += _batches[slot.batch].quads;
    }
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
    for (const Slot& slot : _order) {
        const Batch& batch = _batches[slot.batch];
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
    _order.clear();
    _lastSolid.reset();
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
        quad.colour = style.colour * sprite.colour;
        for (std::size_t corner = 0; corner < 4; ++corner) {
            quad.positions[corner] = glm::vec3(transform * glm::vec4(flat.positions[corner], 0, 1));
            quad.uvs[corner] = flat.uvs[corner];
        }
        Add(sprite.texture, style.depth, quad, Blend::Alpha, sprite.solid);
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
