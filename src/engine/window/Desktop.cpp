/*
 * Reaches the clipboard and the pointer through SDL, and falls back to values kept in the process
 * while SDL's video part is not running.
 */
#include "engine/window/Desktop.h"

#include "engine/log/Log.h"

#include <SDL.h>

#include <array>
#include <memory>
#include <utility>

namespace engine {
namespace {

bool HasDisplay() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

std::string& OwnClipboard() {
    static std::string text;
    return text;
}

struct Pointers {
    CursorShape current = CursorShape::Arrow;
    // Indexed by the value of CursorShape, so a new shape needs a larger array. An entry stays
    // null until its shape is first set.
    std::array<SDL_Cursor*, 2> made{};
};

Pointers& SystemPointers() {
    static Pointers pointers;
    return pointers;
}

} // namespace

std::string Clipboard::Text() {
    if (!HasDisplay())
        return OwnClipboard();
    // SDL hands over the string, so it has to go back through SDL_free.
    std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? std::string(text.get()) : std::string();
}

void Clipboard::SetText(std::string_view text) {
    // The copy also ends the text with the zero that SDL needs and a string_view may lack.
    OwnClipboard() = text;
    if (HasDisplay() && SDL_SetClipboardText(OwnClipboard().c_str()) != 0)
        LogWarning("The clipboard took no text: {}", SDL_GetError());
}

void Cursor::Set(CursorShape shape) {
    auto& pointers = SystemPointers();
    pointers.current = shape;
    if (!HasDisplay())
        return;
    auto& made = pointers.made[static_cast<std::size_t>(shape)];
    if (!made)
        made = SDL_CreateSystemCursor(shape == CursorShape::Hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    // A driver without pointers of its own keeps the one it has.
    if (made)
        SDL_SetCursor(made);
}

CursorShape Cursor::Current() {
    return SystemPointers().current;
}

void Cursor::Release() {
    // Nulling the entries lets a later Set make them anew.
    for (auto& made : SystemPointers().made)
        if (made)
            SDL_FreeCursor(std::exchange(made, nullptr));
}

} // namespace engine
