/*
 * Turns XML style sheets into a table of named text styles and answers look-ups in it. Load goes
 * through the sheet from top to bottom and stores a style once its attributes are read and its
 * size is checked, so a later style can build on an earlier one, and the styles before a faulty
 * element stay in the table when Load throws.
 */
#include "engine/ui/text/TextStyles.h"

#include "engine/scene/Component.h"

#include <fmt/format.h>
#include <pugixml.hpp>

namespace engine::ui {
namespace {

glm::vec4 ColorOf(std::string_view text) {
    const Color color = detail::ParseColor(text);
    return {color.r, color.g, color.b, color.a};
}

} // namespace

void TextStyles::Load(std::string_view xml, std::string_view sheetName) {
    pugi::xml_document document;
    const auto parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed)
        throw std::runtime_error(fmt::format("{}: {}", sheetName, parsed.description()));
    auto where = [&](const pugi::xml_node& node) {
        int line = 1;
        for (std::ptrdiff_t i = 0; i < node.offset_debug() && i < static_cast<std::ptrdiff_t>(xml.size()); ++i)
            line += xml[static_cast<std::size_t>(i)] == '\n';
        return fmt::format("{}:{}", sheetName, line);
    };
    const auto root = document.child("Styles");
    if (!root)
        throw std::runtime_error(fmt::format("{}: the root element must be <Styles>", sheetName));
    for (const auto& element : root.children()) {
        if (element.type() != pugi::node_element)
            continue;
        if (std::string_view(element.name()) != "Style")
            throw std::runtime_error(fmt::format("{}: unknown element <{}>", where(element), element.name()));
        const std::string name = element.attribute("name").as_string();
        if (name.empty())
            throw std::runtime_error(fmt::format("{}: a style needs a name", where(element)));
        // A style may build on another: `base="title"`.
        TextStyle style = element.attribute("base") ? Get(element.attribute("base").as_string()) : TextStyle{};
        // Wraps the faults of single attributes so that a message such as "unknown attribute" also
        // names the sheet, the line and the style. The size check comes after this block and
        // writes its own place.
        try {
            for (const auto& attribute : element.attributes()) {
                const std::string_view key = attribute.name();
                const std::string_view value = attribute.value();
                if (key == "name" || key == "base")
                    continue;
                if (key == "font")
                    style.font = value;
                else if (key == "size")
                    style.size = detail::ParseNumber(value);
                else if (key == "color")
                    style.colour = ColorOf(value);
                else if (key == "bold")
                    style.bold = detail::ParseBool(value);
                else if (key == "outline")
                    style.outlineWidth = detail::ParseNumber(value);
                else if (key == "outlineColor")
                    style.outlineColour = ColorOf(value);
                else if (key == "shadow")
                    style.shadow = TextShadow{.colour = ColorOf(value)};
                else if (key == "lineSpacing")
                    style.lineSpacing = detail::ParseNumber(value);
                else
                    throw std::runtime_error(fmt::format("unknown attribute {}", key));
            }
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("{}: style {}: {}", where(element), name, error.what()));
        }
        if (style.size < MinimumSize)
            throw std::runtime_error(fmt::format("{}: style {} is {} px, under the smallest readable size of {} px",
                                                 where(element), name, style.size, MinimumSize));
        // The auto-sizing range follows the final size, not the base's. With a base of size 32 and
        // minSize 24, a style of size 20 gets maxSize 20 and minSize 20; an inherited minSize of
        // 10 would be raised to 16.
        style.maxSize = style.size;
        style.minSize = std::max(MinimumSize, std::min(style.minSize, style.size));
        // A name that is already in the table is replaced, so a later sheet can redefine a style.
        // Styles built on the old one keep the values they copied.
        _styles[name] = style;
    }
}

// An unknown name is no error and gives the default style, which also holds for a `base` that has
// not been loaded yet.
const TextStyle& TextStyles::Get(std::string_view name) const {
    auto found = _styles.find(name);
    return found == _styles.end() ? _fallback : found->second;
}

} // namespace engine::ui
