#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"

namespace engine {

/// The app was given no display to open a window on, or the driver refused one. The message says what to do.
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title = "Zuviva";
    /// Landscape, at the size the screens are designed for.
    glm::ivec2 size{1280, 720};
    bool resizable = true;
    bool hidden = false;
};

/// The app's one window and its OpenGL ES 3 context, current on the thread that opened it.
class Window {
public:
    /// Throws `WindowError`.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    /// Reads "1280x720"; none for anything else or a side under one pixel.
    static std::optional<glm::ivec2> ParseSize(std::string_view text);

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// In drawable pixels.
    glm::ivec2 Size() const;
    void SetSize(glm::ivec2 size);
    bool IsFullscreen() const;
    /// Puts the window on screen or takes it off, as minimising does; the input reports the change.
    void Show();
    void Hide();
    /// Whether the display may dim and sleep while the window is open.
    static bool IsScreenSleepAllowed();
    static void SetScreenSleep(bool allowed);
    /// Shows what was drawn since the last call. Returns once the frame before it is finished, so that at most one
    /// frame waits in the driver.
    void Present();
    /// Of the display the window is on; 60 when the driver does not say.
    int RefreshRate() const;
    /// What has been drawn into the window so far this frame, rows from the top.
    Image Capture() const;
    /// Throws `ImageError` when the file cannot be written.
    void Screenshot(const std::filesystem::path& path) const;

    /// For the input pump; an SDL_Window.
    void* Handle() const { return _window; }

private:
    Window() = default;

    void* _window = nullptr;
    void* _context = nullptr;
    /// Signals when the last frame shown is finished; a GLsync, which goes with the context.
    void* _frameDone = nullptr;
};

} // namespace engine
