#pragma once

#include "comms/models/features/FeatureSkin.h"

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace zuviva::BundleMap {

/// Reads a bundle's text map, `<BundleTextMap><CTA><key lang="en" text="PLAY"/></CTA></BundleTextMap>`, into the one
/// type that the app and the feature framework share. Throws XmlError for another root.
BundleTextMap ReadBundleTextMap(const pugi::xml_node& node);
BundleTextMap ParseBundleTextMap(std::string_view xml);
/// The call to action in that language, or empty.
std::string TextFor(const BundleTextMap& map, std::string_view lang);

} // namespace zuviva::BundleMap
