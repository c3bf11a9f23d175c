#pragma once

#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace zuviva {

/// The document form of a text table: a "map" of "key" entries with a label, a text and an optional font and size.
namespace LangData {

struct Lang {
    std::optional<std::string> Dir;
};

struct Key {
    std::string Label;
    std::optional<std::string> Size;
    std::optional<std::string> Font;
    std::string Text;

    /// Throws XmlError when the label or the text is missing.
    static Key FromXml(const pugi::xml_node& node);
};

struct TextMap {
    std::optional<LangData::Lang> Lang;
    std::vector<Key> Keys;

    /// Throws XmlError for a root other than "map" or a key that fails.
    static TextMap FromXml(const pugi::xml_node& node);
};

} // namespace LangData
} // namespace zuviva
