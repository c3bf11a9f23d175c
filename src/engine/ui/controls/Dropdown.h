#pragma once

#include "engine/ui/controls/Selectable.h"

#include <string>
#include <vector>

namespace engine::ui {

class Text;

/// A control that shows the chosen one of several options and, tapped, lists them all to choose from. The list is
/// a node of the template, hidden until shown, holding one item (a button with a text) that is copied for each
/// option. While the list shows it sorts above everything, and a tap beside it closes it.
class Dropdown : public Selectable, public PointerClickHandler {
public:
    static void Describe(ComponentDescription<Dropdown>& description);

    /// The hidden list, and the item inside it that is copied for each option.
    void SetList(Ref<Node> list, Ref<Node> item) {
        _list = std::move(list);
        _item = std::move(item);
    }
    void SetCaption(Ref<Text> caption) { _caption = std::move(caption); }
    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return _value; }
    /// Clamped to the options; raises `valueChanged` when it changes and `notify` holds.
    void SetValue(int value, bool notify = true);
    bool IsShown() const { return _shown; }
    void Show();
    void Hide();

    Event<int> valueChanged;

    void OnPointerClick(PointerData& data) override;

protected:
    void OnStart() override;
    void OnDisabled() override;

private:
    void ShowCaption();

    Ref<Text> _caption;
    Ref<Node> _list;
    Ref<Node> _item;
    std::string _optionsText;
    std::vector<std::string> _options;
    int _value = 0;
    Action _onChange;
    bool _shown = false;
    std::vector<Ref<Node>> _items;
    Ref<Node> _blocker;
};

} // namespace engine::ui
