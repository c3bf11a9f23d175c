#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class StoredSettings;
}

namespace zuviva {

/// The avatar catalogue: which avatars exist, which one stands in for an unknown id, and the default avatar drawn
/// once for this device and kept across runs. An avatar id is the name of its sprite.
class AvatarSettings {
public:
    /// Stored without the app's key prefix.
    static constexpr std::string_view DEFAULT_AVATAR_CHOSEN_GUID = "defaultAvatarChosen";

    /// Gives an index from 0 to count - 1.
    using RandomIndex = std::function<std::size_t(std::size_t count)>;

    AvatarSettings(std::vector<std::string> avatars, std::vector<std::string> defaultRandomAvatars,
                   engine::StoredSettings& store, RandomIndex randomIndex = {});

    /// The avatar to show for `avatarId`: itself when the catalogue has it, else the device's default avatar.
    std::string ResolveAvatarId(std::string_view avatarId);
    /// The default avatar drawn on this device; drawn again only when the stored one is no longer a default.
    /// Empty when the catalogue has no default avatars.
    std::string GetDefaultAvatar();
    /// The avatar to show for an opponent's `avatarId`: itself when the catalogue has it, else one of the defaults
    /// picked by `opponentName`, so that the search, the table and the results show the same face. It is never the
    /// face that the player shows for `playerAvatarId`, and it leaves the device's own default as it is.
    std::string ResolveOpponentAvatarId(std::string_view avatarId, std::string_view opponentName,
                                        std::string_view playerAvatarId);
    bool HasAvatar(std::string_view avatarId) const;
    /// The app's avatars, "01" to "14"; each is also a default.
    static std::vector<std::string> AppAvatars();
    /// The sprite that every screen shows for `avatarId`, through the app's catalogue and the stored settings.
    static std::string AppAvatarSprite(std::string_view avatarId);
    /// The sprite that every screen shows for an opponent, as `ResolveOpponentAvatarId` picks it.
    static std::string AppOpponentAvatarSprite(std::string_view avatarId, std::string_view opponentName,
                                               std::string_view playerAvatarId);
    const std::vector<std::string>& Avatars() const { return _avatars; }

private:
    std::vector<std::string> _avatars;
    std::vector<std::string> _defaultRandomAvatars;
    engine::StoredSettings& _store;
    RandomIndex _randomIndex;
};

} // namespace zuviva
