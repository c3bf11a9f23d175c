// The match screen's table: the board and its camera, the flights onto the board, and the taps on it.
#include "zuviva/screen/ZuvivaGameScreen.h"

#include "comms/models/game/GameModel.h"
#include "core/log/AppLog.h"
#include "engine/app/Application.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "ui/views/Cameras.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/services/SfxType.h"
#include "zuviva/screen/board/BoardCamera.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/board/BoardVisualSettings.h"
#include "zuviva/screen/board/ScorePlacementIndicatorView.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"
#include "zuviva/screen/tiles/TileAnimations.h"
#include "zuviva/screen/tiles/TileViewFactory.h"
#include "zuviva/screen/tiles/hand/HandTileView.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zuviva {

// Draws the board within the HUD canvas's order, maps points between the board's world and the
// HUD's, shows off special tiles before the board takes them, and turns table taps into picks.
// CreateBoard hands on the camera, the tile factory and the table layer, so all three must be set
// first, the camera by CreateBoardCamera. The mappings go through screen pixels and use the hand's
// camera and target size, so they need the hand as well. A pick starts in WaitForBoardPick, which
// opens a completion source, and ends in OnTableTap or SetBoardTilesTappable, which complete and
// clear it. Much of the rest forwards to the board.
void BoardTableLayer::Draw(engine::ui::DrawContext& context) {
    if (!_board)
        return;
    const glm::ivec2 target = engine::Service<engine::ui::Ui>().ScreenSize();
    _board->Draw(context.renderer, target);
    // Views that have gone are dropped before the loop dereferences the rest; if none remain, the
    // flush below is skipped too.
    std::erase_if(held, [](const auto& view) { return !view; });
    for (const auto& view : held)
        view->Draw(context.renderer);
    // The held tiles have to go out before Begin changes the camera, or they would be drawn with
    // the HUD's.
    if (!held.empty())
        context.renderer.Flush();
    // The canvas goes on through its own camera.
    auto canvas = GetNode()->GetComponentInParent<engine::ui::Canvas>();
    // Graphics that follow in the canvas would otherwise inherit the board's camera. A table with
    // no canvas above it falls back to a plain overlay of the screen's size.
    context.renderer.Begin(canvas ? canvas->ViewCamera(target) : engine::Camera::Overlay(target), target);
}

void BoardTableLayer::OnPointerClick(engine::ui::PointerData& data) {
    if (onTap)
        onTap(data.position);
}

engine::Ref<engine::Node> ZuvivaGameScreen::CreateBoardCamera(const engine::Ref<engine::Node>& root) {
    auto cameraNode = engine::Node::Create("BoardCamera", root);
    _camera = cameraNode->AddComponent<BoardCamera>();
    engine::Camera lens;
    lens.projection = engine::Projection::Perspective;
    lens.fieldOfView = _cameraFieldOfView;
    lens.nearPlane = _cameraNearPlane;
    lens.farPlane = _cameraFarPlane;
    lens.position = _cameraPosition;
    // The tilt is kept in degrees and angleAxis takes radians. A tilt of 0 gives the identity
    // rotation.
    lens.rotation = glm::angleAxis(glm::radians(_cameraTilt), glm::vec3(1, 0, 0));
    _camera->Initialize(lens, {0, 0, 0},
                        {.endGameFieldOfViewChange = _endGameCameraFieldOfViewChange,
                         .endGameDuration = _endGameCameraDuration,
                         .endGameEase = _endGameCameraEase});
    return cameraNode;
}

