/*
 * Writes plain or keyed texts to the engine text on the same node and adapts direction, alignment
 * and font to the language of a shared text model. The model and the font replacements sit in
 * process-wide weak slots, so whoever supplies them must keep them alive. Nearly all access goes
 * through `Impl`, which sets up wrapping and auto size on first use. Enabling turns the direction
 * first, unless the field is not localised, and then applies the font replacement.
 */
#include "ui/text/TextField.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "ui/text/FontAssetManager.h"
#include "ui/text/LangTools.h"
#include "ui/text/RTLTextField.h"

#include <algorithm>
#include <stdexcept>

namespace zuviva {
namespace {

std::weak_ptr<const TextModel>& ModelSlot() {
    static std::weak_ptr<const TextModel> model;
    return model;
}

std::weak_ptr<const GlobalFontOverrides>& OverridesSlot() {
    static std::weak_ptr<const GlobalFontOverrides> overrides;
    return overrides;
}

} // namespace

void TextField::Describe(engine::ComponentDescription<TextField>& description) {
    description.Field("nonLocalized", &TextField::_nonLocalized)
        .Field("enableAutoSize", &TextField::_enableAutoSize)
        .Field("enableWordWrapping", &TextField::_enableWordWrapping)
        .Field("autoAlignLocale", &TextField::_autoAlignLocale)
        .Field("useTextMapLanguageFontInfo", &TextField::_useTextMapLanguageFontInfo);
}

void TextField::UseTextModel(std::shared_ptr<const TextModel> model) {
    ModelSlot() = model;
}

std::shared_ptr<const TextModel> TextField::Model() {
    return ModelSlot().lock();
}

const BgLang* TextField::CurrentLang() {
    auto model = Model();
    return model ? model->lang() : nullptr;
}

void TextField::UseFontOverrides(std::shared_ptr<const GlobalFontOverrides> overrides) {
    OverridesSlot() = overrides;
}

engine::ui::Text& TextField::Impl() const {
    auto node = GetNode().Lock();
    auto text = node ? node->GetComponent<engine::ui::Text>().Lock() : nullptr;
    if (!text)
        throw std::logic_error("TextField on " + (node ? node->Path() : std::string("a removed node")) +
                               " needs a Text beside it");
    // The set-up waits for the first use, which may be a const getter such as `GetText`, hence the
    // cast. It runs once, so the size range keeps the size found then, even after `SetFontSize`.
    auto& self = const_cast<TextField&>(*this);
    if (!self._prepared) {
        self._prepared = true;
        self._defaultFontSize = static_cast<int>(text->FontSize());
        text->SetWrap(_enableWordWrapping);
        if (_enableAutoSize) {
            // The first size the field sees is its largest: a long or translated text only ever shrinks to fit, down
            // to 12 or, for a small text, to ten under its size, whatever the least size of its template.
            const auto size = static_cast<float>(_defaultFontSize);
            // With a template minimum of 12 or more, size 40 gives 12 and size 16 gives 6; size 8
            // would give -2 and is held at 1.
            const float smallest = std::min({12.0F, text->EffectiveStyle().minSize, std::max(1.0F, size - 10)});
            text->SetAutoSizeRange(smallest, size);
            text->SetAutoSize(true);
        }
    }
    return *text;
}

engine::Ref<RTLTextField> TextField::Rtl() const {
    auto node = GetNode().Lock();
    return node ? node->GetComponent<RTLTextField>() : engine::Ref<RTLTextField>();
}

std::string TextField::GetText() const {
    return Impl().Value();
}

std::string TextField::ExpandInlineSprites(std::string text) {
    static constexpr std::pair<std::string_view, std::string_view> sprites[] = {
        {"<sprite=1>", "<sprite name=\"kit/coin\">"}};
    for (const auto& [tag, named] : sprites)
        for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag, at + named.size()))
            text.replace(at, tag.size(), named);
    return text;
}

void TextField::SetText(std::string text) {
    auto& impl = Impl();
    text = ExpandInlineSprites(std::move(text));
    // The helper stays on the node, disabled, after a switch back to left to right, so its
    // presence alone does not decide; the direction must agree.
    if (auto rtl = Rtl().Lock(); rtl && IsRTL())
        rtl->SetText(std::move(text));
    else
        impl.SetText(std::move(text));
}

glm::vec4 TextField::FontColor() const {
    return Impl().GetColor();
}
void TextField::SetFontColor(glm::vec4 color) {
    Impl().SetColor(color);
}
int TextField::FontSize() const {
    return static_cast<int>(Impl().FontSize());
}
void TextField::SetFontSize(int size) {
    Impl().SetFontSize(static_cast<float>(size));
}

// Without a model the field is emptied, so that it does not go on showing the text of an earlier
// key. The font is chosen before the text is written.
void TextField::SetTextMapping(std::string_view key, const std::vector<TextModel::Token>& tokens) {
    auto model = Model();
    if (!model) {
        engine::LogError("TextField: no texts to look '{}' up in", key);
        SetText("");
        return;
    }
    if (_useTextMapLanguageFontInfo)
        ApplyTextMapLanguageFontInfo(key);
    // Hebrew lines are not reordered here: the engine lays each paragraph out right to left by itself.
    SetText(model->GetText(key, tokens));
}

