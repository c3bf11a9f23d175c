#pragma once

#include "engine/async/FrameLoop.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Image.h"
#include "engine/time/Clock.h"
#include "engine/window/Window.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Atlas;
class Input;
class Renderer;
class TemplateLibrary;
class TextEngine;

/// How an app starts: its window, whether it has a display, and which clock it runs on.
struct ApplicationOptions {
    WindowOptions window;
    /// Draws with no display, as tests and the gallery do.
    bool headless = false;
    /// Runs on a simulated clock moving by `step` each frame, drawing only when a picture is asked for.
    bool simulated = false;
    Seconds step{1.0 / 60.0};
    /// The built content; by default the folder beside the program.
    std::filesystem::path content;
    /// The text styles, inside the content.
    std::string styleSheet = "ui/styles.xml";
};

/// The running app: its window, its frame loop and the engine services that the loop drives. Each frame runs the
/// input and UI events, the scene's update and late update, the UI's layout, the drawing of every camera and
/// canvas, the audio and socket polling (the frame loop polls HTTP itself), and last the saving of changed settings.
class Application {
public:
    /// Where each of the frame's phases runs; others can slot theirs in between.
    enum PhaseOrder : int {
        InputOrder = 0,
        LayoutOrder = 300,
        DrawOrder = 400,
        /// Shows what the draw phase drew; a phase in between sees the frame drawn but not yet shown.
        PresentOrder = 450,
        AudioOrder = 500,
        SocketOrder = 700,
        SettingsOrder = 900,
    };

    /// Opens the window and loads the atlas, the text styles and the fonts. Throws `WindowError` without a display,
    /// and `std::runtime_error` for content it cannot read.
    explicit Application(ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The one that is running, if any.
    static Application* Current();

    FrameLoop& Loop() { return _loop; }
    Input& GetInput() { return *_input; }
    Window& GetWindow() { return *_window; }
    Renderer& GetRenderer() { return *_renderer; }
    TemplateLibrary& Library() { return *_library; }
    const std::shared_ptr<Atlas>& GetAtlas() const { return _atlas; }
    const std::shared_ptr<TextEngine>& GetTextEngine() const { return _textEngine; }
    /// The simulated clock, or null on real time.
    SimulatedClock* Clock() const { return _clock.get(); }
    bool IsSimulated() const { return _clock != nullptr; }
    /// Whether the loop's frames end in a picture: on real time, while the window can be seen.
    bool Drawing() const;

    /// Draws before the canvases, such as the scene's cameras; lower orders first.
    void AddDrawer(int order, std::function<void(Renderer&, glm::ivec2)> draw);
    /// The colour the window is cleared to before anything is drawn.
    void SetClearColor(glm::vec4 color) { _clearColor = color; }

    /// Runs frames until a quit is asked for, then ends every flow.
    void Run();
    void RunFrame() { _loop.RunFrame(); }
    void Quit() { _quit = true; }
    bool QuitRequested() const { return _quit; }
    /// Sees each frame's input events, before the UI handles them. One watch; a later one replaces it.
    void WatchInput(std::function<void(const std::vector<InputEvent>&)> watch) { _inputWatch = std::move(watch); }

    /// Draws the frame as it stands and reads it back, rows from the top.
    Image Capture();

private:
    void Pump();
    void Draw();

    ApplicationOptions _options;
    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<Input> _input;
    std::unique_ptr<TemplateLibrary> _library;
    std::shared_ptr<Atlas> _atlas;
    std::shared_ptr<TextEngine> _textEngine;
    std::shared_ptr<SimulatedClock> _clock;
    struct Drawer {
        int order;
        std::function<void(Renderer&, glm::ivec2)> draw;
    };
    std::vector<Drawer> _drawers;
    glm::vec4 _clearColor{0.06f, 0.07f, 0.16f, 1};
    FrameLoop _loop;
    bool _quit = false;
    std::function<void(const std::vector<InputEvent>&)> _inputWatch;
};

/// Makes every engine component known to content. The application calls it once; calling it again is harmless.
void RegisterEngine();

} // namespace engine
