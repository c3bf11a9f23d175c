/*
 * Runs the lobby screen: paging between rooms, choosing a variant and a target score, and showing
 * or locking the whole view. The chosen variant, target and room index are the shared state;
 * handlers update them first and then ask the rooms view to refresh its tables with them. A room
 * change goes through LoadRoom, which either starts the paging clip or redraws everything at once.
 * The target has to be settled against the new room before the tables are refreshed, because the
 * refresh receives it as an argument.
 */
#include "lobby/screen/ZuvivaLobbyView.h"

#include <algorithm>

#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "lobby/LobbyController.h"
#include "lobby/footer/LobbyBanner.h"
#include "lobby/screen/GameTableTargetPicker.h"
#include "lobby/screen/GameTableVariantPicker.h"
#include "lobby/screen/LobbyTableFilter.h"
#include "lobby/screen/ZuvivaRoomsView.h"
#include "platform/PlatformServices.h"
#include "platform/haptics/Haptics.h"
#include "progression/profile/AvatarSettings.h"
#include "services/profile/PlayerProfilePopup.h"
#include "ui/ContentLists.h"
#include "zuviva/match/services/AudioController.h"

#include <fmt/format.h>

namespace zuviva {

// The methods below use the required parts without a test, so turning one of them into an optional
// field means adding a check wherever it is used.
void ZuvivaLobbyView::Describe(engine::ComponentDescription<ZuvivaLobbyView>& description) {
    description.Required("_roomsView", &ZuvivaLobbyView::_roomsView)
        .Required("_tableTargetPicker", &ZuvivaLobbyView::_tableTargetPicker)
        .Required("_tableVariantPicker", &ZuvivaLobbyView::_tableVariantPicker)
        .Required("_currentRoomBg", &ZuvivaLobbyView::_currentRoomBg)
        .Required("_nextRoomBg", &ZuvivaLobbyView::_nextRoomBg)
        .Required("_currentRoomTitle", &ZuvivaLobbyView::_currentRoomTitle)
        .Required("_navigationBarDot", &ZuvivaLobbyView::_navigationBarDot)
        .Field("_avatarImage", &ZuvivaLobbyView::_avatarImage)
        .Field("_inputBlocker", &ZuvivaLobbyView::_inputBlocker)
        .Field("_lobbyCanvas", &ZuvivaLobbyView::_lobbyCanvas)
        .Field("_previousRoomButton", &ZuvivaLobbyView::_previousRoomButton)
        .Field("_nextRoomButton", &ZuvivaLobbyView::_nextRoomButton)
        .Field("_footerView", &ZuvivaLobbyView::_footerView)
        .Field("_inAnimation", &ZuvivaLobbyView::_inAnimation)
        .Required("_roomChangeAnimation", &ZuvivaLobbyView::_roomChangeAnimation)
        .Field("_lobbyVisualSettings", &ZuvivaLobbyView::_lobbyVisualSettings)
        .Action("MoveToNextRoom", &ZuvivaLobbyView::MoveToNextRoom)
        .Action("MoveToPreviousRoom", &ZuvivaLobbyView::MoveToPreviousRoom)
        .Action("UpdateRoomGraphics", &ZuvivaLobbyView::UpdateRoomGraphics)
        .Action("UpdateTablesOnRoomChange", &ZuvivaLobbyView::UpdateTablesOnRoomChange);
}

const std::vector<LobbyVisualSettings::LobbyRoomVisualData>& ZuvivaLobbyView::Rooms() const {
    // The function returns a reference, so the empty answer has to outlive the call.
    static const std::vector<LobbyVisualSettings::LobbyRoomVisualData> none;
    // The settings are loaded on first use and then held by this view. A failed load is tried
    // again on the next call.
    if (!_visualSettings)
        _visualSettings = LobbyVisualSettings::Load(_lobbyVisualSettings);
    return _visualSettings ? _visualSettings->RoomVisuals() : none;
}

engine::Task<> ZuvivaLobbyView::PlayTablesUnlockedAnimation(std::vector<int> unlockedTableIds) {
    co_await _roomsView->PlayTablesUnlocked(std::move(unlockedTableIds));
}

void ZuvivaLobbyView::OnEnabled() {
    if (Bg::HasC() && Bg::C().audio)
        Bg::C().audio->ReapplySwitches();
}

void ZuvivaLobbyView::OnStart() {
    _tableTargetPicker->OnNewTargetSelected.Subscribe(
        *this, [this](int target, int index) { OnNewTargetSelected(target, index); });
    // A new avatar is taken once the server has accepted it, which may be after the profile has closed.
    Bg::M().player->AvatarChanged.Subscribe(*this, [this](const std::string& avatar) { UpdatePlayerAvatar(avatar); });
    if (Bg::HasC() && Bg::C().lobby)
        Bg::C().lobby->InitLobby();
}

void ZuvivaLobbyView::OnDisabled() {
    if (Bg::HasC() && Bg::C().lobby)
        Bg::C().lobby->StopLobbyTimers();
}

RoomPtr ZuvivaLobbyView::SelectedRoom() const {
    const LobbyModel& lobby = *Bg::M().lobby;
    const auto& rooms = lobby.Rooms();
    // The index lives in the model and may not fit the present list, for example before rooms have
    // arrived; callers then get a null room.
    if (!rooms || lobby.SelectedRoomIndex < 0 || lobby.SelectedRoomIndex >= static_cast<int>(rooms->size()))
        return nullptr;
    return (*rooms)[lobby.SelectedRoomIndex];
}

bool ZuvivaLobbyView::IsDisplayed() const {
    auto node = GetNode().Lock();
    return node && node->ActiveSelf();
}

// Settles the wished target against what the room offers for the variant, with the present target
// as the other candidate, and marks the result in the picker. It does not refresh the tables;
// callers do that afterwards.
void ZuvivaLobbyView::SetTableTarget(int tableTarget) {
    const auto targets = LobbyTableFilter::DistinctTargets(SelectedRoom(), _selectedGameVariant);
    const auto pick = LobbyTableFilter::Resolve(targets, tableTarget, _selectedTableTarget);
    _selectedTableTarget = pick.target;
    _tableTargetPicker->SetSelectedTargetVisuals(pick.target, static_cast<int>(pick.index));
}

namespace {

void PlayMediumHaptic() {
    if (auto haptics = Platform().haptics)
        haptics->Play(HapticPreset::MediumImpact);
}

void PlayLobbySound(SfxType sound) {
    if (!Bg::HasC() || !Bg::C().audio)
        return;
    try {
        Bg::C().audio->PlaySound(sound);
    } catch (const std::exception& error) {
        // A missing sound leaves the lobby silent, never stuck.
        engine::LogWarning("Sound {} could not play: {}", GroupName(sound), error.what());
    }
}

} // namespace

void ZuvivaLobbyView::OnNewVariantSelected(int variant) {
    // The numbers 0 to 2 are accepted. Picking the variant already shown does nothing, which
    // spares a save, a sound and a round of flips.
    if (variant == static_cast<int>(_selectedGameVariant) || variant < 0 || variant > 2)
        return;
    _selectedGameVariant = static_cast<ZuvivaGameVariant>(variant);
    auto& settings = engine::Service<engine::StoredSettings>();
    settings.SetInt(PLAYER_SETTINGS_LOBBY_SELECTED_VARIANT, variant);
    settings.Save();
    VariantChanged.Raise();
    _tableVariantPicker->SetVariant(_selectedGameVariant);
    PlayLobbySound(SfxType::Lobby_Table_Flip_Variant);
    PlayMediumHaptic();
    // A variant change keeps the picker's position, not its value.
    const auto options = _tableTargetPicker->Targets();
    const int index = _tableTargetPicker->SelectedTargetIndex;
    // The option at the kept position counts only if it is active. With position 2 selected and an
    // active third option whose target is 150, the choice becomes 150, whatever it was before.
    if (index >= 0 && index < static_cast<int>(options.size()) && options[index]->GetNode()->ActiveSelf()) {
        _selectedTableTarget = options[index]->Target;
        _tableTargetPicker->SetSelectedTargetVisuals(_selectedTableTarget, index);
    } else {
        // The new variant offers fewer targets than that position: the room's own fallback, with its own name.
        SetTableTarget(_selectedTableTarget);
    }
    // The task is not awaited: the handler returns without waiting for the cards to finish
    // turning. The target must be final by now, since it is passed here.
    std::ignore =
        _roomsView->RefreshTablesAsync(_selectedGameVariant, _selectedTableTarget, LobbyTableAnimationType::Filtering);
}

void ZuvivaLobbyView::OnNewTargetSelected(int target, int /*index*/) {
    if (target == _selectedTableTarget)
        return;
    _selectedTableTarget = target;
    PlayMediumHaptic();
    const auto targets = LobbyTableFilter::DistinctTargets(SelectedRoom(), _selectedGameVariant);
    auto& settings = engine::Service<engine::StoredSettings>();
    // What is stored is what TargetToStore makes of the target and the room's list, while the view
    // goes on with the target itself.
    settings.SetInt(PLAYER_SETTINGS_LOBBY_SELECTED_TARGET, LobbyTableFilter::TargetToStore(targets, target));
    settings.Save();
    std::ignore =
        _roomsView->RefreshTablesAsync(_selectedGameVariant, _selectedTableTarget, LobbyTableAnimationType::Filtering);
}

void ZuvivaLobbyView::RefreshLobby() {
    const PlayerModel& player = *Bg::M().player;
    UpdatePlayerAvatar(player.GetAvatarId().value_or(""));
    _tableVariantPicker->SetVariant(_selectedGameVariant);
    // The room is loaded even if its index has not changed, so its tables, target and graphics are
    // redrawn. An index that is no page of the lobby leaves them as they are.
    LoadRoom(Bg::M().lobby->SelectedRoomIndex, false);
}

void ZuvivaLobbyView::UpdatePlayerAvatar(const std::string& newAvatar) {
    if (!_avatarImage)
        return;
    // An avatar for which the app has no sprite keeps the picture already shown.
    if (const auto sprite = AvatarSettings::AppAvatarSprite(newAvatar); !sprite.empty())
        _avatarImage->SetSprite(sprite);
}

int ZuvivaLobbyView::RoomCount() const {
    const auto& rooms = Bg::M().lobby->Rooms();
    if (!rooms)
        return 0;
    // The special room holds the tables fetched for the features and the messages; it is no page of the lobby.
    const auto shown = std::ranges::count_if(
        *rooms, [](const RoomPtr& room) { return room && room->id != LobbyModel::SPECIAL_ROOM_ID; });
    // A room needs both data and art to be a page. With five rooms in the model, one of them the
    // special one, and art for three, the count is min(3, 4) = 3.
    return static_cast<int>(std::min<std::size_t>(Rooms().size(), static_cast<std::size_t>(shown)));
}

bool ZuvivaLobbyView::IsRoomAvailable(int roomIndex) const {
    return roomIndex >= 0 && roomIndex < RoomCount();
}

// Any clip on the lobby's own player counts, the entrance clip as well as the paging one. A node
// without a player is never animating.
bool ZuvivaLobbyView::IsAnimating() const {
    auto player = GetNode()->GetComponent<engine::ClipPlayer>();
    return player && player->IsPlaying();
}

void ZuvivaLobbyView::LoadRoom(int roomIndex, bool shouldAnimate) {
    if (!IsRoomAvailable(roomIndex))
        return;
    // Both indexes move together, because the paging buttons go by the view's index while the
    // graphics go by the model's. For an unchanged room this block is skipped, but the redraw
    // below still runs.
    if (roomIndex != _currentRoomIndex) {
        _currentRoomIndex = roomIndex;
        Bg::M().lobby->SelectedRoomIndex = roomIndex;
        // The new picture goes to the second background, so the current one can stay in view until
        // ShowRoomGraphics replaces it.
        _nextRoomBg->SetSprite(Rooms()[roomIndex].Background);
        _navigationBarDot->SetSiblingIndex(static_cast<std::size_t>(roomIndex));
    }
    if (shouldAnimate) {
        PlayLobbySound(SfxType::Paging_Between_Rooms);
        // This branch changes neither tables, target nor title. UpdateRoomGraphics and
        // UpdateTablesOnRoomChange do that work, and Describe registers both as actions so that
        // content can call them by name.
        GetNode()->GetComponent<engine::ClipPlayer>()->Play(_roomChangeAnimation);
    } else {
        ChangeRoomWithoutAnimation();
    }
}

void ZuvivaLobbyView::MoveToNextRoom() {
    // LoadRoom moves the index as soon as it is called, so a second tap during the clip would skip
    // on to another room before the first had been shown.
    if (IsAnimating() || !IsRoomAvailable(_currentRoomIndex + 1))
        return;
    Bg::Report("[Lobby]Moving to next room");
    LoadRoom(_currentRoomIndex + 1, true);
}

void ZuvivaLobbyView::MoveToPreviousRoom() {
    // Room 0 has none before it. The upper bound needs no test here, as LoadRoom checks the index
    // again.
    if (IsAnimating() || _currentRoomIndex < 1)
        return;
    Bg::Report("[Lobby]Moving to previous room");
    LoadRoom(_currentRoomIndex - 1, true);
}

void ZuvivaLobbyView::ChangeRoomWithoutAnimation() {
    // The target list belongs to the room: a room without the present target falls back to its lowest.
    _tableTargetPicker->UpdateVisuals();
    // This must come before the refresh, which would otherwise ask the new room for a target it
    // may not have.
    SetTableTarget(_selectedTableTarget);
    std::ignore =
        _roomsView->RefreshTablesAsync(_selectedGameVariant, _selectedTableTarget, LobbyTableAnimationType::None);
    UpdateRoomGraphics();
}

void ZuvivaLobbyView::UpdateRoomGraphics() {
    ShowRoomGraphics(std::nullopt);
}

void ZuvivaLobbyView::ShowRoomGraphics(std::optional<engine::Sprite> preloadedBackground) {
    // The buttons are updated before the index is checked, so they are right even when the room
    // has no art and the rest is left alone.
    UpdatePagingButtons();
    const int index = Bg::M().lobby->SelectedRoomIndex;
    if (index < 0 || index >= static_cast<int>(Rooms().size()))
        return;
    const auto& room = Rooms()[index];
    // A preloaded picture is used only if its key is still this room's background; one loaded for
    // another room is ignored and the usual path is taken.
    if (preloadedBackground && preloadedBackground->key == room.Background) {
        _currentRoomBg->SetSprite(std::move(*preloadedBackground));
    } else if (const auto* shown = _currentRoomBg->KnownSprite(); !shown || shown->key != room.Background) {
        // Naming the picture again would let go of the one shown, and its page would be freed and read anew at the
        // next draw: a background is megabytes and tens of milliseconds of decoding.
        _currentRoomBg->SetSprite(room.Background);
    }
    _currentRoomTitle->SetText(room.Title);
}

void ZuvivaLobbyView::UpdatePagingButtons() {
    if (_previousRoomButton)
        _previousRoomButton->SetActive(_currentRoomIndex >= 1);
    // With three rooms and the last one, index 2, on show, index 3 is not available and the button
    // is hidden.
    if (_nextRoomButton)
        _nextRoomButton->SetActive(IsRoomAvailable(_currentRoomIndex + 1));
}

// The table half of an animated room change: the same steps as ChangeRoomWithoutAnimation, but the
// cards turn over and the graphics are left to UpdateRoomGraphics.
void ZuvivaLobbyView::UpdateTablesOnRoomChange() {
    _tableTargetPicker->UpdateVisuals();
    SetTableTarget(_selectedTableTarget);
    std::ignore =
        _roomsView->RefreshTablesAsync(_selectedGameVariant, _selectedTableTarget, LobbyTableAnimationType::RoomChange);
}

// Redraws the tables for the present variant and target as they stand. The target is not settled
// again, so after a room change one of the other two paths is needed.
void ZuvivaLobbyView::UpdateTablesWithoutAnimation() {
    std::ignore =
        _roomsView->RefreshTablesAsync(_selectedGameVariant, _selectedTableTarget, LobbyTableAnimationType::None);
}

engine::Task<> ZuvivaLobbyView::PlayInAnimation() {
    // The clip only brings the tables in, over a header, footer and room that show whole from its first frame: the
    // lobby takes taps while it plays, as a player sees them, and a table takes its tap as it grows in. Paging
    // waits for the clip's end, so nothing replaces it half-way.
    SetLobbyInputLock(false);
    // Without a clip name in the template the task ends here, with the input already unlocked.
    if (!_inAnimation.name.empty())
        co_await GetNode()->GetComponent<engine::ClipPlayer>()->PlayAsync(_inAnimation);
}

bool ZuvivaLobbyView::IsInputLocked() const {
    // The blocker's parents count too: under an inactive parent it stops no taps, and the lobby is
    // reported as unlocked. A template without a blocker is never locked.
    return _inputBlocker && _inputBlocker->ActiveInHierarchy();
}

void ZuvivaLobbyView::SetLobbyInputLock(bool shouldLock) {
    Bg::Report(std::string("[Lobby]Lobby input state changed to: ") + (shouldLock ? "Locked" : "Unlocked"));
    if (_inputBlocker)
        _inputBlocker->SetActive(shouldLock);
}

engine::Task<> ZuvivaLobbyView::ShowPlayerProfile(ProfileTab tab) {
    // The view may be destroyed while the coroutine waits, so after each wait it is reached
    // through this reference and not through its own members.
    const auto self = engine::Ref<ZuvivaLobbyView>::From(*this);
    const auto popup = co_await AccountScreens::OpenPlayerProfile(tab);
    // If no popup opened, nothing is hidden, so the lobby cannot be left invisible with no close
    // to bring it back.
    if (!popup || !self)
        co_return;
    // The profile covers the whole screen: the lobby below it is neither drawn nor reachable.
    self->SetLobbyCanvasShown(false);
    co_await popup->WaitForPopupClose({});
    // A lobby torn down meanwhile (a sign-in switch, a restart) is left alone.
    if (self)
        self->SetLobbyCanvasShown(true);
}

engine::Task<> ZuvivaLobbyView::OpenPlayerProfile(ProfileTab tab) {
    // With a lobby view on hand the profile opens through it, so that the lobby is hidden
    // underneath; otherwise the profile is shown by itself.
    const auto node = Bg::V().lobby().Lock();
    if (const auto view = node ? node->GetComponent<ZuvivaLobbyView>().Lock() : nullptr)
        co_await view->ShowPlayerProfile(tab);
    else
        co_await AccountScreens::ShowPlayerProfile(tab);
}

void ZuvivaLobbyView::SetLobbyCanvasShown(bool shown) {
    if (!_lobbyCanvas)
        return;
    // The three settings change together: transparency alone would hide the lobby but leave its
    // buttons able to take taps.
    _lobbyCanvas->SetAlpha(shown ? 1.0f : 0.0f);
    _lobbyCanvas->SetBlocksRaycasts(shown);
    _lobbyCanvas->SetInteractable(shown);
}

} // namespace zuviva
