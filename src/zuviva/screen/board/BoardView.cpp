/*
 * Keeps the tile views of a board in step with its tree, and the camera wide enough to show them.
 * FillTilePlacementDetailsForNodesInTree turns a tree into placements, bounds and open ends. The
 * moving, framing and drawing methods then read those, so it has to run before a tile is placed or
 * the board's tiles are moved. A new tile is drawn from the in-flight list while it lands, and
 * joins the board's own list once the landing, the camera and the other tiles are done. Without a
 * camera the tiles are still placed, but nothing is framed, picked or drawn.
 */
#include "zuviva/screen/board/BoardView.h"

#include "common/Engine.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/WhenAll.h"
#include "engine/log/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "zuviva/match/model/rules/Rules.h"
#include "zuviva/screen/hud/HudEffects.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace zuviva {
namespace {

// Compares the squared distance, so 1e-10 means that points less than 0.00001 apart count as one
// place. MoveBoardTilesToNewPositions uses it to start no tween for a tile that is already where
// it belongs.
bool Same(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10F;
}

/// The z angle of a node as its Euler angles give it, in [0, 360).
float ZAngle(const engine::Node& node) {
    // fmod keeps the sign of its input, hence the step below: -450 becomes -90 and then 270.
    float angle = std::fmod(node.LocalEulerAngles().z, 360.0F);
    if (angle < 0)
        angle += 360;
    return angle;
}

/// A tile that is not on the board and shows `pip`, a double only when nothing else is left.
std::optional<ZuvivaTile> ProbeTile(int pip, const std::set<std::string>& onBoard) {
    // For pip 3 the candidates run 0-3, 1-3, 2-3, then the double, which is set aside, then 3-4
    // and so on. The double comes last because the layout lays doubles across a line, so its place
    // would not show how an ordinary tile lies there. The result is empty when every tile with
    // this pip is on the board.
    std::optional<ZuvivaTile> doubleTile;
    for (int other = 0; other <= HIGHEST_PIP; ++other) {
        ZuvivaTile tile(std::min(pip, other), std::max(pip, other));
        if (onBoard.contains(tile.Index()))
            continue;
        if (other != pip)
            return tile;
        doubleTile = tile;
    }
    return doubleTile;
}

constexpr std::string_view MARKER_SPRITE = "zuviva/screen/open_end";

std::optional<engine::Sprite> AppSprite(std::string_view key) {
    auto* app = engine::Application::Current();
    if (!app || !app->GetAtlas())
        return std::nullopt;
    return app->GetAtlas()->Find(key);
}

} // namespace

// Stores the values without fitting the view again; they count from the next visibility check,
// panel shift or pick on.
void BoardView::SetScreen(glm::ivec2 targetSize, engine::Rect safeArea, std::vector<engine::Rect> uiElementRects) {
    _targetSize = targetSize;
    _safeArea = safeArea;
    _uiElementRects = std::move(uiElementRects);
}

void BoardView::SetFactory(std::shared_ptr<TileViewFactory> factory) {
    _factory = std::move(factory);
    if (!_factory)
        return;
    const glm::vec3 size = _factory->MeasureTileSize();
    // Width and length must be positive because the layout divides the table into steps of them. A
    // depth of zero is accepted, as a flat tile can still be laid out.
    if (size.x > 0 && size.y > 0 && size.z >= 0) {
        _measures.tileSize = size;
    } else {
        LogError("The tile template {} has no size to lay the board out by", _factory->TileTemplate());
        _measures.tileSize = GameplayTileView::Size;
    }
    // Collapses the bounds to a point at the root. Placements made with the former tile size stay
    // until the tree is laid out again.
    ResetTreeBounds();
}

void BoardView::SetLookHolders(LookHolders holders, Instantiator instantiate) {
    _lookHolders = std::move(holders);
    _instantiate = std::move(instantiate);
}

