#pragma once

#include "engine/async/Event.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/PointerHandlers.h"
#include "engine/ui/graphics/Graphic.h"
#include "zuviva/match/controller/IZuvivaGameScreen.h"
#include "zuviva/match/model/tiles/SuperTileSettings.h"
#include "zuviva/screen/IGameScreenParts.h"
#include "zuviva/screen/tiles/TileViewSettings.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Canvas;
}

namespace zuviva {

class BoardCamera;
class BoardView;
class BoneyardView;
class GameInfoView;
class GameplayTileView;
class InGameSettingsView;
class IPlayTileController;
class MainPlayerView;
class MatchAddOns;
class OpponentView;
class PipSelectionView;
class PlayerHandView;
class ScorePlacementIndicatorViewHandler;
class TileSkinsController;
class TileViewFactory;
class ZuvivaGameController;
class ZuvivaGameView;
class ZuvivaTitle;
struct GameModel;
struct MatchModels;

/// The table under the HUD: draws the board through the board camera, in the HUD canvas's order, and takes the taps
/// on the table itself.
class BoardTableLayer final : public engine::ui::Graphic, public engine::ui::PointerClickHandler {
public:
    static void Describe(engine::ComponentDescription<BoardTableLayer>& description) { DescribeGraphic(description); }

    void SetBoard(engine::Ref<BoardView> board) { _board = std::move(board); }
    /// Tiles on their way to the board that it does not fly itself yet, such as one held in the middle of the
    /// screen: drawn through the board camera, over the board.
    std::vector<engine::Ref<GameplayTileView>> held;
    /// Told of every tap on the table, in screen pixels.
    std::function<void(glm::vec2)> onTap;

    void Draw(engine::ui::DrawContext& context) override;
    void OnPointerClick(engine::ui::PointerData& data) override;

private:
    engine::Ref<BoardView> _board;
};

/// Marks a HUD element that stands over the table: the board's tiles keep clear of it.
class BoardBoundElement final : public engine::Component {};

/// The match screen as the match controller sees it, and the pieces that its root `ZuvivaGameView` drives: the board
/// and its camera, the player's hand, both panels, the boneyard, the titles, the settings menu, the info bar, the pip
/// picker and the floating scores. It lives on the gameplay scene's root and hands itself to the app while it lives.
class ZuvivaGameScreen final : public engine::Component, public IZuvivaGameScreen, public IGameScreenParts {
public:
    static constexpr const char* SCORE_INDICATOR_TEMPLATE = "zuviva/screen/score_indicator";
    /// The size of a tile as it leaves a boneyard slot for the opponent's row, against one in the hand.
    static constexpr float DRAWN_TILE_SCALE = 0.6F;

    static void Describe(engine::ComponentDescription<ZuvivaGameScreen>& description);

    ZuvivaGameScreen();
    ~ZuvivaGameScreen() override;

    /// The controller and models to play with; by default the app's. Call before the screen starts. A screen shown
    /// without a controller takes the features' add-ons here; otherwise they are the controller's.
    void SetMatch(engine::Ref<ZuvivaGameController> controller, std::shared_ptr<MatchModels> models,
                  std::shared_ptr<const MatchAddOns> addOns = nullptr);

    const engine::Ref<BoardView>& Board() const { return _board; }
    const engine::Ref<PlayerHandView>& Hand() const { return _hand; }
    /// What the screen's tiles are made with.
    const std::shared_ptr<TileViewFactory>& TileFactory() const { return _factory; }
    const engine::Ref<ZuvivaGameView>& View() const { return _view; }
    const engine::Ref<BoneyardView>& Boneyard() const { return _boneyard; }
    const engine::Ref<MainPlayerView>& PlayerPanel() const { return _playerPanel; }
    const engine::Ref<OpponentView>& OpponentPanelView() const { return _opponentPanel; }
    /// Measures the screen again: the board's safe area and the HUD's rectangles, and the hand's stand.
    void MeasureScreen();
    /// Whether a tap on the table is awaited for a raised tile.
    bool IsWaitingForBoardPick() const { return _boardPick.has_value(); }

