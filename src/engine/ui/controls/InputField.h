#pragma once

#include "engine/input/InputEvent.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

#include <array>
#include <string>
#include <utility>

namespace engine::ui {

/// Which characters a text field takes; the others are dropped as they are typed or pasted.
enum class ContentType { Standard, Integer, Decimal, Alphanumeric, Name, Email };

/// A one-line text that the player types into. A tap gives it the focus; typed and pasted text goes in at the
/// caret, replacing the selection, filtered by its content type and cut at its character limit. Enter, the back
/// key or a tap elsewhere ends the editing.
class InputField : public Selectable, public PointerClickHandler {
public:
    static void Describe(ComponentDescription<InputField>& description);

    const std::string& Value() const { return _text; }
    /// Filtered and cut like typed text; raises `valueChanged` when it changes.
    void SetText(std::string_view text);
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    void SetContentType(ContentType type) { _contentType = type; }

    bool IsFocused() const { return _focused; }
    void Focus();
    /// Ends the editing and raises `endEdit`.
    void Unfocus();

    /// Caret and selection in code points.
    int Caret() const { return _caret; }
    void Select(int start, int end);

    Event<std::string> valueChanged;
    Event<std::string> endEdit;

    void OnPointerClick(PointerData& data) override;

    // The event system calls these while the field has the focus.
    void Type(std::string_view text);
    void PressKey(Key key);

protected:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisabled() override;

private:
    friend class EventSystem;
    void SetFocusState(bool focused);
    bool Accepts(char32_t character, const std::u32string& text, int position) const;
    void Show();
    void Changed();

    std::string _text;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    Action _onEndEdit;
    bool _focused = false;
    int _caret = 0;
    int _anchor = 0;
    bool _silent = false;
};

} // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::ContentType> {
    static constexpr std::array values{
        std::pair{"standard", ui::ContentType::Standard}, std::pair{"integer", ui::ContentType::Integer},
        std::pair{"decimal", ui::ContentType::Decimal},   std::pair{"alphanumeric", ui::ContentType::Alphanumeric},
        std::pair{"name", ui::ContentType::Name},         std::pair{"email", ui::ContentType::Email}};
};
} // namespace engine
