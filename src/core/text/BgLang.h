/*
 * Defines the app's languages and fonts as fixed sets of static objects, which the rest of the
 * code refers to by pointer. SystemLanguage is what the device reports, while BgLang is what the
 * app can offer, and the sys field links one to the other. BgFont pairs the font name used in text
 * tables with an asset name. Both classes have private constructors, so a new entry needs a static
 * declaration in the class and a matching inline definition below it.
 */
#pragma once

#include "common/collections/Enumeration.h"

#include <string>
#include <string_view>

namespace zuviva {

/// A device's system language, as far as the app tells them apart.
enum class SystemLanguage {
    // Being first, this is also the value of a zero-initialised SystemLanguage.
    Unknown,
    English,
    Turkish,
    Italian,
    French,
    Arabic,
    Hebrew,
    German,
    Greek,
    Spanish,
    Romanian
};

// Gives the English name, "Turkish", where BgLang::Turkish holds the language's own, "Türkçe". A
// value that is not in the table gives "Unknown".
std::string_view SystemLanguageName(SystemLanguage language);
/// The language of that name ("English", "Greek"...), else Unknown.
SystemLanguage SystemLanguageFromName(std::string_view name);
/// The desktop's language, from the locale variables ("el_GR.UTF-8" is Greek); Unknown when none is set.
SystemLanguage DeviceSystemLanguage();

enum class LangDir { LTR = 0, RTL = 1 };

/// The languages the app's texts can be in, with the code that stored settings and the login carry.
class BgLang final : public Enumeration<BgLang> {
public:
    // These are only declared here, because the class is still incomplete at this point; the
    // inline definitions follow the class.
    static const BgLang English;
    static const BgLang Turkish;
    static const BgLang Italian;
    static const BgLang French;
    static const BgLang Arabic;
    static const BgLang Hebrew;
    static const BgLang German;
    static const BgLang Greek;
    static const BgLang Spanish;
    static const BgLang Romanian;

    // TextModel saves this code as the client language and compares it on the next start, and
    // LanguageTable matches it against the "iso" attribute. Changing a code makes saved choices
    // and table entries that use the old one stop matching.
    std::string iso;
    // Compared with the device's language when no saved code matches.
    SystemLanguage sys;
    // Must agree with the "dir" attribute in the language table, or LanguageTable::Parse throws.
    LangDir dir;

private:
    // The parameters share the members' names: inside the initialisers, the parentheses see the
    // parameter, so each string is moved from the argument and not from the member.
    BgLang(std::string name, std::string iso, SystemLanguage sys, LangDir dir)
        : Enumeration(std::move(name)), iso(std::move(iso)), sys(sys), dir(dir) {}
};

// The first argument is the language's name in its own script, which LanguageTable uses when an
// entry has no "name" attribute. The definitions are inline so that this header can be included
// from several source files.
inline const BgLang BgLang::English{"English", "en", SystemLanguage::English, LangDir::LTR};
inline const BgLang BgLang::Turkish{"Türkçe", "tr", SystemLanguage::Turkish, LangDir::LTR};
inline const BgLang BgLang::Italian{"Italiano", "it", SystemLanguage::Italian, LangDir::LTR};
inline const BgLang BgLang::French{"Français", "fr", SystemLanguage::French, LangDir::LTR};
// Arabic and Hebrew are the two right-to-left entries.
inline const BgLang BgLang::Arabic{"عربى", "ar", SystemLanguage::Arabic, LangDir::RTL};
inline const BgLang BgLang::Hebrew{"עברית", "he", SystemLanguage::Hebrew, LangDir::RTL};
inline const BgLang BgLang::German{"Deutsch", "de", SystemLanguage::German, LangDir::LTR};
// The servers know Greek as "gr", not "el".
inline const BgLang BgLang::Greek{"Ελληνικά", "gr", SystemLanguage::Greek, LangDir::LTR};
inline const BgLang BgLang::Spanish{"Español", "es", SystemLanguage::Spanish, LangDir::LTR};
inline const BgLang BgLang::Romanian{"Română", "ro", SystemLanguage::Romanian, LangDir::LTR};

/// The fonts that the text table names, with the asset each resolves to.
class BgFont final : public Enumeration<BgFont> {
public:
    // The identifiers are for code only. Lookups use the name string given in the definitions
    // below, which can differ.
    static const BgFont Calibri;
    static const BgFont CalibriBold;
    static const BgFont Digital;
    static const BgFont Gotham_Narrow_Medium;
    static const BgFont Gotham_Narrow_Bold;
    static const BgFont Gotham_Black;
    static const BgFont Gotham_Medium;
    static const BgFont Gotham_Bold;
    static const BgFont Gotham_Light;
    static const BgFont Oswald;
    static const BgFont Oswald_Bold;
    static const BgFont NUMBERS;
    static const BgFont Pixel_LCD;
    static const BgFont Title_En;
    static const BgFont In_Game_Title;
    static const BgFont Timer_Numbers;
    static const BgFont Promotion_Popup_Coins;
    static const BgFont Title_En_Bold;
    static const BgFont Lobby_Triangles_Bottom;
    static const BgFont Lobby_Triangles_Top;
    static const BgFont Social_Titles_En;

