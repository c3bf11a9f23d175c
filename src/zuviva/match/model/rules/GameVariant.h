#pragma once

namespace zuviva {

/// The rules that a table is played by.
enum class ZuvivaGameVariant { Block = 0, Draw = 1, AllFives = 2 };

/// The finer code of a table. The server decides what it changes; the app only tells joker tables from the rest.
enum class GameVariantCode { C = 0, J1, J2, J3, J4, J5, J6, J7, J8, T4, T5 };

namespace GameVariantCodeTool {

constexpr bool IsVariantCodeJoker(GameVariantCode code) {
    return code >= GameVariantCode::J1 && code <= GameVariantCode::J8;
}

} // namespace GameVariantCodeTool

/// What the server tells the active player to do.
enum class ZuvivaTurnType { Put = 0, Pass = 1, Boneyard = 2 };

/// A lobby table's offer, as the find-game flow needs it.
struct GameTableData {
    int Id = 0;
    int Bet = 0;
    int TargetPoints = 0;
    ZuvivaGameVariant Variant = ZuvivaGameVariant::Block;
};

/// Whether a match has tiles to draw from, and how many at the start of a round.
struct BoneyardSettings {
    bool HasBoneyard = false;
    int InitialTilesCount = 0;
};

/// Whether doubles may become spinners, and how many of them one board may hold.
struct SpinnersSettings {
    bool HasSpinners = false;
    int MaximumAllowed = 0;
};

} // namespace zuviva
