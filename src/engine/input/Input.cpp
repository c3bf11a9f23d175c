/*
 * Turns SDL events, or calls made by a test, into InputEvent values that queue up until Take hands
 * them over. Pump drains the SDL queue and sends mouse buttons, motion, text, quits and window
 * changes through the same methods a test calls, so both sources share one pointer, button and
 * visibility state. Where a report would change nothing, as with a move to the same spot, no event
 * is queued.
 */
#include "engine/input/Input.h"

#include <SDL.h>
#include <algorithm>
#include <utility>

#include "engine/window/Window.h"

namespace engine {
namespace {

// Several codes may share one key. The count in the type has to grow with the list, or it does not
// compile.
constexpr std::array<std::pair<SDL_Keycode, Key>, 14> Keys{{
    {SDLK_ESCAPE, Key::Back},
    {SDLK_AC_BACK, Key::Back},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_TAB, Key::Tab},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_SPACE, Key::Space},
}};

// Paste is decided before the table is searched because it depends on the modifiers: V with Ctrl
// gives Paste, while V alone is not in the table and gives Other.
Key KeyOf(const SDL_Keysym& key) {
    const bool command = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    if ((key.sym == SDLK_v && command) || (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT) != 0) ||
        key.sym == SDLK_PASTE)
        return Key::Paste;
    auto found = std::ranges::find(Keys, key.sym, &std::pair<SDL_Keycode, Key>::first);
    return found != Keys.end() ? found->second : Key::Other;
}

} // namespace

void Input::Pump(Window& window) {
    auto size = window.Size();
    // The first size is taken over silently, so the size the window opens with does not queue a
    // ResizeEvent.
    if (_size == glm::ivec2{0})
        _size = size;
    int windowHeight = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window.Handle()), nullptr, &windowHeight);
    // Mouse positions come in window points from the top; screens count drawable pixels from the bottom.
    auto scale = windowHeight > 0 ? static_cast<float>(size.y) / static_cast<float>(windowHeight) : 1.0F;
    // With 720 window points and 1440 drawable pixels in height the scale is 2, so a click at y
    // 100 lands at 1440 - 200 = 1240. The vertical scale serves x as well.
    auto toScreen = [&](int x, int y) {
        return glm::vec2{static_cast<float>(x) * scale, static_cast<float>(size.y) - static_cast<float>(y) * scale};
    };

    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                Press(toScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                Release(toScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            MoveTo(toScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            // SDL reverses the amounts when the direction is flipped; the factor undoes that, so a
            // flipped preciseY of -1 is queued as 1.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
            Push(WheelEvent{toScreen(event.wheel.mouseX, event.wheel.mouseY),
                            glm::vec2{event.wheel.preciseX, event.wheel.preciseY} * flip});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Push(KeyEvent{KeyOf(event.key.keysym), event.type == SDL_KEYDOWN, event.key.repeat != 0});
            break;
        case SDL_TEXTINPUT:
            Type(event.text.text);
            break;
        case SDL_QUIT:
            Quit();
            break;
        case SDL_WINDOWEVENT:
            WindowChanged(event.window.event);
            break;
        default:
            break;
        }
    }
    // The system reports one resize several ways, so only a size that differs from the last one counts.
    Resize(window.Size());
}

void Input::WindowChanged(std::uint8_t change) {
    switch (change) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        SetVisible(false);
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED:
        SetVisible(true);
        break;
    default:
        break;
    }
}

// Minimising can arrive as both a hidden and a minimised report; only the first changes `_visible`
// and queues an event.
void Input::SetVisible(bool visible) {
    if (visible == _visible)
        return;
    _visible = visible;
    Push(VisibilityEvent{visible});
}

// Leaves an empty queue behind, while the pointer position, button state and quit flag carry over.
std::vector<InputEvent> Input::Take() {
    return std::exchange(_events, {});
}

void Input::Push(InputEvent event) {
    _events.push_back(std::move(event));
}

void Input::Press(glm::vec2 position) {
    // A second press without a release ends the old one where the pointer was, so a Down gets its
    // Up before the next Down.
    if (_pressed)
        Release(_pointer);
    _pointer = position;
    _pressed = true;
    Push(PointerEvent{PointerPhase::Down, position, true});
}

void Input::MoveTo(glm::vec2 position) {
    if (position == _pointer)
        return;
    _pointer = position;
    Push(PointerEvent{PointerPhase::Move, position, _pressed});
}

void Input::Release(glm::vec2 position) {
    if (!_pressed)
        return;
    // The move comes while `_pressed` still holds, so a release somewhere new queues a pressed
    // Move and then the Up at the same spot.
    MoveTo(position);
    _pressed = false;
    Push(PointerEvent{PointerPhase::Up, position, false});
}

void Input::Tap(glm::vec2 position) {
    Press(position);
    Release(position);
}

// From x 0 to 80 in 8 steps the moves go to 10, 20 and on to 80, and Release adds no further one.
// With 0 steps the loop is skipped, so nothing is divided by zero, and Release supplies the single
// move.
void Input::Drag(glm::vec2 from, glm::vec2 to, int steps) {
    Press(from);
    for (int step = 1; step <= steps; ++step)
        MoveTo(from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)));
    Release(to);
}

void Input::Wheel(float notches) {
    Push(WheelEvent{_pointer, {0, notches}});
}

void Input::PressKey(Key key) {
    Push(KeyEvent{key, true, false});
    Push(KeyEvent{key, false, false});
}

void Input::Type(std::string_view text) {
    if (!text.empty())
        Push(TextEvent{std::string(text)});
}

void Input::Resize(glm::ivec2 size) {
    if (size == _size)
        return;
    _size = size;
    Push(ResizeEvent{size});
}

// The flag outlasts Take, so QuitRequested stays true once the event has been consumed.
void Input::Quit() {
    _quit = true;
    Push(QuitEvent{});
}

} // namespace engine
