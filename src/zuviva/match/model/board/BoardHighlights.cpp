/*
 * Works out which board ends to light, and how, from the candidates and their scores.
 * ForCurrentTile makes one entry per candidate, and ByDistance builds on that list by adding a
 * primary entry for the nearest. The functions keep no state and only return values, so the caller
 * must pass the result on to a view.
 */
#include "zuviva/match/model/board/BoardHighlights.h"

#include "zuviva/match/model/rules/Helper.h"

#include <glm/geometric.hpp>

namespace zuviva::BoardHighlights {

bool IsShownAsScoreGiving(HighlightType type, const CandidateMatches& candidates, const ZuvivaMatch& match,
                          ZuvivaGameVariant variant, int divider) {
    switch (type) {
    case HighlightType::Green:
        return true;
    case HighlightType::Yellow:
    case HighlightType::White:
        return false;
    case HighlightType::ByScore:
        break;
    }
    if (variant != ZuvivaGameVariant::AllFives)
        return false;
    const std::optional<int> score = candidates.TryGetScoreByMatch(match);
    // The score must exist before it is tested: a candidate without one gives false and never
    // reaches the divider check.
    return score && Helper::IsAllFivesScoreValid(*score, divider);
}

std::vector<MatchHighlight> ForCurrentTile(const CandidateMatches& candidates, HighlightType type, bool isPrimary,
                                           ZuvivaGameVariant variant, int divider) {
    std::vector<MatchHighlight> highlights;
    for (const ZuvivaMatch& match : candidates.Matches())
        highlights.push_back({.Match = match,
                              .IsPrimary = isPrimary,
                              .IsScoreGiving = IsShownAsScoreGiving(type, candidates, match, variant, divider)});
    return highlights;
}

std::vector<MatchHighlight> ByDistance(const CandidateMatches& candidates, const DistanceToMatch& distance,
                                       ZuvivaGameVariant variant, int divider) {
    std::vector<MatchHighlight> highlights =
        ForCurrentTile(candidates, HighlightType::ByScore, false, variant, divider);
    // The search below reads the first entry, so an empty list has to leave here.
    if (highlights.empty())
        return highlights;

    std::size_t nearest = 0;
    float best = distance(highlights.front().Match);
    for (std::size_t i = 1; i < highlights.size(); ++i) {
        const float toMatch = distance(highlights[i].Match);
        // Accepting equality moves the choice to the later entry on a tie: distances 3, 1, 1 end
        // with index 2.
        if (toMatch <= best) {
            nearest = i;
            best = toMatch;
        }
    }

    // A copy is changed, so the nearest candidate keeps its non-primary entry too. Three
    // candidates give four entries, the last being the primary one.
    MatchHighlight primary = highlights[nearest];
    primary.IsPrimary = true;
    highlights.push_back(primary);
    return highlights;
}

float DistanceFromBoardMatch(const ZuvivaMatch& match, glm::vec3 position, glm::vec3 headPosition,
                             glm::vec3 tailPosition) {
    // Any type other than HEAD, NONE included, is measured to the tail.
    return glm::distance(position, match.Type == TileSide::HEAD ? headPosition : tailPosition);
}

} // namespace zuviva::BoardHighlights