void BoardView::LoadBoardVisuals(const BoardVisualSettings::BoardVisualAssets& look, int boardVisualId) {
    // The former pieces go first, or a second look would be added beside them under the same
    // holders.
    ReleaseBoardVisuals();
    _boardVisualId = boardVisualId;
    // An empty name, an absent holder or an absent instantiator gives an empty reference without a
    // log entry, so a look may leave pieces out. An error is logged when a named template was
    // asked for and could not be made.
    const auto make = [this](const std::string& name, const engine::Ref<engine::Node>& parent) {
        if (name.empty() || !parent || !_instantiate)
            return engine::Ref<engine::Node>{};
        auto made = _instantiate(name, parent);
        if (!made)
            LogError("No board template {}", name);
        return made;
    };
    _boardElements = make(look.BoardElements, _lookHolders.elements);
    _boardFrame = make(look.BoardFrame, _lookHolders.frame);
    if (_boardFrame)
        _boardFrameAnimation = _boardFrame->GetComponent<engine::ClipPlayer>();
    _boardMaterial = look.BoardMaterial;
    if (_lookHolders.surface) {
        // Without a material the surface keeps the one it was made with.
        if (!look.BoardMaterial.empty())
            _lookHolders.surface->SetSprite(look.BoardMaterial);
        _lookHolders.surface->GetNode()->SetActive(true);
    }
}

void BoardView::ReleaseBoardVisuals() {
    // Each reference is emptied after its node is destroyed, so releasing twice does no harm. The
    // surface is not made here but lent by the holders, so it keeps its sprite and stays active.
    for (auto* piece : {&_boardElements, &_boardFrame})
        if (*piece) {
            (*piece)->DestroyAndDetach();
            *piece = {};
        }
    _boardFrameAnimation = {};
    _boardVisualId = -1;
}

void BoardView::PlayStartGame() {
    if (_boardFrameAnimation && !_boardFrameAnimation->DefaultClip().name.empty())
        _boardFrameAnimation->Play(_boardFrameAnimation->DefaultClip());
}

engine::Task<> BoardView::PlayEndGameCameraMove() {
    if (!_boardCamera)
        co_return;
    // The table's picture is the HUD's, not the camera's: it grows or shrinks with the view about the screen's middle,
    // so that the move shows on the felt and the frame as it does on the tiles.
    std::vector<engine::Ref<engine::Node>> table{_lookHolders.elements, _lookHolders.frame};
    if (_lookHolders.surface)
        table.push_back(_lookHolders.surface->GetNode());
    const float from = std::tan(glm::radians(_boardCamera->FieldOfView()) / 2);
    co_await _boardCamera->PlayEndGameAnimation([table = std::move(table), from](float fieldOfView) {
        // The visible height at a given distance goes with the tangent of half the angle. Going
        // from 60 to 40 degrees gives 0.577 / 0.364, so the table is drawn about 1.59 times as
        // large, just as the tiles are.
        const float scale = from / std::tan(glm::radians(fieldOfView) / 2);
        for (const auto& node : table)
            if (node)
                node->SetLocalScale({scale, scale, 1});
    });
}

// Tiles still landing are not in _boardTiles, so clearing that list does not reach them; they need
// this pass of their own.
void BoardView::DestroyStaleFlights() {
    for (auto& view : _inFlight)
        if (view)
            view->GetNode()->DestroyAndDetach();
    _inFlight.clear();
}

void BoardView::Initialize(bool shouldResetBoardCamera) {
    for (auto& [key, view] : _boardTiles)
        if (view)
            view->GetNode()->DestroyAndDetach();
    _boardTiles.clear();
    DestroyStaleFlights();
    _openEnds.clear();
    // Dropped directly rather than through DisableMatchHighlights, because the views that carried
    // the highlights have just been destroyed.
    _possibleMatches.reset();
    ResetTreeBounds();
    if (shouldResetBoardCamera && _boardCamera) {
        _openPanel.reset();
        _fovBeforePanel.reset();
        // The target shift is cleared along with the panel. ZoomOutToFitZoomBounds judges the view
        // with this value, so a leftover shift would size the next board for a panel that is no
        // longer there.
        _viewShift = glm::vec2(0);
        std::ignore = _boardCamera->ShiftView({0, 0}, true);
        std::ignore = _boardCamera->ResetView(_treeBounds, true);
    }
}

void BoardView::ResetTreeBounds() {
    _treeBounds = Bounds::FromCenterAndSize(_measures.rootTilePosition, glm::vec3(0));
}

std::vector<BoardView::TileEntry>::iterator BoardView::FindEntry(std::string_view uniqueIndex) {
    // A linear search over a vector, which keeps the tiles in the order they joined. Drawing
    // follows that order, and so do ties when the board is swept clear.
    return std::ranges::find_if(_boardTiles, [&](const TileEntry& entry) { return entry.first == uniqueIndex; });
}

engine::Ref<GameplayTileView> BoardView::TryGetTileViewFromBoard(std::string_view uniqueIndex) const {
    const auto found =
        std::ranges::find_if(_boardTiles, [&](const TileEntry& entry) { return entry.first == uniqueIndex; });
    return found == _boardTiles.end() ? engine::Ref<GameplayTileView>{} : found->second;
}

