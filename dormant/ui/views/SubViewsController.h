/*
 * Keeps a list of states and switches one of them on at a time. A button's click or a direct call
 * goes through SetCurrent to SetCurrentState, which switches the old state off, the new one on and
 * then reports the change. Init comes first, to put every state in its unselected form, and Enable
 * and Disable connect and disconnect the buttons. Subclasses can change each step through the
 * protected virtual methods.
 */
#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "ui/views/ViewListeners.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zuviva {

template <typename TStateId>
class ISubViewsController {
public:
    virtual ~ISubViewsController() = default;
    virtual bool SetCurrent(TStateId id) = 0;
    virtual TStateId current() const = 0;
};

/// One state of a screen with sub-views: its id, its sub-view and the button that selects it.
template <typename TStateId>
struct StateViewModelBase {
    TStateId id{};
    engine::Ref<engine::Node> view;
    engine::Ref<engine::ui::Button> button;
    /// Whether the button is wired to select the state.
    bool enabled = true;
    // Not owned: Init points it at the controller, so it is valid only as long as that controller
    // lives.
    ISubViewsController<TStateId>* controller = nullptr;

    virtual ~StateViewModelBase() = default;
    // The cast means an id type must convert to int; the text is used in the error SetCurrentState
    // throws.
    virtual std::string ToString() const { return fmt::format("{}", static_cast<int>(id)); }
};

/// Shows exactly one of several sub-views at a time, each a state with its own selecting button, which ignores
/// taps while its state is the current one.
template <typename TViewStateModelBase, typename TStateId>
class SubViewsControllerBase : public ISubViewsController<TStateId> {
public:
    using StatePtr = std::shared_ptr<TViewStateModelBase>;

    explicit SubViewsControllerBase(std::vector<StatePtr> states) : _states(std::move(states)) {}
    virtual ~SubViewsControllerBase() = default;

    // Separate from the constructor because ApplyStateModelState is virtual: called during
    // construction it would not reach a subclass's override. It does not touch currentState, so it
    // belongs before the first selection.
    void Init() {
        for (const auto& state : _states) {
            state->controller = this;
            ApplyStateModelState(*state, false);
        }
    }
    void RegisterStateButtons() {
        // Dropping the old connections first lets Enable run repeatedly without one tap selecting
        // twice.
        _listeners.Remove();
        for (const auto& state : _states)
            if (state->button && state->enabled)
                _listeners.Add(state->button->clicked, [this, id = state->id] { SetCurrent(id); });
    }
    void Enable() { RegisterStateButtons(); }
    void Disable() { _listeners.Remove(); }

    std::vector<StatePtr> GetStates() const { return _states; }
    // The first match wins when two states share an id; an unknown id gives null.
    StatePtr GetState(TStateId id) const {
        for (const auto& state : _states)
            if (state->id == id)
                return state;
        return nullptr;
    }
    StatePtr GetState(const engine::Ref<engine::Node>& content) const {
        for (const auto& state : _states)
            if (state->view == content)
                return state;
        return nullptr;
    }
    // An unknown id becomes a null state, so the result is false rather than an exception.
    bool SetCurrent(TStateId id) override { return SetCurrentState(GetState(id)); }
    // Before any selection this returns the id type's default value, which may equal a real
    // state's id; currentState tells the two cases apart.
    TStateId current() const override { return currentState ? currentState->id : TStateId{}; }
    engine::Ref<engine::Node> GetStateView(TStateId id) const {
        auto state = GetState(id);
        return state ? state->view : engine::Ref<engine::Node>();
    }
    engine::Ref<engine::ui::Button> GetStateButton(TStateId id) const {
        auto state = GetState(id);
        return state ? state->button : engine::Ref<engine::ui::Button>();
    }
    engine::Ref<engine::ui::Text> GetStateLabel(TStateId id) const {
        auto button = GetStateButton(id);
        if (!button)
            return {};
        return button->GetNode()->template GetComponentInChildren<engine::ui::Text>(true);
    }

    /// Replaces the default showing and hiding of sub-views.
    std::function<void(TViewStateModelBase&, bool)> stateViewChangeHandler;
    /// The new id and the previous one, none the first time.
    std::function<void(TStateId, std::optional<TStateId>)> onStateChange;
    StatePtr currentState;

protected:
    virtual void ApplyStateModelState(TViewStateModelBase& state, bool value) {
        SetButtonState(state, value);
        SetViewState(state, value);
    }
    virtual void SetButtonState(TViewStateModelBase& state, bool value) {
        if (!state.button)
            return;
        // The current state's graphic stops receiving raycasts, which is what makes its button
        // ignore taps. The button's target graphic is preferred, and a graphic on the button's own
        // node is used only without one.
        if (auto graphic = state.button->TargetGraphic().Lock())
            graphic->SetRaycastTarget(!value);
        else if (auto own = state.button->GetNode()->template GetComponent<engine::ui::Graphic>())
            own->SetRaycastTarget(!value);
    }
    virtual void SetViewState(TViewStateModelBase& state, bool value) {
        // The handler takes over entirely, so it has to do the hiding as well: it is called with
        // false for the state being left, and for every state during Init.
        if (stateViewChangeHandler) {
            stateViewChangeHandler(state, value);
            return;
        }
        if (auto view = state.view.Lock())
            view->SetActive(value);
    }
    virtual void OnStateChange(TStateId current, std::optional<TStateId> previous) {
        if (onStateChange)
            onStateChange(current, previous);
    }

public:
    /// Whether the current state changed; a model that is not one of the states is an error.
    bool SetCurrentState(const StatePtr& value) {
        if (!value || _states.empty())
            return false;
        // Membership is decided by pointer, not by id, so a separate model with the same id as a
        // listed state throws.
        if (std::find(_states.begin(), _states.end(), value) == _states.end()) {
            std::string all;
            for (const auto& state : _states)
                all += (all.empty() ? "" : ",") + state->ToString();
            throw std::invalid_argument("value:" + value->ToString() + " is not a part of:" + all);
        }
        // Selecting the current state again neither reapplies it nor notifies.
        if (value == currentState)
            return false;
        std::optional<TStateId> previous;
        if (currentState) {
            // Going from state 1 to state 2 switches 1 off, switches 2 on and then reports (2, 1).
            // On the first selection there is nothing to switch off and the previous id stays
            // empty.
            ApplyStateModelState(*currentState, false);
            previous = currentState->id;
        }
        // Set before the new state is applied, so the hooks and onStateChange already see the new
        // state through current().
        currentState = value;
        ApplyStateModelState(*value, true);
        OnStateChange(value->id, previous);
        return true;
    }

private:
    std::vector<StatePtr> _states;
    ViewListeners _listeners;
};

} // namespace zuviva
