#include "progression/profile/AvatarSettings.h"

#include "core/log/AppLog.h"
#include "engine/storage/StoredSettings.h"

#include <algorithm>
#include <random>

namespace zuviva {

AvatarSettings::AvatarSettings(std::vector<std::string> avatars, std::vector<std::string> defaultRandomAvatars,
                               engine::StoredSettings& store, RandomIndex randomIndex)
    : _avatars(std::move(avatars)),
      _defaultRandomAvatars(std::move(defaultRandomAvatars)),
      _store(store),
      _randomIndex(std::move(randomIndex)) {
    if (!_randomIndex)
        _randomIndex = [generator = std::mt19937(std::random_device{}())](std::size_t count) mutable {
            return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
        };
}

bool AvatarSettings::HasAvatar(std::string_view avatarId) const {
    return std::ranges::find(_avatars, avatarId) != _avatars.end();
}

std::string AvatarSettings::ResolveAvatarId(std::string_view avatarId) {
    return HasAvatar(avatarId) ? std::string(avatarId) : GetDefaultAvatar();
}

std::string AvatarSettings::GetDefaultAvatar() {
    const auto stored = _store.GetString(DEFAULT_AVATAR_CHOSEN_GUID);
    if (std::ranges::find(_defaultRandomAvatars, stored) != _defaultRandomAvatars.end())
        return stored;
    if (_defaultRandomAvatars.empty()) {
        AppLog::ReportError("The avatar catalogue has no default avatars");
        return {};
    }
    auto chosen = _defaultRandomAvatars[_randomIndex(_defaultRandomAvatars.size()) % _defaultRandomAvatars.size()];
    _store.SetString(DEFAULT_AVATAR_CHOSEN_GUID, chosen);
    return chosen;
}

} // namespace zuviva
