/*
 * Sets the id suffix for saga asset keys and builds the quest pictures' remote folder, adding no
 * separator after `path.remote()`.
 */
#include "features/quest/models/QuestAssets.h"

#include "assets/DynamicAssetVersions.h"

#include <fmt/format.h>

namespace zuviva::QuestAssets {

void UseKeys(DynamicAssetVersions& versions) {
    versions.SetIdSuffix(std::string(SAGA), std::string(SAGA_ID_SUFFIX));
}

std::string RemoteFolder(const AssetPath& path) {
    return fmt::format("{}app_assets/textures/mobile_png/quests/{}/", path.remote(), FOLDER_VERSION);
}

} // namespace zuviva::QuestAssets