void BoardView::AddTileToBoardTilesDictionary(const engine::Ref<GameplayTileView>& tileView) {
    // Leaving the in-flight list and joining the board happen together, so Draw does not show the
    // tile twice. Empty references are swept out on the way.
    std::erase_if(_inFlight, [&](const auto& flying) { return !flying || flying.Get() == tileView.Get(); });
    // The key is the index the tile has now. A joker's index can change later while its key here
    // does not, which is why jokers are looked up by their id elsewhere. A view with a known key
    // takes over the existing entry and its position in the order.
    std::string key = tileView->Tile().UniqueIndex();
    if (auto found = FindEntry(key); found != _boardTiles.end())
        found->second = tileView;
    else
        _boardTiles.emplace_back(std::move(key), tileView);
}

void BoardView::InstantiateAllTilesFromTreeAndAddToBoardTiles(const ZuvivaNode& node) {
    InstantiateTileAndAddToBoardTiles(node.Tile());
    for (const ZuvivaNodePtr& child : node.GetChildren())
        InstantiateAllTilesFromTreeAndAddToBoardTiles(*child);
}

engine::Ref<GameplayTileView> BoardView::InstantiateTileAndAddToBoardTiles(const ZuvivaTile& tile) {
    auto view = _factory->GetGameplayTileView({.Tile = tile, .EnableMark = false}, false, GetNode());
    view->GetNode()->SetLayer(GetNode()->Layer());
    AddTileToBoardTilesDictionary(view);
    return view;
}

void BoardView::UpdateSuperTileDetailsOnBoard(const engine::Ref<GameplayTileView>& newSuperTile) {
    const std::string& jokerId = newSuperTile->Tile().JokerID();
    // A key matches when it contains the joker's id. The check for an empty id is needed because
    // an empty string is found in every key, which would pick the first tile on the board.
    auto found = std::ranges::find_if(_boardTiles, [&](const TileEntry& entry) {
        return !jokerId.empty() && entry.first.find(jokerId) != std::string::npos;
    });
    if (found == _boardTiles.end()) {
        LogError("Trying to update super tile on board but could not find one.");
        return;
    }
    // The entry is removed and added anew, not overwritten, since the new view's index may differ
    // from the old key. The joker thereby moves to the end of the order.
    _boardTiles.erase(found);
    AddTileToBoardTilesDictionary(newSuperTile);
}

void BoardView::FillTilePlacementDetailsForNodesInTree(const ZuvivaNodePtr& root) {
    _openEnds.clear();
    if (!root) {
        ResetTreeBounds();
        return;
    }
    BoardLayout layout = LayOutBoard(*root, _measures);
    // Merges into the known placements instead of replacing them: tiles in this tree get their new
    // place, and entries for other tiles stay until TakeTileOffBoard removes them.
    for (auto& [key, placement] : layout.placements)
        _tilePlacementDetails.insert_or_assign(key, placement);
    _treeBounds = layout.treeBounds;

    // Each open end is marked where a tile laid there would lie, which the layout itself tells on a copy.
    const ZuvivaTree board(root);
    std::set<std::string> onBoard;
    for (const ZuvivaNodePtr& node : board.GetNodes())
        onBoard.insert(node->Tile().Index());
    for (const ZuvivaNodePtr& edge : board.GetEdges()) {
        // Both sides are tested because one tile can be open at both, as when it lies alone; each
        // free side gets a mark of its own.
        for (const TileSide side : {TileSide::HEAD, TileSide::TAIL}) {
            if (!Includes(edge->GetFreeSides(), side))
                continue;
            const int pip = edge->GetPip(side);
            // A joker's undecided half takes no tile until its pip is chosen.
            if (pip == WILDCARD_PIP)
                continue;
            const std::optional<ZuvivaTile> probe = ProbeTile(pip, onBoard);
            if (!probe)
                continue;
            try {
                // Each side gets a fresh copy, so a tile tried at one end is not in the way when
                // the next end is tried, and the real tree is left untouched.
                ZuvivaTree copy = board.GetCopyOfCurrentTree();
                const ZuvivaNodePtr end = copy.FindNode(edge->Tile().UniqueIndex());
                const ZuvivaNodePtr child = Rules::MakeNodeForMatch(*probe, {end, side}, copy, {});
                end->AddChild(child, side);
                const BoardLayout probed = LayOutBoard(*copy.RootNode(), _measures);
                // The mark keeps the edge of the real tree, not the one in the copy, so that
                // ShowPossibleMatches can compare it with the nodes in its highlights. If the
                // trial layout has no place for the tile, at() throws, and this end alone goes
                // without a mark.
                _openEnds.push_back({.Match = {edge, side}, .Placement = probed.placements.at(probe->UniqueIndex())});
            } catch (const std::exception& error) {
                LogWarning("No open end marked at {}: {}", edge->Tile().ToString(), error.what());
            }
        }
    }
    // The open ends were built anew and are all unlit, so the current highlights are applied
    // again.
    ShowPossibleMatches(_possibleMatches);
}

