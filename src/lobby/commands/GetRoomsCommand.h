#pragma once

#include <functional>
#include <string_view>

#include "comms/dispatch/Command.h"
#include "lobby/LobbyController.h"

namespace zuviva {

/// The rooms reply: the revision, every table of every room, and the server's picks of variant, room and target.
/// An empty reply means the rooms held are current.
class GetRoomsCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "L3";
    static constexpr int IDX_REVISION_ID = 0;
    static constexpr int IDX_TABLES = 2;
    static constexpr int IDX_LOBBY_SETTINGS = 3;
    static constexpr int IDX_LOBBY_SETTINGS_VARIANT = 0;
    static constexpr int IDX_LOBBY_SETTINGS_ROOM = 1;
    static constexpr int IDX_LOBBY_SETTINGS_TARGET = 2;

    void Execute(const MMessage& message) override;

    /// Reads a reply that has items. Throws the codec's read errors.
    static LobbyData Parse(const MMessage& message, int playerLevel);
};

} // namespace zuviva
