#pragma once

#include "engine/text/TextStyle.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::ui {

/// The named text styles that texts take by `style="amount"`, read from a style sheet:
///
///     <Styles>
///       <Style name="amount" font="main" size="32" color="#ffe27a" outline="2" outlineColor="#1a2050"/>
///     </Styles>
///
/// Sizes under 16 pixels are refused, since nothing smaller reads on a phone.
class TextStyles {
public:
    static constexpr float MinimumSize = 16;

    /// Adds the sheet's styles; throws `std::runtime_error` naming the sheet and line of what is wrong.
    void Load(std::string_view xml, std::string_view sheetName);
    void Add(std::string name, TextStyle style) { _styles[std::move(name)] = std::move(style); }
    bool Has(std::string_view name) const { return _styles.contains(name); }
    /// The style of that name, or the default style.
    const TextStyle& Get(std::string_view name) const;

private:
    std::map<std::string, TextStyle, std::less<>> _styles;
    TextStyle _fallback;
};

} // namespace engine::ui
