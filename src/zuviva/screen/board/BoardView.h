#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Rect.h"
#include "zuviva/match/model/board/BoardHighlights.h"
#include "zuviva/match/model/board/ZuvivaTree.h"
#include "zuviva/screen/board/BoardCamera.h"
#include "zuviva/screen/board/BoardLayout.h"
#include "zuviva/screen/board/BoardVisualSettings.h"
#include "zuviva/screen/tiles/GameplayTileView.h"
#include "zuviva/screen/tiles/TileViewFactory.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class ClipPlayer;
class Renderer;
namespace ui {
class Image;
}
} // namespace engine

namespace zuviva {

/// The table's tiles: it keeps a view for every tile on the board, lands a played tile on the place the layout
/// gives it, slides the others to a new layout, lights the ends where the handled tile fits, marks the open ends,
/// keeps the board camera on the tiles, and clears the board at a round's end.
class BoardView final : public engine::Component {
public:
    /// A dashed mark where a tile can still be laid.
    struct OpenEnd {
        ZuvivaMatch Match;
        TilePlacementDetails Placement;
        /// The handled tile fits here.
        bool IsLit = false;
    };

    /// The board's own tuning; the HUD's rectangles and the safe area come from the screen that shows it.
    struct Settings {
        float duration = 0.5F;
        engine::Ease easing = engine::Ease::InQuad;
        float delayBetweenTilesInSeconds = 0.05F;
        engine::Ease boardTilesMovementEase = engine::Ease::OutQuad;
        float screenWidthPaddingPercentage = 0.95F;
        /// The felt in its frame, drawn over the whole screen under the tiles; empty leaves the screen as it is.
        std::string tableSprite = "zuviva/screen/table";
    };

    void SetSettings(Settings settings) { _settings = settings; }
    const Settings& GetSettings() const { return _settings; }
    void SetCamera(engine::Ref<BoardCamera> camera) { _boardCamera = std::move(camera); }
    const engine::Ref<BoardCamera>& Camera() const { return _boardCamera; }
    /// The board lays its tiles out by the size of a tile that the factory makes.
    void SetFactory(std::shared_ptr<TileViewFactory> factory);
    /// Ends the tiles' moves and turns early, as a lost connection does.
    void SetMatchToken(engine::CancellationToken token) { _matchToken = std::move(token); }
    /// The screen the board is drawn on and what covers it, in its pixels from the bottom-left. Call it again
    /// whenever the window changes size.
    void SetScreen(glm::ivec2 targetSize, engine::Rect safeArea, std::vector<engine::Rect> uiElementRects);
    /// The rectangles of the HUD that the tiles keep clear of, as last measured.
    const std::vector<engine::Rect>& UiElementRects() const { return _uiElementRects; }
    /// Where the board's look is laid: the surface that wears its material, the node under which its elements lie
    /// (drawn under the tiles), and the one under which its frame stands (over them).
    struct LookHolders {
        engine::Ref<engine::ui::Image> surface;
        engine::Ref<engine::Node> elements;
        engine::Ref<engine::Node> frame;
    };
    /// Makes a template's instance under a node; none for a name it does not know.
    using Instantiator =
        std::function<engine::Ref<engine::Node>(std::string_view name, const engine::Ref<engine::Node>& parent)>;
    void SetLookHolders(LookHolders holders, Instantiator instantiate);
    /// Dresses the board in a look, in place of the one it wore: an unset part leaves the board without it.
    void LoadBoardVisuals(const BoardVisualSettings::BoardVisualAssets& look, int boardVisualId);
    /// Takes the look's pieces off the board.
    void ReleaseBoardVisuals();
    /// The frame's own opening clip, played as a match opens; nothing without a frame.
    void PlayStartGame();
    /// The board camera's move as the match ends, with the table's felt, elements and frame following it.
    engine::Task<> PlayEndGameCameraMove();
    /// The index of the look worn, or -1.
    int BoardVisualId() const { return _boardVisualId; }
    const std::string& BoardMaterial() const { return _boardMaterial; }
    const engine::Ref<engine::Node>& BoardElements() const { return _boardElements; }
    const engine::Ref<engine::Node>& BoardFrame() const { return _boardFrame; }

    /// Sounds and haptics of a landing: whether it was a winning tile or a spinner.
    std::function<void(bool isWinningTileOrSpinner)> onTilePlacementEffects;

    const BoardMeasures& Measures() const { return _measures; }
    const Bounds& TreeBounds() const { return _treeBounds; }

    /// Empties the board for a new round and, when asked, brings the camera back over the middle. A match rebuilt
    /// after a reconnection keeps the camera where the new board puts it.
    void Initialize(bool shouldResetBoardCamera = true);

    int TilesCount() const { return static_cast<int>(_boardTiles.size()); }
    engine::Ref<GameplayTileView> TryGetTileViewFromBoard(std::string_view uniqueIndex) const;
    /// Replaces any view kept under the same tile.
    void AddTileToBoardTilesDictionary(const engine::Ref<GameplayTileView>& tileView);
    void InstantiateAllTilesFromTreeAndAddToBoardTiles(const ZuvivaNode& node);
    engine::Ref<GameplayTileView> InstantiateTileAndAddToBoardTiles(const ZuvivaTile& tile);
    /// A joker's view and index change once its pips are chosen; its entry is found by the joker id alone.
    void UpdateSuperTileDetailsOnBoard(const engine::Ref<GameplayTileView>& newSuperTile);

