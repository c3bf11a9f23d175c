#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

class Renderer;

/// How many times a texture has been made or written so far; kept beside the textures.
std::uint64_t TextureChanges();

/// Holds a frame's drawing back until the frame is finished, so that a frame the same as the last one shown costs
/// the driver nothing, and one that changed in a corner costs it only that corner. While a renderer records, its
/// targets and quads are kept instead of sent; at the end the frame is compared with the last one sent (targets,
/// clears, states, vertices, and whether any texture was made or written since) and then sent or dropped.
namespace FrameRecord {

/// From now on `renderer` keeps what it is given to draw.
void Start(Renderer& renderer);
/// Whether what was kept differs from the last frame sent.
bool Changed(Renderer& renderer);
/// Sends what was kept, and stops recording: into a picture of the window kept from frame to frame, where only the
/// part that changed since the last frame sent is drawn again, and from there into the window of `windowSize`.
void Send(Renderer& renderer, glm::ivec2 windowSize);
/// Forgets what was kept, and stops recording: what is on screen stays as it is.
void Drop(Renderer& renderer);

} // namespace FrameRecord

} // namespace engine