void TextField::ApplyTextMapLanguageFontInfo(std::string_view key) {
    auto& text = Impl();
    const std::string current = text.EffectiveStyle().font;
    // Besides the table's fonts, a field may be set in one of the engine's own faces, which stands for itself.
    const BgFont* own = BgFont::FindByPath(current);
    auto manager = FontAssetManager::instance();
    // A font known neither to the table nor to the manager is left alone, whatever the text table
    // asks for.
    if (!own && (!manager || !manager->GetBuildFont(current)))
        return;
    auto model = Model();
    const auto* info = model ? model->GetInfo(key) : nullptr;
    // The text table gives fonts by name while the style may hold a path, so the comparison uses
    // the name of the table font when there is one. Nothing happens if the wanted font is already
    // set.
    if (!info || !info->font || info->font->empty() || *info->font == (own ? own->name() : current))
        return;
    const BgFont* wanted = BgFont::FindByName(*info->font);
    if (!wanted || !manager)
        return;
    // The name leads to a table entry, its path to a font asset, and that asset's name is what the
    // engine text is given. If any step finds nothing, the present font stays.
    if (auto font = manager->ResolveFont(wanted->path))
        text.SetFont(font->name);
}

// The direction follows the name's own letters and not the field's language, so a Hebrew name
// reads correctly in an English view. It writes straight to the engine text, with no sprite tags
// expanded.
void TextField::SetName(std::string name) {
    auto& impl = Impl();
    impl.SetDirection(LangTools::IsRTLString(name) ? engine::TextDirection::RightToLeft
                                                   : engine::TextDirection::LeftToRight);
    impl.SetText(std::move(name));
}

void TextField::OnEnabled() {
    auto node = GetNode().Lock();
    // Returns quietly here, where `Impl` would throw for a node without a text.
    if (!node || !node->GetComponent<engine::ui::Text>())
        return;
    if (!_nonLocalized)
        UpdateLocale();
    ApplyGlobalFontOverride();
}

void TextField::ApplyGlobalFontOverride() {
    auto overrides = OverridesSlot().lock();
    auto model = Model();
    if (!overrides || !model || !model->lang())
        return;
    auto& text = Impl();
    const std::string current = text.EffectiveStyle().font;
    // Replacements are matched against the field's own font, not the one showing. If A was
    // replaced by B for one language, an entry for A in the next language still applies.
    const std::string& base = _originalFont ? *_originalFont : current;
    for (const auto& entry : overrides->overrides)
        if (entry.lang == model->lang()->sys && entry.fontToReplace == base) {
            if (!_originalFont)
                _originalFont = current;
            text.SetFont(entry.replacementFont);
            return;
        }
    // No entry fits: the own font returns and is forgotten, so a font set afterwards counts as the
    // field's own next time.
    if (_originalFont) {
        text.SetFont(*_originalFont);
        _originalFont.reset();
    }
}

void TextField::UpdateLocale() {
    if (_nonLocalized)
        return;
    auto model = Model();
    // Without a model the field falls back to left to right.
    const LangDir wanted = model ? model->dir() : LangDir::LTR;
    // Only a real change may switch: `SwitchLangDir` mirrors the alignment at every call, so
    // repeating the same direction would turn Left to Right and back again.
    if (wanted != _dir)
        SwitchLangDir(wanted);
}

void TextField::SwitchLangDir(LangDir to) {
    auto& text = Impl();
    const auto style = text.EffectiveStyle();
    // Copied before the helper is touched: changing its options makes it write its own stored
    // text, which is empty on a new helper, over the engine text.
    const std::string current = text.Value();
    auto node = GetNode().Lock();
    if (to == LangDir::RTL) {
        auto rtl = Rtl().Lock();
        // `node` needs no test, since `Impl` above has already thrown if it is gone.
        if (!rtl)
            rtl = node->AddComponent<RTLTextField>().Lock();
        rtl->SetEnabled(true);
        rtl->SetPreserveNumbers(true);
        rtl->SetFarsi(false);
        rtl->SetFixTags(true);
        _dir = to;
        text.SetDirection(engine::TextDirection::RightToLeft);
        // When the helper writes, it sets the direction by the text's letters, so a purely Latin
        // text ends up left to right despite the line above, unless `forceFix` is set.
        rtl->SetText(current);
    } else {
        if (auto rtl = Rtl().Lock())
            rtl->SetEnabled(false);
        _dir = to;
        text.SetDirection(engine::TextDirection::LeftToRight);
        text.SetText(current);
    }
    if (_autoAlignLocale) {
        const auto aligned = CorrectVerticalAlignment(ReflectAlignment({style.horizontal, style.vertical}), to);
        text.SetAlignment(aligned.horizontal, aligned.vertical);
    }
}

TextField::Alignment TextField::ReflectAlignment(Alignment alignment) {
    using engine::HorizontalAlign;
    if (alignment.horizontal == HorizontalAlign::Left)
        alignment.horizontal = HorizontalAlign::Right;
    else if (alignment.horizontal == HorizontalAlign::Right)
        alignment.horizontal = HorizontalAlign::Left;
    return alignment;
}

TextField::Alignment TextField::CorrectVerticalAlignment(Alignment alignment, LangDir to) {
    using engine::VerticalAlign;
    if (alignment.vertical == VerticalAlign::Middle || alignment.vertical == VerticalAlign::Midline)
        alignment.vertical = to == LangDir::RTL ? VerticalAlign::Midline : VerticalAlign::Middle;
    return alignment;
}

} // namespace zuviva
