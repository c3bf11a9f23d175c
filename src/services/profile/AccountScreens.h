#pragma once

#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "progression/profile/AvatarSettings.h"

#include <memory>

namespace zuviva {

class PlayerProfilePopup;
class TileSkinsController;

/// The tabs of the profile popup, in the wire's numbers: the profile's own, beside which a feature adds its tab at a
/// number of its own (`PlayerProfilePopup::AddTab`).
enum class ProfileTab { Profile = 0, Tiles = 2, Boards = 3 };

/// Opens the player's own screens, settings and profile, from the lobby and from messages, and answers what they
/// ask of the rest of the app: the sound switches, the avatar catalogue, the tile skins and the social sign-in.
class AccountScreens {
public:
    struct Switches {
        bool sfx = true;
        bool music = true;
        bool vibration = true;
        bool vibrationSupported = false;
    };

    AccountScreens();

    /// The settings popup, in place of the popup on screen.
    static engine::Task<> ShowPlayerSettings();
    /// The profile popup on a tab, in place of the popup on screen.
    static engine::Task<> ShowPlayerProfile(ProfileTab tab);
    /// The same, handing back the popup once it is up on its tab; none when it could not be shown.
    static engine::Task<engine::Ref<PlayerProfilePopup>> OpenPlayerProfile(ProfileTab tab);

    std::shared_ptr<TileSkinsController> tileSkins;

    AvatarSettings& Avatars() { return *_avatars; }
    /// The running app's avatars, or the built-in catalogue where no app runs.
    static AvatarSettings& AvatarCatalogue();

    // What the popups read, from the controller root when there is one.
    static Switches ReadSwitches();
    static bool CanConnectSocial();
    /// The social network's connect, with its dialog: true once the player is signed in, and then the lobby is
    /// being rebuilt for the social user.
    static engine::Task<bool> ConnectSocial();
    /// None before the controller root exists.
    static AccountScreens* Current();

private:
    std::unique_ptr<AvatarSettings> _avatars;
};

} // namespace zuviva