    // What the match controller asks of the screen.
    engine::Task<> StartGame(bool shouldAnimate) override;
    engine::Task<> StartRound() override;
    engine::Task<> StartTurn(bool isMainPlayerTurn, ZuvivaTurnType turnType, bool animate, TurnTime time) override;
    engine::Task<> ReconnectToGame(std::shared_ptr<ReconnectGameData> data) override;
    void FillTilePlacementDetailsForNodesInTree(ZuvivaNodePtr visualRoot) override;
    int GetTileHandIndex(const ZuvivaTile& tile) override;
    DistanceToMatch DistanceFromTile(const ZuvivaTile& tile) override;
    void PrepareTileForPlacement(ZuvivaNodePtr node, bool shouldRemoveTilePlayComponent) override;
    void DisablePlayerHandAndTurnTimer() override;
    engine::Task<> AddMainPlayerTileToBoard(ZuvivaNodePtr node) override;
    engine::Task<> OnTileLaid(ZuvivaNodePtr node) override;
    engine::Ref<engine::Node> BannerSlot() const override;
    engine::Ref<engine::Node> FeatureLayer() const override;
    void OnFeatureLayerChanged() override;
    void SwitchHandTileMarks(const std::function<bool(std::string_view uniqueIndex)>& isMarked) override;
    void HideBoardTileMark(std::string_view uniqueIndex) override;
    engine::Task<> HandleMidGameScore(int score, bool isMainPlayer, ZuvivaNodePtr node) override;
    engine::Task<> HandleMidGameScore(int score, bool isMainPlayer, glm::vec3 position) override;
    engine::Task<> AddOpponentTileToBoard(int handIndex, ZuvivaNodePtr node) override;
    engine::Task<> OpenBoneyardAsync(std::vector<bool> slots, std::set<int> openPips, bool isMainPlayer,
                                     bool animate) override;
    engine::Task<> GiveBoneyardTileToMainPlayer(int slot) override;
    engine::Task<> GiveBoneyardTileToOpponent(int slot, bool isTilePlayable) override;
    engine::Task<> EndRound(std::shared_ptr<EndRoundData> data) override;
    engine::Task<> EndGame(std::shared_ptr<EndGameData> data, PlayerViewData before) override;
    void SetBoardTilesTappable(const CandidateMatches& candidates, bool tappable) override;
    void ShowOnlySelectedTileEnabled(const ZuvivaTile& tile) override;
    engine::Task<BoardPick> WaitForBoardPick() override;
    engine::Task<> ReturnTileToHand(ZuvivaTile tile) override;
    void UpdateTilesAvailability() override;
    void ShowHighlights(std::vector<MatchHighlight> highlights) override;
    void ShowScoreIndicators(const CandidateMatches& candidates) override;
    void DisableHighlightsAndScoreIndicators() override;
    void SetQuitButtonInteractable(bool interactable) override;
    void SetHandInputLock(bool locked) override;
    int BoardTileCount() const override;
    engine::Task<bool> TryReturnTileToHand(glm::vec3 position) override;
    void CheckTilesOnEffectsLayerAndSetEffectsCameraState() override;
    void DisableAllHandTiles() override;
    std::shared_ptr<IPipSelectionView> OpenPipSelectionView(PipSelectionViewData data) override;
    std::shared_ptr<IPipSelectionView> SetPipSelectionViewActions(PipSelectionViewData data) override;
    void UpdateSuperTileDetailsOnBoard(std::shared_ptr<IHandTileView> view) override;
    engine::Task<> MoveBoardTilesToNewPositions(bool animate, float duration) override;
    engine::Task<> ZoomOutAndCenterBoardCamera(bool animate) override;
    void ZoomInAndCenterBoardCamera() override;
    void ShowSuperSpinnerTitle() override;

