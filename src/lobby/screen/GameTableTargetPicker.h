#pragma once

#include <string>
#include <vector>

#include "core/app/shell/AndroidBackButtonController.h"
#include "engine/anim/clips/Clip.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}

namespace zuviva {

/// One option of the target picker's list: a target value, its name and the mark shown while it is the chosen one.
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

/// The target points picker: a head that shows the chosen target and opens a list with one option per target value
/// that the selected room offers for the picked variant, lowest first. While the list is open a click area over the
/// whole lobby, behind the options, closes it again, and so does the back key. The options are the
/// `GameTableTargetView`s below the picker's node, in order.
class GameTableTargetPicker final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<GameTableTargetPicker>& description);

    /// Refills the options from the selected room and variant.
    void UpdateVisuals();
    /// The player picked the option at `newTargetIndex`: the head shows it, the lobby hears of it, and the list
    /// closes.
    engine::Task<> SelectNewTarget(int newTargetIndex);
    /// The head shows `target` with the name of position `targetIndex`.
    void SetSelectedTargetVisuals(int target, int targetIndex);
    /// Opens the list when it is closed and closes it when it is open; a press while it moves does nothing.
    engine::Task<> OpenOrClose();
    /// The head's and the click area's press.
    void OnOpenOrClosePress();

    bool IsOpen() const { return _isOpen; }
    std::vector<engine::Ref<GameTableTargetView>> Targets();
    int SelectedTargetIndex = 0;
    /// Raised with the target and its position when the player picks an option.
    engine::Event<int, int> OnNewTargetSelected;

protected:
    void OnStart() override;
    void OnDisabled() override;

private:
    bool IsAnimating() const;
    /// Lays the click area over the whole lobby screen, still under the picker and behind its options.
    void StretchOverlayOverLobby();
    void ShowOverlay(bool shown);

    engine::Ref<engine::ui::Text> _selectedTargetValueText;
    engine::Ref<engine::ui::Text> _selectedTatgetNameText;
    engine::Ref<engine::Node> _clickableOverlay;
    engine::ClipKey _openAnimation;
    engine::ClipKey _closeAnimation;
    std::string _targetNames;
    std::vector<engine::Ref<GameTableTargetView>> _targetViews;
    bool _isOpen = false;
    BackKeyHandler _backKey;
};

} // namespace zuviva
