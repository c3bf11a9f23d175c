#include "engine/window/Window.h"

#include <charconv>
#include <cstdlib>

#include <dlfcn.h>
#include <unistd.h>

#include <GLES3/gl3.h>

#include <SDL.h>

#include "engine/log/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/window/Desktop.h"

namespace engine {

std::optional<glm::ivec2> Window::ParseSize(std::string_view text) {
    auto cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    auto number = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc{} || end != part.data() + part.size() || value < 1 || value > 16384)
            return std::nullopt;
        return value;
    };
    auto width = number(text.substr(0, cross));
    auto height = number(text.substr(cross + 1));
    if (!width || !height)
        return std::nullopt;
    return glm::ivec2{*width, *height};
}

namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

WindowError NoDisplay(std::string_view reason) {
    return WindowError(fmt::format("No display to open a window on ({}). Run it on a desktop, under xvfb-run, or "
                                   "with SDL_VIDEODRIVER=offscreen to draw without one.",
                                   reason));
}

/// Xlib ends the process with exit() from inside whatever call notices that the display has gone, so the objects
/// of the frame under way would be torn down beneath it and the process could spin instead of ending. The loss of
/// the display ends the process at once, with one line.
void EndWithTheDisplay() {
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (x11 == nullptr)
        return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler")))
        set([](void*) -> int {
            static constexpr std::string_view line = "The connection to the display was lost; the app stops.\n";
            [[maybe_unused]] auto written = write(STDERR_FILENO, line.data(), line.size());
            _exit(1);
        });
    // The library stays loaded: this only drops the reference that the look-up took.
    dlclose(x11);
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // Left to itself, the system falls back to drawing off screen, which would leave a player staring at nothing.
    auto chosen = !Variable("SDL_VIDEODRIVER").empty();
    if (!chosen && Variable("DISPLAY").empty() && Variable("WAYLAND_DISPLAY").empty())
        throw NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw NoDisplay(SDL_GetError());
    std::string_view driver = SDL_GetCurrentVideoDriver();
    if (!chosen && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplay("no desktop answered");
    }
    if (driver == "x11")
        EndWithTheDisplay();
    // From here the window's destructor hands the subsystem back.
    std::unique_ptr<Window> window(new Window);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    auto* sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.size.x, options.size.y, flags);
    if (sdlWindow == nullptr)
        throw WindowError(fmt::format("Could not open a window: {}", SDL_GetError()));
    window->_window = sdlWindow;
    window->_context = SDL_GL_CreateContext(sdlWindow);
    if (window->_context == nullptr)
        throw WindowError(fmt::format("The graphics driver offers no OpenGL ES 3 context: {}", SDL_GetError()));
    SDL_GL_MakeCurrent(sdlWindow, window->_context);
    ChangeGlContext();
    SDL_GL_SetSwapInterval(1);
    SDL_StartTextInput();
    LogInfo("Window of {} x {} on {}, drawn by {}", options.size.x, options.size.y, SDL_GetCurrentVideoDriver(),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return window;
}

Window::~Window() {
    if (_context != nullptr) {
        ChangeGlContext();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    }
    if (_window != nullptr)
        SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    Cursor::Release();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &size.x, &size.y);
    return size;
}

bool Window::IsScreenSleepAllowed() {
    return SDL_IsScreenSaverEnabled() == SDL_TRUE;
}

void Window::SetScreenSleep(bool allowed) {
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

bool Window::IsFullscreen() const {
    return _window && (SDL_GetWindowFlags(static_cast<SDL_Window*>(_window)) &
                       (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::Show() {
    SDL_ShowWindow(static_cast<SDL_Window*>(_window));
}

void Window::Hide() {
    SDL_HideWindow(static_cast<SDL_Window*>(_window));
}

void Window::SetSize(glm::ivec2 size) {
    SDL_SetWindowSize(static_cast<SDL_Window*>(_window), size.x, size.y);
}

void Window::Present() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
    // A driver that does not wait for the display, such as a software one, queues the frames it is given and
    // finishes them later: on a busy machine the picture falls behind the input, and the frames queued before the
    // window is hidden go on being drawn for seconds after. Waiting for the frame before this one keeps one queued.
    constexpr GLuint64 patience = 1'000'000'000; // in nanoseconds
    if (_frameDone != nullptr) {
        glClientWaitSync(static_cast<GLsync>(_frameDone), GL_SYNC_FLUSH_COMMANDS_BIT, patience);
        glDeleteSync(static_cast<GLsync>(_frameDone));
    }
    _frameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(_window));
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return 60;
    return mode.refresh_rate;
}

Image Window::Capture() const {
    return RenderTexture::ReadFramebuffer(0, Size());
}

void Window::Screenshot(const std::filesystem::path& path) const {
    Capture().SavePng(path);
}

} // namespace engine
