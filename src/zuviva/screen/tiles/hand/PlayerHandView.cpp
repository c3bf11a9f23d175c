#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include "comms/models/game/GameModel.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "zuviva/screen/tiles/TileAnimations.h"
#include "zuviva/screen/tiles/TilePlay.h"
#include "zuviva/screen/tiles/TileViewFactory.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace zuviva {
namespace {

engine::Task<> Nothing() {
    co_return;
}

/// The length of a node's x axis in the world: how large one of its units is drawn.
float WorldUnit(const engine::Node& node) {
    return glm::length(glm::vec3(node.WorldMatrix()[0]));
}

} // namespace

void PlayerHandView::Describe(engine::ComponentDescription<PlayerHandView>& description) {
    DescribeGraphic(description);
    description.Required("_tilesParent", &PlayerHandView::_tilesParent)
        .Required("_stand", &PlayerHandView::_stand)
        .Field("_tilesPadding", &PlayerHandView::_tilesPadding)
        .Field("_entranceDelayInSeconds", &PlayerHandView::_entranceDelayInSeconds)
        .Field("_entranceDurationInSeconds", &PlayerHandView::_entranceDurationInSeconds)
        .Field("_entranceEase", &PlayerHandView::_entranceEase)
        .Field("_exitDelayInSeconds", &PlayerHandView::_exitDelayInSeconds)
        .Field("_exitDurationInSeconds", &PlayerHandView::_exitDurationInSeconds)
        .Field("_exitEase", &PlayerHandView::_exitEase)
        .Field("_gameStartDelayBetweenTilesInMiliSeconds", &PlayerHandView::_gameStartDelayBetweenTilesInMiliSeconds)
        .Field("_tileMovingInLengthInSeconds", &PlayerHandView::_tileMovingInLengthInSeconds)
        .Field("_tilesMovingInEasing", &PlayerHandView::_tilesMovingInEasing)
        .Field("_tilesMovementDuration", &PlayerHandView::_tilesMovementDuration)
        .Field("_spaceBetweenTiles", &PlayerHandView::_spaceBetweenTiles)
        .Field("_sizeAndRotationChangeDuration", &PlayerHandView::_sizeAndRotationChangeDuration)
        .Field("_afterThrowEase", &PlayerHandView::_afterThrowEase)
        .Field("_returnToHandBoundsPaddingHeight", &PlayerHandView::_returnToHandBoundsPaddingHeight)
        .Field("_returnToHandBoundsPaddingWidth", &PlayerHandView::_returnToHandBoundsPaddingWidth)
        .Field("_fullSizeStandWidth", &PlayerHandView::_fullSizeStandWidth);
}

void PlayerHandView::OnStart() {
    Prepare();
}

void PlayerHandView::Prepare() {
    // A reconnection can deal into the hand before its first frame: whichever comes first measures it, once.
    if (_prepared)
        return;
    _prepared = true;
    _initialSpacing = _spaceBetweenTiles;
    RefreshLayouts();
}

void PlayerHandView::RefreshLayouts() {
    MeasureStand();
    const float width = _standMax.x - _standMin.x;
    if (std::abs(width - _layoutStandWidth) <= 1e-4F * std::max(width, 1.0F))
        return;
    _layoutStandWidth = width;
    _tileDiffDetailsByNumberOfTiles = CrowdedLayouts();
}

