/*
 * Puts the debug options panel on screen and turns clicks and typed text into calls on the
 * options' own functions. The button follows the current `DebugOptions` and makes or destroys the
 * view when `shownChanged` reports; the view then builds headings and rows from `Categories()` and
 * binds a row to its option. A row stores no value, just its container and the option's name, so
 * `Bind` must run before its other methods have an effect. Writes go through `Set`, which calls
 * the setter and then reads the getter again, so the row shows what the option really holds.
 */
#include "qa/DebugOptionsView.h"

#include "core/views/AppScenes.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace zuviva {

namespace {

// Gives an empty reference when no application is running, so callers lock the result before they
// use it.
engine::Ref<engine::Node> Instantiate(std::string_view name, const engine::Ref<engine::Node>& parent) {
    auto* app = engine::Application::Current();
    return app ? app->Library().Instantiate(name, parent) : engine::Ref<engine::Node>();
}

template <typename Number>
std::optional<Number> Parse(std::string_view text) {
    // `from_chars` does not skip leading blanks, and trailing ones would fail the whole-text test
    // below.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text: "12a" stops at the "a" and is refused, as is "1.5"
    // for an integer. A number too large for the type comes back as an error and is refused too.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// A missing bound leaves that side open. With a range of 1 to 16, 20 becomes 16 and 0 becomes 1.
double Clamp(const Option& option, double value) {
    if (option.min)
        value = std::max(value, *option.min);
    if (option.max)
        value = std::min(value, *option.max);
    return value;
}

} // namespace

void DebugOptionsButton::Describe(engine::ComponentDescription<DebugOptionsButton>& description) {
    description.Field("_parent", &DebugOptionsButton::_parent).Action("Toggle", &DebugOptionsButton::Toggle);
}

void DebugOptionsButton::OnCreated() {
    if (!Main::IsTestBuild()) {
        if (auto node = GetNode().Lock())
            node->Destroy();
    }
}

void DebugOptionsButton::OnUpdate(float /*deltaSeconds*/) {
    Follow();
}

void DebugOptionsButton::Follow() {
    auto current = DebugOptions::Current();
    // Runs on each update, so an unchanged panel must end here; otherwise the view would be
    // destroyed and the handler subscribed again each time.
    if (current == _panel)
        return;
    if (auto view = _view.Lock())
        view->Destroy();
    _view = {};
    _panel = current;
    if (auto panel = _panel.Lock()) {
        panel->shownChanged.Subscribe(*this, [this](bool shown) { OnShownChanged(shown); });
        // The event tells of changes from now on, so a panel that is already open has to be
        // applied by hand.
        OnShownChanged(panel->IsShown());
    }
}

void DebugOptionsButton::Toggle() {
    // A click may come before the next update has noticed a new panel; following first makes the
    // click act on the current one.
    Follow();
    auto panel = _panel.Lock();
    if (!panel || panel->IsDestroyed()) {
        engine::LogWarning("The debug options panel is not there in this run");
        return;
    }
    if (panel->IsShown())
        panel->Hide();
    else
        panel->Show();
}

void DebugOptionsButton::OnShownChanged(bool shown) {
    // Gold while the panel is open.
    if (auto button = GetNode().Lock()->GetComponent<engine::ui::Button>().Lock())
        button->SetNormalSprite(std::string(shown ? OPEN_SPRITE : CLOSED_SPRITE), std::string(OPEN_SPRITE));
    if (!shown) {
        if (auto view = _view.Lock())
            view->Destroy();
        _view = {};
        return;
    }
    // A view that is already there is kept, so a repeated "shown" does not stack a second one.
    // Without a `_parent` the view becomes a sibling of the button.
    if (!_view)
        _view = Instantiate(PANEL_TEMPLATE, _parent ? _parent : GetNode().Lock()->Parent());
}

std::string DebugOptionsView::RowName(const Option& option) {
    return option.name + " Row";
}

void DebugOptionsView::Describe(engine::ComponentDescription<DebugOptionsView>& description) {
    description.Required("_rows", &DebugOptionsView::_rows)
        .Field("_notice", &DebugOptionsView::_notice)
        .Action("Close", &DebugOptionsView::Close);
}

void DebugOptionsView::OnEnabled() {
    auto current = DebugOptions::Current();
    // The view can be enabled many times with the same panel; subscribing just for a new one keeps
    // a single change from causing several rebuilds.
    if (!(current == _panel)) {
        _panel = current;
        if (auto panel = _panel.Lock()) {
            _containersChanged = panel->containersChanged.Subscribe(*this, [this] { Rebuild(); });
            panel->noticeChanged.Subscribe(*this, [this](const std::string& notice) { ShowNotice(notice); });
        }
    }
    Rebuild();
    auto panel = _panel.Lock();
    ShowNotice(panel ? panel->Notice() : std::string());
}

void DebugOptionsView::ShowNotice(const std::string& notice) {
    if (auto text = _notice.Lock()) {
        text->SetText(notice);
        text->GetNode()->SetActive(!notice.empty());
    }
}

void DebugOptionsView::Close() {
    if (auto panel = _panel.Lock())
        panel->Hide();
}

void DebugOptionsView::Rebuild() {
    auto rows = _rows.Lock();
    if (!rows)
        return;
    for (const auto& child : rows->Children())
        if (auto node = child.Lock()) {
            // Switched off before it is destroyed, so the old row is out of use at once even if
            // the destruction takes effect later.
            node->SetActive(false);
            node->Destroy();
        }
    auto panel = _panel.Lock();
    if (!panel)
        return;
    for (const auto& category : panel->Categories()) {
        if (auto heading = Instantiate(CATEGORY_TEMPLATE, _rows).Lock())
            if (auto text = heading->GetComponentInChildren<engine::ui::Text>())
                text->SetText(category.name);
        for (const auto& [container, option] : category.options) {
            std::string_view name = ACTION_TEMPLATE;
            switch (option->kind) {
            case OptionKind::Integer:
            case OptionKind::Decimal:
                // Both number kinds share a template; `Bind` tells them apart by the input's
                // content type. A value without a setter gets the plain label instead.
                name = option->IsReadOnly() ? LABEL_TEMPLATE : NUMBER_TEMPLATE;
                break;
            case OptionKind::Text:
                name = option->IsReadOnly() ? LABEL_TEMPLATE : TEXT_TEMPLATE;
                break;
            case OptionKind::Choice:
                name = option->IsReadOnly() ? LABEL_TEMPLATE : CHOICE_TEMPLATE;
                break;
            case OptionKind::Action:
                break;
            }
            if (auto node = Instantiate(name, _rows).Lock()) {
                node->SetName(RowName(*option));
                if (auto row = node->GetComponent<DebugOptionRow>().Lock())
                    row->Bind(container, *option);
            }
        }
    }
}

// `Bind` uses the label without a check, hence `Required`. The other controls are locked and
// tested before use, so a row template may leave them out.
void DebugOptionRow::Describe(engine::ComponentDescription<DebugOptionRow>& description) {
    description.Required("_label", &DebugOptionRow::_label)
        .Field("_value", &DebugOptionRow::_value)
        .Field("_input", &DebugOptionRow::_input)
        .Field("_minus", &DebugOptionRow::_minus)
        .Field("_plus", &DebugOptionRow::_plus)
        .Field("_button", &DebugOptionRow::_button);
}

// Looked up by name at each use, because a stored pointer would dangle once the container is gone
// or its vector of options moves. Null makes the callers do nothing.
const Option* DebugOptionRow::Current() const {
    auto container = _container.Lock();
    return container ? container->FindOption(_name) : nullptr;
}

// Meant for one call per row: it adds handlers without clearing earlier ones, so a second call
// could make one click step twice.
void DebugOptionRow::Bind(engine::Ref<OptionContainer> container, const Option& option) {
    _container = std::move(container);
    _name = option.name;
    _label->SetText(std::string(option.Label()));
    if (auto live = _container.Lock())
        live->propertyChanged.Subscribe(*this, [this](const std::string& name) {
            // The container raises one event for all its options, so the row picks out its own
            // name.
            if (name == _name)
                Refresh();
        });
    if (auto minus = _minus.Lock())
        minus->clicked.Subscribe(*this, [this] { Step(-1); });
    if (auto plus = _plus.Lock())
        plus->clicked.Subscribe(*this, [this] { Step(1); });
    if (auto button = _button.Lock())
        button->clicked.Subscribe(*this, [this] { Invoke(); });
    if (auto input = _input.Lock()) {
        input->SetContentType(option.kind == OptionKind::Integer   ? engine::ui::ContentType::Integer
                              : option.kind == OptionKind::Decimal ? engine::ui::ContentType::Decimal
                                                                   : engine::ui::ContentType::Standard);
        input->endEdit.Subscribe(*this, [this](const std::string& text) { Enter(text); });
    }
    Refresh();
}

std::string DebugOptionRow::Show(const Option& option, const OptionValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    // `{:g}` keeps six significant digits: 0.25 shows as 0.25, but 1234567 as 1.23457e+06.
    if (const auto* number = std::get_if<double>(&value))
        return fmt::format("{:g}", *number);
    const auto integer = std::get<std::int64_t>(value);
    // A position outside the list is shown as its number rather than used as an index: with three
    // names, 1 gives the second name and 3 gives "3".
    if (option.kind == OptionKind::Choice)
        return integer >= 0 && integer < static_cast<std::int64_t>(option.choices.size())
                   ? option.choices[static_cast<std::size_t>(integer)]
                   : std::to_string(integer);
    return std::to_string(integer);
}

void DebugOptionRow::Refresh() {
    const auto* option = Current();
    if (!option || !option->get)
        return;
    const auto shown = Show(*option, option->get());
    // A focused input is left alone so that a refresh does not wipe out what is being typed; the
    // value text is updated regardless.
    if (auto input = _input.Lock(); input && !input->IsFocused())
        input->SetText(shown);
    if (auto value = _value.Lock())
        value->SetText(shown);
}

void DebugOptionRow::Set(const OptionValue& value) {
    if (const auto* option = Current(); option && option->set)
        option->set(value);
    // Read back even after a successful set, since the setter may have stored something other than
    // the value it was given.
    Refresh();
}

void DebugOptionRow::Step(int direction) {
    const auto* option = Current();
    if (!option || !option->get || !option->set)
        return;
    const auto value = option->get();
    switch (option->kind) {
    case OptionKind::Integer:
        // The sum is made in `double` to match the bounds and the step, then cut toward zero. With
        // a minimum of 0 and a step of 1, minus takes 5 to 4 and leaves 0 at 0.
        Set(static_cast<std::int64_t>(
            Clamp(*option, static_cast<double>(std::get<std::int64_t>(value)) + direction * option->step)));
        break;
    case OptionKind::Decimal:
        Set(Clamp(*option, std::get<double>(value) + direction * option->step));
        break;
    case OptionKind::Choice: {
        const auto count = static_cast<std::int64_t>(option->choices.size());
        // Adding `count` before the second remainder keeps the result from being negative: of four
        // names, minus at 0 gives -1, then 3, and plus at 3 gives 0. An empty list would divide by
        // zero.
        if (count > 0)
            Set(((std::get<std::int64_t>(value) + direction) % count + count) % count);
        break;
    }
    default:
        break;
    }
}

void DebugOptionRow::Enter(std::string_view text) {
    const auto* option = Current();
    if (!option || !option->set)
        return;
    switch (option->kind) {
    case OptionKind::Integer:
        if (auto number = Parse<std::int64_t>(text))
            Set(static_cast<std::int64_t>(Clamp(*option, static_cast<double>(*number))));
        else
            Refresh();
        break;
    case OptionKind::Decimal:
        // `from_chars` also reads "inf" and "nan" as doubles, and a NaN would pass through `Clamp`
        // unchanged, so they are treated like unreadable text and the old value is shown again.
        if (auto number = Parse<double>(text); number && std::isfinite(*number))
            Set(Clamp(*option, *number));
        else
            Refresh();
        break;
    case OptionKind::Text:
        Set(std::string(text));
        break;
    default:
        break;
    }
}

// An action has no value of its own to show again; rows whose values it changes refresh when their
// container raises `propertyChanged`.
void DebugOptionRow::Invoke() {
    const auto* option = Current();
    if (option && option->invoke)
        option->invoke();
}

} // namespace zuviva
