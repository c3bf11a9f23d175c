#pragma once

#include <string>

#include "assets/DynamicAssetVersions.h"

namespace zuviva {

/// The content server's base address model and the version texts of the app's downloads.
struct ViewModel {
    std::string xmlVer = "?b=1065";
    std::string assetVer = "?a=1098";
    std::string sndVer = "?a=11";
    std::string avatarVer = "?a=13";
    AssetPath assetPath;
    /// Replaces the app version in the bundles folder when not empty.
    std::string remoteBundlesVersionOverride;
    std::string appVersion;

    std::string bgRemoteAssetsFolderPath() const { return assetPath.remote() + "platform/kavro_assets/"; }
    /// "assetBundels" is the server's spelling.
    std::string remoteBundleFolderPath() const {
        return bgRemoteAssetsFolderPath() + "assetBundels/" + ResolveRemoteAssetVersion();
    }
    std::string ResolveRemoteAssetVersion() const {
        return remoteBundlesVersionOverride.empty() ? appVersion : remoteBundlesVersionOverride;
    }
};

} // namespace zuviva
