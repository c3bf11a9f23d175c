#pragma once

#include <string_view>

namespace zuviva {

class BgController;

/// The board game's banner in the lobby's footer.
inline constexpr std::string_view BOARD_GAME_BANNER_TEXT = "Board Game";
inline constexpr std::string_view BOARD_GAME_BANNER_IMAGE = "features/tollmere/banner_icon";
/// The lobby footer's slot that the board game's banner stands in.
inline constexpr std::string_view BOARD_GAME_FOOTER_SLOT = "Tollmere";
/// Its badge on the lobby's table cards, and the name of the badge's node.
inline constexpr std::string_view TABLE_ICON_TEMPLATE = "features/tollmere/table_icon";
inline constexpr std::string_view TABLE_ICON_NAME = "TollmereTableIcon";
/// The badge's two places on a lobby table card, made among the card's feature marks, and their node's name there.
inline constexpr std::string_view TABLE_SLOTS_TEMPLATE = "features/tollmere/table_slots";
inline constexpr std::string_view TABLE_SLOTS_NAME = "TollmereSlots";

/// Makes the board game's controller and ties it to the goods, the bonuses and the in-app messages.
void InstallTollmere(BgController& root);
/// The board game's components, which content names.
void RegisterTollmere();

} // namespace zuviva
