#pragma once

#include "comms/models/lobby/TableModel.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// The lobby's art, shared by the lobby screen, its rooms and its tables: each room's background and title, each
/// variant's picture on a table and the stagger of table flips. One template holds it; every
/// view that names the template reads the same settings.
class LobbyVisualSettings final : public engine::Component {
public:
    static constexpr const char* kTemplate = "lobby/lobby_visual_settings";
    static constexpr int DEFAULT_DELAY_BETWEEN_TABLES_MS = 250;

    /// The art of one room.
    struct LobbyRoomVisualData {
        std::string Background;
        std::string Title;
    };

    static void Describe(engine::ComponentDescription<LobbyVisualSettings>& description);
    /// The settings of that template, read once and shared while anyone holds them; none, reported, when it is
    /// missing or holds no settings.
    static std::shared_ptr<const LobbyVisualSettings> Load(std::string_view name = kTemplate);

    /// The picture of the variant on a table; empty, reported, when none is set.
    std::string GetVariantSpriteByType(ZuvivaGameVariant variant) const;
    const std::vector<LobbyRoomVisualData>& RoomVisuals() const;
    int DelayBetweenTablesUpdateAnimationInMS() const { return _delayBetweenTablesUpdateAnimationInMS; }

    /// "sprite=TITLE; sprite=TITLE" into the rooms' art, in room order.
    static std::vector<LobbyRoomVisualData> ParseRoomVisuals(std::string_view text);

private:
    std::string _variantImages;
    std::string _roomVisuals;
    int _delayBetweenTablesUpdateAnimationInMS = DEFAULT_DELAY_BETWEEN_TABLES_MS;
    mutable std::vector<LobbyRoomVisualData> _rooms;
};

} // namespace zuviva
