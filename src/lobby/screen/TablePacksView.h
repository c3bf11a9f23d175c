#pragma once

#include "comms/models/albums/CollectiblesModel.h"
#include "comms/models/lobby/TableModel.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

/// The pack pictures a table's pack rule can award, rarest last: jokers count ten above their rarity.
std::vector<int> TablePackRarities(const CollectiblesConfigModel& rule);

/// The packs a table can award, as a row of pack pictures on its felt. Container k of its list holds k + 1 slots.
class TablePacksView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TablePacksView>& description);

    /// The pack rule of a table, or none; set by the albums.
    static inline std::function<std::optional<CollectiblesConfigModel>(const TableModel&)> resolveTable;

    void Init(TablePtr tableModel);
    bool hasPacks() const { return _hasPacks; }

protected:
    void OnEnabled() override;

private:
    void Redraw();

    engine::Ref<engine::Node> _collectiblesPackContainers;
    std::string _spritePrefix = "economy/goods/pack";

    TablePtr _tableModel;
    bool _hasPacks = false;
};

/// The ribbon that names a table's variant in place of its picture while the table awards packs.
class GameTypeRibbonView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<GameTypeRibbonView>& description);

    void Initialize(ZuvivaGameVariant gameVariant, bool shouldEnableDarkOverlay, bool isJoker);

private:
    engine::Ref<engine::ui::Image> _ribbonImage;
    engine::Ref<engine::Node> _jokerIcon;
    engine::Ref<engine::Node> _gameTypeDarkenOverlay;
    engine::Ref<engine::ui::Text> _variantName;
    std::string _basicBackground;
    std::string _jokerBackground;
};

} // namespace zuviva
