#pragma once

#include "engine/anim/tween/Ease.h"
#include "zuviva/match/model/board/BoardHighlights.h"

#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace zuviva {

/// How a tile flies onto the board: how long, and how it eases across the table and towards it.
struct TileMoveToBoardSettings {
    float MoveToBoardDurationInSeconds = 1;
    engine::Ease MoveToBoardEasingXY = engine::Ease::OutQuad;
    engine::Ease MoveToBoardEasingZ = engine::Ease::InOutQuad;
};

/// How a tile turns to a new rotation.
struct TileRotationSettings {
    float RotationDuration = 0.25F;
    engine::Ease RotationEase = engine::Ease::OutQuad;
};

/// The colours, opacities and sizes of the glow at a tile's lit end.
struct TileHighlightSettings {
    float MinOpacity = 0.55F;
    float MaxOpacity = 1;
    glm::vec3 MinScale{0.95F, 0.95F, 1};
    glm::vec3 MaxScale{1.1F, 1.1F, 1};
    glm::vec4 NonGivenScoreHighlightColor{1, 0.886F, 0.478F, 1};
    glm::vec4 GivenScoreHighlightColor{0.482F, 0.878F, 0.353F, 1};
    glm::vec4 SuperTilePipSelectionHighlight{1, 1, 1, 1};

    /// Callers turn `ByScore` into green or yellow first; it and any other value give opaque black.
    glm::vec4 GetHighlightColorByType(HighlightType type) const;
};

/// How the opponent's tile grows out of the small face-down tile of the row as it leaves for the board.
struct OpponentTileHandToBoardSettings {
    engine::Ease ScaleEasing = engine::Ease::OutQuad;
    float ScaleDuration = 0.3F;
    glm::vec3 ScaleOrigin{0.3F};
};

/// How a move's points fly from the board to the scorer's panel: x and y on eases of their own, so that the way
/// bends, while the number shrinks to its size at arrival.
struct MidGameScoreSettings {
    float ScoreFinalScale = 0.35F;
    float ScoreMovementDurationToPlayerInfo = 0.6F;
    engine::Ease PlayerScoreMoveEaseX = engine::Ease::InOutQuad;
    engine::Ease PlayerScoreMoveEaseY = engine::Ease::InQuad;
    engine::Ease OpponentScoreMoveEaseX = engine::Ease::InOutQuad;
    engine::Ease OpponentScoreMoveEaseY = engine::Ease::OutQuad;
    engine::Ease ScoreScaleEase = engine::Ease::InQuad;
};

/// The tuning shared by every tile on the gameplay screen.
struct TileViewSettings {
    static constexpr const char* DEFAULT_TILE_SKIN_MATERIAL = "Tile Material_0";

    glm::vec4 DisabledTileColor{0.62F, 0.66F, 0.66F, 1};
    float HeightToRaiseWhenPressed = 1;
    float RaiseTweenDuration = 1;
    engine::Ease RaiseTweenEase = engine::Ease::Linear;
    float BackToHandTweenDuration = 1;
    engine::Ease BackToHandTweenEase = engine::Ease::Linear;

    TileMoveToBoardSettings PlayerNormalMoveSettings;
    TileMoveToBoardSettings OpponentNormalMoveSettings;
    zuviva::OpponentTileHandToBoardSettings OpponentTileHandToBoardSettings;
    TileMoveToBoardSettings WinningTileMoveSettingsPartA;
    TileMoveToBoardSettings WinningTileMoveSettingsPartB;
    TileMoveToBoardSettings SpinnerTileMoveSettingsPartA;
    TileMoveToBoardSettings SpinnerTileMoveSettingsPartB;
    int WinningTileOnHoldDelayInMilliseconds = 0;
    int SpinnerTileOnHoldDelayInMilliseconds = 0;

    TileHighlightSettings TileHighlightSettings;

    float InHandSizeResetDuration = 0.3F;
    float InHandRotationResetDuration = 0.3F;

    TileRotationSettings RegularTileRotationSettings;
    TileRotationSettings JokerTileRotationSettingsHorizontalToVertical;
    TileRotationSettings JokerTileRotationSettingsVerticalToHorizontal;

    zuviva::MidGameScoreSettings MidGameScoreSettings;
};

} // namespace zuviva

namespace engine {

/// A tile's flight as content writes it: its seconds, then the eases across the table and towards it, such as
/// "0.45 OutCubic OutQuad". Eases left out keep their defaults.
template <>
struct FieldCodec<zuviva::TileMoveToBoardSettings> {
    static zuviva::TileMoveToBoardSettings Parse(std::string_view text, BindContext& context);
};

} // namespace engine