std::vector<TilesLayoutByNumberOfTiles> PlayerHandView::CrowdedLayouts() const {
    // A crowded row shrinks, its gaps with it. A re-layout measures the tiles before they take their new size: a row
    // that gained a tile is spaced for the larger tiles it had, so it aims at nine tenths of the stand and still
    // stands on it; a row that lost one is spaced for the smaller tiles, so each step grows a tile by less than the
    // gap it keeps, and neighbours never overlap.
    // In tiles of full size, whatever size the tiles in the hand have now.
    const float standWidth = 0.9F * (_standMax.x - _standMin.x) / (GameplayTileView::Size.x * WorldUnit(*_tilesParent));
    std::vector<TilesLayoutByNumberOfTiles> layouts;
    if (!(standWidth > 0))
        return layouts;
    // A stand narrower than its full size, on a narrow screen, shrinks a dealt hand with it.
    const float pixel = WorldUnit(*GetNode());
    const float dealt = _fullSizeStandWidth > 0 && pixel > 0
                            ? std::min(1.0F, (_standMax.x - _standMin.x) / (_fullSizeStandWidth * pixel))
                            : 1.0F;
    if (dealt < 1)
        for (int count = 1; count <= USUAL_HAND_SIZE; ++count)
            layouts.push_back(
                {.NumberOfTiles = count,
                 .DiffDetails = {.Scale = 1 - dealt, .Rotation = 0, .SpacingDiff = _initialSpacing * (1 - dealt)}});
    float previous = dealt;
    for (int count = USUAL_HAND_SIZE + 1; count <= MOST_TILES_IN_HAND; ++count) {
        const float fit = standWidth / (static_cast<float>(count) + _initialSpacing * static_cast<float>(count - 1));
        const float scale = std::min(dealt, std::max(fit, previous * (1 - _initialSpacing)));
        previous = scale;
        layouts.push_back(
            {.NumberOfTiles = count,
             .DiffDetails = {.Scale = 1 - scale, .Rotation = 0, .SpacingDiff = _initialSpacing * (1 - scale)}});
    }
    return layouts;
}

void PlayerHandView::MeasureStand() {
    if (!_stand || !_tilesParent)
        return;
    const auto corners = _stand->WorldCorners();
    _standMin = glm::min(corners[0], corners[2]);
    _standMax = glm::max(corners[0], corners[2]);
    const float unit = WorldUnit(*GetNode());
    const glm::vec2 centre = (glm::vec2(_standMin) + glm::vec2(_standMax)) / 2.0F;
    const float halfWidth = (_standMax.x - _standMin.x + _returnToHandBoundsPaddingWidth * unit) / 2;
    _returnMin = {centre.x - halfWidth, _standMin.y};
    _returnMax = {centre.x + halfWidth, _standMax.y + _returnToHandBoundsPaddingHeight * unit};
}

void PlayerHandView::OnUpdate(float /*deltaSeconds*/) {
    // The stand is laid out after the frame's updates, so a new screen size moves it sideways only a frame later.
    // Its rise at the match's start is not followed: the dealt tiles fly in meanwhile.
    if (!_prepared || !_stand)
        return;
    const auto corners = _stand->WorldCorners();
    if (std::min(corners[0].x, corners[2].x) != _standMin.x || std::max(corners[0].x, corners[2].x) != _standMax.x)
        OnScreenResized();
}

void PlayerHandView::OnScreenResized() {
    // A new screen size moves the stand and may change its width: the tiles take their size and place at once.
    RefreshLayouts();
    const auto tiles = OrderTilesByXPosition();
    const int count = static_cast<int>(tiles.size());
    SpacingRefactor(count);
    const auto* diff = TilesLayoutByNumberOfTiles::Find(_tileDiffDetailsByNumberOfTiles, count);
    const glm::vec3 scale = glm::vec3(1) - (diff ? diff->GetScaleAsVector() : glm::vec3(0));
    // A tween still growing or shrinking a tile would undo its new size: an instant one takes over from it.
    for (const auto& tile : tiles)
        if (tile) {
            tile->GetNode()->SetLocalScale(scale);
            engine::Tweens::Scale(tile->GetNode(), scale, engine::Seconds(0));
        }
    const auto positions = CalculateTilesPositions(count);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        tiles[i]->GetNode()->SetWorldPosition(positions[i]);
}

glm::vec3 PlayerHandView::Footprint() const {
    const float unit = WorldUnit(*_tilesParent);
    glm::vec3 scale{1};
    if (!_tiles.empty() && _tiles.front().second)
        scale = _tiles.front().second->GetNode()->LocalScale();
    return GameplayTileView::Size * scale * unit;
}

