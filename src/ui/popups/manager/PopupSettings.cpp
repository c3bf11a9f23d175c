/*
 * Turns the popup table's XML into rows in document order and finds a type's template among them,
 * with the features' registry as the fallback. One bad row throws and so rejects the whole table.
 */
#include "ui/popups/manager/PopupSettings.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <stdexcept>

namespace zuviva {

PopupSettings PopupSettings::Parse(std::string_view xml) {
    pugi::xml_document document;
    const auto parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed)
        throw std::runtime_error(fmt::format("The popup table does not parse: {}", parsed.description()));
    const auto root = document.child("PopupTable");
    if (!root)
        throw std::runtime_error("The popup table has no <PopupTable> root");
    std::vector<PopupTypeToAsset> popups;
    for (const auto& row : root.children()) {
        const auto offset = row.offset_debug();
        // The parser drops XML comments by default, so they may stand between rows; loose text
        // arrives as a nameless child and throws here.
        if (std::string_view(row.name()) != "Popup")
            throw std::runtime_error(
                fmt::format("The popup table has an unknown element <{}> at offset {}", row.name(), offset));
        // Knows registered names as well as built-in ones, so a feature must register its type
        // before a table that names it is parsed.
        const auto type = ParsePopupType(row.attribute("type").as_string());
        const std::string asset = row.attribute("template").as_string();
        if (!type)
            throw std::runtime_error(fmt::format("The popup table names an unknown popup type \"{}\" at offset {}",
                                                 row.attribute("type").as_string(), offset));
        if (asset.empty())
            throw std::runtime_error(fmt::format("The popup table row at offset {} names no template", offset));
        popups.push_back({*type, asset});
    }
    return PopupSettings(std::move(popups));
}

std::optional<std::string> PopupSettings::GetPopupAsset(PopupType popupType) const {
    for (const auto& popup : _popups)
        if (popup.Type == popupType)
            return popup.Asset;
    return RegisteredPopupTemplate(popupType);
}

} // namespace zuviva
