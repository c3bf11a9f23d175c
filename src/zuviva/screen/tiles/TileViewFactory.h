#pragma once

#include "engine/object/Object.h"
#include "zuviva/screen/tiles/GameplayTileView.h"
#include "zuviva/screen/tiles/TilePlay.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace zuviva {

class TileSkinsController;
struct TileAssets;

/// The tile assets of the running app's start-up parameters; before a start, those of the content's settings.
const TileAssets& AppTileAssets();

/// Makes the tile views of the gameplay screen, all sharing one settings record and one skin source.
class TileViewFactory : public std::enable_shared_from_this<TileViewFactory> {
public:
    /// Every tile is made from `tileTemplate`, which names the tile's clips; the tile assets' template when empty.
    /// Without content, tiles have the same shape and no clips.
    TileViewFactory(std::shared_ptr<const TileViewSettings> settings, std::shared_ptr<TileSkinsController> skins,
                    std::string tileTemplate = {});

    const std::string& TileTemplate() const { return _tileTemplate; }
    /// The upright size of a tile made from the template, which the board lays its tiles out by.
    glm::vec3 MeasureTileSize() const;

    const std::shared_ptr<const TileViewSettings>& Settings() const { return _settings; }

    /// A new view under `parent`. Hand tiles start enabled and take touches; board tiles take none.
    engine::Ref<GameplayTileView> GetGameplayTileView(TileViewInitializationDetails details, bool isHandTile,
                                                      const engine::Ref<engine::Node>& parent);
    /// Shows another tile on an existing view, as when a joker's pips are chosen.
    void SetTileViewDetails(GameplayTileView& tileView, TileViewInitializationDetails details) const;
    /// Whether a tile made now wears a mark: the screen asks its add-ons.
    void SetTileMarks(std::function<bool(std::string_view uniqueIndex)> isMarked) { _isMarked = std::move(isMarked); }
    bool IsTileMarked(std::string_view tileUniqueIndex) const { return _isMarked && _isMarked(tileUniqueIndex); }

    /// Who hand tiles report to: jokers to the joker's play, the rest to the regular one.
    void SetPlayControllers(engine::Ref<IPlayTileController> regular, engine::Ref<IPlayTileController> joker,
                            TilePlay::Environment environment);
    /// Hand tiles only.
    void TryAddPlayCapabilities(GameplayTileView& tileView, bool isHandTile) const;

private:
    engine::Ref<GameplayTileView> MakeView(const engine::Ref<engine::Node>& parent) const;

    std::shared_ptr<const TileViewSettings> _settings;
    std::shared_ptr<TileSkinsController> _skins;
    std::string _tileTemplate;
    engine::Ref<IPlayTileController> _regularPlay;
    engine::Ref<IPlayTileController> _jokerPlay;
    TilePlay::Environment _environment;
    std::function<bool(std::string_view uniqueIndex)> _isMarked;
};

} // namespace zuviva