void ZuvivaGameScreen::CreateBoard(const engine::Ref<engine::Node>& root) {
    auto boardNode = engine::Node::Create("Board", root);
    _board = boardNode->AddComponent<BoardView>();
    _board->SetCamera(_camera);
    _board->SetFactory(_factory);
    _table->SetBoard(_board);
    {
        // The surface is optional: a root without that node hands the board an empty image
        // reference.
        auto surface = root->FindDescendant("BoardSurface");
        _board->SetLookHolders(
            {.surface = surface ? engine::Ref<engine::ui::Image>(surface->GetComponent<engine::ui::Image>())
                                : engine::Ref<engine::ui::Image>{},
             .elements = root->FindDescendant("BoardElements"),
             .frame = root->FindDescendant("BoardFrame")},
            [](std::string_view name, const engine::Ref<engine::Node>& parent) {
                auto* app = engine::Application::Current();
                // With no running application, or a name the library lacks, the board gets an
                // empty node and Instantiate is not called.
                return app && app->Library().Has(name) ? app->Library().Instantiate(name, parent)
                                                       : engine::Ref<engine::Node>{};
            });
    }
    // The callbacks below are stored by other components, so each checks this reference before it
    // calls back into the screen.
    auto self = engine::Ref<ZuvivaGameScreen>::From(*this);
    // The score badges stand on the table's layer of the HUD, under the panels.
    _indicators = boardNode->AddComponent<ScorePlacementIndicatorViewHandler>();
    // Half a tile's length beyond the end: in the middle of the open end's mark, clear of the tile.
    _indicators->DistanceFromTile = 1;
    // Badges are made under the table's node but placed from board positions, hence the mapping
    // through BoardToUi. Once the screen has gone, the point comes back unmapped.
    _indicators->Setup(
        [](const engine::Ref<engine::Node>& parent) {
            auto* app = engine::Application::Current();
            return app && app->Library().Has(SCORE_INDICATOR_TEMPLATE)
                       ? app->Library().Instantiate(SCORE_INDICATOR_TEMPLATE, parent)
                       : engine::Ref<engine::Node>{};
        },
        _table->GetNode(), [self](glm::vec3 boardWorld) { return self ? self->BoardToUi(boardWorld) : boardWorld; });
    _table->onTap = [self](glm::vec2 point) {
        if (self)
            self->OnTableTap(point);
    };
}

// Projects the HUD point to a pixel with the hand's camera, then sends that pixel back out through
// the board camera. A pixel alone stands for a whole ray in a perspective view, so the depth of
// the board node's origin picks the point on it.
glm::vec3 ZuvivaGameScreen::UiToBoard(glm::vec3 uiPosition) const {
    const glm::ivec2 size = _hand->TargetSize();
    const engine::Camera ui = _hand->HandCamera();
    const glm::vec3 screen = ui.WorldToScreen(uiPosition, size);
    const engine::Camera& camera = _camera->Camera();
    const float depth = camera.WorldToScreen(_board->GetNode()->WorldPosition(), size).z;
    return camera.ScreenToWorld({screen.x, screen.y, depth}, size);
}

// The way back from UiToBoard: the board camera gives the pixel, and the depth of the HUD world's
// origin picks the point along the hand camera's ray. The result holds only for the board camera
// as it stands now; after a zoom or a move it has to be asked for again.
glm::vec3 ZuvivaGameScreen::BoardToUi(glm::vec3 boardPosition) const {
    const glm::ivec2 size = _hand->TargetSize();
    const glm::vec3 screen = _camera->Camera().WorldToScreen(boardPosition, size);
    const engine::Camera ui = _hand->HandCamera();
    return ui.ScreenToWorld({screen.x, screen.y, ui.WorldToScreen(glm::vec3(0), size).z}, size);
}

// Registers functions rather than camera values, so each request sees the camera as it is at that
// moment, also during a zoom. If the owner has gone, the request gets a default camera. The hand
// must exist by now; the HUD canvas may be absent and is then left out.
void ZuvivaGameScreen::RegisterCameras(const engine::Ref<engine::Node>& boardCameraNode) {
    // Tiles in flight and dragged tiles are drawn with the hand, above the HUD: the screen has no effects camera.
    CameraReference::Add(boardCameraNode, CameraType::Board,
                         [camera = _camera](glm::ivec2) { return camera ? camera->Camera() : engine::Camera{}; });
    CameraReference::Add(_hand->GetNode(), CameraType::Player,
                         [hand = _hand](glm::ivec2) { return hand ? hand->HandCamera() : engine::Camera{}; });
    if (_hudCanvas)
        CameraReference::Add(_hudCanvas->GetNode(), CameraType::UI, [canvas = _hudCanvas](glm::ivec2 size) {
            return canvas ? canvas->ViewCamera(size) : engine::Camera{};
        });
}

