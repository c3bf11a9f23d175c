/*
 * Shows the chosen option as a caption and builds the open list afresh each time it is shown.
 * `Show` copies the item template once per option and puts a blocker beneath the list, and `Hide`
 * destroys both again, with `_shown` keeping the two in step. Choices and new options go through
 * `SetValue`, which keeps `_value` a valid index, or 0 when there are no options. Clicks reach the
 * dropdown through a weak reference, so one that is gone is left alone.
 */
#include "engine/ui/controls/Dropdown.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasTree.h"
#include "engine/ui/text/Text.h"

#include <algorithm>

namespace engine::ui {
namespace {

/// Above anything that content sorts.
constexpr int ListSortingOrder = 30000;

// "Low|Mid|High" gives three options, and "a||b" keeps the empty one in the middle. A bar at the
// very end adds nothing: "a|" gives only "a".
std::vector<std::string> SplitOptions(std::string_view text) {
    std::vector<std::string> options;
    while (!text.empty()) {
        const auto bar = text.find('|');
        options.emplace_back(text.substr(0, bar));
        if (bar == std::string_view::npos)
            break;
        text.remove_prefix(bar + 1);
    }
    return options;
}

} // namespace

void Dropdown::Describe(ComponentDescription<Dropdown>& description) {
    DescribeSelectable(description);
    description.Field("caption", &Dropdown::_caption)
        .Required("list", &Dropdown::_list)
        .Required("item", &Dropdown::_item)
        .Field("options", &Dropdown::_optionsText)
        .Field("value", &Dropdown::_value)
        .Field("onChange", &Dropdown::_onChange);
}

void Dropdown::OnStart() {
    Selectable::OnStart();
    // Options set from code before the start win over those of the content.
    if (_options.empty() && !_optionsText.empty())
        _options = SplitOptions(_optionsText);
    if (auto list = _list.Lock())
        list->SetActive(false);
    if (auto item = _item.Lock())
        item->SetActive(false);
    // Brings the content's value into range without raising an event.
    SetValue(_value, false);
    ShowCaption();
}

void Dropdown::OnDisabled() {
    Selectable::OnDisabled();
    // The blocker hangs under the root canvas, not under this node, so it would stay over the
    // screen if the list were not closed here.
    Hide();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // The copies in an open list carry the texts and indices of the old options.
    Hide();
    SetValue(_value, false);
    ShowCaption();
}

void Dropdown::SetValue(int value, bool notify) {
    // With three options a value of 5 becomes 2, and -1 becomes 0.
    value = _options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    const bool changed = value != _value;
    _value = value;
    // Done even when the index stays the same, since the text behind it may have changed with the
    // options.
    ShowCaption();
    if (!changed || !notify)
        return;
    Notify(_onChange, valueChanged, _value);
}

void Dropdown::ShowCaption() {
    if (auto caption = _caption.Lock())
        caption->SetText(_options.empty() ? std::string() : _options[static_cast<std::size_t>(_value)]);
}

void Dropdown::OnPointerClick(PointerData&) {
    if (!IsInteractable())
        return;
    if (_shown)
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    auto list = _list.Lock();
    auto item = _item.Lock();
    auto node = GetNode().Lock();
    // A second call while shown would add another blocker and another set of copies.
    if (_shown || !list || !item || !node)
        return;
    _shown = true;
    auto self = Ref<Dropdown>::From(*this);

    // A clear blocker over the whole screen, just under the list, closes it when tapped beside it.
    if (auto canvas = node->GetComponentInParent<Canvas>().Lock()) {
        auto root = CanvasTree::RootOf(*canvas)->GetNode();
        auto blocker = Node::Create("Blocker", root);
        auto rect = blocker->AddComponent<RectTransform>();
        // Anchors at opposite corners and no extra size stretch it over the whole of the root
        // canvas.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        auto blockerCanvas = blocker->AddComponent<Canvas>();
        blockerCanvas->SetOverrideSorting(true);
        blockerCanvas->SetSortingOrder(ListSortingOrder - 1);
        blocker->AddComponent<GraphicRaycaster>();
        blocker->AddComponent<Image>()->SetAlpha(0);
        auto button = blocker->AddComponent<Button>();
        button->SetTargetGraphic({});
        button->clicked.Subscribe(*this, [self] {
            if (auto dropdown = self.Lock())
                dropdown->Hide();
        });
        _blocker = blocker;
    }

    auto listCanvas = list->GetComponent<Canvas>().Lock();
    // The canvas stays on the list after it closes, so it is added on the first showing only.
    if (!listCanvas) {
        listCanvas = list->AddComponent<Canvas>().Lock();
        list->AddComponent<GraphicRaycaster>();
    }
    listCanvas->SetOverrideSorting(true);
    listCanvas->SetSortingOrder(ListSortingOrder);

    // The copies become siblings of the template, which itself stays inactive and is never listed.
    auto parent = item->Parent();
    for (std::size_t i = 0; i < _options.size(); ++i) {
        auto copy = item->Clone(parent);
        copy->SetName(item->Name() + " " + std::to_string(i));
        copy->SetActive(true);
        // The list is still hidden here, so the copy's text is looked for among inactive nodes too.
        if (auto text = copy->GetComponentInChildren<Text>(true))
            text->SetText(_options[i]);
        auto button = copy->GetComponent<Button>();
        if (!button)
            button = copy->AddComponent<Button>();
        // The index is captured by value, one for each copy. The list closes before the value
        // changes, so listeners find it already hidden. Choosing the current option closes the
        // list and raises nothing.
        button->clicked.Subscribe(*this, [self, index = static_cast<int>(i)] {
            if (auto dropdown = self.Lock()) {
                dropdown->Hide();
                dropdown->SetValue(index);
            }
        });
        _items.push_back(copy);
    }
    list->SetActive(true);
}

void Dropdown::Hide() {
    if (!_shown)
        return;
    _shown = false;
    // Copies and blocker may already be gone with their parents, hence the locks. The template is
    // not among `_items` and is kept for the next showing.
    for (const auto& item : _items)
        if (auto live = item.Lock())
            live->DestroyAndDetach();
    _items.clear();
    if (auto blocker = _blocker.Lock())
        blocker->DestroyAndDetach();
    _blocker.Reset();
    if (auto list = _list.Lock())
        list->SetActive(false);
}

} // namespace engine::ui