    // What the screen's root asks of the pieces around it.
    IGamePanel& MainPlayerPanel() override;
    IGamePanel& OpponentPanel() override;
    void InitializeBoard(bool resetCamera) override;
    engine::Task<> ClearBoard(bool shouldAnimate) override;
    engine::Task<> CreateBoardFromTree(ZuvivaNodePtr root) override;
    std::optional<glm::vec3> BoardTileUiPosition(std::string_view uniqueIndex) const override;
    void LockHand(bool locked) override;
    void EnableAllHandTiles() override;
    void DropRaisedTile() override;
    void OnHandRoundEnd() override;
    void SetTurnTimeUp(bool timeUp) override;
    engine::Task<> ShowHandOnGameStart() override;
    engine::Task<> PlayHandEndGame() override;
    bool HasBoneyard() const override;
    bool IsBoneyardOpen() const override;
    void MakeBoneyard(int initialTilesCount) override;
    void SetBoneyardCount(int count) override;
    engine::Task<> CloseBoneyard() override;
    engine::Task<> OpenBoneyard(std::vector<bool> slots, std::set<int> openPips, bool isMainPlayer,
                                bool shouldAnimate) override;
    engine::Task<> PlayBoneyardEndGame() override;
    engine::Task<> ShowTitle(std::string_view titleName) override;
    void UpdateRoundIndex(bool shouldAnimate) override;
    void UpdateStarsMultiplier() override;
    void RelayoutHand() override;
    engine::Task<> PlayInfoBarEndGame() override;
    void CloseSettings(bool lock) override;
    void UnlockSettings() override;
    void LockSettingsInput() override;
    engine::Task<> PlaySettingsEndGame() override;
    void SetScreenInput(bool enabled) override;
    void RestartEndGameCameraTween() override;
    void PlaySound(std::string_view sfx) override;
    void PlayHaptic(std::string_view preset) override;
    int OpponentHandCount() const override;
    glm::vec3 TakeOpponentHandTile(std::optional<int> index) override;
    engine::Task<> PlayOpponentTileOntoBoard(ZuvivaNodePtr node, glm::vec3 from) override;
    engine::Task<> GiveBoneyardTileToOpponentHand(int slot) override;
    glm::vec3 UiViewportPoint(float heightFraction) const override;
    float RowTileWidth() const override;
    engine::Task<> PullOpponentTile(std::string uniqueIndex, glm::vec3 from, glm::vec3 target, glm::vec3 scale,
                                    glm::vec3 rotation) override;
    engine::Task<> PullMainPlayerTiles(std::vector<glm::vec3> targets, glm::vec3 scale, glm::vec3 rotation,
                                       int delayMilliseconds) override;
    engine::Task<> CollideRow(bool isMainPlayer, glm::vec3 target) override;
    engine::Task<std::shared_ptr<IScoreText>> InstantiateScore(std::string templateName, glm::vec3 position,
                                                               int score) override;
    engine::Task<> PlayBonus(int bonusDelta, glm::vec3 scorePosition, ZuvivaBonusView settings) override;
    engine::Task<> TryShowInterstitialAd() override;
    void StartEndGamePopupFlow() override;

protected:
    void OnCreated() override;
    /// Keeps the display awake, gives the sound the player's switches, and listens to both turn clocks.
    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnUpdate(float deltaSeconds) override;

private:
    class Panel;
    std::shared_ptr<ZuvivaGameController> Controller() const;
    std::shared_ptr<MatchModels> Models() const;
    std::shared_ptr<GameModel> Game() const;
    std::shared_ptr<const MatchAddOns> AddOns() const;
    /// Hands the match's add-ons to the view and the tile factory.
    void WireAddOns();
    /// The panels and the info bar for the match; the bar slides in at an animated start.
    void ShowPanels(bool shouldAnimate = false);
    /// The board camera, with the lens that content gives it; gives the camera's node.
    engine::Ref<engine::Node> CreateBoardCamera(const engine::Ref<engine::Node>& root);
    /// The board under the camera, with its looks and score badges, and the table's taps.
    void CreateBoard(const engine::Ref<engine::Node>& root);
    /// Puts the board's, the hand's and the HUD's cameras into the view root's holder.
    void RegisterCameras(const engine::Ref<engine::Node>& boardCameraNode);
    /// The tiles' tuning, with the motion that content gives them.
    std::shared_ptr<TileViewSettings> MakeTileViewSettings() const;
    /// Tells the hand what it needs of the match: its tiles, which of them fit, and where taps beside them go.
    void WireHand();
    /// Whether the tile has a place on the board; on an empty board none has one yet.
    bool FitsTheBoard(const ZuvivaTile& tile) const;
    /// Lays the match's board look on the table.
    void DressBoard();
    void ClearScoreIndicators();
    /// This variant's rules, over the match.
    void ShowRules();
    /// Block has no boneyard: its panel and tab stay hidden.
    void ShowBoneyardOnlyWhereDrawn();
    void OnTableTap(glm::vec2 screenPoint);
    /// The board tile whose lit open end lies under a screen point.
    std::optional<std::string> LitOpenEndAt(glm::vec2 screenPoint) const;
    /// From the HUD's world (its pixels) onto the board's plane, in the board's space.
    glm::vec3 UiToBoard(glm::vec3 uiPosition) const;
    glm::vec3 BoardToUi(glm::vec3 boardPosition) const;
    /// The middle of the screen, over the board.
    glm::vec3 BoardScreenCentre() const;
    /// Where the open boneyard covers the table, in target pixels from the bottom-left.
    std::optional<engine::Rect> BoneyardScreenRect() const;
    /// Measures the board's safe area and the rectangles of the HUD that it keeps clear of.
    void MeasureBoardArea();
    /// Where each HUD element that bounds the board stands on the screen now, in target pixels from the bottom-left.
    std::vector<engine::Rect> CalculateUiElementRects() const;
    /// Lays the HUD out for the screen as it is now, which a match rebuilt at once may not have been yet.
    void FitHud() const;
    /// A HUD node's rectangle on the screen.
    std::optional<engine::Rect> HudScreenRect(const engine::Ref<engine::Node>& node) const;
    /// Every tile's way onto the board: a plain one flies straight there; the hand's last tile and a spinner first
    /// fly to the middle of the screen and hold there, then drop with a shake; the opponent's joker shows itself in
    /// the middle first.
    engine::Task<> MoveTileToBoardFlow(bool isMainPlayerTile, engine::Ref<GameplayTileView> view, bool isSpinner);
    /// Part A of a special tile's way: to the middle of the screen, and a hold there.
    engine::Task<> PlaySpecialTileAnimation(engine::Ref<GameplayTileView> view, TileMoveToBoardSettings settings,
                                            int onHoldDelayInMilliseconds);
    /// A joker just drawn from the boneyard shows itself in the middle of the screen before it goes to the hand.
    engine::Task<> OnSuperTileSelectedFromBoneyard(engine::Ref<GameplayTileView> view);
    /// A plain tile view of the HUD, drawn with the hand, for the round's rows.
    engine::Ref<GameplayTileView> MakeRowTile(const ZuvivaTile& tile, glm::vec3 position);

