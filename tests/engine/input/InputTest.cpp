/*
 * Checks how Input turns injected gestures and SDL events into one ordered list of InputEvent
 * values, and how Window parses sizes and reports a missing display. Gestures go straight into
 * Input, while system events go through SDL's process-wide queue and are read by Pump; in both
 * cases Take hands over what was gathered. The two tests with a real window share it, so both
 * begin by pumping and taking, which discards events left from before.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/window/Window.h"

#include <cstring>

namespace engine {
namespace {

PointerEvent Pointer(PointerPhase phase, glm::vec2 position, bool pressed) {
    return {phase, position, pressed};
}

TEST(InputTest, InjectedTapsAndDragsComeAsPointerEventsInOrder) {
    Input input;
    // Two steps split the way from (10, 10) to (30, 50) in halves: the moves land on (20, 30) and
    // on the end point itself, and the lift follows at that same end point.
    input.Drag({10, 10}, {30, 50}, 2);
    input.Tap({5, 5});
    input.Back();
    // Two Type calls but a single TextEvent in the expected list: this one must add nothing.
    input.Type("");
    input.Type("né");
    EXPECT_EQ(input.Take(), (std::vector<InputEvent>{
                                Pointer(PointerPhase::Down, {10, 10}, true),
                                Pointer(PointerPhase::Move, {20, 30}, true),
                                Pointer(PointerPhase::Move, {30, 50}, true),
                                Pointer(PointerPhase::Up, {30, 50}, false),
                                Pointer(PointerPhase::Down, {5, 5}, true),
                                Pointer(PointerPhase::Up, {5, 5}, false),
                                KeyEvent{Key::Back, true},
                                KeyEvent{Key::Back, false},
                                TextEvent{"né"},
                            }));
    EXPECT_FALSE(input.Pending());

    input.Press({1, 1});
    input.Press({2, 2});
    auto events = input.Take();
    // An ASSERT, because the next check indexes the list and must not run on a shorter one. The
    // three events are Down at (1, 1), Up at (1, 1) and Down at (2, 2).
    ASSERT_EQ(events.size(), 3U);
    EXPECT_EQ(events[1], (InputEvent{Pointer(PointerPhase::Up, {1, 1}, false)})) << "a second press lifts the first";
    EXPECT_TRUE(input.PointerPressed());
}

class WindowInputTest : public testing::Test {
protected:
    static void SetUpTestSuite() { window = Window::Open({.size = {400, 300}, .hidden = true}); }
    // Closes the window while the test program still runs, instead of leaving it to the
    // destruction of statics at exit.
    static void TearDownTestSuite() { window.reset(); }
    static inline std::unique_ptr<Window> window;
};

TEST_F(WindowInputTest, SystemEventsBecomePlainEventsWithYFromTheBottom) {
    Input input;
    input.Pump(*window);
    input.Take();

    auto* handle = static_cast<SDL_Window*>(window->Handle());
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    // Only the mouse events name their window; the key, text and quit events below leave the id at
    // zero.
    event.button.windowID = SDL_GetWindowID(handle);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 10;
    // SDL counts y from the top. In the window of height 300 this becomes 300 - 20 = 280 in the
    // expected events.
    event.button.y = 20;
    SDL_PushEvent(&event);
    // SDL_PushEvent copies the event into its queue, so the same struct can be changed and pushed
    // again.
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "a");
    SDL_PushEvent(&text);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    input.Pump(*window);
    EXPECT_EQ(input.Take(), (std::vector<InputEvent>{
                                Pointer(PointerPhase::Down, {10, 280}, true),
                                Pointer(PointerPhase::Up, {10, 280}, false),
                                KeyEvent{Key::Back, true},
                                TextEvent{"a"},
                                QuitEvent{},
                            }));
    EXPECT_TRUE(input.QuitRequested());
}

TEST_F(WindowInputTest, OneResizeEventForEachRealChange) {
    Input input;
    input.Pump(*window);
    input.Take();

    window->SetSize({640, 480});
    input.Pump(*window);
    input.Pump(*window);
    window->SetSize({640, 480});
    input.Pump(*window);
    EXPECT_EQ(input.Take(), (std::vector<InputEvent>{ResizeEvent{{640, 480}}}));
    EXPECT_EQ(window->Size(), glm::ivec2(640, 480));
    // The window is shared by the suite, and the mouse test computes with a height of 300, so the
    // size is put back for whichever test runs next.
    window->SetSize({400, 300});
}

TEST(WindowTest, ReadsSizesOfTheCommandLine) {
    EXPECT_EQ(Window::ParseSize("1280x720"), glm::ivec2(1280, 720));
    EXPECT_EQ(Window::ParseSize("1x1"), glm::ivec2(1, 1));
    for (auto bad : {"", "1280", "x720", "1280x", "0x720", "-5x5", "12 80x720", "1280x720x3", "99999x1", "axb"})
        EXPECT_FALSE(Window::ParseSize(bad)) << bad;
}

TEST(WindowTest, WithNoDisplayFailsWithOneClearMessage) {
    auto keep = [](const char* name) -> std::optional<std::string> {
        // The value is copied into a string since the pointer from getenv may not outlive a later
        // setenv or unsetenv. An unset variable becomes nullopt, so that restore can remove it
        // again instead of setting it empty.
        const char* value = getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    auto driver = keep("SDL_VIDEODRIVER");
    auto display = keep("DISPLAY");
    auto wayland = keep("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    for (const char* chosen : {"", "x11"}) {
        setenv("SDL_VIDEODRIVER", chosen, 1);
        try {
            Window::Open({.hidden = true});
            // Neither this nor the EXPECT_THAT checks leave the test on failure, so the loop goes
            // on and the variables are still restored below.
            ADD_FAILURE() << "opened a window with no display, driver \"" << chosen << '"';
        } catch (const WindowError& error) {
            EXPECT_THAT(error.what(), testing::StartsWith("No display"));
            EXPECT_THAT(error.what(), testing::HasSubstr("xvfb-run"));
        }
    }
    restore("SDL_VIDEODRIVER", driver);
    restore("DISPLAY", display);
    restore("WAYLAND_DISPLAY", wayland);
}

} // namespace
} // namespace engine
