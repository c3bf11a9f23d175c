#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zuviva {

/// Where the content server is, by server environment, and the folders that the app's downloads come from.
struct AssetPath {
    enum class Environment { Production = 0, Staging = 1, QA = 2 };

    /// Each ends in "/".
    std::string productionBase;
    std::string stagingBase;
    std::string qaBase;
    Environment environment = Environment::Production;

    std::string remote() const;
};

/// The versions of content that changes on the server without an app release, by asset name, from the remote
/// configuration. A new version has a new file name, so no cache can serve a stale copy.
class DynamicAssetVersions {
public:
    static constexpr std::string_view COMMON_ATLAS = "commonAtlas";
    static constexpr std::string_view LANGUAGES_FOLDER = "langFolder";
    static constexpr std::string_view GOODS_3D_BOARD = "board_texture_";

    /// The version folder of the shared textures, such as the common atlas.
    static constexpr std::string_view texturesAssetsVersion = "3";

    /// Replaces the map with the pairs in order. Throws `std::invalid_argument` for a name listed twice, leaving
    /// the old map.
    void ParseVersionsMap(const std::vector<std::pair<std::string, std::string>>& versions);
    /// The file name of an asset: the key (the type and the id, unless the id is "-1", then the type's id suffix)
    /// and its version, "-1" when the map has none.
    std::string GetAssetFileName(std::string_view assetType, std::string_view id) const;
    /// What the server's key of an asset of that type carries after its id, such as a layout's number; a feature
    /// whose assets are named so sets it.
    void SetIdSuffix(std::string assetType, std::string suffix);

    std::string remoteAssetsFolderPath_Textures(const AssetPath& path) const;
    std::string remoteAssetsFolderPath_3DGoods(const AssetPath& path) const;
    /// The bundles folder of the platform ("and" or "ios").
    std::string remoteAssetsFolderPath_Bundles(const AssetPath& path, std::string_view platformKey = "ios") const;

    const std::map<std::string, std::string>& Map() const { return _assetVersionsMap; }

private:
    std::map<std::string, std::string> _assetVersionsMap;
    std::map<std::string, std::string, std::less<>> _idSuffixes;
};

} // namespace zuviva