void ZuvivaGameScreen::DressBoard() {
    // The view root has already reported a board id without a look and chosen the first.
    const auto game = Game();
    const auto& looks = BoardVisualSettings::Shipped();
    // Board ids count from 1. With three looks, ids 1 to 3 are kept, while 0, 4 or a missing match
    // give 1. LoadBoardVisuals takes the index from 0, so id 3 is passed as 2.
    const int id =
        game && game->BoardId >= 1 && game->BoardId <= static_cast<int>(looks.Settings.size()) ? game->BoardId : 1;
    const auto& look = looks.GetLook(id);
    // The settings are read back after the load, so that only the table's sprite differs when they
    // are set again.
    _board->LoadBoardVisuals(look, id - 1);
    // The HUD's surface wears the material; a screen without one lets the board draw it.
    auto settings = _board->GetSettings();
    settings.tableSprite = GetNode()->FindDescendant("BoardSurface") ? std::string() : look.BoardMaterial;
    _board->SetSettings(settings);
}

void ZuvivaGameScreen::FillTilePlacementDetailsForNodesInTree(ZuvivaNodePtr visualRoot) {
    _board->FillTilePlacementDetailsForNodesInTree(visualRoot);
}

// Gives a function that measures, in screen pixels, how far a match's place is from the tile. The
// tile's position and the screen size are fixed at this call, while the board's open ends and
// camera are read at each use. A tile that is not in the hand is measured from the middle of the
// screen.
DistanceToMatch ZuvivaGameScreen::DistanceFromTile(const ZuvivaTile& tile) {
    auto view = _hand->FindTile(tile);
    const glm::ivec2 size = _hand->TargetSize();
    const glm::vec2 at = view ? glm::vec2(_hand->HandCamera().WorldToScreen(view->GetNode()->WorldPosition(), size))
                              : glm::vec2(size) / 2.0F;
    auto board = _board;
    auto camera = _camera;
    return [board, camera, at, size](const ZuvivaMatch& match) {
        // A match without a node has no place to measure, so it counts as distance 0.
        if (!board || !camera || !match.MatchingNode)
            return 0.0F;
        const std::string index = match.MatchingNode->Tile().UniqueIndex();
        std::optional<glm::vec3> place;
        // The same board tile can offer more than one end, so the match type has to agree as well
        // as the tile's index. The place is then that of the open end, not of the tile.
        for (const BoardView::OpenEnd& end : board->OpenEnds())
            if (end.Match.MatchingNode && end.Match.Type == match.Type &&
                end.Match.MatchingNode->Tile().UniqueIndex() == index)
                place = end.Placement.Position;
        if (!place) {
            try {
                // Without such an open end, the place of the board tile itself is used. A tile the
                // board does not know throws here; it is reported and given a distance far beyond
                // any screen, so it loses to every match that can be measured.
                place = board->GetPlacementDetails(index).Position;
            } catch (const std::out_of_range&) {
                AppLog::ReportError("Could not find tile view on board for tile: " + index);
                return 1e9F;
            }
        }
        const glm::vec3 world = board->GetNode()->TransformPoint(*place);
        return glm::distance(glm::vec2(camera->Camera().WorldToScreen(world, size)), at);
    };
}