const TilePlacementDetails& BoardView::GetPlacementDetails(std::string_view uniqueIndex) const {
    const auto found = _tilePlacementDetails.find(uniqueIndex);
    // A missing placement is an error of order, as the tree must be laid out with the tile in it
    // first. MoveBoardTilesToNewPositions comes through here too, so each view on the board needs
    // an entry.
    if (found == _tilePlacementDetails.end())
        throw std::out_of_range(fmt::format("No place on the board for tile {}", uniqueIndex));
    return found->second;
}

void BoardView::ShowPossibleMatches(std::shared_ptr<const std::vector<MatchHighlight>> highlights) {
    // Clears the old highlights while they are still known, since it needs their nodes to find the
    // views. It also resets _possibleMatches; the by-value parameter keeps the list alive when the
    // caller passed that very member.
    DisableMatchHighlights();
    _possibleMatches = std::move(highlights);
    for (OpenEnd& end : _openEnds)
        end.IsLit = false;
    if (!_possibleMatches)
        return;
    for (const MatchHighlight& highlight : *_possibleMatches) {
        const ZuvivaNodePtr& node = highlight.Match.MatchingNode;
        if (!node)
            continue;
        if (auto view = TryGetTileViewFromBoard(node->Tile().UniqueIndex()))
            view->HighlightForMatch(*node, highlight.Match.Type, highlight.IsPrimary, highlight.IsScoreGiving);
        // Node and side must both agree. On a board of one tile both ends belong to the same node,
        // and the side alone tells which mark to light.
        for (OpenEnd& end : _openEnds)
            if (end.Match.MatchingNode && *end.Match.MatchingNode == *node && end.Match.Type == highlight.Match.Type)
                end.IsLit = true;
    }
}

void BoardView::DisableMatchHighlights() {
    if (!_possibleMatches)
        return;
    for (const MatchHighlight& highlight : *_possibleMatches)
        if (highlight.Match.MatchingNode)
            if (auto view = TryGetTileViewFromBoard(highlight.Match.MatchingNode->Tile().UniqueIndex()))
                view->DisableHighlight();
    for (OpenEnd& end : _openEnds)
        end.IsLit = false;
    // Switched off for good: the next layout must not light them again.
    _possibleMatches.reset();
}

engine::Task<> BoardView::ProcessNewTileViewAndAddToBoard(engine::Ref<GameplayTileView> tileView,
                                                          TileMoveToBoardSettings moveSettings,
                                                          bool shouldPlayCameraShakeAnimation,
                                                          bool isWinningTileOrSpinner,
                                                          engine::CancellationToken token) {
    // Taken as a copy, not a reference: the map entry could be erased or changed while this
    // coroutine waits for the landing.
    const TilePlacementDetails placement = GetPlacementDetails(tileView->Tile().UniqueIndex());
    tileView->MatchDirection = placement.MatchDirection;
    co_await AddNewTileToBoard(tileView, placement.Position, placement.Rotation, moveSettings, isWinningTileOrSpinner,
                               token);
    auto node = tileView->GetNode();
    if (node->Parent().Get() != GetNode().Get())
        node->SetParent(GetNode(), true);
    // BoardTileAt passes over views whose collider is off, so a landed tile cannot be picked until
    // its collider is switched on again.
    tileView->SetColliderEnabled(false);
    co_await PlayCameraEffectsAccordingToConditions(shouldPlayCameraShakeAnimation);
    LogInfo("After adding tile: {} the camera fov is: {}", tileView->Tile().ToString(),
            _boardCamera ? _boardCamera->FieldOfView() : 0.0F);
}

