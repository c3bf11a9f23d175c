/*
 * Decides which avatar is shown for an id that may be unknown. A known id is returned as it is; an
 * unknown one leads to the stored device default for the player, or to a choice hashed from the
 * name for an opponent. The static helpers build a short-lived catalogue from the app's ids and
 * turn the result into a sprite path. The store is held by reference and must outlive the object.
 */
#include "progression/profile/AvatarSettings.h"

#include "common/collections/RandomExtensions.h"
#include "core/log/AppLog.h"
#include "engine/object/Service.h"
#include "engine/storage/StoredSettings.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

namespace zuviva {

AvatarSettings::AvatarSettings(std::vector<std::string> avatars, std::vector<std::string> defaultRandomAvatars,
                               engine::StoredSettings& store, RandomIndex randomIndex)
    : _avatars(std::move(avatars)),
      _defaultRandomAvatars(std::move(defaultRandomAvatars)),
      _store(store),
      _randomIndex(std::move(randomIndex)) {
    // Used when the caller gives no source of its own. The count must be at least 1, since 0 - 1
    // would wrap to a huge upper bound; GetDefaultAvatar tests for an empty list before calling.
    if (!_randomIndex)
        _randomIndex = [generator = std::mt19937(RandomExtensions::NewSeed())](std::size_t count) mutable {
            return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
        };
}

std::vector<std::string> AvatarSettings::AppAvatars() {
    std::vector<std::string> ids;
    for (int i = 1; i <= 14; ++i)
        ids.push_back(fmt::format("{:02}", i));
    return ids;
}

std::string AvatarSettings::AppAvatarSprite(std::string_view avatarId) {
    // Made on each use, since the stored settings it reads may be replaced by a restart.
    const auto ids = AppAvatars();
    // The same ids serve as catalogue and as defaults, so "07" gives "progression/avatars/07"
    // while an unknown id gives the device default's path.
    const auto id = AvatarSettings(ids, ids, engine::Service<engine::StoredSettings>()).ResolveAvatarId(avatarId);
    // An empty id gives an empty path rather than a bare folder name.
    return id.empty() ? std::string() : "progression/avatars/" + id;
}

std::string AvatarSettings::AppOpponentAvatarSprite(std::string_view avatarId, std::string_view opponentName,
                                                    std::string_view playerAvatarId) {
    const auto ids = AppAvatars();
    const auto id = AvatarSettings(ids, ids, engine::Service<engine::StoredSettings>())
                        .ResolveOpponentAvatarId(avatarId, opponentName, playerAvatarId);
    return id.empty() ? std::string() : "progression/avatars/" + id;
}

bool AvatarSettings::HasAvatar(std::string_view avatarId) const {
    return std::ranges::find(_avatars, avatarId) != _avatars.end();
}

std::string AvatarSettings::ResolveAvatarId(std::string_view avatarId) {
    return HasAvatar(avatarId) ? std::string(avatarId) : GetDefaultAvatar();
}

std::string AvatarSettings::ResolveOpponentAvatarId(std::string_view avatarId, std::string_view opponentName,
                                                    std::string_view playerAvatarId) {
    if (HasAvatar(avatarId))
        return std::string(avatarId);
    if (_defaultRandomAvatars.empty()) {
        AppLog::ReportError("The avatar catalogue has no default avatars");
        return {};
    }
    // The avatar actually shown for the player is the one to avoid, not the raw id. If that id is
    // unknown and no valid default is stored, this call draws and stores one.
    const auto players = ResolveAvatarId(playerAvatarId);
    std::vector<std::string_view> choices;
    for (const auto& id : _defaultRandomAvatars)
        if (id != players)
            choices.push_back(id);
    // A catalogue of one default has nothing else to give.
    if (choices.empty())
        return players;
    // The same name gives the same face as long as the choices stay the same. With 14 defaults and
    // the player showing "03", 13 remain; a remainder of 2 picks "04", as "03" is left out. The
    // standard promises equal hashes only within one run of the program.
    return std::string(choices[std::hash<std::string_view>{}(opponentName) % choices.size()]);
}

std::string AvatarSettings::GetDefaultAvatar() {
    const auto stored = _store.GetString(DEFAULT_AVATAR_CHOSEN_GUID);
    // A stored value counts only while it is among the defaults, so a missing or outdated one
    // leads to a new draw.
    if (std::ranges::find(_defaultRandomAvatars, stored) != _defaultRandomAvatars.end())
        return stored;
    if (_defaultRandomAvatars.empty()) {
        AppLog::ReportError("The avatar catalogue has no default avatars");
        return {};
    }
    // The remainder keeps the index in range even when a supplied source returns too large a
    // number.
    auto chosen = _defaultRandomAvatars[_randomIndex(_defaultRandomAvatars.size()) % _defaultRandomAvatars.size()];
    _store.SetString(DEFAULT_AVATAR_CHOSEN_GUID, chosen);
    // Written now rather than at the frame's end: a face already shown must be the same after a killed app.
    _store.Save();
    return chosen;
}

} // namespace zuviva
