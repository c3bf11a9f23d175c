#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

namespace zuviva {

/// The texts of a downloaded bundle by language, as its "BundleTextMap.txt" lists them.
struct BundleMap {
    struct Key {
        std::string Lang;
        std::string Text;
    };
    struct CtaMap {
        std::vector<Key> Keys;
    };
    struct BundleTextMap {
        CtaMap Cta;

        /// Reads `<BundleTextMap><CTA><key lang=".." text=".."/>...</CTA></BundleTextMap>`. Throws XmlError.
        static BundleTextMap FromXml(const pugi::xml_node& node);
        /// The text of a language, or none.
        const std::string* Find(std::string_view lang) const;
    };
};

} // namespace zuviva
