#pragma once

#include "core/text/BgLang.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class FontTable;
}

namespace zuviva {

/// The languages the app offers and the engine font that each font name of the text table is drawn with.
class LanguageTable {
public:
    static constexpr std::string_view CONTENT_FILE = "core/languages.xml";

    struct Language {
        const BgLang* lang;
        std::string name;
    };
    struct FontKey {
        const BgFont* font;
        std::string key;
    };

    /// Throws XmlError for a text that is not such a table, or that names a language or font the app lacks.
    static LanguageTable Parse(std::string_view xml);

    /// Lets every font name and asset name of the table stand for its engine font. Throws std::logic_error when a
    /// key is missing from the font table.
    void RegisterFonts(engine::FontTable& fonts) const;

    std::vector<Language> languages;
    std::vector<FontKey> fonts;
};

} // namespace zuviva
