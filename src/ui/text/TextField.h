#pragma once

#include "core/config/InitParams.h"
#include "core/text/BgLang.h"
#include "core/text/TextModel.h"
#include "engine/scene/Component.h"
#include "engine/text/TextStyle.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Text;
}

namespace zuviva {

class RTLTextField;

/// The text of every view: writes localised texts by key and turns itself right to left, mirroring its alignment,
/// when the language runs that way. It drives the engine text on its node, directly or, right to left, through an
/// `RTLTextField` beside it.
class TextField : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TextField>& description);

    /// The texts that fields look keys up in; held weakly, so a model that goes leaves fields showing empty texts.
    static void UseTextModel(std::shared_ptr<const TextModel> model);
    /// The language of the texts in use, if there are texts and they have one.
    static const BgLang* CurrentLang();
    /// The start-up table of fonts to replace per language; held weakly like the texts.
    static void UseFontOverrides(std::shared_ptr<const GlobalFontOverrides> overrides);

    std::string GetText() const;
    void SetText(std::string text);
    glm::vec4 FontColor() const;
    void SetFontColor(glm::vec4 color);
    int FontSize() const;
    void SetFontSize(int size);
    /// The engine text it drives. Throws `std::logic_error` when the node has none.
    engine::ui::Text& Impl() const;

    /// The text of `key` with its "{-}" filled by `tokens`; empty for a key without an entry.
    void SetTextMapping(std::string_view key, const std::vector<TextModel::Token>& tokens = {});
    template <typename... Tokens>
        requires(sizeof...(Tokens) > 0)
    void SetTextMapping(std::string_view key, const Tokens&... tokens) {
        SetTextMapping(key, std::vector<TextModel::Token>{TextModel::Token(fmt::format("{}", tokens))...});
    }
    /// "<sprite=N>" of the default sprite set as the engine names it: 1 is the coin that precedes amounts.
    static std::string ExpandInlineSprites(std::string text);
    /// Writes a name as it stands, right to left when it holds right-to-left letters.
    void SetName(std::string name);

    /// Turns the field to the current language's direction, unless it is marked as never localised.
    void UpdateLocale();
    LangDir GetLangDir() const { return _dir; }
    bool IsRTL() const { return _dir == LangDir::RTL; }
    void SwitchLangDir(LangDir to);
    /// Swaps the field's font for the current language's replacement, or back to its own when there is none.
    void ApplyGlobalFontOverride();
    /// Takes the font that the text table names for `key`, when content asks the field to.
    void ApplyTextMapLanguageFontInfo(std::string_view key);

    struct Alignment {
        engine::HorizontalAlign horizontal;
        engine::VerticalAlign vertical;
        bool operator==(const Alignment&) const = default;
    };
    /// Left and right swap; centred and justified stay.
    static Alignment ReflectAlignment(Alignment alignment);
    /// A middle alignment centres the glyphs right to left and the lines left to right.
    static Alignment CorrectVerticalAlignment(Alignment alignment, LangDir to);

protected:
    void OnEnabled() override;

private:
    static std::shared_ptr<const TextModel> Model();
    engine::Ref<RTLTextField> Rtl() const;

    bool _nonLocalized = false;
    bool _enableAutoSize = true;
    bool _enableWordWrapping = false;
    bool _autoAlignLocale = false;
    bool _useTextMapLanguageFontInfo = false;
    LangDir _dir = LangDir::LTR;
    bool _prepared = false;
    int _defaultFontSize = 0;
    std::optional<std::string> _originalFont;
};

} // namespace zuviva
