#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "services/profile/ProfileEdit.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class InputField;
class Text;
} // namespace engine::ui

namespace zuviva {

class SelectableAvatarView;

/// The profile tab's editor: the user id, the name field, the avatar grid and Save, which sends the field's name
/// and the picked avatar to the server together.
class EditProfilePopup : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<EditProfilePopup>& description);

    /// Asks whether to send the changes first, when there are any.
    void CloseBottunOnClick();
    /// Cleans the field's text on every change; Save follows whether anything differs.
    void ValidateText();
    void OnAvatarPressed(const std::string& avatarId);
    void OnSaveButtonClick();

    bool HasPlayerDataChanged() const { return _edit && _edit->HasChanges(); }
    bool IsSaveEnabled() const { return _saveEnabled; }
    const std::optional<ProfileEdit>& Edit() const { return _edit; }
    const std::vector<engine::Ref<SelectableAvatarView>>& AvatarViews() const { return _avatars; }

protected:
    void OnStart() override;

private:
    void InitAvatarSprites();
    void ChangeSaveButtonState(bool on);
    engine::Task<> AskToSaveChanges(UpdatePlayerDetails details);

    engine::Ref<engine::ui::CanvasGroup> _mainCanvasGroup;
    engine::Ref<engine::Node> _avatarsContainer;
    std::string _avatarTemplate = "services/profile/avatar_cell";
    engine::Ref<engine::ui::Text> _userId;
    engine::Ref<engine::ui::InputField> _playerNameInput;
    engine::Ref<engine::ui::Image> _playerAvatarImage;
    engine::Ref<engine::ui::Button> _saveButton;
    engine::Ref<engine::Node> _saveButtonClickableState;
    engine::Ref<engine::Node> _saveButtonUnclickableState;

    std::optional<ProfileEdit> _edit;
    std::vector<engine::Ref<SelectableAvatarView>> _avatars;
    bool _saveEnabled = false;
    bool _validating = false;
};

} // namespace zuviva
