#pragma once

#include "ui/popups/manager/PopupType.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// One row of the popup table: a popup type and the view template it is made from.
struct PopupTypeToAsset {
    PopupType Type;
    std::string Asset;
};

/// The popup table, read from content:
///
///     <PopupTable>
///       <Popup type="Generic_Message" template="ui/popups/generic_message"/>
///     </PopupTable>
class PopupSettings {
public:
    PopupSettings() = default;
    explicit PopupSettings(std::vector<PopupTypeToAsset> popups) : _popups(std::move(popups)) {}

    /// Throws `std::runtime_error` naming the line of anything it does not know.
    static PopupSettings Parse(std::string_view xml);

    /// The template of the first row of that type, else the one its feature registered with it.
    std::optional<std::string> GetPopupAsset(PopupType popupType) const;
    const std::vector<PopupTypeToAsset>& Popups() const { return _popups; }

private:
    std::vector<PopupTypeToAsset> _popups;
};

} // namespace zuviva