    /// The table's font whose name or path is this text, or none.
    static const BgFont* FindByName(std::string_view name);
    // Compares the whole asset name, as in "CALIBRI SDF", and gives null when no font has it.
    static const BgFont* FindByPath(std::string_view path);

    // Initialised after the Enumeration base, which takes its own copy of the name; that is why
    // the constructor can still move the name into this field when the path is empty.
    std::string path;
    // In the definitions below, the fonts with this flag are the ones with a base size other than
    // 0.
    bool isBitmapFont;
    int32_t baseSize;

private:
    /// An empty path is the name itself.
    BgFont(std::string name, bool isBitmapFont, std::string path, int32_t baseSize)
        : Enumeration(name),
          path(path.empty() ? std::move(name) : std::move(path)),
          isBitmapFont(isBitmapFont),
          baseSize(baseSize) {}
};

// The arguments are the name, the bitmap flag, the asset name and the base size.
inline const BgFont BgFont::Calibri{"Calibri", false, "CALIBRI SDF", 0};
inline const BgFont BgFont::CalibriBold{"Calibri Bold", false, "CALIBRIB SDF", 0};
inline const BgFont BgFont::Digital{"Digital", false, "DIGITAL DISMAY SDF", 0};
inline const BgFont BgFont::Gotham_Narrow_Medium{"Gotham Narrow Medium", false, "GothamNarrow-Medium SDF", 0};
inline const BgFont BgFont::Gotham_Narrow_Bold{"Gotham Narrow Bold", false, "GothamNarrow-Bold SDF", 0};
inline const BgFont BgFont::Gotham_Black{"Gotham Black", false, "GOTHAM-BLACK SDF", 0};
inline const BgFont BgFont::Gotham_Medium{"Gotham Medium", false, "GOTHAM-MEDIUM SDF", 0};
inline const BgFont BgFont::Gotham_Bold{"Gotham Bold", false, "GOTHAM-BOLD SDF", 0};
inline const BgFont BgFont::Gotham_Light{"Gotham Light", false, "GOTHAM-LIGHT SDF", 0};
inline const BgFont BgFont::Oswald{"Oswald", false, "Oswald-Regular SDF", 0};
inline const BgFont BgFont::Oswald_Bold{"Oswald Bold", false, "Oswald-Bold SDF", 0};
inline const BgFont BgFont::NUMBERS{"NUMBERS", false, "NUMBERS SDF", 0};
// Found as "Advanced Pixel LCD-7"; FindByName("Pixel_LCD") gives null.
inline const BgFont BgFont::Pixel_LCD{"Advanced Pixel LCD-7", false, "advanced_pixel_lcd-7 SDF", 0};
// From here on the fonts are bitmap fonts, each with its own base size.
inline const BgFont BgFont::Title_En{"TitleFont_en", true, "bitmapFont1", 18};
inline const BgFont BgFont::In_Game_Title{"inGameTitleFont", true, "bitmapFont2", 23};
inline const BgFont BgFont::Timer_Numbers{"TimerNumbersFont", true, "bitmapFont3", 21};
inline const BgFont BgFont::Promotion_Popup_Coins{"PromotionPopupCoinsFont", true, "bitmapFont4", 17};
inline const BgFont BgFont::Title_En_Bold{"TitleFont_en Bold", true, "bitmapFont5", 20};
inline const BgFont BgFont::Lobby_Triangles_Bottom{"LobbyTrianglesFont_bottom", true, "bitmapFont6", 23};
inline const BgFont BgFont::Lobby_Triangles_Top{"LobbyTrianglesFont_top", true, "bitmapFont7", 24};
inline const BgFont BgFont::Social_Titles_En{"SocialTitlesFont_en", true, "bitmapFont8", 21};

} // namespace zuviva
