/*
 * Picks the app's language, parses the embedded text table into a map keyed by label, and answers
 * text lookups from it. Load records the chosen language and then calls LoadDynamicLang, which
 * makes English current, as the embedded table is English. ParseLang builds the new map aside and
 * puts it in place only once it is complete, so a failed parse keeps the earlier texts. Looking up
 * an unknown key gives an empty text, no size or null.
 */
#include "core/text/TextModel.h"

#include "common/data/XmlTools.h"
#include "common/text/StringExtensions.h"
#include "core/log/AppLog.h"
#include "core/storage/LocalDataModel.h"
#include "core/storage/Property.h"
#include "core/text/LangData.h"

namespace zuviva {
namespace {

// Replaces the two characters backslash and n with one real line break. The search resumes one
// past the match, which is just behind the inserted break.
std::string ReplaceLineBreaks(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

} // namespace

TextInfo::TextInfo(std::string label, std::string text, std::optional<std::string> font, std::string_view size)
    : label(std::move(label)), text(std::move(text)), font(std::move(font)) {
    // A bad size must not cost the entry its text, so the exception ends here and the size stays
    // empty. The parameter hides the member of the same name, hence this->size.
    try {
        if (!size.empty())
            this->size = StringExtensions::ToInt(size);
    } catch (const std::exception&) {
        // Not a whole number: no size.
    }
}

std::string TextInfo::ToString() const {
    return "label:" + label + " text:" + text + " size:" + (size ? std::to_string(*size) : std::string());
}

TextModel::TextModel(LocalDataModel localData, std::string textMap, ErrorHandler onError)
    : _localData(localData), _textMap(std::move(textMap)), _onError(std::move(onError)) {}

const std::vector<const BgLang*>& TextModel::languages() {
    // A web build leaves out the right-to-left languages; this build is not one.
    static const std::vector<const BgLang*> all = BgLang::GetAll();
    return all;
}

// A given language wins, then the one already current; only when there is neither is a default
// worked out.
bool TextModel::Load(const BgLang* newLang) {
    if (newLang)
        _lang = newLang;
    else if (!_lang)
        _lang = &ResolveDefaultLang();
    // Saved before the table loads, because LoadDynamicLang replaces the current language: Load
    // with French records "fr" and then leaves lang() at English.
    _localData.SaveString(Property::ClientLang, _lang->iso);
    return LoadDynamicLang();
}

// Tries the saved code, then the device's language, then English. A saved code that matches no
// language counts as none and falls through to the device's.
const BgLang& TextModel::ResolveDefaultLang() const {
    const BgLang* found = nullptr;
    if (_localData.HasProperty(Property::ClientLang)) {
        const std::string cached = _localData.LoadString(Property::ClientLang);
        for (const BgLang* each : languages())
            if (each->iso == cached) {
                found = each;
                break;
            }
        AppLog::Report("user has cached lang:" + cached + " set to current:" + (found ? found->name() : ""));
    }
    const SystemLanguage system = DeviceSystemLanguage();
    if (!found) {
        for (const BgLang* each : languages())
            if (each->sys == system) {
                found = each;
                break;
            }
        AppLog::Report("user doesn't have a cached lang. system lang:" + std::string(SystemLanguageName(system)) +
                       " set to current:" + (found ? found->name() : ""));
    }
    if (!found) {
        AppLog::ReportError("user doesn't have a cached lang or we don't have support for the system lang. defaulting "
                            "to english. systemLang:" +
                            std::string(SystemLanguageName(system)));
        return BgLang::English;
    }
    return *found;
}

bool TextModel::LoadDynamicLang() {
    // Set before parsing, because ParseLang passes the current language to onLanguageUpdate. It
    // stays English even if the parse fails.
    _lang = &BgLang::English;
    try {
        ParseLang(_textMap);
        return true;
    } catch (const std::exception&) {
        // A table that fails leaves every text blank, which must not pass unnoticed.
        if (_onError)
            _onError("TextModel failed to load the embedded english text table", std::current_exception());
        else
            AppLog::HandleError("TextModel failed to load the embedded english text table", std::current_exception());
        return false;
    }
}

void TextModel::ParseLang(std::string_view langString) {
    const auto table = XMLTools::ParseXmlString<LangData::TextMap>(XMLTools::EncodeAmp(langString));
    // The transparent comparator lets GetInfo search with a string_view without building a string.
    std::map<std::string, TextInfo, std::less<>> map;
    // When a label occurs twice, the later entry replaces the earlier one.
    for (const auto& key : table.Keys) {
        TextInfo info(key.Label, ReplaceLineBreaks(key.Text), key.Font, key.Size.value_or(""));
        map.insert_or_assign(key.Label, std::move(info));
    }
    ResolveLabelOverrides(map);
    // Must come before the callback, so that a listener asking for texts gets the new ones.
    _map = std::move(map);
    if (onLanguageUpdate)
        onLanguageUpdate(*_lang);
}

void TextModel::ResolveLabelOverrides(std::map<std::string, TextInfo, std::less<>>& map) {
    std::vector<std::string> labels;
    for (const auto& [label, info] : map)
        labels.push_back(label);
    for (const auto& label : labels) {
        // An entry "play {UNITY}" replaces the text, font and size of "play", which keeps its own
        // label. The suffixed entry stays in the map under its full name, and without a plain
        // "play" it has no further effect.
        const auto override = map.find(label + " {UNITY}");
        if (override == map.end())
            continue;
        const TextInfo& source = override->second;
        map.insert_or_assign(
            label, TextInfo(label, source.text, source.font, source.size ? std::to_string(*source.size) : ""));
    }
}

std::string TextModel::GetText(std::string_view key, const std::vector<Token>& tokens) const {
    const TextInfo* info = GetInfo(key);
    const std::string text = info ? info->text : std::string();
    return tokens.empty() ? text : Format(text, tokens);
}

std::string TextModel::GetLineBreakText(std::string_view key, const std::vector<Token>& tokens) const {
    // Runs after the tokens are filled in, so a backslash-n inside a token becomes a line break
    // too; those in the table's texts were already replaced by ParseLang.
    return ReplaceLineBreaks(GetText(key, tokens));
}

const TextInfo* TextModel::GetInfo(std::string_view key) const {
    const auto found = _map.find(key);
    // The pointer leads into the map, so it must not be kept across a Load, which replaces the map
    // when it succeeds.
    return found == _map.end() ? nullptr : &found->second;
}

std::optional<int32_t> TextModel::GetSize(std::string_view key) const {
    const TextInfo* info = GetInfo(key);
    return info ? info->size : std::nullopt;
}

std::string TextModel::Format(std::string_view value, const std::vector<Token>& tokens) {
    const auto pieces = StringExtensions::Split(value, PLACEHOLDER);
    // A text with n placeholders splits into n + 1 pieces. The subtraction relies on Split giving
    // at least one piece, even for an empty text.
    const std::size_t placeholders = pieces.size() - 1;
    // Only too few tokens are an error; surplus ones are ignored, as the loop below counts
    // placeholders.
    if (tokens.size() < placeholders)
        throw std::out_of_range("The text has " + std::to_string(placeholders) + " placeholders and " +
                                std::to_string(tokens.size()) + " tokens");
    std::string result = pieces[0];
    // "Win {-} of {-}" splits into "Win ", " of " and an empty piece. With the tokens "3" and
    // nullopt the result is "Win 3 of ", since an empty token uses up its placeholder and adds
    // nothing.
    for (std::size_t i = 0; i < placeholders; ++i) {
        if (tokens[i])
            result += *tokens[i];
        result += pieces[i + 1];
    }
    return result;
}

} // namespace zuviva
