/*
 * Stores debug options in containers and gathers the containers in a panel. The Add methods wrap
 * typed callbacks into one common option form, and the returned builder then adjusts the stored
 * option. The panel raises an event when its containers, its visibility or its notice change, and
 * Categories works out the grouped view afresh on each call. Once destroyed, a panel takes no more
 * containers and cannot be shown.
 */
#include "qa/DebugOptions.h"

#include <algorithm>

namespace zuviva {

namespace {

engine::Ref<DebugOptions>& TheCurrent() {
    // Holding a Ref rather than a shared_ptr means that callers have to lock it before use, as the
    // cheat groups do.
    static engine::Ref<DebugOptions> current;
    return current;
}

} // namespace

OptionBuilder& OptionBuilder::Display(std::string displayName) {
    _option->displayName = std::move(displayName);
    return *this;
}

OptionBuilder& OptionBuilder::Sort(int sortOrder) {
    _option->sortOrder = sortOrder;
    return *this;
}

OptionBuilder& OptionBuilder::Range(double min, double max) {
    // The limits are only stored. The setters made by AddInt and AddDecimal do not check them, so
    // a callback that depends on them has to clamp for itself.
    _option->min = min;
    _option->max = max;
    return *this;
}

OptionBuilder& OptionBuilder::Min(double min) {
    _option->min = min;
    return *this;
}

OptionBuilder& OptionBuilder::Step(double step) {
    _option->step = step;
    return *this;
}

OptionBuilder& OptionBuilder::ReadOnly() {
    // Leaves the option without a setter, which is also how AddLabel makes its rows.
    _option->set = nullptr;
    return *this;
}

const Option* OptionContainer::FindOption(std::string_view name) const {
    // The match is exact, and the first option wins if a name was added twice. The pointer refers
    // to the container's own entry.
    auto found = std::ranges::find(_options, name, &Option::name);
    return found == _options.end() ? nullptr : &*found;
}

OptionBuilder OptionContainer::Add(Option option) {
    _options.push_back(std::move(option));
    // The builder works on the entry in the list, so chained calls such as Display change what the
    // panel reads.
    return OptionBuilder(_options.back());
}

OptionBuilder OptionContainer::AddInt(std::string name, std::string category, std::function<std::int64_t()> get,
                                      std::function<void(std::int64_t)> set) {
    return Add({.kind = OptionKind::Integer,
                .name = std::move(name),
                .category = std::move(category),
                .get = [get = std::move(get)] { return OptionValue(get()); },
                .set =
                    [set = std::move(set)](const OptionValue& value) {
                        // A value of another type is dropped without conversion or notice; a
                        // double handed to an integer option changes nothing.
                        if (const auto* number = std::get_if<std::int64_t>(&value))
                            set(*number);
                    }});
}

OptionBuilder OptionContainer::AddDecimal(std::string name, std::string category, std::function<double()> get,
                                          std::function<void(double)> set) {
    return Add({.kind = OptionKind::Decimal,
                .name = std::move(name),
                .category = std::move(category),
                .get = [get = std::move(get)] { return OptionValue(get()); },
                .set =
                    [set = std::move(set)](const OptionValue& value) {
                        // An integer value is not widened here: the caller has to pass a double,
                        // even for a whole number such as 2.
                        if (const auto* number = std::get_if<double>(&value))
                            set(*number);
                    }});
}

OptionBuilder OptionContainer::AddText(std::string name, std::string category, std::function<std::string()> get,
                                       std::function<void(std::string)> set) {
    return Add({.kind = OptionKind::Text,
                .name = std::move(name),
                .category = std::move(category),
                .get = [get = std::move(get)] { return OptionValue(get()); },
                .set =
                    [set = std::move(set)](const OptionValue& value) {
                        if (const auto* text = std::get_if<std::string>(&value))
                            set(*text);
                    }});
}

OptionBuilder OptionContainer::AddLabel(std::string name, std::string category, std::function<std::string()> get) {
    return Add({.kind = OptionKind::Text,
                .name = std::move(name),
                .category = std::move(category),
                .get = [get = std::move(get)] { return OptionValue(get()); }});
}

OptionBuilder OptionContainer::AddChoice(std::string name, std::string category, std::vector<std::string> choices,
                                         std::function<std::int64_t()> get, std::function<void(std::int64_t)> set) {
    // Taken before `choices` is moved into the option, since its size could not be relied on
    // afterwards. Three choices give a maximum of 2.
    const auto count = static_cast<std::int64_t>(choices.size());
    return Add({.kind = OptionKind::Choice,
                .name = std::move(name),
                .category = std::move(category),
                .min = 0,
                .max = static_cast<double>(count - 1),
                .choices = std::move(choices),
                .get = [get = std::move(get)] { return OptionValue(get()); },
                .set =
                    [set = std::move(set), count](const OptionValue& value) {
                        // Unlike the numeric options, a choice checks its own range: with three
                        // choices, 0 to 2 reach the callback, while -1 and 3 are dropped. With no
                        // choices, every index is refused.
                        if (const auto* index = std::get_if<std::int64_t>(&value);
                            index && *index >= 0 && *index < count)
                            set(*index);
                    }});
}

OptionBuilder OptionContainer::AddAction(std::string name, std::string category, std::function<void()> invoke) {
    return Add({.kind = OptionKind::Action,
                .name = std::move(name),
                .category = std::move(category),
                .invoke = std::move(invoke)});
}

engine::Ref<DebugOptions> DebugOptions::Current() {
    return TheCurrent();
}

std::shared_ptr<DebugOptions> DebugOptions::Make() {
    auto panel = engine::Object::Create<DebugOptions>();
    // The newest panel takes over as the current one; an earlier panel is not destroyed by this.
    TheCurrent() = panel;
    return panel;
}

void DebugOptions::AddOptionContainer(const std::shared_ptr<OptionContainer>& container) {
    // Refusing duplicates keeps a container's options from being listed twice, and returning early
    // raises no event when nothing changed.
    if (_destroyed || !container || Contains(*container))
        return;
    _containers.push_back(container);
    containersChanged.Raise();
}

void DebugOptions::RemoveOptionContainer(const OptionContainer& container) {
    // Containers are compared by address, so one that was never added removes nothing and raises
    // nothing.
    if (std::erase_if(_containers, [&](const auto& added) { return added.get() == &container; }) > 0)
        containersChanged.Raise();
}

bool DebugOptions::Contains(const OptionContainer& container) const {
    return std::ranges::any_of(_containers, [&](const auto& added) { return added.get() == &container; });
}

void DebugOptions::Show() {
    if (_destroyed || _shown)
        return;
    // The state changes before the event, so a listener that asks the panel already gets the new
    // answer.
    _shown = true;
    shownChanged.Raise(true);
}

void DebugOptions::CloseAfterCheat() {
    if (IsPresent())
        Hide();
}

void DebugOptions::Hide() {
    if (!_shown)
        return;
    _shown = false;
    shownChanged.Raise(false);
}

void DebugOptions::Notify(std::string notice) {
    _notice = std::move(notice);
    // Raised on every call, even if the text is the same as before.
    noticeChanged.Raise(_notice);
}

void DebugOptions::DestroyPanel() {
    if (_destroyed)
        return;
    // Hiding comes first, so listeners hear of the closing while the containers are still in
    // place.
    Hide();
    // Set before the event below, so a listener that tries to add a container in response is
    // turned away.
    _destroyed = true;
    if (!_containers.empty()) {
        _containers.clear();
        containersChanged.Raise();
    }
}

std::vector<DebugOptions::Category> DebugOptions::Categories() const {
    std::vector<Category> categories;
    for (const auto& container : _containers)
        for (const auto& option : container->Options()) {
            // Options of one category are merged across containers, and categories appear in the
            // order in which they are first met.
            auto found = std::ranges::find(categories, option.category, &Category::name);
            if (found == categories.end()) {
                categories.push_back({.name = option.category});
                found = std::prev(categories.end());
            }
            // The pointer leads into the container's own options, so it is only good while that
            // container lives and keeps the entry; the Ref beside it lets the reader check the
            // container.
            found->options.emplace_back(engine::Ref<OptionContainer>(container), &option);
        }
    // Equal orders keep the order of adding: a category's options are few, so moving each back past the higher orders
    // before it costs nothing.
    for (auto& category : categories) {
        auto& options = category.options;
        // With orders 2, 0, 2, 1, the 0 moves to the front, then the 1 passes both 2s, giving 0,
        // 1, 2, 2. The strict comparison stops the 2s from changing places.
        for (std::size_t i = 1; i < options.size(); ++i)
            for (std::size_t j = i; j > 0 && options[j - 1].second->sortOrder > options[j].second->sortOrder; --j)
                std::swap(options[j - 1], options[j]);
    }
    return categories;
}

} // namespace zuviva
