#pragma once

#include "engine/app/Application.h"
#include "services/profile/PlayerProfilePopup.h"

namespace zuviva::gallery {

/// Who looks at the settings: a guest, a player signed in with the social network, or a guest on a platform with
/// Sign in with Apple.
enum class SettingsAccount { Guest, Social, GuestWithApple };
/// The profile popup over the table backdrop on a tab, a feature's as well, for a player with a tile skin.
engine::Ref<PlayerProfilePopup> Profile(engine::Application& app, ProfileTab tab);
/// The settings popup over the lobby.
void SettingsPopup(engine::Application& app, SettingsAccount account);
/// The profile popup on its profile tab, with a new name typed and another avatar picked.
void ProfilePopup(engine::Application& app);
/// The profile popup on its profile tab as it opens, nothing changed yet.
void ProfileUnchanged(engine::Application& app);
/// The profile popup on its tiles tab, with the sandbox's four skins.
void ProfileTiles(engine::Application& app);
/// The question before unsaved profile changes are left.
void SaveChangesPopup(engine::Application& app);

/// The rate-us popup at a step: 0 the stars, 1 the feedback after two stars, 2 the collect step with its award.
void RateUs(engine::Application& app, int step);

} // namespace zuviva::gallery
