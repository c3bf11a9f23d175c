/*
 * Works out a control's state from pointer events and interactability and paints it on the target
 * graphic. The pointer handlers record two flags; CurrentState combines them with what the canvas
 * groups allow, and OnLateUpdate applies the result when it differs from the state last shown.
 * Setters that change the look clear `_shownOnce`, so the next pass paints again even in an
 * unchanged state. Button adds a click on top, which runs through Notify.
 */
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/canvas/CanvasGroup.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"

namespace engine::ui {
namespace {

glm::vec4 Vec(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

} // namespace

bool Selectable::IsInteractable() const {
    if (!_interactable)
        return false;
    auto node = GetNode().Lock();
    return node && CanvasGroup::AllowsInteraction(*node);
}

// The order of the tests is the precedence. A press counts only while the pointer is over the
// control: sliding off shows Normal, and sliding back while still held shows Pressed again.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable())
        return State::Disabled;
    if (_pressed && _hovered)
        return State::Pressed;
    if (_hovered)
        return State::Highlighted;
    return State::Normal;
}

void Selectable::SetSpriteStates(std::string highlighted, std::string pressed, std::string disabled) {
    _highlightedSprite.name = std::move(highlighted);
    _pressedSprite.name = std::move(pressed);
    _disabledSprite.name = std::move(disabled);
    _shownOnce = false;
}

const std::string& Selectable::StateSpriteName(State state) const {
    static const std::string none;
    switch (state) {
    case State::Highlighted:
        return _highlightedSprite.name;
    case State::Pressed:
        return _pressedSprite.name;
    case State::Disabled:
        return _disabledSprite.name;
    case State::Normal:
        break;
    }
    return none;
}

void Selectable::SetSkinSprites(std::array<std::optional<Sprite>, 4> sprites) {
    _givenSprites = std::move(sprites);
    _givenOnly = false;
    _shownOnce = false;
}

void Selectable::SetNormalSprite(std::string normal, std::string pressed) {
    _normalSprite = std::move(normal);
    if (!pressed.empty())
        _pressedSprite.name = std::move(pressed);
    _shownOnce = false;
}

// The disabled slot stays empty, so a disabled control shows the normal picture.
void Selectable::SetSpriteStates(Sprite normal, std::optional<Sprite> highlighted, std::optional<Sprite> pressed) {
    _transition = Transition::SpriteSwap;
    _givenSprites = {std::move(normal), std::move(highlighted), std::move(pressed), std::nullopt};
    _givenOnly = true;
    _shownOnce = false;
}

void Selectable::OnStart() {
    if (!_target)
        if (auto node = GetNode().Lock())
            _target = node->GetComponent<Graphic>();
    // Has to be read before OnLateUpdate below can swap the sprite, as this is the one that states
    // without their own go back to.
    if (auto image = _target.As<Image>().Lock())
        _normalSprite = image->SpriteName();
    OnLateUpdate();
}

void Selectable::OnLateUpdate() {
    const State state = CurrentState();
    if (_shownOnce && state == _shown)
        return;
    _shown = state;
    _shownOnce = true;
    // Comes before the target check so that the caption changes even without a target.
    ShowCaptionStyle(state == State::Disabled);
    auto target = _target.Lock();
    if (!target)
        return;
    if (_transition == Transition::ColorTint) {
        // Listed in the order of State, whose value is the index; `_givenSprites` relies on the
        // same order.
        const std::array colors{_normalColor, _highlightedColor, _pressedColor, _disabledColor};
        target->SetTint(Vec(colors[static_cast<std::size_t>(state)]));
    } else if (_transition == Transition::SpriteSwap) {
        auto image = std::dynamic_pointer_cast<Image>(target);
        if (!image)
            return;
        // A given picture wins over the atlas sprite of its state; a state with neither shows the normal one.
        static const std::string none;
        const auto& given = _givenSprites[static_cast<std::size_t>(state)];
        const std::string& named = _givenOnly ? none : StateSpriteName(state);
        if (given)
            image->SetSprite(*given);
        else if (!named.empty() && image->SpriteName() != named)
            image->SetSprite(named);
        else if (named.empty() && _givenSprites[0])
            image->SetSprite(*_givenSprites[0]);
        else if (named.empty() && image->SpriteName() != _normalSprite)
            image->SetSprite(_normalSprite);
    }
}

void Selectable::ShowCaptionStyle(bool disabled) {
    if (_disabledStyle.name.empty())
        return;
    auto node = GetNode().Lock();
    auto caption = node ? node->GetComponentInChildren<Text>().Lock() : nullptr;
    if (!caption)
        return;
    // Taken before the first SetStyle; any later, the disabled style could be remembered as the
    // caption's own.
    if (!_captionStyle)
        _captionStyle = caption->StyleName();
    caption->SetStyle(disabled ? _disabledStyle.name : *_captionStyle);
}

// Without this a control disabled under a finger could come back still pressed.
void Selectable::OnDisabled() {
    _pressed = false;
    _hovered = false;
}

void Selectable::OnPointerDown(PointerData&) {
    if (IsInteractable())
        _pressed = true;
    OnLateUpdate();
    if (_pressed) {
        // Keeps the control in memory if a listener destroys it.
        auto self = SharedFromThis();
        pressed.Raise();
    }
}

// Clears the press without asking IsInteractable, so a control disabled while held is let go too.
void Selectable::OnPointerUp(PointerData&) {
    _pressed = false;
    OnLateUpdate();
}

void Selectable::OnPointerEnter(PointerData&) {
    _hovered = true;
    OnLateUpdate();
}

void Selectable::OnPointerExit(PointerData&) {
    _hovered = false;
    OnLateUpdate();
}

// A std::exception ends here in the log, so Notify still raises its event after a failed action.
void Selectable::CallLogged(const Action& action) {
    if (!action)
        return;
    try {
        action();
    } catch (const std::exception& error) {
        LogError("The action {} of {} failed: {}", action.Name(), DebugName(), error.what());
    }
}

void Button::Describe(ComponentDescription<Button>& description) {
    DescribeSelectable(description);
    description.Field("onClick", &Button::_onClick);
}

// The checks stand here and not in Press, which acts even on a disabled control.
void Button::OnPointerClick(PointerData&) {
    if (IsInteractable() && IsActiveAndEnabled())
        Press();
}

void Button::Press() {
    Notify(_onClick, clicked);
}

} // namespace engine::ui