glm::vec3 ZuvivaGameScreen::BoardScreenCentre() const {
    const glm::ivec2 size = _hand->TargetSize();
    const engine::Camera& camera = _camera->Camera();
    // Raised a third of the way towards the camera, so that a tile held there shows over the board's own.
    const float depth = camera.WorldToScreen(_board->GetNode()->WorldPosition(), size).z * 2 / 3;
    return camera.ScreenToWorld({static_cast<float>(size.x) / 2, static_cast<float>(size.y) / 2, depth}, size);
}

// Picks the tile's show in a fixed order: joker, then winning move, then spinner, then plain. A
// spinner that is also the last tile therefore gets the winning show, and a joker that is the last
// tile keeps the joker's. Each branch may replace the last leg and the shake, and all of them end
// in PlaceTile.
engine::Task<> ZuvivaGameScreen::MoveTileToBoardFlow(bool isMainPlayerTile, engine::Ref<GameplayTileView> view,
                                                     bool isSpinner) {
    const TileViewSettings& settings = *_factory->Settings();
    // The played tile has left its hand already: none left means it goes out.
    const bool isWinningMove = isMainPlayerTile ? _hand->Tiles().empty() : _opponentPanel->TilesCount() == 0;
    // The plain move is the default last leg; only the winning and spinner branches replace it, so
    // jokers land with it and without a shake.
    TileMoveToBoardSettings lastLeg =
        isMainPlayerTile ? settings.PlayerNormalMoveSettings : settings.OpponentNormalMoveSettings;
    bool shake = false;
    const auto animations = view->Animations();
    if (view->Tile().IsJoker()) {
        engine::LogInfo("Final Tile Animation: joker");
        // The player's own joker has had its show in the pip choice, its spinner title with it.
        if (!isMainPlayerTile) {
            // The title's task is dropped on purpose, so the title plays while the tile moves.
            if (isSpinner)
                static_cast<void>(ShowTitle("SuperSpinner"));
            if (animations)
                co_await animations->PlayOpponentSuperAnimation();
            // Jokers borrow the spinner's rise, whether or not they are played as one, and add no
            // hold because their own animation has already been awaited.
            co_await PlaySpecialTileAnimation(view, settings.SpinnerTileMoveSettingsPartA, 0);
        }
    } else if (isWinningMove) {
        engine::LogInfo("Final Tile Animation: winning move");
        shake = true;
        lastLeg = settings.WinningTileMoveSettingsPartB;
        if (isMainPlayerTile)
            _playerPanel->PlayZuvivaMoveAnimation();
        else
            _opponentPanel->PlayZuvivaMoveAnimation();
        PlaySound(GroupName(SfxType::Final_Tile));
        if (animations)
            animations->PlayWinningTileAnimation();
        // The animation and sound above are already running during this rise and hold; the drop
        // starts only once both are over.
        co_await PlaySpecialTileAnimation(view, settings.WinningTileMoveSettingsPartA,
                                          settings.WinningTileOnHoldDelayInMilliseconds);
    } else if (isSpinner) {
        engine::LogInfo("Final Tile Animation: spinner");
        shake = true;
        lastLeg = settings.SpinnerTileMoveSettingsPartB;
        static_cast<void>(ShowTitle("Spinner"));
        if (animations)
            animations->PlaySpinnerTileAnimation();
        co_await PlaySpecialTileAnimation(view, settings.SpinnerTileMoveSettingsPartA,
                                          settings.SpinnerTileOnHoldDelayInMilliseconds);
    } else {
        engine::LogInfo("Final Tile Animation: regular");
        // The random move depends on which way the tile will lie, so its placement must already be
        // known to the board when the view has animations.
        if (animations)
            animations->PlayRandomMoveToBoardAnimation(
                isMainPlayerTile, _board->GetPlacementDetails(view->Tile().UniqueIndex()).IsVertical());
    }
    // This flag also covers jokers, so a joker that is a spinner or the last tile is still
    // announced to the board as special, though it does not shake.
    co_await _board->PlaceTile(view, lastLeg, shake, isWinningMove || isSpinner);
}

