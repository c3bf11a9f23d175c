#pragma once

#include "engine/scene/Component.h"
#include "qa/DebugOptions.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine::ui {
class Button;
class InputField;
class Text;
} // namespace engine::ui

namespace zuviva {

/// The switch beside the debug switch that opens and closes the debug options panel. Builds for players have none.
class DebugOptionsButton final : public engine::Component {
public:
    static constexpr std::string_view PANEL_TEMPLATE = "qa/options_panel";
    static constexpr std::string_view CLOSED_SPRITE = "qa/icons/options";
    static constexpr std::string_view OPEN_SPRITE = "qa/icons/options_on";

    static void Describe(engine::ComponentDescription<DebugOptionsButton>& description);

    /// Opens the panel, or closes it when it is open.
    void Toggle();

protected:
    void OnCreated() override;
    void OnUpdate(float deltaSeconds) override;

private:
    /// Follows the current panel, which each start of the app makes anew.
    void Follow();
    void OnShownChanged(bool shown);

    engine::Ref<engine::Node> _parent;
    engine::Ref<engine::Node> _view;
    engine::Ref<DebugOptions> _panel;
};

/// The panel's list: a heading per category and a row per option, built again whenever a container comes or goes.
class DebugOptionsView final : public engine::Component {
public:
    static constexpr std::string_view CATEGORY_TEMPLATE = "qa/option_category";
    static constexpr std::string_view NUMBER_TEMPLATE = "qa/option_number";
    static constexpr std::string_view TEXT_TEMPLATE = "qa/option_text";
    static constexpr std::string_view CHOICE_TEMPLATE = "qa/option_choice";
    static constexpr std::string_view LABEL_TEMPLATE = "qa/option_label";
    static constexpr std::string_view ACTION_TEMPLATE = "qa/option_action";

    static void Describe(engine::ComponentDescription<DebugOptionsView>& description);

    void Close();
    void Rebuild();
    /// The name of an option's row: its member name and " Row".
    static std::string RowName(const Option& option);

protected:
    void OnEnabled() override;

private:
    void ShowNotice(const std::string& notice);

    engine::Ref<engine::Node> _rows;
    engine::Ref<engine::ui::Text> _notice;
    std::optional<engine::SubscriptionId> _containersChanged;
    engine::Ref<DebugOptions> _panel;
};

/// One option's row: its name, and the control its kind calls for. Typed numbers are kept inside the option's range;
/// text that is not a number leaves the value as it was.
class DebugOptionRow final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<DebugOptionRow>& description);

    void Bind(engine::Ref<OptionContainer> container, const Option& option);
    /// Shows the option's value again.
    void Refresh();
    /// For a number, one step down or up; for a choice, the one before or after, round the list.
    void Step(int direction);
    /// Takes typed text for the option.
    void Enter(std::string_view text);
    void Invoke();

    /// A number as its row shows it.
    static std::string Show(const Option& option, const OptionValue& value);

private:
    const Option* Current() const;
    void Set(const OptionValue& value);

    engine::Ref<engine::ui::Text> _label;
    engine::Ref<engine::ui::Text> _value;
    engine::Ref<engine::ui::InputField> _input;
    engine::Ref<engine::ui::Button> _minus;
    engine::Ref<engine::ui::Button> _plus;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<OptionContainer> _container;
    std::string _name;
};

} // namespace zuviva
