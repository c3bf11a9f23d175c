#pragma once

#include "zuviva/match/model/board/CandidateMatches.h"
#include "zuviva/match/model/rules/GameVariant.h"

#include <vector>

#include <glm/vec3.hpp>

namespace zuviva {

/// How a lit end of a board tile decides whether it shows as one that scores.
enum class HighlightType { Green = 0, Yellow = 1, White = 2, ByScore = 3 };

/// One board end to light while the player handles a tile.
struct MatchHighlight {
    ZuvivaMatch Match;

    /// The end where the tile would go now.
    bool IsPrimary = false;
    bool IsScoreGiving = false;
};

/// The rules of what the board lights while a tile is handled. They decide; the board view shows.
namespace BoardHighlights {

/// Whether a lit candidate shows as one that scores. `ByScore` asks the candidate's score, which counts in All Fives
/// only; a candidate that was never scored shows as one that does not.
bool IsShownAsScoreGiving(HighlightType type, const CandidateMatches& candidates, const ZuvivaMatch& match,
                          ZuvivaGameVariant variant, int divider);

/// Every candidate, in list order, all primary or all not.
std::vector<MatchHighlight> ForCurrentTile(const CandidateMatches& candidates, HighlightType type, bool isPrimary,
                                           ZuvivaGameVariant variant, int divider);

/// While a tile is dragged: every candidate lit by its score, and then the nearest once more as the primary one. Of
/// equal distances the last candidate is the nearest.
std::vector<MatchHighlight> ByDistance(const CandidateMatches& candidates, const DistanceToMatch& distance,
                                       ZuvivaGameVariant variant, int divider);

/// From a point on the board to the end of a board tile that a candidate takes.
float DistanceFromBoardMatch(const ZuvivaMatch& match, glm::vec3 position, glm::vec3 headPosition,
                             glm::vec3 tailPosition);

} // namespace BoardHighlights

} // namespace zuviva
