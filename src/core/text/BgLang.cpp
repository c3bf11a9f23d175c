/*
 * Maps system languages to English names and locale codes, and finds fonts by name or by asset
 * path. Two constant tables drive the language lookups, and each lookup is a linear scan that
 * returns the first match. A miss gives Unknown or null instead of an exception. The device's
 * language is read from the environment anew on each call.
 */
#include "core/text/BgLang.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace zuviva {
namespace {

constexpr std::array<std::pair<SystemLanguage, std::string_view>, 11> names{{
    {SystemLanguage::Unknown, "Unknown"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Romanian, "Romanian"},
}};

// These are bare codes, without territory or encoding. Greek is "el" here, while BgLang::Greek
// carries "gr", so the two sets of codes must not be mixed.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 10> localeCodes{{
    {"en", SystemLanguage::English},
    {"tr", SystemLanguage::Turkish},
    {"it", SystemLanguage::Italian},
    {"fr", SystemLanguage::French},
    {"ar", SystemLanguage::Arabic},
    {"he", SystemLanguage::Hebrew},
    {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},
    {"es", SystemLanguage::Spanish},
    {"ro", SystemLanguage::Romanian},
}};

} // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    for (const auto& [each, name] : names)
        if (each == language)
            return name;
    return "Unknown";
}

// The match is exact and case-sensitive: "greek" gives Unknown.
SystemLanguage SystemLanguageFromName(std::string_view name) {
    for (const auto& [language, each] : names)
        if (each == name)
            return language;
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceSystemLanguage() {
    // LC_ALL overrides LC_MESSAGES, which overrides LANG, as POSIX orders them.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        const std::string_view locale(value);
        // "fr_CA.UTF-8" is cut to "fr"; a value without a separator, such as "de", is kept whole.
        const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
        for (const auto& [each, language] : localeCodes)
            if (each == code)
                return language;
        // The first variable that is not empty decides alone: with LC_ALL=C the result is Unknown
        // even if LANG is "el_GR.UTF-8".
        return SystemLanguage::Unknown;
    }
    return SystemLanguage::Unknown;
}

const BgFont* BgFont::FindByName(std::string_view name) {
    for (const BgFont* font : GetAll())
        if (font->name() == name)
            return font;
    return nullptr;
}

const BgFont* BgFont::FindByPath(std::string_view path) {
    for (const BgFont* font : GetAll())
        if (font->path == path)
            return font;
    return nullptr;
}

} // namespace zuviva