engine::Task<> BoardView::AddNewTileToBoard(engine::Ref<GameplayTileView> tileView, glm::vec3 finalPositionOnBoard,
                                            TileRotation targetRotation, TileMoveToBoardSettings moveSettings,
                                            bool isWinningTileOrSpinner, engine::CancellationToken token) {
    _inFlight.push_back(tileView);
    // The target is turned into world space before the flight, because the tile may still hang
    // under another parent. It joins the board's node after landing.
    const glm::vec3 landing = GetNode()->TransformPoint(finalPositionOnBoard);
    // Move and turn are both created before either is awaited, and the placement effects wait for
    // both to finish.
    auto move = tileView->MoveToAsync(landing, moveSettings, token);
    auto turn = tileView->Rotate(targetRotation, true, token);
    co_await move;
    co_await turn;
    // The landed tile is still drawn with those in flight until it joins the board, after the camera has followed.
    // A cancelled landing leaves it where it stood, as the next rebuild replaces it.
    auto node = tileView->GetNode();
    node->SetWorldPosition(landing);
    if (onTilePlacementEffects)
        onTilePlacementEffects(isWinningTileOrSpinner);
}

engine::Task<> BoardView::PlaceTile(engine::Ref<GameplayTileView> tileView, TileMoveToBoardSettings moveSettings,
                                    bool shouldPlayCameraShakeAnimation, bool isWinningTileOrSpinner) {
    const float duration = moveSettings.MoveToBoardDurationInSeconds;
    auto landing = ProcessNewTileViewAndAddToBoard(tileView, moveSettings, shouldPlayCameraShakeAnimation,
                                                   isWinningTileOrSpinner, _matchToken);
    std::optional<engine::Task<>> centring;
    if (_boardCamera)
        centring = _boardCamera->CenterToTree(_treeBounds, true, duration);
    // The new tile is not in _boardTiles yet, so this moves the older tiles alone, and the flight
    // is left to the landing task. Adding the tile earlier would have two movements pulling at the
    // same node.
    auto sliding = MoveBoardTilesToNewPositions(true, duration);
    co_await landing;
    if (centring)
        co_await *centring;
    co_await sliding;
    AddTileToBoardTilesDictionary(tileView);
}

engine::Task<> BoardView::MoveBoardTilesToNewPositions(bool shouldAnimateMovement, float moveDuration) {
    std::vector<engine::Task<>> running;
    for (const auto& [key, view] : _boardTiles) {
        if (!view)
            continue;
        const TilePlacementDetails& placement = GetPlacementDetails(key);
        auto node = view->GetNode();
        // A duration of zero or less counts as no animation, and the position is then set
        // directly.
        if (!shouldAnimateMovement || moveDuration <= 0) {
            node->SetLocalPosition(placement.Position);
        } else if (!Same(node->LocalPosition(), placement.Position)) {
            auto tween = engine::Tweens::MoveLocal(node, placement.Position, engine::Seconds(moveDuration));
            tween.SetEase(_settings.boardTilesMovementEase);
            running.push_back(AwaitTween(tween, _matchToken));
        }
        // The rotation's enum value is its angle in degrees, so it can be compared with the node's
        // z angle.
        const float target = static_cast<float>(placement.Rotation);
        if (std::abs(ZAngle(*node) - target) > 1e-5F) {
            // A joker's half turn is shown at once, so its pips never pass upside down through the turn.
            const bool halfTurn =
                view->Tile().IsJoker() && std::abs(std::abs(ShortestAngle(ZAngle(*node), target)) - 180) < 1e-3F;
            running.push_back(view->Rotate(placement.Rotation, shouldAnimateMovement && !halfTurn, _matchToken));
        }
        view->MatchDirection = placement.MatchDirection;
    }
    for (auto& task : running)
        co_await task;
}

engine::Task<> BoardView::CreateAndPlaceBoardTilesFromTreeRoot(ZuvivaNodePtr root) {
    // Returns early when the board holds no tiles, which is why flights are destroyed separately
    // below.
    co_await ClearAllTiles(false);
    // A landing that a lost connection cut short would stand over the rebuilt board.
    DestroyStaleFlights();
    if (!root)
        co_return;
    InstantiateAllTilesFromTreeAndAddToBoardTiles(*root);
    // Has to come between making the views and moving them: without placements the move throws.
    // The camera comes last, as it frames the bounds and open ends that are found here.
    FillTilePlacementDetailsForNodesInTree(root);
    std::ignore = MoveBoardTilesToNewPositions(false, 0);
    co_await ZoomOutAndCenterBoardCamera(false);
}