std::vector<glm::vec3> PlayerHandView::CalculateTilesPositions(int count) {
    return RowPositions(count, Footprint());
}

std::vector<glm::vec3> PlayerHandView::RowPositions(int count, glm::vec3 size) {
    MeasureStand();
    std::vector<glm::vec3> positions;
    const float unit = WorldUnit(*_tilesParent);
    const float gap = _spaceBetweenTiles * unit;
    const float width = static_cast<float>(count) * size.x + static_cast<float>(std::max(count - 1, 0)) * gap;
    const float pixel = WorldUnit(*GetNode());
    const glm::vec3 centre{(_standMin.x + _standMax.x) / 2, _standMin.y + _tilesPadding.y * pixel + size.y / 2,
                           _tilesParent->WorldPosition().z + _tilesPadding.z};
    const float left = centre.x - width / 2;
    for (int i = 0; i < count; ++i)
        positions.push_back({left + size.x / 2 + static_cast<float>(i) * (size.x + gap), centre.y, centre.z});
    return positions;
}

void PlayerHandView::SpacingRefactor(int count) {
    _spaceBetweenTiles = _initialSpacing;
    if (const auto* diff = TilesLayoutByNumberOfTiles::Find(_tileDiffDetailsByNumberOfTiles, count))
        _spaceBetweenTiles = _initialSpacing - diff->SpacingDiff;
}

void PlayerHandView::SizeAndRotationRefactor() {
    const auto* diff =
        TilesLayoutByNumberOfTiles::Find(_tileDiffDetailsByNumberOfTiles, static_cast<int>(_tiles.size()));
    const auto& settings = _factory ? *_factory->Settings() : TileViewSettings{};
    for (const auto& [key, view] : _tiles) {
        if (!view)
            continue;
        auto node = view->GetNode();
        if (diff) {
            engine::Tweens::Scale(node, glm::vec3(1) - diff->GetScaleAsVector(),
                                  engine::Seconds(_sizeAndRotationChangeDuration));
            engine::Tweens::Rotate(node, diff->GetRotationAsVector(), engine::Seconds(_sizeAndRotationChangeDuration));
        } else {
            engine::Tweens::Scale(node, glm::vec3(1), engine::Seconds(settings.InHandSizeResetDuration));
            engine::Tweens::Rotate(node, glm::vec3(0), engine::Seconds(settings.InHandRotationResetDuration));
        }
    }
}

std::vector<engine::Ref<GameplayTileView>> PlayerHandView::OrderTilesByXPosition() const {
    // By x, and of equal x in the order they came in.
    std::vector<std::pair<float, std::size_t>> order;
    for (std::size_t i = 0; i < _tiles.size(); ++i)
        if (_tiles[i].second)
            order.emplace_back(_tiles[i].second->GetNode()->WorldPosition().x, i);
    std::ranges::sort(order);
    std::vector<engine::Ref<GameplayTileView>> tiles;
    for (const auto& [x, i] : order)
        tiles.push_back(_tiles[i].second);
    return tiles;
}

engine::Task<> PlayerHandView::MoveTilesToNewPositions(std::vector<engine::Ref<GameplayTileView>> tiles,
                                                       std::vector<glm::vec3> positions) {
    std::vector<engine::Task<>> moves;
    for (std::size_t i = 0; i < tiles.size() && i < positions.size(); ++i) {
        if (!tiles[i])
            continue;
        auto tween = engine::Tweens::Move(tiles[i]->GetNode(), positions[i], engine::Seconds(_tilesMovementDuration));
        tween.SetEase(_afterThrowEase);
        moves.push_back(tween.AsTask());
    }
    co_await engine::WhenAll(std::move(moves));
}

