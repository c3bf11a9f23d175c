#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/render/camera/Camera.h"
#include "engine/ui/events/PointerHandlers.h"
#include "engine/ui/events/RaycastFilter.h"
#include "engine/ui/graphics/Graphic.h"
#include "zuviva/match/model/tiles/ZuvivaTile.h"
#include "zuviva/screen/board/BoardVisualSettings.h"
#include "zuviva/screen/tiles/GameplayTileView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class RectTransform;
}

namespace zuviva {

struct GameModel;
class TileViewFactory;

/// The player's tiles standing on the stand at the bottom of the match screen. It owns their views while they are in
/// the hand: deals them in, lays them out in one centred row whose spacing, scale and turn follow the hand's size,
/// takes tiles in from the boneyard or back from a drag, greys the ones that cannot be played, and slides the stand
/// away when the match ends.
///
/// The hand lives in the HUD's canvas: its node's rectangle is where the hand takes touches, and its tiles stand
/// under `_tilesParent`, whose scale is the size of one tile width in design pixels. It draws its tiles itself, over
/// the rest of the HUD, so that a dragged tile passes over the panels.
class PlayerHandView final : public engine::ui::Graphic,
                             public engine::ui::RaycastFilter,
                             public engine::ui::DragHandler,
                             public engine::ui::PointerClickHandler {
public:
    using Entry = std::pair<std::string, engine::Ref<GameplayTileView>>;
    /// A dealt hand, which needs no crowded layout.
    static constexpr int USUAL_HAND_SIZE = 7;
    /// More than any hand can hold: the whole set and its jokers.
    static constexpr int MOST_TILES_IN_HAND = 30;

    static void Describe(engine::ComponentDescription<PlayerHandView>& description);

    void SetFactory(std::shared_ptr<TileViewFactory> factory) { _factory = std::move(factory); }
    void SetGame(std::function<std::shared_ptr<GameModel>()> game) { _game = std::move(game); }
    /// Whether a tile of the hand has a place on the board; jokers are always playable.
    void SetPlayableCheck(std::function<bool(const ZuvivaTile&)> check) { _isPlayable = std::move(check); }
    /// Told when a dropped tile went back into the hand.
    std::function<void()> onTileReturned;
    /// Told of a tap on the hand's area that hit no tile that takes touches, in screen pixels.
    std::function<void(glm::vec2)> onTapBesideTiles;
    /// Plays a sound effect by its name.
    std::function<void(std::string_view)> onSound;
    /// Binds the stand's entrance to the match.
    void SetMatchToken(engine::CancellationToken token) { _matchToken = std::move(token); }

    /// Measures the stand and the drop zone, as they are now on screen.
    void MeasureStand();
    /// The window changed size: measures again and stands the tiles in their new places at once.
    void OnScreenResized();

    engine::Task<> ShowOnGameStart();
    /// Makes the round's tiles from the dealt hand and deals them in; without animation they stand at once.
    engine::Task<> ShowTilesOnStartRound(bool shouldAnimate);
    /// Takes a tile view into the hand at `slot` of its order, its place among the hand's children with it, or as its
    /// last tile.
    engine::Task<> AddTileToHand(engine::Ref<GameplayTileView> tileView, std::optional<std::size_t> slot = {});
    engine::Task<> UpdateLayout();
    /// Whether a dropped tile at `tilePosition` (world) lies over the stand; if so the hand lays itself out again.
    engine::Task<bool> TryReturnTileToHand(glm::vec3 tilePosition);
    engine::Task<> PlayEndGame();

    void UpdateTilesAvailability();
    void EnableAllTiles();
    void DisableAllTiles();
    /// The tile keeps its look; without its collider it takes no touch.
    void EnableTileByIndex(const std::string& uniqueIndex, bool shouldEnableCollider);
    /// A request to unlock once the match has ended, or while the turn's time is up, is ignored.
    void SetInputLock(bool isLocked);
    /// While the turn's time is up the hand stays locked and every tile grey, whatever comes back into it.
    void SetTimeUp(bool timeUp);
    bool IsInputLocked() const { return _inputLocked; }
    void OnEndRound();

    /// The hand index sent with a move: the view's place among the hand's children, in the order they came in.
    int GetTileHandIndex(const ZuvivaTile& tile) const;
    /// A new hand tile at a world position; it is not in the hand until it is added.
    engine::Ref<GameplayTileView> InstantiateTileForPlayerHand(glm::vec3 position, const ZuvivaTile& tile);
    /// The hand's view of a tile, found by its index as dealt or as it shows now (a joker changes its pips).
    engine::Ref<GameplayTileView> FindTile(const ZuvivaTile& tile) const;
    /// Takes a tile's view out of the hand, for its way to the board or out of the screen.
    engine::Ref<GameplayTileView> TakeTile(const ZuvivaTile& tile);
    /// Where the tile stands in the hand's order, left to right; none for a tile not in the hand.
    std::optional<std::size_t> SlotOf(const ZuvivaTile& tile) const;
    const std::vector<Entry>& Tiles() const { return _tiles; }
    std::vector<engine::Ref<GameplayTileView>> OrderTilesByXPosition() const;
    /// World positions of `count` tiles in one row over the stand, left to right.
    std::vector<glm::vec3> CalculateTilesPositions(int count);
    const engine::Ref<engine::Node>& TilesParent() const { return _tilesParent; }
    float SpaceBetweenTiles() const { return _spaceBetweenTiles; }
    /// The drop zone in world x and y: min and max corners.
    std::pair<glm::vec2, glm::vec2> ReturnToHandBounds() const { return {_returnMin, _returnMax}; }

    /// The camera through which the hand is drawn and touched: the canvas's.
    engine::Camera HandCamera() const;
    glm::ivec2 TargetSize() const;

    /// The hand's tiles but the lifted one, which the drag layer draws over everything of the match.
    void Draw(engine::ui::DrawContext& context) override;
    /// Draws the lifted tile, if any.
    void DrawDragged(engine::Renderer& renderer) const;
    /// The tile under the finger, to which the drag's steps go.
    const engine::Ref<GameplayTileView>& DraggedTile() const { return _dragged; }
    /// Draws a tile over the HUD from the drag's start until its drop has been played out.
    void LiftAboveHud(const engine::Ref<GameplayTileView>& view) { _lifted = view; }
    /// The drop has been played out: a lifted tile no finger holds goes back to the hand's own order.
    void SettleLiftedTile();
    const engine::Ref<GameplayTileView>& LiftedTile() const { return _lifted; }
    /// The hand's rectangle reaches over the table and the boneyard's lower left: only its tiles take hits.
    bool IsRaycastLocationValid(glm::vec2 screenPoint) const override;
    void OnPointerClick(engine::ui::PointerData& data) override;
    void OnBeginDrag(engine::ui::PointerData& data) override;
    void OnDrag(engine::ui::PointerData& data) override;
    void OnEndDrag(engine::ui::PointerData& data) override;

protected:
    void OnStart() override;
    void OnUpdate(float deltaSeconds) override;

private:
    std::vector<Entry>::iterator FindEntry(const ZuvivaTile& tile);
    std::vector<Entry>::const_iterator FindEntry(const ZuvivaTile& tile) const;
    /// The layouts of the hand sizes past a dealt hand, from the stand's width, and of every size on a stand narrower
    /// than its full size.
    std::vector<TilesLayoutByNumberOfTiles> CrowdedLayouts() const;
    /// Settles the spacing and measures the stand; only the first call counts.
    void Prepare();
    /// Measures the stand, and makes the layouts again when its width has changed.
    void RefreshLayouts();
    /// A centred row of tiles of the given footprint, in world units, left to right.
    std::vector<glm::vec3> RowPositions(int count, glm::vec3 footprint);
    void SpacingRefactor(int count);
    void SizeAndRotationRefactor();
    engine::Task<> MoveTilesToNewPositions(std::vector<engine::Ref<GameplayTileView>> tiles,
                                           std::vector<glm::vec3> positions);
    engine::Task<> AnimateTileToPlayerHand(glm::vec3 source, engine::Ref<GameplayTileView> tileView, float delay);
    /// The hand's tile under a screen point; grey tiles, whose colliders are off, only when asked.
    engine::Ref<GameplayTileView> TileAt(glm::vec2 screenPoint, bool includeDisabled = false) const;
    /// The tile's footprint in world units: from the first tile as it stands, or from the plain in-hand size.
    glm::vec3 Footprint() const;

    engine::Ref<engine::Node> _tilesParent;
    engine::Ref<engine::RectTransform> _stand;
    glm::vec3 _tilesPadding{0, 0.2F, 0};
    float _entranceDelayInSeconds = 0.2F;
    float _entranceDurationInSeconds = 0.5F;
    engine::Ease _entranceEase = engine::Ease::OutBack;
    float _exitDelayInSeconds = 0;
    float _exitDurationInSeconds = 0.5F;
    engine::Ease _exitEase = engine::Ease::Linear;
    int _gameStartDelayBetweenTilesInMiliSeconds = 100;
    float _tileMovingInLengthInSeconds = 1.2F;
    engine::Ease _tilesMovingInEasing = engine::Ease::OutQuad;
    float _tilesMovementDuration = 0.3F;
    float _spaceBetweenTiles = 0.15F;
    float _sizeAndRotationChangeDuration = 0.5F;
    engine::Ease _afterThrowEase = engine::Ease::Linear;
    std::vector<TilesLayoutByNumberOfTiles> _tileDiffDetailsByNumberOfTiles;
    float _returnToHandBoundsPaddingHeight = 120;
    float _returnToHandBoundsPaddingWidth = 10;
    /// The stand's width in design pixels at which a dealt hand is drawn at full size; 0 keeps it at full size.
    float _fullSizeStandWidth = 0;

    std::shared_ptr<TileViewFactory> _factory;
    std::function<std::shared_ptr<GameModel>()> _game;
    std::function<bool(const ZuvivaTile&)> _isPlayable;
    engine::CancellationToken _matchToken;
    // Insertion order: the order the tiles were dealt and drawn.
    std::vector<Entry> _tiles;
    float _initialSpacing = 0.15F;
    glm::vec3 _standMin{0};
    glm::vec3 _standMax{0};
    /// The stand's width in the world that the layouts were made for.
    float _layoutStandWidth = -1;
    glm::vec2 _returnMin{0};
    glm::vec2 _returnMax{0};
    bool _inputLocked = true;
    bool _timeUp = false;
    bool _prepared = false;
    engine::Ref<GameplayTileView> _dragged;
    engine::Ref<GameplayTileView> _lifted;
};

/// Draws the hand's dragged tile from a canvas of its own, above the match's tooltips and banners, so that the tile
/// under the finger is never hidden.
class HandDragLayer final : public engine::ui::Graphic {
public:
    static void Describe(engine::ComponentDescription<HandDragLayer>& description);
    void Draw(engine::ui::DrawContext& context) override;

private:
    engine::Ref<PlayerHandView> _hand;
};

} // namespace zuviva
