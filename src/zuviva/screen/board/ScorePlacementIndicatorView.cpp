/*
 * Places score badges beside the open places on the board in the AllFives variant and closes them
 * again. For a match, the handler finds the tile's view on the board, works out a point just
 * outside that tile's edge, maps it through the function given to Setup, and then takes a badge
 * from its pool or makes one. Whether a badge's node is active doubles as the pool's free marker,
 * so a badge can be reused once its closing clip has ended and switched the node off. Setup has to
 * run before the first badges are shown, because making one needs both the maker and the parent.
 */
#include "zuviva/screen/board/ScorePlacementIndicatorView.h"

#include "engine/anim/clips/ClipPlayer.h"
#include "engine/log/Log.h"
#include "engine/render/camera/Ray.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "zuviva/match/model/rules/Helper.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/hud/HudEffects.h"
#include "zuviva/screen/tiles/GameplayTileView.h"

#include <cmath>
#include <string>

namespace zuviva {

void ScorePlacementIndicatorView::Describe(engine::ComponentDescription<ScorePlacementIndicatorView>& description) {
    description.Required("_indicatorText", &ScorePlacementIndicatorView::_indicatorText)
        .Required("_indicatorImg", &ScorePlacementIndicatorView::_indicatorImg)
        .Required("_yellowIndicator", &ScorePlacementIndicatorView::_yellowIndicator)
        .Required("_greenIndicator", &ScorePlacementIndicatorView::_greenIndicator);
}

void ScorePlacementIndicatorView::OnCreated() {
    _animation = GetNode()->GetComponent<engine::ClipPlayer>();
}

void ScorePlacementIndicatorView::OnEnabled() {
    if (_animation)
        _animation->Play(INDICATOR_IN_ANIMATION);
}

// The number is written whatever the flag says; the flag just picks the green sprite over the
// yellow one.
void ScorePlacementIndicatorView::UpdateScore(int score, bool giveToPlayer) {
    Score = score;
    _giving = giveToPlayer;
    if (_indicatorText)
        _indicatorText->SetText(std::to_string(score));
    if (_indicatorImg)
        _indicatorImg->SetSprite(giveToPlayer ? _greenIndicator.name : _yellowIndicator.name);
}

// The node stays active until the closing clip has ended, which keeps the handler from reusing a
// badge that is still closing.
engine::Task<> ScorePlacementIndicatorView::PlayCloseAnimationAndDisable() {
    if (!GetNode()->ActiveSelf())
        co_return;
    co_await HudClips::Play(_animation, {std::string(INDICATOR_OUT_ANIMATION)});
    DisableIndicator();
}

void ScorePlacementIndicatorView::DisableIndicator() {
    // Checked afresh because the closing clip is awaited first, and the node may be gone or
    // already inactive by then.
    if (auto node = GetNode(); node && node->ActiveSelf())
        node->SetActive(false);
}

void ScorePlacementIndicatorViewHandler::Setup(BadgeMaker makeBadge, engine::Ref<engine::Node> parent,
                                               std::function<glm::vec3(glm::vec3 boardWorld)> toUi) {
    _makeBadge = std::move(makeBadge);
    _parent = std::move(parent);
    _toUi = std::move(toUi);
}

void ScorePlacementIndicatorViewHandler::ShowScoreIndicators(const std::vector<ZuvivaMatch>& matches,
                                                             const std::function<int(const ZuvivaMatch&)>& scoreOf,
                                                             ZuvivaGameVariant variant, int scoreDivider) {
    // While badges are showing, another call changes nothing, so new matches need
    // DisableIndicators first. The flag is raised even for an empty list.
    if (variant != ZuvivaGameVariant::AllFives || _isShowingIndicators)
        return;
    _isShowingIndicators = true;
    for (const ZuvivaMatch& match : matches) {
        // CalculateIndicatorPosition throws for a missing tile; testing here costs one badge
        // instead of the whole pass.
        if (!TileOf(match)) {
            engine::LogError("No board tile for a score badge at {}",
                             match.MatchingNode ? match.MatchingNode->Tile().ToString() : std::string("none"));
            continue;
        }
        const glm::vec3 world = CalculateIndicatorPosition(match);
        auto badge = EnableOrInstantiateNewIndicator(_toUi ? _toUi(world) : world, match);
        if (!badge)
            continue;
        const int score = scoreOf ? scoreOf(match) : 0;
        badge->UpdateScore(score, Helper::IsAllFivesScoreValid(score, scoreDivider));
    }
}

// The flag drops at once, before the closing clips end. If three badges are still closing when
// three matches are shown, none of them is free and three more are made.
void ScorePlacementIndicatorViewHandler::DisableIndicators() {
    _isShowingIndicators = false;
    for (const auto& [badge, match] : _matchByIndicator)
        if (badge && badge->GetNode()->ActiveSelf() && badge->Enabled())
            static_cast<void>(badge->PlayCloseAnimationAndDisable());
}

// Looks for the board on the handler's own node. Empty when there is no board, the match has no
// node, or the tile has no view on the board.
engine::Ref<GameplayTileView> ScorePlacementIndicatorViewHandler::TileOf(const ZuvivaMatch& match) const {
    auto board = GetNode()->GetComponent<BoardView>();
    if (!board || !match.MatchingNode)
        return {};
    return board->TryGetTileViewFromBoard(match.MatchingNode->Tile().UniqueIndex());
}

glm::vec3 ScorePlacementIndicatorViewHandler::CalculateIndicatorPosition(const ZuvivaMatch& match) const {
    auto tile = TileOf(match);
    if (!tile)
        throw std::out_of_range("No board tile for the score badge of " +
                                (match.MatchingNode ? match.MatchingNode->Tile().ToString() : std::string("none")));
    const glm::vec3 onTile = CalculateOnTilePosition(match, *tile);
    return onTile + CalculatePositionOffset(match, *tile, onTile);
}

// A reversed node swaps the ends, so a HEAD match there sits at the tile's tail position. Doubles,
// and matches of neither side, use the tile's centre.
glm::vec3 ScorePlacementIndicatorViewHandler::CalculateOnTilePosition(const ZuvivaMatch& match,
                                                                      const GameplayTileView& tile) const {
    const ZuvivaNode& node = *match.MatchingNode;
    if (!node.Tile().IsDouble()) {
        if (match.Type == TileSide::HEAD)
            return node.IsReversed() ? tile.TailPosition() : tile.HeadPosition();
        if (match.Type == TileSide::TAIL)
            return node.IsReversed() ? tile.HeadPosition() : tile.TailPosition();
    }
    return tile.GetNode()->WorldPosition();
}

glm::vec3 ScorePlacementIndicatorViewHandler::CalculatePositionOffset(const ZuvivaMatch& match,
                                                                      const GameplayTileView& tile,
                                                                      glm::vec3 onTilePosition) const {
    const ZuvivaNode& node = *match.MatchingNode;
    if (node.IsSpinner() || node.Type() == ZuvivaNodeType::ROOT)
        return SpinnerIndicatorPlacement(match, tile, onTilePosition);
    return CalculateOffsetAccordingToOnTilePositionAndBorder(tile, onTilePosition, tile.MatchDirection);
}

glm::vec3 ScorePlacementIndicatorViewHandler::SpinnerIndicatorPlacement(const ZuvivaMatch& match,
                                                                        const GameplayTileView& tile,
                                                                        glm::vec3 onTilePosition) const {
    const ZuvivaNode& node = *match.MatchingNode;
    // A node below the root has its parent on one side.
    int taken = node.GetNumOfChildren();
    if (node.Type() != ZuvivaNodeType::SPINNER_ROOT && node.Type() != ZuvivaNodeType::ROOT)
        ++taken;
    // With up to one side taken, badges go left for HEAD and right for TAIL; beyond that, up and
    // down. A SPINNER_ROOT with one child counts 1 and stays on the sides, while a spinner further
    // down with one child counts 2 and uses top and bottom.
    Directions border = Directions::Up;
    if (match.Type == TileSide::TAIL)
        border = taken <= 1 ? Directions::Right : Directions::Down;
    else if (match.Type == TileSide::HEAD)
        border = taken <= 1 ? Directions::Left : Directions::Up;
    return CalculateOffsetAccordingToOnTilePositionAndBorder(tile, onTilePosition, border);
}

// Moves along one axis until the badge is the gap past the tile's edge, wherever on the tile the
// point lies. With the right edge at x = 3 and the point at 2.5, the offset is 0.5 plus the gap,
// ending at 3 plus the gap.
glm::vec3 ScorePlacementIndicatorViewHandler::CalculateOffsetAccordingToOnTilePositionAndBorder(
    const GameplayTileView& tile, glm::vec3 onTilePosition, Directions border) const {
    const engine::Bounds box = engine::Bounds::Of(tile.GetNode()->WorldMatrix(), glm::vec3(0), GameplayTileView::Size);
    const float gap = DistanceFromTile;
    switch (border) {
    case Directions::Up:
        return {0, std::abs(box.max.y - onTilePosition.y) + gap, 0};
    case Directions::Right:
        return {std::abs(box.max.x - onTilePosition.x) + gap, 0, 0};
    case Directions::Down:
        return {0, -std::abs(box.min.y - onTilePosition.y) - gap, 0};
    case Directions::Left:
        return {-std::abs(box.min.x - onTilePosition.x) - gap, 0, 0};
    default:
        return glm::vec3(0);
    }
}

engine::Ref<ScorePlacementIndicatorView>
ScorePlacementIndicatorViewHandler::EnableOrInstantiateNewIndicator(glm::vec3 indicatorPosition,
                                                                    const ZuvivaMatch& match) {
    for (auto& [badge, shown] : _matchByIndicator) {
        if (!badge || badge->GetNode()->ActiveSelf())
            continue;
        badge->GetNode()->SetActive(true);
        badge->GetNode()->SetWorldPosition(indicatorPosition);
        shown = match;
        return badge;
    }
    auto node = _makeBadge && _parent ? _makeBadge(_parent) : engine::Ref<engine::Node>{};
    if (!node) {
        engine::LogError("No score badge can be made");
        return {};
    }
    node->SetWorldPosition(indicatorPosition);
    auto badge = engine::Ref<ScorePlacementIndicatorView>(node->GetComponent<ScorePlacementIndicatorView>());
    if (!badge) {
        engine::LogError("The score badge has no badge view");
        // A node without the badge view cannot join the pool, so it is destroyed rather than left
        // under the parent.
        node->Destroy();
        return {};
    }
    _matchByIndicator.emplace_back(badge, match);
    return badge;
}

} // namespace zuviva
