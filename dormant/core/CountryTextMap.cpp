/*
 * Builds a table from English names to their translations and looks names up by language code.
 * `Parse` throws at the first part of the wrong shape, while `Shared` logs such a failure and goes
 * on with an empty table. Lookups never change the table.
 */
#include "dormant/core/CountryTextMap.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/storage/ContentFolder.h"

namespace zuviva {

CountryTextMap CountryTextMap::Parse(std::string_view json) {
    const engine::Json document = engine::Json::Parse(json);
    if (!document.IsObject())
        throw engine::JsonError("The country names are not a JSON object");
    CountryTextMap map;
    for (const auto& [english, names] : document.Members()) {
        if (!names.IsObject())
            throw engine::JsonError("The names of " + english + " are not an object");
        Translations translations;
        for (const auto& [code, name] : names.Members())
            translations[code] = name.RequireString();
        map._table[english] = std::move(translations);
    }
    return map;
}

const CountryTextMap& CountryTextMap::Shared() {
    // The static is set up once, at the first call, and a failure is kept as well: the empty table
    // stays until the program ends. The content folder service therefore has to be registered
    // before that call.
    static const CountryTextMap shared = [] {
        try {
            const auto text = engine::Services::Get<engine::ContentFolder>().Read(CONTENT_FILE);
            if (!text)
                throw engine::JsonError("The content has no " + std::string(CONTENT_FILE));
            return Parse(*text);
        } catch (const std::exception& failure) {
            engine::LogError("The country names cannot be read: {}", failure.what());
            return CountryTextMap();
        }
    }();
    return shared;
}

std::optional<std::string> CountryTextMap::Translate(std::string_view englishName,
                                                     std::string_view languageCode) const {
    const auto names = _table.find(std::string(englishName));
    if (names == _table.end())
        return std::nullopt;
    // This comes after the table lookup, so a name the table lacks gives none even for English.
    if (languageCode == "en")
        return std::string(englishName);
    const auto name = names->second.find(std::string(languageCode));
    if (name == names->second.end())
        return std::nullopt;
    return name->second;
}

} // namespace zuviva
