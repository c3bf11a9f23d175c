#pragma once

#include "comms/models/lobby/TableModel.h"
#include "engine/scene/Component.h"
#include "features/albums/models/CollectiblesModel.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
namespace ui {
class Image;
} // namespace ui
} // namespace engine

namespace zuviva {

class LobbyTableView;

/// The pack pictures a table's pack rule can award, rarest last: jokers count ten above their rarity.
std::vector<int> TablePackRarities(const CollectiblesConfigModel& rule);

/// The packs a table can award, as a row of pack pictures on its card's felt, and the mark of the rule's special
/// pack beside them. Container k of its list holds k + 1 slots.
class TablePacksView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TablePacksView>& description);

    /// The row of packs and the special pack's badge on a lobby card's felt, and their nodes' names there.
    static constexpr std::string_view PACKS_TEMPLATE = "features/albums/packs/table_packs";
    static constexpr std::string_view PACKS_NAME = "AlbumPacks";
    static constexpr std::string_view SPECIAL_TEMPLATE = "features/albums/packs/table_special";
    static constexpr std::string_view SPECIAL_NAME = "AlbumSpecial";

    /// The pack rule of a table, or none; set by the albums' install.
    static inline std::function<std::optional<CollectiblesConfigModel>(const TableModel&)> resolveTable;
    /// Draws a card's packs on each of its redraws: where they show, its variant goes on the ribbon.
    static void MarkCard(LobbyTableView& card);

    void Init(TablePtr tableModel);
    bool hasPacks() const { return _hasPacks; }
    /// The special pack's icon, from "None=sprite; Guarantee=sprite; ...": the first one, reported, for a kind
    /// without an entry; empty when there are none.
    std::string SpecialPackSprite(CollectiblesConfigModel::SpecialPackType type) const;

protected:
    void OnEnabled() override;

private:
    void Redraw();

    engine::Ref<engine::Node> _collectiblesPackContainers;
    engine::Ref<engine::ui::Image> _specialIcon;
    std::string _specialIcons;
    std::string _spritePrefix = "economy/goods/pack";

    TablePtr _tableModel;
    bool _hasPacks = false;
};

} // namespace zuviva
