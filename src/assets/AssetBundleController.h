#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/FeatureSkin.h"

namespace zuviva {

/// Downloads feature bundles by address through the bundle cache, shares one download among concurrent callers,
/// and turns a bundle into a feature skin.
class AssetBundleController {
public:
    using BundleCallback = std::function<void(std::shared_ptr<engine::Bundle> bundle)>;
    using SkinCallback = std::function<void(std::shared_ptr<FeatureSkin> skin)>;
    using FailureCallback = std::function<void(const std::string& error)>;

    /// Callers with `onCompleted` join a download of the same address in flight; others always download.
    void LoadBundle(const std::string& bundlePath, bool releaseFromMemory, BundleCallback onCompleted = {},
                    FailureCallback onFailed = {});
    /// A skin, or none with `onFailed` told why: no bundle, or a text map that cannot be read.
    void GetAllAssets(const std::string& bundlePath, bool releaseFromMemory, SkinCallback onCompleted,
                      FailureCallback onFailed = {});
    /// Throws XmlError for a text map that cannot be read.
    static std::shared_ptr<FeatureSkin> GetBundleAssets(std::shared_ptr<engine::Bundle> bundle);

    static bool AreAllBundlesCached(const std::vector<std::string>& bundlePaths);
    static void ClearBundleCache();

    std::function<void(float progress, const std::string& address)> onLoadingProgress;

private:
    // Shared with downloads in flight, which may outlive the controller.
    std::shared_ptr<std::map<std::string, std::vector<BundleCallback>>> _currentBundleFetches =
        std::make_shared<std::map<std::string, std::vector<BundleCallback>>>();
};

} // namespace zuviva
