#pragma once

#include "engine/async/Event.h"
#include "engine/ui/events/PointerHandlers.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

#include <array>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine::ui {

/// How a control shows its state: not at all, by tinting its graphic, or by swapping its sprite.
enum class Transition { None, ColorTint, SpriteSwap };

/// The base of every control: it is interactable or not (also through the canvas groups above it), and shows its
/// state (normal, highlighted, pressed, disabled) on its target graphic by tint or by sprite. While pressed, what
/// is drawn of it sinks by `sink` design pixels, as the kit's buttons do. With a `disabledStyle`, its caption (the
/// first text below it) takes that style while it is disabled, as a grey button's caption is outlined in grey.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// Interactable itself, and allowed by the canvas groups above it.
    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPressed() const { return _pressed; }
    /// How far the drawing of its subtree is moved down, in design pixels.
    float SinkOffset() const { return _pressed && _hovered && IsInteractable() ? _sink : 0; }
    /// A pressed sprite already shows the face sunk, so only what lies on it sinks.
    bool ShowsPressBySprite() const {
        return _transition == Transition::SpriteSwap && (!_pressedSprite.name.empty() || _givenSprites[2]);
    }

    Ref<Graphic> TargetGraphic() const { return _target; }
    void SetTargetGraphic(Ref<Graphic> target) { _target = std::move(target); }
    void SetSpriteStates(std::string highlighted, std::string pressed, std::string disabled);
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition) {
        _transition = transition;
        _shownOnce = false;
    }
    /// The atlas sprite of the normal state, which the target shows when it is not highlighted, pressed or disabled,
    /// and the pressed one when given, for a control whose look changes while it lives.
    void SetNormalSprite(std::string normal, std::string pressed = {});
    /// The atlas sprite that a state swaps to; empty for the normal state and for a state that keeps it.
    const std::string& StateSpriteName(State state) const;
    /// Sprites of a skin, which are no atlas sprites, by state (normal, highlighted, pressed, disabled); a state
    /// without one keeps its atlas sprite.
    void SetSkinSprites(std::array<std::optional<Sprite>, 4> sprites);
    /// Swaps between pictures that no atlas names, such as ones cut from a downloaded sheet; a state without its
    /// own picture shows the normal one.
    void SetSpriteStates(Sprite normal, std::optional<Sprite> highlighted, std::optional<Sprite> pressed);

    /// Raised as an interactable control is pressed, before it is let go, for controls that act on the press.
    Event<> pressed;

    void OnPointerDown(PointerData& data) override;
    void OnPointerUp(PointerData& data) override;
    void OnPointerEnter(PointerData& data) override;
    void OnPointerExit(PointerData& data) override;

protected:
    template <typename T>
    static void DescribeSelectable(ComponentDescription<T>& description) {
        description.Field("interactable", Inherited<T>(&Selectable::_interactable))
            .Field("transition", Inherited<T>(&Selectable::_transition))
            .Field("target", Inherited<T>(&Selectable::_target))
            .Field("normalColor", Inherited<T>(&Selectable::_normalColor))
            .Field("highlightedColor", Inherited<T>(&Selectable::_highlightedColor))
            .Field("pressedColor", Inherited<T>(&Selectable::_pressedColor))
            .Field("disabledColor", Inherited<T>(&Selectable::_disabledColor))
            .Field("highlightedSprite", Inherited<T>(&Selectable::_highlightedSprite))
            .Field("pressedSprite", Inherited<T>(&Selectable::_pressedSprite))
            .Field("disabledSprite", Inherited<T>(&Selectable::_disabledSprite))
            .Field("disabledStyle", Inherited<T>(&Selectable::_disabledStyle))
            .Field("sink", Inherited<T>(&Selectable::_sink));
    }
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisabled() override;

    /// Calls the content's action, logging what it throws, then raises the event for code. The control stays in
    /// memory through both, even when one of them destroys it.
    template <typename... Arguments>
    void Notify(const Action& action, Event<Arguments...>& event, const std::type_identity_t<Arguments>&... arguments) {
        auto self = SharedFromThis();
        CallLogged(action);
        event.Raise(arguments...);
    }
    void CallLogged(const Action& action);
    void ShowCaptionStyle(bool disabled);

    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    Ref<Graphic> _target;
    Color _normalColor{1, 1, 1, 1};
    Color _highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    SpriteKey _highlightedSprite;
    SpriteKey _pressedSprite;
    SpriteKey _disabledSprite;
    TextStyleKey _disabledStyle;
    /// The caption's own style, taken the first time it changes.
    std::optional<std::string> _captionStyle;
    std::string _normalSprite;
    /// Pictures that no atlas names, by state (normal, highlighted, pressed, disabled), such as a skin's or ones cut
    /// from a downloaded sheet; they take the place of the named ones.
    std::array<std::optional<Sprite>, 4> _givenSprites;
    /// The given pictures alone are shown: a state without one shows the given normal one, not its atlas sprite.
    bool _givenOnly = false;
    float _sink = 0;
    bool _pressed = false;
    bool _hovered = false;
    State _shown = State::Normal;
    bool _shownOnce = false;
};

/// A control that does something when tapped: it calls its content action `onClick`, then raises `clicked`.
class Button : public Selectable, public PointerClickHandler {
public:
    static void Describe(ComponentDescription<Button>& description);

    Event<> clicked;
    void SetOnClick(Action action) { _onClick = std::move(action); }

    void OnPointerClick(PointerData& data) override;
    /// What a tap does, for callers that click on a player's behalf.
    void Press();

private:
    Action _onClick;
};

} // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::Transition> {
    static constexpr std::array values{std::pair{"none", ui::Transition::None},
                                       std::pair{"tint", ui::Transition::ColorTint},
                                       std::pair{"sprites", ui::Transition::SpriteSwap}};
};
} // namespace engine