    /// Lays the board out from the root of its visual tree, and marks its open ends.
    void FillTilePlacementDetailsForNodesInTree(const ZuvivaNodePtr& root);
    /// Throws std::out_of_range for a tile that the last layout did not place.
    const TilePlacementDetails& GetPlacementDetails(std::string_view uniqueIndex) const;
    const std::vector<OpenEnd>& OpenEnds() const { return _openEnds; }

    /// Keeps the candidates of the handled tile, and lights their board ends. A null list lights nothing.
    void ShowPossibleMatches(std::shared_ptr<const std::vector<MatchHighlight>> highlights);
    void DisableMatchHighlights();

    /// Flies a played tile, which belongs to no map meanwhile, to its place, then lets the camera follow. The caller
    /// adds it to the board when this and the other tiles' moves have ended.
    engine::Task<> ProcessNewTileViewAndAddToBoard(engine::Ref<GameplayTileView> tileView,
                                                   TileMoveToBoardSettings moveSettings,
                                                   bool shouldPlayCameraShakeAnimation, bool isWinningTileOrSpinner,
                                                   engine::CancellationToken token);
    engine::Task<> AddNewTileToBoard(engine::Ref<GameplayTileView> tileView, glm::vec3 finalPositionOnBoard,
                                     TileRotation targetRotation, TileMoveToBoardSettings moveSettings,
                                     bool isWinningTileOrSpinner, engine::CancellationToken token);
    /// Lands a played tile the way a move does: the flight, the camera's centring and the others' slide together,
    /// then it joins the board.
    engine::Task<> PlaceTile(engine::Ref<GameplayTileView> tileView, TileMoveToBoardSettings moveSettings,
                             bool shouldPlayCameraShakeAnimation, bool isWinningTileOrSpinner);
    engine::Task<> MoveBoardTilesToNewPositions(bool shouldAnimateMovement, float moveDuration);
    /// Builds the board afresh from a tree, as after a reconnection, without animation. A null root empties it.
    engine::Task<> CreateAndPlaceBoardTilesFromTreeRoot(ZuvivaNodePtr root);
    /// Takes a provisionally laid tile off the board and gives its view to the caller, at its place on the table.
    engine::Ref<GameplayTileView> TakeTileOffBoard(const ZuvivaTile& tile);
    /// Slides the tiles off the left of the screen one after another, leftmost first, or removes them at once.
    engine::Task<> ClearAllTiles(bool shouldAnimate);

    engine::Task<> ZoomOutAndCenterBoardCamera(bool shouldAnimate);
    engine::Task<> ZoomOutToFitZoomBounds(bool shouldAnimate);
    /// Keeps the tiles out from under a panel that stands over the table while it is open, in target pixels from the
    /// bottom-left: the picture of the board slides into the room beside it, widening if it must. None gives the
    /// table back; the view keeps its width.
    engine::Task<> KeepClearOf(std::optional<engine::Rect> panel, bool shouldAnimate);
    engine::Task<> ZoomInAndCenterBoardCamera();
    engine::Task<> PlayCameraEffectsAccordingToConditions(bool shouldPlayCameraShake);
    bool IsTreeFullyVisible() const;
    /// The board tile under a screen point, among those whose collider is on (the ones made tappable); none else.
    engine::Ref<GameplayTileView> BoardTileAt(glm::vec2 screenPoint) const;

    /// Played tiles that are drawn but not yet on the board: flying, or landed while the camera follows.
    const std::vector<engine::Ref<GameplayTileView>>& TilesInFlight() const { return _inFlight; }

    /// Draws the board's tiles, marks and the tile in flight through the board camera, clearing only depth.
    void Draw(engine::Renderer& renderer, glm::ivec2 targetSize) const;

protected:
    void OnDestroyed() override { ReleaseBoardVisuals(); }

private:
    using TileEntry = std::pair<std::string, engine::Ref<GameplayTileView>>;

    std::vector<TileEntry>::iterator FindEntry(std::string_view uniqueIndex);
    void DestroyStaleFlights();
    void ResetTreeBounds();

    Settings _settings;
    mutable std::optional<engine::Sprite> _table;
    mutable std::optional<engine::Sprite> _marker;
    LookHolders _lookHolders;
    Instantiator _instantiate;
    int _boardVisualId = -1;
    std::string _boardMaterial;
    engine::Ref<engine::Node> _boardElements;
    engine::Ref<engine::Node> _boardFrame;
    engine::Ref<engine::ClipPlayer> _boardFrameAnimation;
    engine::Ref<BoardCamera> _boardCamera;
    std::shared_ptr<TileViewFactory> _factory;
    engine::CancellationToken _matchToken;
    BoardMeasures _measures{.tileSize = GameplayTileView::Size};
    // Insertion order is the order of every pass over the board, and sorts by x keep it for ties.
    std::vector<TileEntry> _boardTiles;
    std::map<std::string, TilePlacementDetails, std::less<>> _tilePlacementDetails;
    std::vector<OpenEnd> _openEnds;
    std::shared_ptr<const std::vector<MatchHighlight>> _possibleMatches;
    /// Tiles on their way to the board, drawn above the rest.
    std::vector<engine::Ref<GameplayTileView>> _inFlight;
    Bounds _treeBounds;
    glm::ivec2 _targetSize{1280, 720};
    engine::Rect _safeArea{0, 0, 1280, 720};
    std::vector<engine::Rect> _uiElementRects;
    std::optional<engine::Rect> _openPanel;
    /// The width of view before a panel made the board step aside, to come back to.
    std::optional<float> _fovBeforePanel;
    /// Where the picture of the board is slid to, beside an open panel; the camera may still be on its way there.
    glm::vec2 _viewShift{0};
};

} // namespace zuviva
