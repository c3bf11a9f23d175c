#pragma once

namespace engine {

/// Whether something on screen moves at the full frame rate this frame. The app's paced loop draws a frame only
/// when it differs from the last one shown; one in which only an ambient loop moved (a glow's pulse, a banner's
/// cross-fade) it draws at the ambient rate, unless something asked for the full rate here: input, a tween or a clip
/// that ends, an animator's move between states, or a view that changes on its own each frame. Main thread only.
class Redraw {
public:
    static void Request() { _requested = true; }
    /// Whether the full rate was asked for since the last `Take`; and forgets it.
    static bool Take() {
        const bool requested = _requested;
        _requested = false;
        return requested;
    }

private:
    static inline bool _requested = false;
};

} // namespace engine
