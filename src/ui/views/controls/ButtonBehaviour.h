#pragma once

#include "engine/async/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/events/PointerHandlers.h"

namespace zuviva {

/// Turns the pointer's click, enter, exit, down and up on its node into events, and each also into one typed
/// touch event.
class ButtonBehaviour : public engine::Component,
                        public engine::ui::PointerClickHandler,
                        public engine::ui::PointerEnterHandler,
                        public engine::ui::PointerExitHandler,
                        public engine::ui::PointerDownHandler,
                        public engine::ui::PointerUpHandler {
public:
    enum class TouchType { Down = 0, Up = 1, Click = 2, Over = 3, Out = 4 };

    engine::Event<> onClick;
    engine::Event<> onRollOver;
    engine::Event<> onRollOut;
    engine::Event<> onDown;
    engine::Event<> onUp;
    engine::Event<TouchType> onTouch;

    void OnPointerClick(engine::ui::PointerData&) override { Raise(onClick, TouchType::Click); }
    void OnPointerEnter(engine::ui::PointerData&) override { Raise(onRollOver, TouchType::Over); }
    void OnPointerExit(engine::ui::PointerData&) override { Raise(onRollOut, TouchType::Out); }
    void OnPointerDown(engine::ui::PointerData&) override { Raise(onDown, TouchType::Down); }
    void OnPointerUp(engine::ui::PointerData&) override { Raise(onUp, TouchType::Up); }

private:
    void Raise(engine::Event<>& event, TouchType type) {
        event.Raise();
        onTouch.Raise(type);
    }
};

/// A button with plain callbacks for pointer down, up and click, called only while it is usable.
class CallbackButton : public engine::ui::Button {
public:
    static void Describe(engine::ComponentDescription<CallbackButton>& description) { DescribeSelectable(description); }

    engine::Event<> onUpCallback;
    engine::Event<> onDownCallback;
    engine::Event<> onClickCallback;

    void OnPointerDown(engine::ui::PointerData& data) override;
    void OnPointerUp(engine::ui::PointerData& data) override;
    void OnPointerClick(engine::ui::PointerData& data) override;
    /// The button is active and interactable. The engine's pointer is always the primary one.
    bool ValidateEvent() const;
};

/// A button that logs whether the screen is in full-screen mode when it is pressed and when it is clicked.
class FullScreenButton : public engine::ui::Button {
public:
    static void Describe(engine::ComponentDescription<FullScreenButton>& description) {
        DescribeSelectable(description);
    }
    void OnPointerDown(engine::ui::PointerData& data) override;
    void OnPointerClick(engine::ui::PointerData& data) override;

private:
    static void LogMode();
};

} // namespace zuviva
