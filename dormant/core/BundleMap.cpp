/*
 * Turns a bundle's XML into a list of language and text pairs in document order, and finds a text
 * by scanning that list.
 */
#include "dormant/core/BundleMap.h"

#include "common/data/XmlTools.h"

#include <fmt/format.h>

namespace zuviva::BundleMap {

BundleTextMap ReadBundleTextMap(const pugi::xml_node& node) {
    if (std::string_view(node.name()) != "BundleTextMap")
        throw XmlError(fmt::format("A bundle text map begins with <{}> instead of <BundleTextMap>", node.name()));
    BundleTextMap map;
    // A missing CTA element gives no keys and a missing attribute an empty text, as pugixml
    // returns empty values instead of failing.
    for (const auto& key : node.child("CTA").children("key"))
        map.Cta.Keys.push_back({key.attribute("lang").as_string(), key.attribute("text").as_string()});
    return map;
}

BundleTextMap ParseBundleTextMap(std::string_view xml) {
    const auto document = XMLTools::CreateDoc(xml);
    return ReadBundleTextMap(document->document_element());
}

std::string TextFor(const BundleTextMap& map, std::string_view lang) {
    for (const auto& key : map.Cta.Keys)
        if (key.Lang == lang)
            return key.Text;
    return {};
}

} // namespace zuviva::BundleMap
