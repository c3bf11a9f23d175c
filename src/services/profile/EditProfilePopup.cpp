/*
 * Runs the popup in which the player changes name and avatar. `OnStart` copies the present values
 * into `_edit`, which holds the pending ones from then on; typing and avatar presses go through
 * it, and its `HasChanges` decides whether saving is possible. The player model stays untouched
 * until the save, which updates it and sends the same details to the server. Closing with changes
 * passes them to a popup that asks about saving.
 */
#include "services/profile/EditProfilePopup.h"

#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "services/profile/AccountScreens.h"
#include "services/profile/SelectableAvatarView.h"
#include "services/profile/WouldYouLikeToSaveYourChangesPopup.h"
#include "ui/popups/manager/BgPopupManager.h"

#include <fmt/format.h>

namespace zuviva {

void EditProfilePopup::Describe(engine::ComponentDescription<EditProfilePopup>& description) {
    description.Required("_mainCanvasGroup", &EditProfilePopup::_mainCanvasGroup)
        .Required("_avatarsContainer", &EditProfilePopup::_avatarsContainer)
        .Field("_avatarTemplate", &EditProfilePopup::_avatarTemplate)
        .Required("userId", &EditProfilePopup::_userId)
        .Required("_playerNameInput", &EditProfilePopup::_playerNameInput)
        .Required("_playerAvatarImage", &EditProfilePopup::_playerAvatarImage)
        .Required("_saveButton", &EditProfilePopup::_saveButton)
        .Required("_saveButtonClickableState", &EditProfilePopup::_saveButtonClickableState)
        .Required("_saveButtonUnclickableState", &EditProfilePopup::_saveButtonUnclickableState)
        .Action("CloseBottunOnClick", &EditProfilePopup::CloseBottunOnClick)
        .Action("ValidateText", &EditProfilePopup::ValidateText)
        .Action("OnSaveButtonClick", &EditProfilePopup::OnSaveButtonClick);
}

void EditProfilePopup::OnStart() {
    // Without a model the popup still opens, with user id 0 and an empty name.
    int userId = 0;
    std::string name;
    std::string avatarId;
    if (Bg::instance().HasM()) {
        const PlayerModel& player = *Bg::M().player;
        userId = player.user_id();
        name = player.nickname();
        avatarId = player.GetAvatarId().value_or("");
    }
    // Resolved before the edit begins, so the edit, the large picture and the mark in the list all
    // start from the same id.
    avatarId = AccountScreens::AvatarCatalogue().ResolveAvatarId(avatarId);
    _userId->SetText(fmt::format("User ID: {}", userId));
    _edit.emplace(name, avatarId);
    // `ValidateText` is also registered as an action, so it can run before the subscription below
    // exists. The flag keeps this first fill from being treated as typing.
    _validating = true;
    _playerNameInput->SetText(name);
    _validating = false;
    // Every change goes through the cleaning: the server's message has no escaping.
    _playerNameInput->valueChanged.Subscribe(*this, [this](const std::string&) { ValidateText(); });
    _saveButton->clicked.Subscribe(*this, [this] { OnSaveButtonClick(); });
    ChangeSaveButtonState(false);
    InitAvatarSprites();
}

void EditProfilePopup::InitAvatarSprites() {
    _playerAvatarImage->SetSprite(AvatarSpriteKey(_edit->CurrentAvatarId()));
    auto* app = engine::Application::Current();
    // Without a running app there is no template library: the current avatar is shown, but no list
    // to choose from.
    if (!app)
        return;
    const auto& avatars = AccountScreens::AvatarCatalogue().Avatars();
    _avatars.clear();
    _avatars.reserve(avatars.size());
    for (const auto& avatarId : avatars) {
        auto node = app->Library().Instantiate(_avatarTemplate, _avatarsContainer);
        auto view = node ? node->GetComponentInChildren<SelectableAvatarView>() : nullptr;
        // One template serves the whole list, so the first failure ends the loop instead of
        // logging the same error for each avatar. Views made before it stay.
        if (!view) {
            engine::LogError("The avatar template {} has no avatar view", _avatarTemplate);
            return;
        }
        view->SetAvatar(avatarId);
        view->SetCheckerAndEffectState(avatarId == _edit->CurrentAvatarId());
        view->AvatarPressed.Subscribe(*this, [this](const std::string& id) { OnAvatarPressed(id); });
        _avatars.emplace_back(view);
    }
}

void EditProfilePopup::ValidateText() {
    // Stops the nested call when the `SetText` below reports a change of its own; without the flag
    // the cleaning would call itself again.
    if (_validating || !_edit)
        return;
    const std::string text = _playerNameInput->Value();
    const std::string validated = _edit->ValidateText(text);
    // The field is written only if the cleaning altered the text, so acceptable typing is not
    // replaced under the player's cursor.
    if (validated != text) {
        _validating = true;
        _playerNameInput->SetText(validated);
        _validating = false;
    }
    // Asked after the cleaning, so a typed character that was removed again does not count as a
    // change by itself.
    ChangeSaveButtonState(_edit->HasChanges());
}

void EditProfilePopup::OnAvatarPressed(const std::string& avatarId) {
    if (!_edit)
        return;
    _edit->SelectAvatar(avatarId);
    _playerAvatarImage->SetSprite(AvatarSpriteKey(avatarId));
    // Every view is set again, not just the pressed one, which also clears the previous mark.
    // Empty references are skipped.
    for (const auto& view : _avatars)
        if (view)
            view->SetCheckerAndEffectState(view->AvatarId() == avatarId);
    ChangeSaveButtonState(_edit->HasChanges());
}

void EditProfilePopup::ChangeSaveButtonState(bool on) {
    // Kept beside the button's own state because `OnSaveButtonClick` can also be reached as an
    // action, without the button's check.
    _saveEnabled = on;
    _saveButton->SetInteractable(on);
    _saveButtonClickableState->SetActive(on);
    _saveButtonUnclickableState->SetActive(!on);
}

void EditProfilePopup::OnSaveButtonClick() {
    if (!_saveEnabled || !_edit)
        return;
    // Switched off first: if one press arrives both as the button's event and as the action, the
    // second call finds `_saveEnabled` false and stops.
    ChangeSaveButtonState(false);
    // Input is shut off for the whole popup, so the player cannot go on editing after the details
    // below are taken.
    _mainCanvasGroup->SetInteractable(false);
    _mainCanvasGroup->SetBlocksRaycasts(false);
    const UpdatePlayerDetails details = _edit->Details();
    if (!Bg::HasC() || !Bg::C().profile) {
        engine::LogError("No profile controller to send the new name and avatar to");
        return;
    }
    // The model changes at once, before the server has answered; both calls get the same copy of
    // the details.
    Bg::C().profile->UpdateModelWithNewDetails(details);
    Bg::C().profile->SendUpdatePlayerDetailsCommand(details);
}

void EditProfilePopup::CloseBottunOnClick() {
    if (!HasPlayerDataChanged()) {
        // The queue ignores a profile popup while one is up, so this leaves the popup as it is.
        if (auto manager = BgPopupManager::Current())
            manager->DisplayPopup(PopupType::Player_Profile, PopupDisplayMode::ShowAndRemove);
        return;
    }
    // The details are taken now, as they stand when the player closes the popup.
    std::ignore = AskToSaveChanges(_edit->Details());
}

// The details come by value, so they live in the coroutine during the wait. After it, no member of
// this popup is touched, since the question may have taken its place.
engine::Task<> EditProfilePopup::AskToSaveChanges(UpdatePlayerDetails details) {
    auto manager = BgPopupManager::Current();
    if (!manager) {
        engine::LogError("No popup queue to ask about the profile changes on");
        co_return;
    }
    auto popup = co_await manager->DisplayPopup<WouldYouLikeToSaveYourChangesPopup>(
        PopupType::Player_Profile_Should_Save_Changes, PopupDisplayMode::ShowAndRemove);
    // If the question could not be shown, the details are dropped and nothing is saved.
    if (popup)
        popup->Initialize(std::move(details));
}

} // namespace zuviva
