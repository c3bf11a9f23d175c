/*
 * Turns a bundle's text XML into language and text pairs, and finds a text by scanning them in
 * file order.
 */
#include "assets/BundleMap.h"

#include "common/data/XmlTools.h"

namespace zuviva {

BundleMap::BundleTextMap BundleMap::BundleTextMap::FromXml(const pugi::xml_node& node) {
    if (std::string_view(node.name()) != "BundleTextMap")
        throw XmlError(fmt::format("expected BundleTextMap, found \"{}\"", node.name()));
    BundleTextMap map;
    // A missing CTA element yields no keys rather than an error; only a wrong root name throws.
    for (const auto& key : node.child("CTA").children("key"))
        map.Cta.Keys.push_back({key.attribute("lang").as_string(), key.attribute("text").as_string()});
    return map;
}

// The first entry of a repeated language wins. The pointer reaches into this map, so it must not
// outlive it.
const std::string* BundleMap::BundleTextMap::Find(std::string_view lang) const {
    for (const auto& key : Cta.Keys)
        if (key.Lang == lang)
            return &key.Text;
    return nullptr;
}

} // namespace zuviva
