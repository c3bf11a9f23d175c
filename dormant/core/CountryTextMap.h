#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/ordered_map.hpp>

namespace zuviva {

/// The names of the rankings' two scopes, of countries and of world regions in the app's languages other than
/// English, keyed by the English name.
class CountryTextMap {
public:
    using Translations = nlohmann::ordered_map<std::string, std::string>;
    using Table = nlohmann::ordered_map<std::string, Translations>;

    static constexpr std::string_view CONTENT_FILE = "core/countries.json";

    /// Throws engine::JsonError for a text that is not an object of objects of texts.
    static CountryTextMap Parse(std::string_view json);
    /// The table of the built content, read at first use; empty, after an error in the log, when it cannot be read.
    static const CountryTextMap& Shared();

    /// The name in the language of that code; the English name itself for "en"; none for what the table lacks.
    std::optional<std::string> Translate(std::string_view englishName, std::string_view languageCode) const;

    const Table& _country() const { return _table; }

private:
    Table _table;
};

} // namespace zuviva
