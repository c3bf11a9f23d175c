#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The system's clipboard. Without a window (tests, the gallery) it is a store of the process's own, so paste
/// still works.
class Clipboard {
public:
    static std::string Text();
    static void SetText(std::string_view text);
};

/// The shapes of the system pointer that the UI asks for.
enum class CursorShape { Arrow, Hand };

/// The system pointer's shape. Without a window only the choice is kept.
class Cursor {
public:
    static void Set(CursorShape shape);
    static CursorShape Current();
    /// Frees the system's pointers; the window calls it before it closes the display.
    static void Release();
};

} // namespace engine
