#pragma once

#include <array>
#include <string_view>

namespace zuviva {

/// A picture from each atlas page that the logo, the loading screen and a returning player's lobby show first. Their
/// pages decode on threads of their own while the start-up builds its screens, so that the first frame of each
/// screen waits only for their upload.
inline constexpr std::array<std::string_view, 10> START_PICTURES{
    "core/logo",
    "lobby/rooms/night_city",
    "kit/progress/track",
    "zuviva/screen/tile/face",
    "lobby/rooms/harbour",
    "lobby/table_card/card",
    "features/missions/banner_icon",
    "progression/boost/video_button",
    "progression/avatar_ring/gold",
    "ims/default_banner",
};

} // namespace zuviva