engine::Task<> PlayerHandView::UpdateLayout() {
    RefreshLayouts();
    const int count = static_cast<int>(_tiles.size());
    SpacingRefactor(count);
    auto positions = CalculateTilesPositions(count);
    co_await MoveTilesToNewPositions(OrderTilesByXPosition(), std::move(positions));
    SizeAndRotationRefactor();
}

engine::Ref<GameplayTileView> PlayerHandView::InstantiateTileForPlayerHand(glm::vec3 position, const ZuvivaTile& tile) {
    if (!_factory)
        throw std::logic_error("The hand has no tile factory");
    auto view = _factory->GetGameplayTileView({.Tile = tile, .EnableMark = true}, true, _tilesParent);
    view->GetNode()->SetWorldPosition(position);
    return view;
}

engine::Task<> PlayerHandView::ShowOnGameStart() {
    if (!_stand)
        co_return;
    const glm::vec2 rest = _stand->AnchoredPosition();
    _stand->SetAnchoredPosition({rest.x, -_stand->Size().y});
    auto tween = engine::Tweens::MoveAnchored(_stand, rest, engine::Seconds(_entranceDurationInSeconds));
    tween.SetDelay(engine::Seconds(_entranceDelayInSeconds)).SetEase(_entranceEase);
    co_await AwaitTween(tween, _matchToken);
}

engine::Task<> PlayerHandView::ShowTilesOnStartRound(bool shouldAnimate) {
    for (const auto& [key, view] : _tiles)
        if (view)
            view->GetNode()->Destroy();
    _tiles.clear();
    const auto game = _game ? _game() : nullptr;
    std::vector<std::string> ids;
    if (game && game->PlayerTiles)
        ids = game->PlayerTiles->Tiles();
    Prepare();
    RefreshLayouts();
    const int count = static_cast<int>(ids.size());
    SpacingRefactor(count);
    // The tiles are made at the size and turn their number gives them, and the row is spaced for that size: a crowded
    // hand dealt again on a reconnection stands on the stand at once.
    const auto* diff = TilesLayoutByNumberOfTiles::Find(_tileDiffDetailsByNumberOfTiles, count);
    const glm::vec3 scale = glm::vec3(1) - (diff ? diff->GetScaleAsVector() : glm::vec3(0));
    const auto positions = RowPositions(count, GameplayTileView::Size * scale * WorldUnit(*_tilesParent));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto view = InstantiateTileForPlayerHand(positions[i], ZuvivaTileFactory::CreateZuvivaTile(ids[i]));
        view->GetNode()->SetLocalScale(scale);
        if (diff)
            view->GetNode()->SetLocalEulerAngles(diff->GetRotationAsVector());
        _tiles.emplace_back(ids[i], view);
    }
    if (shouldAnimate && !_tiles.empty()) {
        // Just off the screen's right edge, at the row's height.
        const glm::vec3 source{static_cast<float>(TargetSize().x) + Footprint().x, positions.front().y,
                               positions.front().z};
        std::vector<engine::Task<>> deals;
        for (std::size_t i = 0; i < _tiles.size(); ++i)
            deals.push_back(AnimateTileToPlayerHand(source, _tiles[i].second,
                                                    static_cast<float>(_gameStartDelayBetweenTilesInMiliSeconds) /
                                                        1000.0F * static_cast<float>(i)));
        co_await engine::WhenAll(std::move(deals));
    }
    for (const auto& [key, view] : _tiles)
        if (view && view->Tile().IsJoker())
            if (auto hand = view->GetNode()->GetComponent<TilePlay>(); hand && hand->HandTile())
                hand->HandTile()->PlayIdleAnimation();
    SizeAndRotationRefactor();
}

