#pragma once

#include "engine/anim/tween/Ease.h"
#include "zuviva/screen/board/BoardVisualSettings.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace zuviva {

/// The domino bonus that flies into a round's score.
struct ZuvivaBonusView {
    std::string BonusScoreTemplate = "zuviva/screen/hud/bonus_score";
    /// World units to the right of the score object, where the bonus appears.
    float InstantiationDistanceFromScoreObject = 120;
    float CollideWithScoreObjectTweenDuration = 0.35F;
    engine::Ease CollideWithScoreObjectTweenEase = engine::Ease::InQuad;
};

/// The timing and looks of a round's end on the match screen: the remaining tiles leaving the hands in two rows,
/// each row collapsing into its score, the two scores meeting in the middle and the result flying to the winner.
struct EndRoundAnimationSettings {
    std::string LoserScore = "zuviva/screen/loser_score";
    std::string WinnerScore = "zuviva/screen/winner_score";

    float PlayerTilesMovementDurationInSeconds = 0.4F;
    float OpponentTilesMovementDurationInSeconds = 0.4F;
    int TilesDelayInMilliseconds = 100;
    /// The gap between neighbours of a row, in the tile's own units: a tile is one wide, so 0.5 is half a tile.
    float SpacingBetweenTiles = 0.5F;
    // Far enough apart that the round's title fits between the rows' scores and above the middle they meet in.
    float OpponentTilesDestinationScreenHeightPercentage = 0.77F;
    float MainPlayerTilesDestinationScreenHeightPercentage = 0.3F;
    engine::Ease PlayerTilesMovementEasingXY = engine::Ease::OutQuad;
    engine::Ease PlayerTilesMovementEasingZ = engine::Ease::OutQuad;
    engine::Ease OpponentTilesMovementEasing = engine::Ease::OutQuad;
    std::vector<TilesLayoutByNumberOfTiles> DiffDetailsByNumberOfTiles;
    glm::vec3 TilesTargetScale{1};

    float MainPlayerTilesScaleDuration = 0.4F;
    engine::Ease MainPlayerTilesScaleEase = engine::Ease::OutQuad;
    float OpponentTilesScaleDuration = 0.4F;
    engine::Ease OpponentTilesScaleEase = engine::Ease::OutQuad;
    glm::vec3 OpponentTilesScaleFrom{0.5F};

    engine::Ease ScoreMovementEase = engine::Ease::InOutQuad;
    engine::Ease ScoreCollideScaleEase = engine::Ease::InQuad;
    float SecondScoreMovementDuration = 0.5F;
    /// Only whole seconds count; author a whole number.
    float _clearBoardDelay = 1;

    float TilesCollideFinalRotationY = 90;
    float TilesCollideFinalScaleXY = 0.2F;
    float TilesCollideFinalScaleZ = 0.2F;
    float TilesCollideAnimationDuration = 0.4F;
    engine::Ease TilesCollideMovementEase = engine::Ease::InQuad;
    engine::Ease TilesCollideRotationEase = engine::Ease::Linear;
    engine::Ease TilesCollideScaleXYEase = engine::Ease::InQuad;
    engine::Ease TilesCollideScaleZEase = engine::Ease::InQuad;

    ZuvivaBonusView ScoreBonusView;

    /// The gap between two tiles of a row of `numberOfTiles`.
    float GetOutOfHandSpacingByNumberOfTiles(int numberOfTiles) const;
    glm::vec3 GetOutOfHandScaleByNumberOfTiles(int numberOfTiles) const;
    /// Euler angles in degrees.
    glm::vec3 GetOutOfHandRotationByNumberOfTiles(int numberOfTiles) const;
    /// The pause before a domino clears the board; the fraction of a second is dropped.
    int ClearBoardDelayMilliseconds() const;
};

/// What a tile left in a hand adds to the round's score: 15 for a joker, else its pips.
int RemainingTileScore(std::string_view uniqueIndex);
int RemainingTilesScore(std::span<const std::string> uniqueIndices);

/// The targets of a row of `count` tiles, each `tileWidth` wide in the world and `spacing` tile widths apart,
/// centred on `centre`, left to right.
std::vector<glm::vec3> LayOutRemainingTilesRow(int count, glm::vec3 centre, float tileWidth, float spacing);

} // namespace zuviva