engine::Ref<GameplayTileView> BoardView::TakeTileOffBoard(const ZuvivaTile& tile) {
    // A joker's index follows the pips it is shown with while the player chooses them; its id stays.
    const std::string& jokerId = tile.JokerID();
    const auto found = jokerId.empty() ? FindEntry(tile.UniqueIndex())
                                       : std::ranges::find_if(_boardTiles, [&](const TileEntry& entry) {
                                             return entry.first.find(jokerId) != std::string::npos;
                                         });
    if (found == _boardTiles.end())
        return {};
    auto view = found->second;
    // Copied before the erase, which invalidates the iterator. For a joker this stored key can
    // differ from the index of the tile passed in, and the placement is filed under the stored
    // one.
    const std::string key = found->first;
    _boardTiles.erase(found);
    if (const auto placement = _tilePlacementDetails.find(key); placement != _tilePlacementDetails.end())
        _tilePlacementDetails.erase(placement);
    // The node is not destroyed: the caller receives the view and decides what becomes of it. The
    // result is empty when the tile was not on the board.
    return view;
}

engine::Task<> BoardView::ClearAllTiles(bool shouldAnimate) {
    if (_boardTiles.empty())
        co_return;
    if (!shouldAnimate || !_boardCamera) {
        for (auto& [key, view] : _boardTiles)
            if (view)
                view->GetNode()->DestroyAndDetach();
    } else {
        HudEffects::Current().PlaySound(HudSound::End_Round_Board_Clearance);
        const engine::Camera& camera = _boardCamera->Camera();
        // The left edge of the screen lies at a different world x for each distance from the
        // camera, so it is measured at the board's distance.
        const float depth = glm::distance(GetNode()->WorldPosition(), camera.position);
        const float leftEdge = camera.ViewportToWorld({0, 0.5F, depth}, _targetSize).x;
        std::vector<engine::Ref<GameplayTileView>> views;
        for (auto& [key, view] : _boardTiles)
            if (view)
                views.push_back(view);
        // Ties keep the board's order.
        std::vector<std::pair<float, std::size_t>> order;
        for (std::size_t i = 0; i < views.size(); ++i)
            order.emplace_back(views[i]->GetNode()->WorldPosition().x, i);
        std::ranges::sort(order);
        std::vector<engine::Ref<GameplayTileView>> sorted;
        for (const auto& [x, i] : order)
            sorted.push_back(views[i]);
        views = std::move(sorted);
        std::vector<engine::Tween> slides;
        for (std::size_t i = 0; i < views.size(); ++i) {
            auto node = views[i]->GetNode();
            // Its visible width across the screen: the short side of an upright tile, the long one of a lying one.
            const float width = engine::Bounds::Of(node->WorldMatrix(), glm::vec3(0), GameplayTileView::Size).Size().x;
            // The target is for the tile's centre. With a width of 2 the centre stops 2 past the
            // edge and the tile's right side 1 past it, fully out of view.
            auto slide =
                engine::Tweens::MoveAxis(node, engine::Axis::X, leftEdge - width, engine::Seconds(_settings.duration));
            slide.SetEase(_settings.easing);
            // The views are sorted from left to right, so the leftmost starts at once. With a
            // delay of 0.05 the third tile starts after 0.1 seconds.
            slide.SetDelay(engine::Seconds(_settings.delayBetweenTilesInSeconds * static_cast<float>(i)));
            slide.OnComplete([node] {
                if (node)
                    node->Destroy();
            });
            slides.push_back(slide);
        }
        auto token = DestroyToken();
        for (auto& slide : slides)
            co_await AwaitTween(slide, token);
    }
    // Emptied after the slides have ended, because Draw takes its tiles from this list and they
    // must stay visible on their way out.
    _boardTiles.clear();
    _openEnds.clear();
    ResetTreeBounds();
    LogInfo("Done clearing all board tiles");
}

bool BoardView::IsTreeFullyVisible() const {
    // Answering true without a camera means there is nothing to zoom for.
    if (!_boardCamera)
        return true;
    // The open-end marks count too, so that none is cut off by the frame on a narrow screen.
    Bounds shown = _treeBounds;
    for (const OpenEnd& end : _openEnds)
        shown.Encapsulate(Helper::GetTileBoundsByTileDetails(_measures.tileSize, end.Placement));
    // The two corners are transformed separately, which gives a proper box as long as the board's
    // node is neither turned nor mirrored.
    const Bounds world{.Min = GetNode()->TransformPoint(shown.Min), .Max = GetNode()->TransformPoint(shown.Max)};
    if (!_openPanel)
        return zuviva::IsTreeFullyVisible(_boardCamera->Camera(), world, _targetSize, _safeArea, _uiElementRects,
                                          _settings.screenWidthPaddingPercentage);
    // An open panel counts as one more element to stay clear of. It goes into a copy, so the
    // standing list remains as SetScreen left it.
    std::vector<engine::Rect> rects = _uiElementRects;
    rects.push_back(*_openPanel);
    return zuviva::IsTreeFullyVisible(_boardCamera->Camera(), world, _targetSize, _safeArea, rects,
                                      _settings.screenWidthPaddingPercentage);
}