engine::Task<> PlayerHandView::AnimateTileToPlayerHand(glm::vec3 source, engine::Ref<GameplayTileView> tileView,
                                                       float delay) {
    auto node = tileView->GetNode();
    const glm::vec3 slot = node->WorldPosition();
    node->SetWorldPosition(source);
    auto tween = engine::Tweens::Move(node, slot, engine::Seconds(_tileMovingInLengthInSeconds));
    tween.SetDelay(engine::Seconds(delay)).SetEase(_tilesMovingInEasing);
    // The entrance clip leans the tile in from the edge of the screen, so it starts with the tile's own flight.
    if (delay > 0)
        co_await engine::Delay(engine::Seconds(delay), node->DestroyToken());
    auto animations = tileView->Animations();
    co_await engine::WhenAll(tween.AsTask(), animations ? animations->PlayTileEntranceToPlayerHand() : Nothing());
    if (onSound)
        onSound("Tiles_Deal");
}

engine::Task<> PlayerHandView::AddTileToHand(engine::Ref<GameplayTileView> tileView, std::optional<std::size_t> slot) {
    const int count = static_cast<int>(_tiles.size());
    SpacingRefactor(count + 1);
    auto positions = CalculateTilesPositions(count + 1);
    const std::size_t at = std::min(slot.value_or(_tiles.size()), _tiles.size());
    const glm::vec3 target = positions[at];
    // The tiles in the hand keep their order in the other places.
    positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(at));
    static_cast<void>(MoveTilesToNewPositions(OrderTilesByXPosition(), positions));
    auto node = tileView->GetNode();
    node->SetParent(_tilesParent, true);
    if (at < _tiles.size() && _tiles[at].second)
        node->SetSiblingIndex(_tiles[at].second->GetNode()->SiblingIndex());
    auto move = engine::Tweens::Move(node, target, engine::Seconds(_tilesMovementDuration));
    move.SetEase(engine::Ease::Linear);
    auto turn = engine::Tweens::Rotate(node, glm::vec3(0), engine::Seconds(_tilesMovementDuration));
    co_await engine::WhenAll(move.AsTask(), turn.AsTask());
    if (!tileView)
        co_return;
    _tiles.emplace(_tiles.begin() + static_cast<std::ptrdiff_t>(std::min(at, _tiles.size())),
                   tileView->Tile().UniqueIndex(), tileView);
    SizeAndRotationRefactor();
}

engine::Task<bool> PlayerHandView::TryReturnTileToHand(glm::vec3 tilePosition) {
    MeasureStand();
    // Only x and y count: the zone is a rectangle of the screen.
    const bool inside = tilePosition.x >= _returnMin.x && tilePosition.x <= _returnMax.x &&
                        tilePosition.y >= _returnMin.y && tilePosition.y <= _returnMax.y;
    if (!inside)
        co_return false;
    if (onTileReturned)
        onTileReturned();
    SetInputLock(true);
    co_await UpdateLayout();
    SetInputLock(false);
    co_return true;
}

engine::Task<> PlayerHandView::PlayEndGame() {
    co_await UpdateLayout();
    if (_stand) {
        const float drop = _stand->Size().y * WorldUnit(*GetNode()) + Footprint().y;
        auto standMove =
            engine::Tweens::MoveAxis(_stand->GetNode(), engine::Axis::Y, _stand->GetNode()->WorldPosition().y - drop,
                                     engine::Seconds(_exitDurationInSeconds));
        standMove.SetDelay(engine::Seconds(_exitDelayInSeconds)).SetEase(_exitEase);
        auto rowMove = engine::Tweens::MoveAxis(_tilesParent, engine::Axis::Y, _tilesParent->WorldPosition().y - drop,
                                                engine::Seconds(_exitDurationInSeconds));
        rowMove.SetDelay(engine::Seconds(_exitDelayInSeconds)).SetEase(_exitEase);
        co_await engine::WhenAll(standMove.AsTask(), rowMove.AsTask());
    }
    for (const auto& [key, view] : _tiles)
        if (view)
            view->GetNode()->Destroy();
    _tiles.clear();
}

