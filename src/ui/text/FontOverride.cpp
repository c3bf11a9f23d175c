/*
 * Picks a font for the text on the same node by the language that `TextField` reports as current.
 * Each enabling parses the content string anew, and the first pair that names the language wins;
 * without a match the text goes back to the font it had at the first enabling that found a text.
 */
#include "ui/text/FontOverride.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "ui/ContentLists.h"
#include "ui/text/TextField.h"

namespace zuviva {
void FontOverride::Describe(engine::ComponentDescription<FontOverride>& description) {
    description.Field("overrideSchemes", &FontOverride::_overrideSchemes);
}

std::vector<std::pair<SystemLanguage, std::string>> FontOverride::ParseSchemes(std::string_view text) {
    std::vector<std::pair<SystemLanguage, std::string>> schemes;
    for (const std::string& entry : ContentLists::Split(text, ';')) {
        const auto equals = entry.find('=');
        if (equals == std::string::npos) {
            engine::LogError("FontOverride: '{}' is no language=font pair", entry);
            continue;
        }
        const auto language = SystemLanguageFromName(ContentLists::Trim(std::string_view(entry).substr(0, equals)));
        if (language == SystemLanguage::Unknown) {
            engine::LogError("FontOverride: no language named '{}'",
                             ContentLists::Trim(std::string_view(entry).substr(0, equals)));
            continue;
        }
        // The entry is cut at its first '=' and both sides are trimmed, so " Arabic = bold" gives
        // Arabic and "bold".
        schemes.emplace_back(language, ContentLists::Trim(std::string_view(entry).substr(equals + 1)));
    }
    return schemes;
}

void FontOverride::OnEnabled() {
    auto node = GetNode().Lock();
    auto text = node ? node->GetComponent<engine::ui::Text>().Lock() : nullptr;
    if (!text)
        return;
    // Taken once only: a later enabling could find the replacement in the style and mistake it for
    // the text's own font.
    if (!_originalFont)
        _originalFont = text->EffectiveStyle().font;
    const auto schemes = ParseSchemes(_overrideSchemes);
    if (schemes.empty())
        return;
    const BgLang* language = TextField::CurrentLang();
    for (const auto& [lang, font] : schemes)
        if (language && lang == language->sys) {
            text->SetFont(font);
            return;
        }
    // Also reached when there is no current language, since no pair can match then.
    text->SetFont(*_originalFont);
}

} // namespace zuviva
