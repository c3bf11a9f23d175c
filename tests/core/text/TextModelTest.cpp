/*
 * Tests how a text table is read from XML, how its placeholders are filled and how the chosen
 * language is recorded, then checks the shipped English table. The fixture's models share one
 * settings store and one list of failures, so a test can build a second model and see what the
 * first one stored. A table that can't be read is reported through the callback, and Load returns
 * false instead of throwing.
 */
#include "core/text/TextModel.h"

#include "core/config/InitParams.h"
#include "engine/storage/StoredSettings.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class TextModelTest : public testing::Test {
protected:
    // The callback captures the fixture, so a model made here must not outlive the test.
    TextModel Make(std::string table) {
        return TextModel(
            LocalDataModel(_store), std::move(table),
            [this](std::string_view description, std::exception_ptr) { _failures.emplace_back(description); });
    }

    engine::StoredSettings _store;
    std::vector<std::string> _failures;
};

TEST_F(TextModelTest, FillsPlaceholdersInOrder) {
    auto texts = Make(R"(<map><key label="win" text="Win {-} of {-} rounds"/><key label="two" text="{-}{-}"/>
                         <key label="plain" text="No holes"/></map>)");
    ASSERT_TRUE(texts.Load());
    EXPECT_EQ(texts.GetText("win", "2", 5), "Win 2 of 5 rounds");
    EXPECT_EQ(texts.GetText("two", 1, 2), "12");
    // Arguments beyond the last placeholder are ignored.
    EXPECT_EQ(texts.GetText("plain", 7), "No holes");
    // A null argument fills its place with nothing, which leaves the two spaces around it
    // standing.
    EXPECT_EQ(texts.GetText("win", nullptr, 3), "Win  of 3 rounds");
    // Too few arguments throw, while an unknown label gives an empty text with or without
    // arguments. A wrong count is thus loud and a missing label is silent.
    EXPECT_THROW((void)texts.GetText("win", 1), std::out_of_range);
    EXPECT_EQ(texts.GetText("missing"), "");
    EXPECT_EQ(texts.GetText("missing", 1), "");
}

TEST_F(TextModelTest, ReadsLineBreaksSizesOverridesAndLaterLabels) {
    // In this raw string \n is a backslash and a letter, and it is the model that turns the pair
    // into a line break.
    auto texts = Make(R"(<map><key label="a" text="one\ntwo" size="12"/><key label="b" text="old" size="x"/>
                         <key label="b" text="new"/><key label="c" text="plain" font="Calibri"/>
                         <key label="c {UNITY}" text="fancy" font="Gotham Bold" size="30"/>
                         <key label="amp" text="Tiles & Prizes"/></map>)");
    ASSERT_TRUE(texts.Load());
    EXPECT_EQ(texts.GetText("a"), "one\ntwo");
    EXPECT_EQ(texts.GetSize("a"), 12);
    // The later "b" replaces the earlier one. It brings no size of its own, so none is reported.
    EXPECT_EQ(texts.GetText("b"), "new");
    EXPECT_EQ(texts.GetSize("b"), std::nullopt);
    // A label ending in {UNITY} overrides the plain one in text, font and size, and both names
    // then lead to the same entry.
    EXPECT_EQ(texts.GetText("c"), "fancy");
    EXPECT_EQ(texts.GetInfo("c")->font, "Gotham Bold");
    EXPECT_EQ(texts.GetSize("c"), 30);
    EXPECT_EQ(texts.GetText("c {UNITY}"), "fancy");
    EXPECT_EQ(texts.GetText("amp"), "Tiles & Prizes") << "a stray ampersand is escaped before reading";
}

