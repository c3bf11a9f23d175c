/*
 * Checks the built-in languages and fonts against the shipped content, and the country names
 * against their translations. The built-in lists are fixed in size and order, and the content
 * table has to offer the same number of entries. Parsing rejects content that disagrees with the
 * built-in languages, while a country that can't be found gives an empty result instead of an
 * error.
 */
#include "core/text/LanguageTable.h"

#include "common/data/XmlTools.h"
#include "dormant/core/CountryTextMap.h"
#include "engine/object/Service.h"
#include "engine/storage/ContentFolder.h"
#include "engine/text/FontTable.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

TEST(LanguageTable, ListsTheTenLanguagesInOrderWithOnlyArabicAndHebrewRightToLeft) {
    const auto& all = BgLang::GetAll();
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all.front(), &BgLang::English);
    EXPECT_EQ(all.back(), &BgLang::Romanian);
    // Greek goes by "gr" here, not the "el" of ISO 639-1. The country names below are looked up
    // with the same code, so the two have to change together.
    EXPECT_EQ(BgLang::Greek.iso, "gr");
    EXPECT_EQ(BgLang::French.ToString(), "Français");
    // Languages are compared by address, so code has to pass these shared objects around and not
    // copies of them.
    for (const BgLang* lang : all)
        EXPECT_EQ(lang->dir == LangDir::RTL, lang == &BgLang::Arabic || lang == &BgLang::Hebrew) << lang->name();
    ASSERT_EQ(BgFont::GetAll().size(), 21u);
    EXPECT_EQ(BgFont::GetAll().back(), &BgFont::Social_Titles_En);
    EXPECT_EQ(BgFont::Pixel_LCD.ToString(), "Advanced Pixel LCD-7");
}

TEST(LanguageTable, TheContentOffersEveryLanguageAndDrawsEveryFontNameWithAnEngineFont) {
    const auto text = engine::Services::Get<engine::ContentFolder>().Read(LanguageTable::CONTENT_FILE);
    ASSERT_TRUE(text);
    const LanguageTable table = LanguageTable::Parse(*text);
    EXPECT_EQ(table.languages.size(), BgLang::GetAll().size());
    EXPECT_EQ(table.fonts.size(), BgFont::GetAll().size());
    engine::FontTable fonts = engine::FontTable::Default();
    // Adds the content's font names to the engine's default table as further names for fonts
    // already there: "Gotham Black" draws with the regular face of "main", "GOTHAM-BOLD SDF" with
    // that of "bold".
    table.RegisterFonts(fonts);
    ASSERT_TRUE(fonts.Find("Gotham Black"));
    EXPECT_EQ(fonts.Find("Gotham Black")->regular, fonts.Find("main")->regular);
    EXPECT_EQ(fonts.Find("GOTHAM-BOLD SDF")->regular, fonts.Find("bold")->regular);

    EXPECT_THROW(LanguageTable::Parse(R"(<languages><language iso="xx"/></languages>)"), XmlError);
    // Hebrew is built in as right to left, so content that says otherwise is refused rather than
    // allowed to override it.
    EXPECT_THROW(LanguageTable::Parse(R"(<languages><language iso="he" dir="ltr"/></languages>)"), XmlError);
}

TEST(CountryTextMap, TheContentTranslatesEveryNameIntoTheNineOtherLanguages) {
    const CountryTextMap& map = CountryTextMap::Shared();
    const auto& table = map._country();
    ASSERT_GT(table.size(), 250u);
    // The table keeps the order of the content and is not sorted: the two general entries come
    // first and the continents last, with America ahead of Africa.
    EXPECT_EQ(table.begin()->first, "Friends");
    EXPECT_EQ(std::next(table.begin())->first, "Global");
    std::vector<std::string> lastFive;
    for (auto entry = std::prev(table.end(), 5); entry != table.end(); ++entry)
        lastFive.push_back(entry->first);
    EXPECT_THAT(lastFive, testing::ElementsAre("America", "Asia", "Africa", "Oceania", "Europe"));
    for (const auto& [english, names] : table) {
        EXPECT_EQ(names.size(), 9u) << english;
        // English is the key itself, so it has no entry among the nine. Asking for "en" returns
        // the name that was passed in.
        EXPECT_EQ(names.count("en"), 0u) << english;
    }
    EXPECT_EQ(map.Translate("Greece", "gr"), "Ελλάδα");
    EXPECT_EQ(map.Translate("Greece", "en"), "Greece");
    // A few countries go by the app's own short names, translated as their standard ones.
    EXPECT_EQ(map.Translate("Saint Barth", "fr"), "Saint-Barthélemy");
    EXPECT_TRUE(map.Translate("Cayman", "de"));
    // The lookup needs the exact short name, so the longer standard form finds nothing.
    EXPECT_FALSE(map.Translate("Cayman Islands", "de"));
    EXPECT_EQ(map.Translate("Atlantis", "de"), std::nullopt);
}

} // namespace
} // namespace zuviva
