#pragma once

#include "comms/commands/IOptionsPanel.h"
#include "engine/async/Event.h"
#include "engine/object/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zuviva {

/// How a row of the options panel shows its option.
enum class OptionKind {
    /// A whole number, typed or stepped, kept inside its range.
    Integer,
    /// A number with a fraction, typed or stepped, kept inside its range.
    Decimal,
    Text,
    /// One of a list of names; the value is the chosen position.
    Choice,
    /// A button.
    Action,
};

/// What a value option holds: integers and choices as `std::int64_t`, decimals as `double`, texts as strings.
using OptionValue = std::variant<std::int64_t, double, std::string>;

/// One value or action of an options container.
struct Option {
    OptionKind kind = OptionKind::Action;
    /// The member's own name: what change notices name, and what shows when there is no display name.
    std::string name;
    std::string category;
    std::string displayName;
    /// Order inside the category, lowest first; equal orders keep the order of adding.
    int sortOrder = 0;
    /// For numbers: the lowest and highest value the panel lets through.
    std::optional<double> min;
    std::optional<double> max;
    /// For numbers: how far one press of the panel's minus or plus moves.
    double step = 1;
    /// For choices: the names, by value.
    std::vector<std::string> choices;
    std::function<OptionValue()> get;
    /// Empty for a read-only value.
    std::function<void(const OptionValue&)> set;
    /// For actions.
    std::function<void()> invoke;

    std::string_view Label() const { return displayName.empty() ? std::string_view(name) : displayName; }
    bool IsReadOnly() const { return kind != OptionKind::Action && !set; }
};

/// Sets up one option as it is added: `AddInt("Balance", "Balance", ...).Range(0, 2147483647)`.
class OptionBuilder {
public:
    explicit OptionBuilder(Option& option) : _option(&option) {}
    OptionBuilder& Display(std::string displayName);
    OptionBuilder& Sort(int sortOrder);
    OptionBuilder& Range(double min, double max);
    /// A lower bound only, as a preset index that counts up from 0.
    OptionBuilder& Min(double min);
    OptionBuilder& Step(double step);
    OptionBuilder& ReadOnly();

private:
    Option* _option;
};

/// A set of options that the panel lists together while it is added to the panel: a cheat group is one. Its
/// owner adds the options in its construction, each with a getter and a setter over its own members.
class OptionContainer : public engine::Object {
public:
    const std::vector<Option>& Options() const { return _options; }
    const Option* FindOption(std::string_view name) const;

    /// Raised with an option's name when its value changed by other means than the panel's row, so that the row
    /// reads it again.
    engine::Event<std::string> propertyChanged;

protected:
    OptionBuilder AddInt(std::string name, std::string category, std::function<std::int64_t()> get,
                         std::function<void(std::int64_t)> set);
    OptionBuilder AddDecimal(std::string name, std::string category, std::function<double()> get,
                             std::function<void(double)> set);
    OptionBuilder AddText(std::string name, std::string category, std::function<std::string()> get,
                          std::function<void(std::string)> set);
    /// A read-only text: no setter.
    OptionBuilder AddLabel(std::string name, std::string category, std::function<std::string()> get);
    /// An enumeration shown by its names; `get` and `set` take the position in `choices`.
    OptionBuilder AddChoice(std::string name, std::string category, std::vector<std::string> choices,
                            std::function<std::int64_t()> get, std::function<void(std::int64_t)> set);
    OptionBuilder AddAction(std::string name, std::string category, std::function<void()> invoke);

    void RaisePropertyChanged(std::string name) { propertyChanged.Raise(name); }

private:
    OptionBuilder Add(Option option);

    std::vector<Option> _options;
};

/// The debug options panel of a test build: the containers added to it, which its view lists by category. It is
/// made once per run, and only in a test build; `Current` is empty otherwise.
///
/// Its four operations: add a container, remove one, hide the panel, and destroy it (the view closes and every
/// container is removed; a destroyed panel takes no more containers).
class DebugOptions final : public engine::Object, public IOptionsPanel {
public:
    static engine::Ref<DebugOptions> Current();
    /// Made by the run's installation; the last one made is current.
    static std::shared_ptr<DebugOptions> Make();

    /// Adds a container at the end of the list; adding one that is there already does nothing.
    void AddOptionContainer(const std::shared_ptr<OptionContainer>& container);
    void RemoveOptionContainer(const OptionContainer& container);
    bool Contains(const OptionContainer& container) const;
    const std::vector<std::shared_ptr<OptionContainer>>& Containers() const { return _containers; }

    /// Opens and closes the panel's view; opening a destroyed panel does nothing.
    void Show();
    void Hide();
    bool IsShown() const { return _shown; }
    /// Hides the panel while it is present.
    void CloseAfterCheat() override;
    void DestroyPanel();
    bool IsDestroyed() const { return _destroyed; }

    /// Every category of the added containers in the order of its first option, and its options sorted.
    struct Category {
        std::string name;
        std::vector<std::pair<engine::Ref<OptionContainer>, const Option*>> options;
    };
    std::vector<Category> Categories() const;

    /// A line the panel shows under its list until the next: why a cheat was not sent, say.
    void Notify(std::string notice);
    const std::string& Notice() const { return _notice; }

    /// Raised when a container comes or goes.
    engine::Event<> containersChanged;
    /// Raised with the new notice.
    engine::Event<std::string> noticeChanged;
    /// Raised when the panel is shown or hidden.
    engine::Event<bool> shownChanged;

private:
    std::vector<std::shared_ptr<OptionContainer>> _containers;
    std::string _notice;
    bool _shown = false;
    bool _destroyed = false;
};

} // namespace zuviva
