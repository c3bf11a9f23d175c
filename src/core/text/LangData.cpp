/*
 * Turns the XML of a text table into plain structs, from the root down to each key. A missing
 * required attribute ends the whole parse with an XmlError, while a missing optional one stays
 * empty.
 */
#include "core/text/LangData.h"

#include "common/data/XmlTools.h"

#include <fmt/format.h>

namespace zuviva::LangData {
namespace {

// Keeps an absent attribute apart from an empty one: text="" is a valid blank text, but no text
// attribute at all makes Key::FromXml throw.
std::optional<std::string> Attribute(const pugi::xml_node& node, const char* name) {
    const auto attribute = node.attribute(name);
    if (!attribute)
        return std::nullopt;
    return std::string(attribute.as_string());
}

} // namespace

Key Key::FromXml(const pugi::xml_node& node) {
    auto label = Attribute(node, "label");
    auto text = Attribute(node, "text");
    // When both are missing, the message names the label.
    if (!label || !text)
        throw XmlError(fmt::format("A text key at offset {} has no {}", node.offset_debug(), label ? "text" : "label"));
    return Key{std::move(*label), Attribute(node, "size"), Attribute(node, "font"), std::move(*text)};
}

TextMap TextMap::FromXml(const pugi::xml_node& node) {
    if (std::string_view(node.name()) != "map")
        throw XmlError(fmt::format("A text table begins with <{}> instead of <map>", node.name()));
    TextMap map;
    if (const auto lang = node.child("lang"))
        map.Lang = LangData::Lang{Attribute(lang, "dir")};
    // Keys keep their document order and duplicates are not removed, since TextModel lets the
    // later one win.
    for (const auto& key : node.children("key"))
        map.Keys.push_back(Key::FromXml(key));
    return map;
}

} // namespace zuviva::LangData
