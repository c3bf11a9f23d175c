#pragma once

#include "engine/object/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Text;
}

namespace zuviva {

/// The pattern "{0} ... {1}" that a lounge text carries in its template, filled each time from the pattern itself,
/// so that a second filling does not start from the first one's result.
class LoungePatternText {
public:
    LoungePatternText() = default;
    explicit LoungePatternText(engine::Ref<engine::ui::Text> text) { Bind(std::move(text)); }

    /// Reads the pattern from the text; a later call keeps the first pattern read.
    void Bind(engine::Ref<engine::ui::Text> text);
    /// Shows the pattern with "{i}" replaced by the argument i; unknown or missing places stay as written.
    void Show(const std::vector<std::string>& args);
    /// Shows text that is not the pattern's.
    void ShowPlain(std::string text);
    const std::string& pattern() const { return _pattern; }
    const engine::Ref<engine::ui::Text>& text() const { return _text; }
    explicit operator bool() const;

    static std::string Fill(std::string_view pattern, const std::vector<std::string>& args);

private:
    engine::Ref<engine::ui::Text> _text;
    std::string _pattern;
    bool _bound = false;
};

} // namespace zuviva