engine::Ref<GameplayTileView> BoardView::BoardTileAt(glm::vec2 screenPoint) const {
    if (!_boardCamera)
        return {};
    // Both lists are filled in step, so the index of the collider that was hit is also the index
    // of its view.
    std::vector<engine::BoxCollider> colliders;
    std::vector<engine::Ref<GameplayTileView>> views;
    for (const auto& [key, view] : _boardTiles) {
        if (view && view->ColliderEnabled()) {
            colliders.push_back(view->Collider());
            views.push_back(view);
        }
    }
    const engine::Ray ray = _boardCamera->Camera().ScreenPointToRay(screenPoint, _targetSize);
    const std::optional<engine::RayHit> hit = engine::Raycast(ray, colliders);
    return hit ? views.at(hit->index) : engine::Ref<GameplayTileView>{};
}

engine::Task<> BoardView::ZoomOutToFitZoomBounds(bool shouldAnimate) {
    if (!_boardCamera)
        co_return;
    const float from = _boardCamera->FieldOfView();
    // Judged with the picture where it is going, should it still be sliding aside for a panel.
    const glm::vec2 shown = _boardCamera->ViewShift();
    _boardCamera->SetViewShift(_viewShift);
    // Widens in steps until all fits or the maximum is reached; a board too large even then stays
    // partly hidden instead of looping on. The view is never narrowed here. Nothing is awaited
    // inside the loop, and the change is then played from the width held before it.
    while (!IsTreeFullyVisible() && _boardCamera->FieldOfView() < _boardCamera->GetSettings().maxFieldOfView)
        _boardCamera->IncreaseFOVByDiff();
    _boardCamera->SetViewShift(shown);
    co_await _boardCamera->ChangeCameraFOV(from, _boardCamera->FieldOfView(), shouldAnimate);
}

engine::Task<> BoardView::KeepClearOf(std::optional<engine::Rect> panel, bool shouldAnimate) {
    if (!_boardCamera) {
        _openPanel = panel;
        co_return;
    }
    const glm::vec2 fromShift = _boardCamera->ViewShift();
    const float fromFov = _boardCamera->FieldOfView();
    // The width is remembered when a panel opens on a clear board. If one panel replaces another,
    // the first width is kept, since the current one was already widened for a panel.
    if (panel && !_openPanel)
        _fovBeforePanel = fromFov;
    _openPanel = panel;
    glm::vec2 shift{0};
    if (panel && _targetSize.x > 0) {
        // The middle of the wider room beside the panel, from the middle of the screen where the tiles are centred.
        const float leftRoom = panel->x - _safeArea.x;
        const float rightRoom = _safeArea.XMax() - panel->XMax();
        const float middle = leftRoom >= rightRoom ? _safeArea.x + leftRoom / 2 : panel->XMax() + rightRoom / 2;
        // The shift is a fraction of the screen's width. On a screen 1000 wide with no insets and
        // a panel from 600 to 1000, the left room is 600, its middle is 300, and the shift is (300
        // - 500) / 1000 = -0.2.
        shift.x = (middle - static_cast<float>(_targetSize.x) / 2) / static_cast<float>(_targetSize.x);
    }
    // The width is found with the picture already where it goes, then both ease there together. Once the panel has
    // gone, the board comes back to the width it had before, or what it has grown to since.
    _viewShift = shift;
    _boardCamera->SetViewShift(shift);
    // The smaller of the two widths is the starting point, and the loop below widens it again if
    // the board has grown. The exchange empties the stored width, so that the next panel records
    // its own.
    if (!panel && _fovBeforePanel)
        _boardCamera->Camera().fieldOfView = std::min(fromFov, *std::exchange(_fovBeforePanel, std::nullopt));
    while (!IsTreeFullyVisible() && _boardCamera->FieldOfView() < _boardCamera->GetSettings().maxFieldOfView)
        _boardCamera->IncreaseFOVByDiff();
    if (!shouldAnimate)
        co_return;
    // The final shift was set just to measure with. It is put back so that the picture glides from
    // where it stood; without animation the method has returned already, with both final values in
    // place.
    _boardCamera->SetViewShift(fromShift);
    co_await engine::WhenAll(_boardCamera->ShiftView(shift, true),
                             _boardCamera->ChangeCameraFOV(fromFov, _boardCamera->FieldOfView(), true));
}