    // The board camera's lens, which a slight tilt makes show the tiles' thickness below their faces.
    float _cameraFieldOfView = 60;
    float _cameraNearPlane = 0.1F;
    float _cameraFarPlane = 1000;
    glm::vec3 _cameraPosition{0, 0, 10};
    /// Degrees about the x axis, towards the top of the table.
    float _cameraTilt = 0;
    // The camera's move as the match ends: narrower when the change is negative, as it closes in on the table.
    float _endGameCameraFieldOfViewChange = 0;
    float _endGameCameraDuration = 1;
    engine::Ease _endGameCameraEase = engine::Ease::InOutSine;
    // How the tiles move: raised in the hand and back, and onto the board. A spinner and the hand's last tile rise to
    // the middle of the screen, hold a moment and drop from there.
    float _heightToRaiseWhenPressed = 1;
    float _raiseTweenDuration = 1;
    float _backToHandTweenDuration = 1;
    TileMoveToBoardSettings _playerNormalMove;
    TileMoveToBoardSettings _opponentNormalMove;
    TileMoveToBoardSettings _winningTileRise;
    TileMoveToBoardSettings _winningTileDrop;
    int _winningTileHoldInMilliseconds = 0;
    TileMoveToBoardSettings _spinnerTileRise;
    TileMoveToBoardSettings _spinnerTileDrop;
    int _spinnerTileHoldInMilliseconds = 0;
    /// The size the opponent's tile starts from as it leaves the face-down row.
    glm::vec3 _opponentTileScaleOrigin{0.3F};

    engine::Ref<ZuvivaGameController> _controller;
    std::shared_ptr<MatchModels> _models;
    std::shared_ptr<const MatchAddOns> _addOns;
    std::shared_ptr<TileSkinsController> _skins;
    std::shared_ptr<TileViewFactory> _factory;
    engine::Ref<IPlayTileController> _regularPlay;
    engine::Ref<IPlayTileController> _jokerPlay;
    SuperTileSettings _superTileSettings;
    engine::Ref<ZuvivaGameView> _view;
    engine::Ref<BoardCamera> _camera;
    engine::Ref<BoardView> _board;
    engine::Ref<BoardTableLayer> _table;
    engine::Ref<engine::ui::Canvas> _hudCanvas;
    engine::Ref<PlayerHandView> _hand;
    engine::Ref<MainPlayerView> _playerPanel;
    engine::Ref<OpponentView> _opponentPanel;
    engine::Ref<BoneyardView> _boneyard;
    /// Counts the boneyard's offers and the picks from them: one pick for each offer.
    int _boneyardOffers = 0;
    int _boneyardPickedOffer = -1;
    engine::Ref<InGameSettingsView> _settings;
    engine::Ref<GameInfoView> _info;
    engine::Ref<ZuvivaTitle> _title;
    engine::Ref<PipSelectionView> _pipSelection;
    std::unique_ptr<Panel> _mainPanel;
    std::unique_ptr<Panel> _otherPanel;
    /// Played tiles between leaving the hand and landing, by the node's unique index.
    std::map<std::string, engine::Ref<GameplayTileView>, std::less<>> _placing;
    /// Where in the hand each joker laid for its pip choice stood, by the joker's id.
    std::map<std::string, std::size_t, std::less<>> _jokerSlots;
    engine::Ref<ScorePlacementIndicatorViewHandler> _indicators;
    std::vector<engine::Ref<GameplayTileView>> _mainRow;
    std::vector<engine::Ref<GameplayTileView>> _opponentRow;
    std::optional<engine::TaskCompletionSource<BoardPick>> _boardPick;
    glm::ivec2 _measuredSize{0};
    bool _screenInput = true;
    /// The display's sleep setting from before the match, given back when the screen goes.
    std::optional<bool> _screenSleepBefore;
    engine::SubscriptionId _playerTimeUp = 0;
    engine::SubscriptionId _opponentTimeUp = 0;
    /// The match's results and the player as they stood before them, for the results popup once the screen is done.
    std::shared_ptr<EndGameData> _endGameData;
    PlayerViewData _endGameBefore;
};

/// Makes the match screen's root, its table and the player's hand known to content.
void RegisterGameScreen();

} // namespace zuviva
