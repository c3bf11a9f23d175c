#pragma once

#include "zuviva/match/model/tiles/TileSide.h"
#include "zuviva/match/model/tiles/ZuvivaTile.h"

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/async/Task.h"

namespace zuviva {

/// A tile of the user's hand as the tile-play input handles it.
class IHandTileView {
public:
    virtual ~IHandTileView() = default;

    virtual const ZuvivaTile& Tile() const = 0;
    virtual glm::vec3 WorldPosition() const = 0;
    /// A tile without its collider takes no taps.
    virtual void SetColliderEnabled(bool enabled) = 0;
    virtual void PlayRaiseTileTween() = 0;

    /// Shows another face, as a joker does while its pips are chosen.
    virtual void ShowTile(const ZuvivaTile& tile) = 0;
    /// A pulsing white light on one half; `NONE` switches it off.
    virtual void SetPulsingHighlight(TileSide side) = 0;
    virtual void PlayPipChangeAnimation(TileSide side) = 0;
    virtual void PlayIdleAnimation() = 0;
    virtual engine::Task<> PlayDominoWinAnimation() = 0;
    virtual engine::Task<> PlayPipsChangeToSpinnerAnimation() = 0;
    /// The tile takes no more input once it lies on the board.
    virtual void RemoveTilePlayInput() = 0;
};

/// What the pip selection view is opened with.
struct PipSelectionViewData {
    enum class ScoreIndicatorsState { On = 0, Off = 1, ByGameVariant = 2 };

    std::function<void(int pip)> OnPipSelected;
    /// Given the score shown for the picked pip, and where on the UI it shows.
    std::function<void(int score, glm::vec3 scorePosition)> OnPipSelectionApproved;
    std::function<engine::Task<>()> OnPipSelectionCancel;
    bool PlayOutAnimationOnCancel = false;
    bool PlayOutAnimationOnApprove = false;
    /// True makes the approve button usable once a pip is picked; it starts unusable.
    bool DisableApproveButtonOnNewPipSelected = true;
    ScoreIndicatorsState ScoreIndicators = ScoreIndicatorsState::ByGameVariant;
};

/// The game screen's view where the user picks a joker's free pip.
class IPipSelectionView {
public:
    virtual ~IPipSelectionView() = default;
    virtual void SetScoreForPip(int pip, int score, bool isScoreGiving) = 0;
    virtual void SetScoreIndicatorViews(bool show) = 0;
};

} // namespace zuviva
