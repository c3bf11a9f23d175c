/*
 * Builds the names and folder addresses under which versioned content is downloaded. The
 * configuration fills the version map, features add suffixes for their asset types, and the file
 * name lookup joins both with the id. The folder methods put fixed paths behind the base address
 * of the chosen environment.
 */
#include "assets/DynamicAssetVersions.h"

#include <stdexcept>

#include <fmt/format.h>

namespace zuviva {

std::string AssetPath::remote() const {
    switch (environment) {
    case Environment::QA:
        return qaBase;
    case Environment::Staging:
        return stagingBase;
    default:
        return productionBase;
    }
}

void DynamicAssetVersions::ParseVersionsMap(const std::vector<std::pair<std::string, std::string>>& versions) {
    // Filled aside and moved in at the end, so that a throw on a duplicate leaves the current
    // versions untouched.
    std::map<std::string, std::string> map;
    for (const auto& [name, version] : versions)
        if (!map.emplace(name, version).second)
            throw std::invalid_argument(fmt::format("The asset {} has two versions", name));
    _assetVersionsMap = std::move(map);
}

// Type "board_texture_", id "7", suffix "_2" and version "4" give "board_texture_7_2-4". The
// version is looked up under the whole key, suffix included, so the map must list
// "board_texture_7_2".
std::string DynamicAssetVersions::GetAssetFileName(std::string_view assetType, std::string_view id) const {
    std::string key(assetType);
    if (id != "-1") {
        key += id;
        if (const auto suffix = _idSuffixes.find(assetType); suffix != _idSuffixes.end())
            key += suffix->second;
    }
    const auto found = _assetVersionsMap.find(key);
    if (found == _assetVersionsMap.end())
        return key + "-1";
    // The language folder is named by its version alone, without the key in front; when unlisted
    // it still becomes "langFolder-1".
    if (key == LANGUAGES_FOLDER)
        return found->second;
    return key + "-" + found->second;
}

void DynamicAssetVersions::SetIdSuffix(std::string assetType, std::string suffix) {
    _idSuffixes.insert_or_assign(std::move(assetType), std::move(suffix));
}

std::string DynamicAssetVersions::remoteAssetsFolderPath_Textures(const AssetPath& path) const {
    return fmt::format("{}app_assets/textures/mobile_png/PNG/{}/", path.remote(), texturesAssetsVersion);
}

std::string DynamicAssetVersions::remoteAssetsFolderPath_3DGoods(const AssetPath& path) const {
    return path.remote() + "app_assets/textures/mobile_png/goods3d/";
}

std::string DynamicAssetVersions::remoteAssetsFolderPath_Bundles(const AssetPath& path,
                                                                 std::string_view platformKey) const {
    return fmt::format("{}platform/kavro_assets/bundles/{}/", path.remote(), platformKey);
}

} // namespace zuviva
