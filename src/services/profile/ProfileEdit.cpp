/*
 * Keeps the edited name and avatar beside the starting ones and compares them. Both pairs begin
 * equal, so a fresh edit has no changes.
 */
#include "services/profile/ProfileEdit.h"

#include "progression/profile/PlayerNameValidator.h"

#include <algorithm>

namespace zuviva {
namespace {

bool IsBlank(std::string_view text) {
    // An empty text counts as blank too, since all_of holds over no characters.
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

ProfileEdit::ProfileEdit(std::string currentName, std::string currentAvatarId)
    : _currentName(std::move(currentName)),
      _currentAvatarId(std::move(currentAvatarId)),
      _newName(_currentName),
      _newAvatarId(_currentAvatarId) {}

std::string ProfileEdit::ValidateText(std::string_view text) {
    _newName = PlayerNameValidator::GetValidatedName(text);
    return _newName;
}

void ProfileEdit::SelectAvatar(std::string avatarId) {
    _newAvatarId = std::move(avatarId);
}

bool ProfileEdit::HasChanges() const {
    // A blank name also holds back a changed avatar, because the two are sent together.
    if (IsBlank(_newName))
        return false;
    return _newName != _currentName || _newAvatarId != _currentAvatarId;
}

} // namespace zuviva
