/*
 * Applies profile changes to the player model and sends edits of name and avatar to the server. An
 * edit has two stages: the chosen values are first kept in the selected fields, and
 * ApplyAcceptedDetails later copies them to the ones in force. The hooks for sending, analytics
 * and popups are optional.
 */
#include "progression/profile/ZuvivaPlayerProfileController.h"

#include "comms/codec/MessageWriteExtension.h"
#include "comms/models/player/PlayerModel.h"

namespace zuviva {

ZuvivaPlayerProfileController::ZuvivaPlayerProfileController(std::shared_ptr<PlayerModel> player, Hooks hooks)
    : _player(std::move(player)), _hooks(std::move(hooks)) {}

void ZuvivaPlayerProfileController::UpdateBalance(std::int64_t newBalance) {
    _player->SetBalance(newBalance);
}

// Relative to the balance held now; a negative amount lowers it.
void ZuvivaPlayerProfileController::AddToBalance(std::int64_t balanceToAdd) {
    _player->SetBalance(_player->balance() + balanceToAdd);
}

void ZuvivaPlayerProfileController::UpdateLevel(int newLevel) {
    _player->SetLevel(newLevel);
}

// Touches only the selected fields, so the nickname and avatar in force stay as they are until the
// details are accepted.
void ZuvivaPlayerProfileController::UpdateModelWithNewDetails(const UpdatePlayerDetails& updatedDetails) {
    _player->selectedNickName = updatedDetails.NewName;
    _player->selectedAvatarId = updatedDetails.NewAvatarId;
}

void ZuvivaPlayerProfileController::SendUpdatePlayerDetailsCommand(const UpdatePlayerDetails& updatedDetails) {
    MMessage message("L4");
    // The name goes first and the avatar id second; the fields are told apart by position, so the
    // order must stay.
    MessageWriteExtension::Add(message, std::string_view(updatedDetails.NewName));
    MessageWriteExtension::Add(message, std::string_view(updatedDetails.NewAvatarId));
    if (_hooks.send)
        _hooks.send(std::move(message));
    // Compared with the avatar in force, not the selected one, so a change is still noticed after
    // the model has taken the new selection.
    if (_player->avatarId() != updatedDetails.NewAvatarId && _hooks.reportAnalyticsEvent)
        _hooks.reportAnalyticsEvent("New Avatar Selected");
}

void ZuvivaPlayerProfileController::SendUpdatePlayerDetailsCommandAndUpdateModel(
    const UpdatePlayerDetails& updatedDetails) {
    // The selection is stored before sending, so it is already in place when an answer is handled.
    UpdateModelWithNewDetails(updatedDetails);
    SendUpdatePlayerDetailsCommand(updatedDetails);
}

void ZuvivaPlayerProfileController::ApplyAcceptedDetails() {
    // Each value is applied only if one was selected, so changing one leaves the other alone.
    if (_player->selectedAvatarId)
        _player->SetAvatarId(_player->selectedAvatarId);
    if (_player->selectedNickName)
        _player->SetNickname(*_player->selectedNickName);
}

void ZuvivaPlayerProfileController::HandleUpdateDetailsResponseStatus(int status) {
    if (_hooks.showMessagePopup)
        _hooks.showMessagePopup(DescribeUpdateDetailsStatus(status));
}

UpdateDetailsMessage ZuvivaPlayerProfileController::DescribeUpdateDetailsStatus(int status) {
    UpdateDetailsMessage message;
    // A status outside the listed ones falls to the default case and gives the message with its
    // initial contents. Only OK makes the button clear all popups; a rejected name sets just the
    // text.
    switch (static_cast<UpdateDetailsResponseStatus>(status)) {
    case UpdateDetailsResponseStatus::OK:
        message.description = "Your profile has been updated";
        message.buttonClearsAllPopups = true;
        break;
    case UpdateDetailsResponseStatus::ILLEGAL_CHARACTERS:
    case UpdateDetailsResponseStatus::OFFENSIVE_WORD:
        message.description = "Please try another name";
        break;
    default:
        break;
    }
    return message;
}

} // namespace zuviva
