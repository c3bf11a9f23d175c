#pragma once

#include "lobby/screen/LobbyVisualSettings.h"
#include <optional>
#include <string>
#include <vector>

#include "comms/models/lobby/TableModel.h"
#include "engine/anim/clips/Clip.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "services/profile/AccountScreens.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

class GameTableTargetPicker;
class LobbyFooterView;
class GameTableVariantPicker;
class ZuvivaRoomsView;

/// The lobby screen: one room at a time with its background, title and page dot, the variant toggles and target
/// picker that filter the room's tables, and the table cards. It keeps the lobby's selection, stores the player's
/// picks, pages between rooms and locks its own input while it animates.
class ZuvivaLobbyView final : public engine::Component {
public:
    static constexpr std::string_view PLAYER_SETTINGS_LOBBY_SELECTED_VARIANT = "Lobby_Selected_Variant";
    static constexpr std::string_view PLAYER_SETTINGS_LOBBY_SELECTED_TARGET = "Lobby_Selected_Target";

    static void Describe(engine::ComponentDescription<ZuvivaLobbyView>& description);

    ZuvivaGameVariant SelectedGameVariant() const { return _selectedGameVariant; }
    void SetSelectedGameVariant(ZuvivaGameVariant variant) { _selectedGameVariant = variant; }
    int SelectedTableTarget() const { return _selectedTableTarget; }
    int CurrentRoomIndex() const { return _currentRoomIndex; }
    /// The lobby model's selected room, or none.
    RoomPtr SelectedRoom() const;
    bool IsDisplayed() const;
    /// Whether the screen is shut to taps, as while its entry plays or a claim runs.
    bool IsInputLocked() const;
    /// The footer with the feature banners, none when the screen has none.
    const engine::Ref<LobbyFooterView>& FooterView() const { return _footerView; }

    void SetTableTarget(int tableTarget);
    void OnNewVariantSelected(int variant);
    void OnNewTargetSelected(int target, int index);
    void RefreshLobby();
    /// The header's avatar shows the avatar of that id, or the device's default for an unknown one.
    void UpdatePlayerAvatar(const std::string& newAvatar);
    void LoadRoom(int roomIndex, bool shouldAnimate);
    void MoveToNextRoom();
    void MoveToPreviousRoom();
    bool IsRoomAvailable(int roomIndex) const;
    void ChangeRoomWithoutAnimation();
    /// Puts the selected room's art up; the room clip calls it while the rooms cross.
    void UpdateRoomGraphics();
    /// The selected room's background and title; a background loaded beforehand is used when it is the room's.
    void ShowRoomGraphics(std::optional<engine::Sprite> preloadedBackground);
    void UpdateTablesOnRoomChange();
    void UpdateTablesWithoutAnimation();
    engine::Task<> PlayInAnimation();
    /// Celebrates the shown tables among `unlockedTableIds` that a level-up opened; ends on a tap.
    engine::Task<> PlayTablesUnlockedAnimation(std::vector<int> unlockedTableIds);
    void SetLobbyInputLock(bool shouldLock);
    /// The profile popup on a tab; the lobby stays out of sight and out of reach until it closes.
    engine::Task<> ShowPlayerProfile(ProfileTab tab);
    /// The profile popup by any route (the header, an in-app message): with a lobby, through it, so that the lobby
    /// hides under the profile alike; ends when the profile closes.
    static engine::Task<> OpenPlayerProfile(ProfileTab tab);

    /// Raised when the player picks another variant.
    engine::Event<> VariantChanged;

protected:
    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;

private:
    int RoomCount() const;
    /// The rooms' art, from the lobby's shared art settings.
    const std::vector<LobbyVisualSettings::LobbyRoomVisualData>& Rooms() const;
    bool IsAnimating() const;
    /// An arrow that would page past the first or the last room steps aside.
    void UpdatePagingButtons();
    /// Draws the lobby and lets it take taps, or neither.
    void SetLobbyCanvasShown(bool shown);

    engine::Ref<ZuvivaRoomsView> _roomsView;
    engine::Ref<GameTableTargetPicker> _tableTargetPicker;
    engine::Ref<GameTableVariantPicker> _tableVariantPicker;
    engine::Ref<engine::ui::Image> _currentRoomBg;
    engine::Ref<engine::ui::Image> _nextRoomBg;
    engine::Ref<engine::ui::Text> _currentRoomTitle;
    engine::Ref<engine::Node> _navigationBarDot;
    engine::Ref<engine::ui::Image> _avatarImage;
    engine::Ref<engine::Node> _inputBlocker;
    engine::Ref<engine::ui::CanvasGroup> _lobbyCanvas;
    engine::Ref<engine::Node> _previousRoomButton;
    engine::Ref<engine::Node> _nextRoomButton;
    engine::Ref<LobbyFooterView> _footerView;
    engine::ClipKey _inAnimation;
    engine::ClipKey _roomChangeAnimation;
    std::string _lobbyVisualSettings = LobbyVisualSettings::kTemplate;
    mutable std::shared_ptr<const LobbyVisualSettings> _visualSettings;

    ZuvivaGameVariant _selectedGameVariant = ZuvivaGameVariant::Block;
    int _selectedTableTarget = 0;
    int _currentRoomIndex = 0;
};

} // namespace zuviva