engine::Task<> ZuvivaGameScreen::PlaySpecialTileAnimation(engine::Ref<GameplayTileView> view,
                                                          TileMoveToBoardSettings settings,
                                                          int onHoldDelayInMilliseconds) {
    // The board draws the tile once it flies it onto its place; until then the table draws it.
    auto table = _table;
    table->held.push_back(view);
    // Runs however the coroutine ends, also when the move or the delay throws, so the table does
    // not go on drawing the tile. In the normal case it runs before the caller's PlaceTile, which
    // hands the drawing over to the board.
    const auto release = engine::ScopeGuard([table, view] {
        if (table)
            std::erase(table->held, view);
    });
    co_await view->MoveToAsync(BoardScreenCentre(), settings);
    const auto controller = Controller();
    // Dividing by 1000.0 keeps fractions of a second: 250 ms becomes 0.25, where whole numbers
    // would give 0. The match's token lets the hold end with the game; without a controller the
    // hold has an empty token.
    co_await engine::Delay(engine::Seconds(onHoldDelayInMilliseconds / 1000.0),
                           controller ? controller->GameCancellationToken() : engine::CancellationToken{});
}

// Switches taps for the board tiles named by the candidates; matches without a node and tiles not
// on the board are passed over.
void ZuvivaGameScreen::SetBoardTilesTappable(const CandidateMatches& candidates, bool tappable) {
    for (const ZuvivaMatch& match : candidates.Matches())
        if (match.MatchingNode)
            if (auto view = _board->TryGetTileViewFromBoard(match.MatchingNode->Tile().UniqueIndex()))
                view->SetColliderEnabled(tappable);
    // Once the tiles stop taking taps, no pick can be expected, so a pending wait is completed
    // with a default BoardPick and its caller is not left hanging.
    if (!tappable && _boardPick) {
        _boardPick->SetResult(BoardPick{});
        _boardPick.reset();
    }
}

// Only one wait is open at a time: an earlier one is completed with a default BoardPick before the
// new one replaces it. This is a plain function, not a coroutine, so IsWaitingForBoardPick is
// already true when it returns.
engine::Task<BoardPick> ZuvivaGameScreen::WaitForBoardPick() {
    if (_boardPick)
        _boardPick->SetResult(BoardPick{});
    _boardPick.emplace();
    return _boardPick->GetTask();
}

void ZuvivaGameScreen::OnTableTap(glm::vec2 screenPoint) {
    if (!_boardPick)
        return;
    BoardPick pick;
    // A tile under the finger goes before a lit end. If neither is hit, the pick stays at its
    // default and still completes the wait, so a tap on the empty table ends it too.
    if (auto view = _board->BoardTileAt(screenPoint)) {
        pick.kind = BoardPick::Kind::Tile;
        pick.uniqueIndex = view->Tile().UniqueIndex();
    } else if (auto end = LitOpenEndAt(screenPoint)) {
        // A tap on a lit end means the board tile whose end it is.
        pick.kind = BoardPick::Kind::Tile;
        pick.uniqueIndex = *end;
    }
    // The wait is cleared before it is completed, because the resumed code may call
    // WaitForBoardPick at once; clearing afterwards would throw away that new wait.
    auto waiting = *_boardPick;
    _boardPick.reset();
    waiting.SetResult(std::move(pick));
}

