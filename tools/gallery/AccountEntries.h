#pragma once

#include "engine/app/Application.h"

namespace zuviva::gallery {

/// The settings popup over the lobby.
void SettingsPopup(engine::Application& app);
/// The profile popup on its profile tab, with a new name typed and another avatar picked.
void ProfilePopup(engine::Application& app);
/// The profile popup on its tiles tab, with the sandbox's four skins.
void ProfileTiles(engine::Application& app);
/// The question before unsaved profile changes are left.
void SaveChangesPopup(engine::Application& app);

} // namespace zuviva::gallery
