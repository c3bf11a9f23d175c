#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/graphics/Image.h"
#include "zuviva/match/model/board/Orientation.h"
#include "zuviva/match/model/board/ZuvivaMatch.h"
#include "zuviva/match/model/rules/GameVariant.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class ClipPlayer;
class Node;
namespace ui {
class Text;
}
} // namespace engine

namespace zuviva {

class BoardView;
class GameplayTileView;

/// A small badge by an end of the board with the points that laying the handled tile there would score: green
/// when the move scores, yellow when it does not. It pops in as it is shown and out before it hides.
class ScorePlacementIndicatorView final : public engine::Component {
public:
    static constexpr std::string_view INDICATOR_IN_ANIMATION = "zuviva/screen/TileIndicatorCalculator_In";
    static constexpr std::string_view INDICATOR_OUT_ANIMATION = "zuviva/screen/TileIndicatorCalculator_Out";

    static void Describe(engine::ComponentDescription<ScorePlacementIndicatorView>& description);

    int Score = 0;
    void UpdateScore(int score, bool giveToPlayer);
    bool IsGiving() const { return _giving; }
    /// Plays the out clip, then hides; a hidden badge just ends.
    engine::Task<> PlayCloseAnimationAndDisable();
    void DisableIndicator();

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    engine::Ref<engine::ui::Text> _indicatorText;
    engine::Ref<engine::ui::Image> _indicatorImg;
    engine::ui::SpriteKey _yellowIndicator;
    engine::ui::SpriteKey _greenIndicator;
    engine::Ref<engine::ClipPlayer> _animation;
    bool _giving = false;
};

/// Places the score badges by the board's ends where the handled tile fits, in All Fives only. Badges are made once
/// and reused: hiding one only deactivates it.
class ScorePlacementIndicatorViewHandler final : public engine::Component {
public:
    /// Makes one badge under the given UI node, with a `ScorePlacementIndicatorView` on its root.
    using BadgeMaker = std::function<engine::Ref<engine::Node>(const engine::Ref<engine::Node>& parent)>;

    /// How badges are made, the UI node they stand under, and the way from a world point of the board to the point
    /// of that UI that shows over it.
    void Setup(BadgeMaker makeBadge, engine::Ref<engine::Node> parent,
               std::function<glm::vec3(glm::vec3 boardWorld)> toUi);

    float DistanceFromTile = 0.5F;

    /// Shows a badge for each match, with the points `scoreOf` gives; nothing outside All Fives or while badges are
    /// already up, even for other matches.
    void ShowScoreIndicators(const std::vector<ZuvivaMatch>& matches,
                             const std::function<int(const ZuvivaMatch&)>& scoreOf, ZuvivaGameVariant variant,
                             int scoreDivider);
    void DisableIndicators();
    bool IsShowingIndicators() const { return _isShowingIndicators; }
    /// Every badge ever made, with the match it last showed, in the order made.
    const std::vector<std::pair<engine::Ref<ScorePlacementIndicatorView>, ZuvivaMatch>>& Indicators() const {
        return _matchByIndicator;
    }

    /// The world point by the board tile's end where the badge of `match` goes.
    glm::vec3 CalculateIndicatorPosition(const ZuvivaMatch& match) const;

private:
    glm::vec3 CalculateOnTilePosition(const ZuvivaMatch& match, const GameplayTileView& tile) const;
    glm::vec3 CalculatePositionOffset(const ZuvivaMatch& match, const GameplayTileView& tile,
                                      glm::vec3 onTilePosition) const;
    glm::vec3 SpinnerIndicatorPlacement(const ZuvivaMatch& match, const GameplayTileView& tile,
                                        glm::vec3 onTilePosition) const;
    glm::vec3 CalculateOffsetAccordingToOnTilePositionAndBorder(const GameplayTileView& tile, glm::vec3 onTilePosition,
                                                                Directions border) const;
    engine::Ref<ScorePlacementIndicatorView> EnableOrInstantiateNewIndicator(glm::vec3 indicatorPosition,
                                                                             const ZuvivaMatch& match);
    engine::Ref<GameplayTileView> TileOf(const ZuvivaMatch& match) const;

    BadgeMaker _makeBadge;
    engine::Ref<engine::Node> _parent;
    std::function<glm::vec3(glm::vec3)> _toUi;
    std::vector<std::pair<engine::Ref<ScorePlacementIndicatorView>, ZuvivaMatch>> _matchByIndicator;
    bool _isShowingIndicators = false;
};

} // namespace zuviva
