#pragma once

#include "progression/profile/ZuvivaPlayerProfileController.h"

#include <string>
#include <string_view>

namespace zuviva {

/// What the profile editor holds while the player edits: the name and avatar they started with, and the ones in
/// the field and the grid now. A change is a name or an avatar that differs, with a name that is not blank.
class ProfileEdit {
public:
    ProfileEdit(std::string currentName, std::string currentAvatarId);

    /// Cleans the field's text as it was typed or pasted and keeps it as the new name; gives what the field shows.
    std::string ValidateText(std::string_view text);
    void SelectAvatar(std::string avatarId);

    bool HasChanges() const;
    /// The field's present name and the picked avatar, always both.
    UpdatePlayerDetails Details() const { return {_newName, _newAvatarId}; }

    const std::string& CurrentName() const { return _currentName; }
    const std::string& CurrentAvatarId() const { return _currentAvatarId; }
    const std::string& NewName() const { return _newName; }
    const std::string& NewAvatarId() const { return _newAvatarId; }

private:
    std::string _currentName;
    std::string _currentAvatarId;
    std::string _newName;
    std::string _newAvatarId;
};

} // namespace zuviva
