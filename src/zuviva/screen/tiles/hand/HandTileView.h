#pragma once

#include "engine/object/Object.h"
#include "zuviva/match/input/IHandTileView.h"

#include <memory>

namespace zuviva {

class GameplayTileView;
class TileViewFactory;

/// A gameplay tile of the user's hand as the tile-play input drives it.
class HandTileView final : public IHandTileView {
public:
    HandTileView(engine::Ref<GameplayTileView> view, std::shared_ptr<const TileViewFactory> factory);

    const engine::Ref<GameplayTileView>& View() const { return _view; }

    const ZuvivaTile& Tile() const override;
    glm::vec3 WorldPosition() const override;
    void SetColliderEnabled(bool enabled) override;
    void PlayRaiseTileTween() override;
    void ShowTile(const ZuvivaTile& tile) override;
    void SetPulsingHighlight(TileSide side) override;
    void PlayPipChangeAnimation(TileSide side) override;
    void PlayIdleAnimation() override;
    engine::Task<> PlayDominoWinAnimation() override;
    engine::Task<> PlayPipsChangeToSpinnerAnimation() override;
    /// Reports an error when the tile has no input left to remove.
    void RemoveTilePlayInput() override;

private:
    engine::Ref<GameplayTileView> _view;
    std::shared_ptr<const TileViewFactory> _factory;
    /// Kept for a view that is gone, which a late flow may still ask about.
    ZuvivaTile _lastTile{0, 0};
};

} // namespace zuviva