std::optional<std::string> ZuvivaGameScreen::LitOpenEndAt(glm::vec2 screenPoint) const {
    const glm::ivec2 size = _hand->TargetSize();
    const engine::Camera& camera = _camera->Camera();
    // Within half a tile's width of the mark's centre, as the screen shows it.
    const glm::vec3 origin = _board->GetNode()->WorldPosition();
    // One board unit measured in pixels at the board's origin, so the reach grows and shrinks with
    // the zoom. If that unit spans 40 pixels, a tap 30 across and 20 up from a mark is about 36
    // away and counts; 30 across and 30 up is about 42 and does not.
    const float reach = glm::distance(glm::vec2(camera.WorldToScreen(origin, size)),
                                      glm::vec2(camera.WorldToScreen(origin + glm::vec3(1, 0, 0), size)));
    // The first lit end within reach wins, in the board's order, even if a later one is nearer.
    for (const BoardView::OpenEnd& end : _board->OpenEnds()) {
        if (!end.IsLit || !end.Match.MatchingNode)
            continue;
        const glm::vec3 at = camera.WorldToScreen(_board->GetNode()->TransformPoint(end.Placement.Position), size);
        if (glm::distance(glm::vec2(at), screenPoint) <= reach)
            return end.Match.MatchingNode->Tile().UniqueIndex();
    }
    return std::nullopt;
}

void ZuvivaGameScreen::ShowHighlights(std::vector<MatchHighlight> highlights) {
    _board->ShowPossibleMatches(std::make_shared<const std::vector<MatchHighlight>>(std::move(highlights)));
}

void ZuvivaGameScreen::ShowScoreIndicators(const CandidateMatches& candidates) {
    const auto game = Game();
    if (!game)
        return;
    _indicators->ShowScoreIndicators(
        candidates.Matches(),
        [&candidates](const ZuvivaMatch& match) { return candidates.TryGetScoreByMatch(match).value_or(0); },
        game->Variant, game->VariantScoreDivider);
}

void ZuvivaGameScreen::ClearScoreIndicators() {
    _indicators->DisableIndicators();
}

void ZuvivaGameScreen::DisableHighlightsAndScoreIndicators() {
    _board->DisableMatchHighlights();
    ClearScoreIndicators();
}

int ZuvivaGameScreen::BoardTileCount() const {
    return _board->TilesCount();
}

void ZuvivaGameScreen::UpdateSuperTileDetailsOnBoard(std::shared_ptr<IHandTileView> view) {
    // Other kinds of hand tile view, and null, fail the cast and are ignored.
    if (auto hand = std::dynamic_pointer_cast<HandTileView>(view))
        _board->UpdateSuperTileDetailsOnBoard(hand->View());
}

engine::Task<> ZuvivaGameScreen::MoveBoardTilesToNewPositions(bool animate, float duration) {
    return _board->MoveBoardTilesToNewPositions(animate, duration);
}

engine::Task<> ZuvivaGameScreen::ZoomOutAndCenterBoardCamera(bool animate) {
    return _board->ZoomOutAndCenterBoardCamera(animate);
}

void ZuvivaGameScreen::ZoomInAndCenterBoardCamera() {
    // The zoom's task is dropped, so callers cannot wait for it as they can for
    // ZoomOutAndCenterBoardCamera.
    static_cast<void>(_board->ZoomInAndCenterBoardCamera());
}

void ZuvivaGameScreen::InitializeBoard(bool resetCamera) {
    _board->Initialize(resetCamera);
}

engine::Task<> ZuvivaGameScreen::ClearBoard(bool shouldAnimate) {
    return _board->ClearAllTiles(shouldAnimate);
}

engine::Task<> ZuvivaGameScreen::CreateBoardFromTree(ZuvivaNodePtr root) {
    return _board->CreateAndPlaceBoardTilesFromTreeRoot(std::move(root));
}

void ZuvivaGameScreen::HideBoardTileMark(std::string_view uniqueIndex) {
    // A tile that is not on the board is ignored.
    if (auto view = _board->TryGetTileViewFromBoard(uniqueIndex).Lock())
        view->SetMark(false);
}

// Empty when the board has no view for that tile. The position is in the HUD's world and follows
// from the board camera at this moment.
std::optional<glm::vec3> ZuvivaGameScreen::BoardTileUiPosition(std::string_view uniqueIndex) const {
    auto view = _board->TryGetTileViewFromBoard(uniqueIndex);
    if (!view)
        return std::nullopt;
    return BoardToUi(view->GetNode()->WorldPosition());
}

} // namespace zuviva
