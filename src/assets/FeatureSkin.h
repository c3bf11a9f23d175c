#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "assets/BundleMap.h"
#include "assets/DownloadedImage.h"
#include "engine/assets/Bundle.h"

namespace zuviva {

/// The assets of a downloaded bundle by name (the file name without folder and extension): pictures, sounds and
/// view templates, with the bundle's text map. The bundle stays reachable for files of other kinds.
struct FeatureSkin {
    std::map<std::string, ImagePtr> sprites;
    std::map<std::string, std::string> sounds;
    std::map<std::string, std::string> gameobjects;
    std::optional<BundleMap::BundleTextMap> bundleTextMap;
    std::shared_ptr<engine::Bundle> bundle;

    /// Throws XmlError when the bundle's text map cannot be read. `reportDuplicate` hears of every asset whose name
    /// an earlier one of its kind took; the first stays.
    static std::shared_ptr<FeatureSkin>
    FromBundle(std::shared_ptr<engine::Bundle> bundle,
               const std::function<void(const std::string& message)>& reportDuplicate);
};

} // namespace zuviva
