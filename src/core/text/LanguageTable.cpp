/*
 * Reads the XML list of languages and font keys, ties each entry to the app's own BgLang or BgFont
 * object, and turns the font entries into aliases in the engine's font table. Parse throws at the
 * first bad entry, so a caller gets a whole table or none. RegisterFonts needs the engine fonts to
 * be in the font table beforehand.
 */
#include "core/text/LanguageTable.h"

#include "common/data/XmlTools.h"
#include "engine/text/FontTable.h"

#include <fmt/format.h>

namespace zuviva {

LanguageTable LanguageTable::Parse(std::string_view xml) {
    const auto document = XMLTools::CreateDoc(xml);
    const auto root = document->document_element();
    if (std::string_view(root.name()) != "languages")
        throw XmlError(fmt::format("The language table begins with <{}> instead of <languages>", root.name()));
    LanguageTable table;
    for (const auto& node : root.children("language")) {
        const std::string_view iso = node.attribute("iso").as_string();
        const BgLang* found = nullptr;
        for (const BgLang* lang : BgLang::GetAll())
            if (lang->iso == iso)
                found = lang;
        if (!found)
            throw XmlError(fmt::format("The language table names the unknown language \"{}\"", iso));
        const std::string_view dir = node.attribute("dir").as_string();
        // Only "rtl" counts as right to left. An entry without "dir" therefore passes for English
        // and throws for Arabic.
        if ((dir == "rtl") != (found->dir == LangDir::RTL))
            throw XmlError(fmt::format("The language table gives \"{}\" the direction {}", iso, dir));
        // Without a "name" attribute the language's own name is shown, such as "Deutsch".
        table.languages.push_back({found, node.attribute("name").as_string(found->name().c_str())});
    }
    for (const auto& node : root.children("font")) {
        const std::string_view name = node.attribute("name").as_string();
        const BgFont* font = BgFont::FindByName(name);
        if (!font)
            throw XmlError(fmt::format("The language table names the unknown font \"{}\"", name));
        table.fonts.push_back({font, node.attribute("key").as_string()});
    }
    return table;
}

void LanguageTable::RegisterFonts(engine::FontTable& fonts) const {
    for (const auto& [font, key] : this->fonts) {
        // Checked entry by entry, so the aliases of earlier fonts stay registered when a later key
        // is missing.
        if (!fonts.Find(key))
            throw std::logic_error(
                fmt::format("The font \"{}\" is drawn with \"{}\", which the font table lacks", font->name(), key));
        fonts.Alias(font->name(), key);
        fonts.Alias(font->path, key);
    }
}

} // namespace zuviva