void PlayerHandView::UpdateTilesAvailability() {
    const auto game = _game ? _game() : nullptr;
    // Once the match or the turn's time is over nothing can be played: a tile that comes back to the hand then stays
    // grey.
    if (_timeUp || (game && game->IsGameEnded)) {
        DisableAllTiles();
        return;
    }
    // The tiles that fit glow; before the first tile of a round every tile does.
    for (const auto& [key, view] : _tiles) {
        if (!view)
            continue;
        if (!game || !game->ZuvivaTree || view->Tile().IsJoker() || (_isPlayable && _isPlayable(view->Tile()))) {
            view->Enable(true);
            view->SetFitGlow(true);
        } else {
            view->Disable();
        }
    }
}

void PlayerHandView::EnableAllTiles() {
    for (const auto& [key, view] : _tiles)
        if (view) {
            view->Enable(true);
            view->SetFitGlow(false);
        }
}

void PlayerHandView::DisableAllTiles() {
    for (const auto& [key, view] : _tiles)
        if (view)
            view->Disable();
}

void PlayerHandView::EnableTileByIndex(const std::string& uniqueIndex, bool shouldEnableCollider) {
    if (auto view = FindTile(ZuvivaTileFactory::CreateZuvivaTile(uniqueIndex)))
        view->Enable(shouldEnableCollider);
}

void PlayerHandView::SetInputLock(bool isLocked) {
    const auto game = _game ? _game() : nullptr;
    if (!isLocked && (_timeUp || (game && game->IsGameEnded)))
        return;
    engine::LogInfo("Player input is {}", isLocked ? "Locked" : "Unlocked");
    _inputLocked = isLocked;
}

void PlayerHandView::SetTimeUp(bool timeUp) {
    _timeUp = timeUp;
    if (!timeUp)
        return;
    SetInputLock(true);
    DisableAllTiles();
}

void PlayerHandView::OnEndRound() {
    SetInputLock(true);
    DisableAllTiles();
}

std::vector<PlayerHandView::Entry>::const_iterator PlayerHandView::FindEntry(const ZuvivaTile& tile) const {
    const std::string index = tile.UniqueIndex();
    auto found = std::ranges::find(_tiles, index, &Entry::first);
    if (found == _tiles.end())
        found = std::ranges::find_if(_tiles, [&](const Entry& entry) {
            return entry.second && (entry.second->Tile().UniqueIndex() == index ||
                                    (tile.IsJoker() && entry.second->Tile().JokerID() == tile.JokerID()));
        });
    return found;
}

std::vector<PlayerHandView::Entry>::iterator PlayerHandView::FindEntry(const ZuvivaTile& tile) {
    const auto found = std::as_const(*this).FindEntry(tile);
    return _tiles.begin() + (found - _tiles.cbegin());
}

engine::Ref<GameplayTileView> PlayerHandView::FindTile(const ZuvivaTile& tile) const {
    const auto found = FindEntry(tile);
    return found == _tiles.end() ? engine::Ref<GameplayTileView>{} : found->second;
}

engine::Ref<GameplayTileView> PlayerHandView::TakeTile(const ZuvivaTile& tile) {
    const auto found = FindEntry(tile);
    if (found == _tiles.end())
        return {};
    auto view = found->second;
    _tiles.erase(found);
    // Whoever takes the tile draws it from now on.
    if (_lifted == view)
        _lifted = {};
    return view;
}

std::optional<std::size_t> PlayerHandView::SlotOf(const ZuvivaTile& tile) const {
    const auto found = FindEntry(tile);
    if (found == _tiles.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - _tiles.begin());
}

int PlayerHandView::GetTileHandIndex(const ZuvivaTile& tile) const {
    const auto view = FindTile(tile);
    if (!view)
        throw std::out_of_range("Tile " + tile.UniqueIndex() + " is not in the player's hand");
    // The children in the order they came in, counting only the hand's tiles.
    int index = 0;
    for (const auto& child : _tilesParent->Children()) {
        if (child == view->GetNode())
            return index;
        if (child && child->GetComponent<GameplayTileView>())
            ++index;
    }
    return index;
}

} // namespace zuviva
