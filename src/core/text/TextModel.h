#pragma once

#include "core/storage/LocalDataModel.h"
#include "core/text/BgLang.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace zuviva {

/// One entry of the text table.
struct TextInfo {
    /// An absent or unparsable size leaves `size` empty.
    TextInfo(std::string label, std::string text, std::optional<std::string> font, std::string_view size);

    bool hasSize() const { return size.has_value(); }
    std::string ToString() const;

    std::string label;
    std::string text;
    std::optional<std::string> font;
    std::optional<int32_t> size;
};

/// The app's texts by key, the current language and its writing direction. Texts hold "{-}" placeholders, filled in
/// order from the tokens given.
class TextModel {
public:
    using Token = std::optional<std::string>;
    using ErrorHandler = std::function<void(std::string_view description, std::exception_ptr error)>;

    static constexpr std::string_view PLACEHOLDER = "{-}";

    /// `textMap` is the built-in English table; `onError` receives a table that cannot be read.
    TextModel(LocalDataModel localData, std::string textMap, ErrorHandler onError = {});

    /// Chooses and records the language, then loads the built-in table, which is English whatever was chosen. A
    /// table that fails leaves the texts as they were, goes to the error handler, and returns false.
    bool Load(const BgLang* newLang = nullptr);

    std::string GetText(std::string_view key, const std::vector<Token>& tokens = {}) const;
    template <typename... Tokens>
        requires(sizeof...(Tokens) > 0)
    std::string GetText(std::string_view key, const Tokens&... tokens) const {
        return GetText(key, std::vector<Token>{ToToken(tokens)...});
    }
    /// As GetText, with backslash-n turned into line breaks.
    std::string GetLineBreakText(std::string_view key, const std::vector<Token>& tokens = {}) const;
    const TextInfo* GetInfo(std::string_view key) const;
    std::optional<int32_t> GetSize(std::string_view key) const;

    const BgLang* lang() const { return _lang; }
    void SetLang(const BgLang* lang) { _lang = lang; }
    LangDir dir() const { return _lang ? _lang->dir : LangDir::LTR; }

    /// Every language by code, in the table's order.
    static const std::vector<const BgLang*>& languages();

    /// Splits at "{-}" and puts the tokens between the pieces. Throws std::out_of_range for too few tokens.
    static std::string Format(std::string_view value, const std::vector<Token>& tokens);

    /// Raised with the language after each table that loads.
    std::function<void(const BgLang&)> onLanguageUpdate;

private:
    template <typename T>
    static Token ToToken(const T& value) {
        if constexpr (std::is_same_v<T, std::nullptr_t>)
            return std::nullopt;
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(std::string_view(value));
        else
            return fmt::format("{}", value);
    }

    const BgLang& ResolveDefaultLang() const;
    bool LoadDynamicLang();
    void ParseLang(std::string_view langString);
    static void ResolveLabelOverrides(std::map<std::string, TextInfo, std::less<>>& map);

    LocalDataModel _localData;
    std::string _textMap;
    ErrorHandler _onError;
    const BgLang* _lang = nullptr;
    std::map<std::string, TextInfo, std::less<>> _map;
};

} // namespace zuviva
