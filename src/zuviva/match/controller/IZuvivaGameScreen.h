#pragma once

#include "progression/EndGameData.h"
#include "progression/EndRoundData.h"
#include "progression/levels/LevelUpData.h"
#include "zuviva/match/input/IHandTileView.h"
#include "zuviva/match/model/board/BoardHighlights.h"
#include "zuviva/match/model/board/CandidateMatches.h"
#include "zuviva/match/model/rules/HandOverRecords.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/async/Task.h"

namespace zuviva {

/// What a tap on the table hit while a raised tile waits for its place.
struct BoardPick {
    enum class Kind {
        /// Empty table: the tile goes back to the hand.
        Nothing,
        /// Something that is not a board tile; its name is in `uniqueIndex`.
        NotATile,
        Tile
    };
    Kind kind = Kind::Nothing;
    std::string uniqueIndex;
};

/// The game screen as the match controller drives it. Every presentation completes when it is over; the controller
/// binds the waits to the match's cancellation itself.
class IZuvivaGameScreen {
public:
    virtual ~IZuvivaGameScreen() = default;

    virtual engine::Task<> StartGame(bool shouldAnimate) = 0;
    virtual engine::Task<> StartRound() = 0;
    virtual engine::Task<> StartTurn(bool isMainPlayerTurn, ZuvivaTurnType turnType, bool animate, TurnTime time) = 0;
    virtual engine::Task<> ReconnectToGame(std::shared_ptr<ReconnectGameData> data) = 0;

    /// Places every node of the board as it is shown, from its root.
    virtual void FillTilePlacementDetailsForNodesInTree(ZuvivaNodePtr visualRoot) = 0;

    /// The tile's place in the user's hand, read while it is still there.
    virtual int GetTileHandIndex(const ZuvivaTile& tile) = 0;

    /// A measure of how far a tile of the hand is from each candidate's place on the board.
    virtual DistanceToMatch DistanceFromTile(const ZuvivaTile& tile) = 0;

    /// Takes the tile's view out of the hand for its flight to the board; a joker keeps its input until its pips are
    /// approved.
    virtual void PrepareTileForPlacement(ZuvivaNodePtr node, bool shouldRemoveTilePlayComponent) = 0;
    virtual void DisablePlayerHandAndTurnTimer() = 0;
    virtual engine::Task<> AddMainPlayerTileToBoard(ZuvivaNodePtr node) = 0;
    /// The user's tile has reached the board: the add-ons play what they attach to it.
    virtual engine::Task<> OnTileLaid(ZuvivaNodePtr node) = 0;
    virtual engine::Task<> HandleMidGameScore(int score, bool isMainPlayer, ZuvivaNodePtr node) = 0;
    /// The score starts from a point of the UI, as a joker's does from the score its pip choice showed.
    virtual engine::Task<> HandleMidGameScore(int score, bool isMainPlayer, glm::vec3 position) = 0;
    virtual engine::Task<> AddOpponentTileToBoard(int handIndex, ZuvivaNodePtr node) = 0;

    virtual engine::Task<> OpenBoneyardAsync(std::vector<bool> slots, std::set<int> openPips, bool isMainPlayer,
                                             bool animate) = 0;
    virtual engine::Task<> GiveBoneyardTileToMainPlayer(int slot) = 0;
    virtual engine::Task<> GiveBoneyardTileToOpponent(int slot, bool isTilePlayable) = 0;

    virtual engine::Task<> EndRound(std::shared_ptr<EndRoundData> data) = 0;
    virtual engine::Task<> EndGame(std::shared_ptr<EndGameData> data, PlayerViewData before) = 0;

    /// The selection of a board tile for a raised tile of the hand: only the candidates' board tiles take taps, the
    /// rest of the hand is disabled, and the next tap anywhere is reported.
    virtual void SetBoardTilesTappable(const CandidateMatches& candidates, bool tappable) = 0;
    virtual void ShowOnlySelectedTileEnabled(const ZuvivaTile& tile) = 0;
    virtual engine::Task<BoardPick> WaitForBoardPick() = 0;
    virtual engine::Task<> ReturnTileToHand(ZuvivaTile tile) = 0;
    virtual void UpdateTilesAvailability() = 0;

    /// The board's lit ends and score indicators, as the highlight rules computed them.
    virtual void ShowHighlights(std::vector<MatchHighlight> highlights) = 0;
    virtual void ShowScoreIndicators(const CandidateMatches& candidates) = 0;
    virtual void DisableHighlightsAndScoreIndicators() = 0;

    virtual void SetQuitButtonInteractable(bool interactable) = 0;
    virtual void SetHandInputLock(bool locked) = 0;

    virtual int BoardTileCount() const = 0;

    /// Whether a dropped tile went back into the hand.
    virtual engine::Task<bool> TryReturnTileToHand(glm::vec3 position) = 0;
    /// Switches the camera of dragged tiles off once no tile is on its layer.
    virtual void CheckTilesOnEffectsLayerAndSetEffectsCameraState() = 0;

    virtual void DisableAllHandTiles() = 0;
    virtual std::shared_ptr<IPipSelectionView> OpenPipSelectionView(PipSelectionViewData data) = 0;
    /// Rewires the open view without a new in-animation.
    virtual std::shared_ptr<IPipSelectionView> SetPipSelectionViewActions(PipSelectionViewData data) = 0;
    virtual void UpdateSuperTileDetailsOnBoard(std::shared_ptr<IHandTileView> view) = 0;
    virtual engine::Task<> MoveBoardTilesToNewPositions(bool animate, float duration) = 0;
    virtual engine::Task<> ZoomOutAndCenterBoardCamera(bool animate) = 0;
    virtual void ZoomInAndCenterBoardCamera() = 0;
    virtual void ShowSuperSpinnerTitle() = 0;
};

} // namespace zuviva
