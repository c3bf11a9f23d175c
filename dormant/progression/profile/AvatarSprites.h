#pragma once

#include "progression/profile/AvatarSettings.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zuviva {

/// Hands out avatar sprites by avatar id, loading each once while any view holds it: the last view to let go of a
/// sprite releases it. An unknown id gets the device's default avatar.
template <typename Sprite>
class AvatarSprites {
public:
    using Loader = std::function<std::shared_ptr<Sprite>(std::string_view avatarId)>;

    AvatarSprites(AvatarSettings& settings, Loader loader) : _settings(settings), _loader(std::move(loader)) {}

    /// None when the catalogue's sprite cannot be loaded.
    std::shared_ptr<Sprite> GetSpriteByName(std::string_view avatarId) {
        auto id = _settings.ResolveAvatarId(avatarId);
        auto& held = _loaded[id];
        if (auto sprite = held.lock())
            return sprite;
        auto sprite = _loader(id);
        held = sprite;
        return sprite;
    }

private:
    AvatarSettings& _settings;
    Loader _loader;
    std::map<std::string, std::weak_ptr<Sprite>, std::less<>> _loaded;
};

} // namespace zuviva