TEST_F(TextModelTest, ATableThatFailsIsReportedAndKeepsTheTexts) {
    // The four ways to fail are a key without a label, a key without a text, XML that breaks off,
    // and a wrong root element.
    for (std::string_view table :
         {R"(<map><key text="no label"/></map>)", R"(<map><key label="x"/></map>)", "<map><key label=", "<texts/>"}) {
        // The list is shared by the cases, so it is emptied to let each one count exactly one
        // report.
        _failures.clear();
        auto texts = Make(std::string(table));
        EXPECT_FALSE(texts.Load()) << table;
        EXPECT_EQ(_failures.size(), 1u) << table;
        EXPECT_EQ(texts.GetText("x"), "");
        EXPECT_EQ(texts.lang(), &BgLang::English) << "the start-up goes on in English";
    }
}

TEST_F(TextModelTest, RecordsTheChosenLanguageButAlwaysShowsEnglish) {
    auto texts = Make("<map/>");
    // The choice is written to the settings as "tr", while the model itself goes on in English,
    // left to right.
    texts.Load(&BgLang::Turkish);
    EXPECT_EQ(_store.GetString("orvantabg_clientLanguage"), "tr");
    EXPECT_EQ(texts.lang(), &BgLang::English);
    EXPECT_EQ(texts.dir(), LangDir::LTR);

    _store.SetString("orvantabg_clientLanguage", "gr");
    // A new model is needed, because the first load of a model reads the stored language. That
    // load leaves "gr" in place but sets the current language to English, and the second load then
    // stores this current one as "en".
    auto again = Make("<map/>");
    again.Load();
    EXPECT_EQ(_store.GetString("orvantabg_clientLanguage"), "gr");
    again.Load();
    EXPECT_EQ(_store.GetString("orvantabg_clientLanguage"), "en") << "a second load keeps the current English";
}

TEST(TextContent, TheEnglishTableHoldsEveryTextOfTheStartUpScreens) {
    const InitParams params = InitParams::LoadFromContent();
    engine::StoredSettings store;
    std::vector<std::string> failures;
    TextModel texts(LocalDataModel(store), params.lang.defaultTextmap,
                    [&](std::string_view description, std::exception_ptr) { failures.emplace_back(description); });
    ASSERT_TRUE(texts.Load());
    for (std::string_view key :
         {"maintenance popup title", "maintenance popup txt1", "maintenance popup txt2", "maintenance popup txt3",
          "update popup title", "update popup button", "termination support button", "disconnect popup txt"})
        EXPECT_NE(texts.GetText(key), "") << key;
    EXPECT_EQ(texts.GetText("termination max reconnect title"), "No Internet Connection");
    EXPECT_EQ(texts.GetText("termination max reconnect txt"), "Please check your connection and try again.");
    EXPECT_EQ(texts.GetText("termination max reconnect button"), "Reconnect");
    EXPECT_EQ(texts.GetText("termination other device txt"),
              "Multitasking?\n\nYou can only play on one device at any given time");
    EXPECT_EQ(texts.GetText("quit popup txt"), "Are you sure you would like to quit?");
    EXPECT_EQ(texts.GetText("quit popup yes"), "Yes");
    EXPECT_EQ(texts.GetText("quit popup no"), "No");
}

TEST(TextContent, EachFeatureBringsItsOwnTextsIntoTheTable) {
    const InitParams params = InitParams::LoadFromContent();
    engine::StoredSettings store;
    // The failure callback is left out here, so a failed load would show only in the result of
    // Load.
    TextModel texts(LocalDataModel(store), params.lang.defaultTextmap);
    ASSERT_TRUE(texts.Load());
    EXPECT_EQ(texts.GetText("loading"), "Loading...") << "the app's own";
    EXPECT_EQ(texts.GetText("dice quest info title txt"), "DICE QUEST") << "the tile quest's";
    EXPECT_EQ(texts.GetText("collectables set prize prizes prize area title txt"), "SET'S PRIZE") << "the albums'";
    // Arguments can also be passed as a list, and "3D" takes the place of the timer's placeholder.
    EXPECT_EQ(texts.GetText("collectables album timer txt", {"3D"}), "ENDS IN 3D");
}

} // namespace
} // namespace zuviva