engine::Task<> BoardView::ZoomOutAndCenterBoardCamera(bool shouldAnimate) {
    if (!_boardCamera)
        co_return;
    // Centring is finished before fitting, because whether the tree is visible depends on where
    // the camera stands.
    co_await _boardCamera->CenterToTree(_treeBounds, shouldAnimate, 0.5F);
    co_await ZoomOutToFitZoomBounds(shouldAnimate);
}

engine::Task<> BoardView::ZoomInAndCenterBoardCamera() {
    // Recentres without a fitting step of its own, unlike ZoomOutAndCenterBoardCamera.
    if (_boardCamera)
        co_await _boardCamera->CenterToTree(_treeBounds, true, 0.5F);
}

engine::Task<> BoardView::PlayCameraEffectsAccordingToConditions(bool shouldPlayCameraShake) {
    // The shake is awaited first, so that centring and fitting begin once it is over.
    if (shouldPlayCameraShake && _boardCamera)
        co_await _boardCamera->PlayCameraShakeEffect();
    co_await ZoomOutAndCenterBoardCamera(true);
}

void BoardView::Draw(engine::Renderer& renderer, glm::ivec2 targetSize) const {
    if (!_boardCamera || !GetNode() || !GetNode()->ActiveInHierarchy())
        return;
    if (!_settings.tableSprite.empty()) {
        // Held between frames: the atlas frees a page that nobody holds, and would decode it again every frame.
        if (!_table || _table->key != _settings.tableSprite)
            _table = AppSprite(_settings.tableSprite);
        if (const std::optional<engine::Sprite>& table = _table) {
            engine::Camera overlay = engine::Camera::Overlay(targetSize);
            // The table is laid over whatever the target already shows, and the board's camera
            // then clears depth alone, so the picture stays behind the tiles.
            overlay.clear = engine::ClearFlags::Nothing;
            renderer.Begin(overlay, targetSize);
            renderer.DrawSprite(*table, glm::mat4(1), {0, 0}, glm::vec2(targetSize));
        }
    }
    engine::Camera camera = _boardCamera->Camera();
    camera.clear = engine::ClearFlags::Depth;
    renderer.Begin(camera, targetSize);

    // Held by the view, never by the process: a sprite kept past its application points into an atlas page that the
    // next application has replaced, and draws black.
    if (!_marker)
        _marker = AppSprite(MARKER_SPRITE);
    const std::optional<engine::Sprite>& marker = _marker;
    const glm::mat4 board = GetNode()->WorldMatrix();
    // Just above the plane of the tiles' undersides: with a depth of 0.4 the tiles reach down to
    // -0.2 and the marks lie at -0.19.
    const float felt = -_measures.tileSize.z / 2 + 0.01F;
    for (const OpenEnd& end : _openEnds) {
        // The mark is drawn lying across, so an upright place turns it a quarter.
        const float angle = glm::radians(static_cast<float>(end.Placement.Rotation) + 90);
        glm::mat4 at = glm::translate(board, {end.Placement.Position.x, end.Placement.Position.y, felt});
        at = glm::rotate(at, angle, {0, 0, 1});
        // The glow has the same 1.96 by 1 outline as the mark and is drawn before it, so the mark
        // shows on top.
        if (end.IsLit)
            renderer.DrawBox({.centre = glm::vec3(0), .size = {1.96F, 1, 0.005F}}, at,
                             {.colour = {0.48F, 0.88F, 0.35F, 0.35F}});
        if (marker)
            renderer.DrawSprite(*marker, at, {-0.98F, -0.5F}, {0.98F, 0.5F},
                                {.colour = end.IsLit ? glm::vec4(1.2F, 1.2F, 1.2F, 1) : glm::vec4(1, 1, 1, 0.85F)});
    }
    for (const auto& [key, view] : _boardTiles)
        if (view)
            view->Draw(renderer);
    // Flying tiles are drawn after those on the board, and the flush closes the pass begun with
    // the board's camera.
    for (const auto& view : _inFlight)
        if (view)
            view->Draw(renderer);
    renderer.Flush();
}

} // namespace zuviva
