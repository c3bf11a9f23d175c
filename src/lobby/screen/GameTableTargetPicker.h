#pragma once

#include <string>
#include <vector>

#include "engine/async/Event.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}

namespace zuviva {

/// One option of the target picker: a target value, its text and the mark shown while it is the chosen one.
class GameTableTargetView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<GameTableTargetView>& description);

    void SetVisuals(int value, const std::string& targetName);
    void SetSelected(bool selected);
    /// The option's press: the picker takes it by position.
    void OnSelect();

    int Target = 0;

private:
    engine::Ref<engine::ui::Text> _targetValueText;
    engine::Ref<engine::ui::Text> _targetNameText;
    engine::Ref<engine::Node> _selectedMark;
};

/// The target points picker: one option per target value that the selected room offers for the picked variant,
/// lowest first. Its options are the children of its node that carry a `GameTableTargetView`.
class GameTableTargetPicker final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<GameTableTargetPicker>& description);

    /// Refills the options from the selected room and variant.
    void UpdateVisuals();
    void SelectNewTarget(int newTargetIndex);
    /// Marks `target` as chosen; `targetIndex` names the option that shows it.
    void SetSelectedTargetVisuals(int target, int targetIndex);

    std::vector<engine::Ref<GameTableTargetView>> Targets();
    int SelectedTargetIndex = 0;
    /// Raised with the target and its position when the player picks an option.
    engine::Event<int, int> OnNewTargetSelected;

protected:
    void OnStart() override;

private:
    std::string _targetNames;
    std::vector<engine::Ref<GameTableTargetView>> _targetViews;
};

} // namespace zuviva
