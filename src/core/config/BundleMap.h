#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

namespace zuviva {

/// The text map of a downloaded bundle: a call to action with its text in each language, as
/// `<BundleTextMap><CTA><key lang="en" text="PLAY"/></CTA></BundleTextMap>`. The feature framework reads the same form.
namespace BundleMap {

struct Key {
    std::string Lang;
    std::string Text;
};

struct CtaMap {
    std::vector<Key> Keys;
};

struct BundleTextMap {
    CtaMap Cta;

    /// Throws XmlError for another root.
    static BundleTextMap FromXml(const pugi::xml_node& node);
    /// The call to action in that language, or empty.
    std::string TextFor(std::string_view lang) const;
};

} // namespace BundleMap
} // namespace zuviva
