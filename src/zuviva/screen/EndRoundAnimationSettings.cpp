/*
 * Works out where a round's leftover tiles stand and what they score. The settings' getters adjust
 * the base look by the entry for the tile count, and the free functions score the tiles and lay
 * out their row.
 */
#include "zuviva/screen/EndRoundAnimationSettings.h"

#include "engine/log/Log.h"
#include "zuviva/match/model/tiles/ZuvivaTile.h"

#include <cmath>
#include <numeric>

namespace zuviva {

float EndRoundAnimationSettings::GetOutOfHandSpacingByNumberOfTiles(int numberOfTiles) const {
    const auto* diff = TilesLayoutByNumberOfTiles::Find(DiffDetailsByNumberOfTiles, numberOfTiles);
    // The entry holds a difference to take off, not a value of its own: 0.5 with a SpacingDiff of
    // 0.2 gives 0.3.
    return diff ? SpacingBetweenTiles - diff->SpacingDiff : SpacingBetweenTiles;
}

glm::vec3 EndRoundAnimationSettings::GetOutOfHandScaleByNumberOfTiles(int numberOfTiles) const {
    const auto* diff = TilesLayoutByNumberOfTiles::Find(DiffDetailsByNumberOfTiles, numberOfTiles);
    return diff ? TilesTargetScale - diff->GetScaleAsVector() : TilesTargetScale;
}

glm::vec3 EndRoundAnimationSettings::GetOutOfHandRotationByNumberOfTiles(int numberOfTiles) const {
    const auto* diff = TilesLayoutByNumberOfTiles::Find(DiffDetailsByNumberOfTiles, numberOfTiles);
    // Unlike spacing and scale, the rotation is the entry's own value, so no entry means no turn.
    return diff ? diff->GetRotationAsVector() : glm::vec3{0};
}

int EndRoundAnimationSettings::ClearBoardDelayMilliseconds() const {
    return static_cast<int>(std::trunc(_clearBoardDelay)) * 1000;
}

int RemainingTileScore(std::string_view uniqueIndex) {
    // The joker is settled before the lookup, so it needs no entry among the pips.
    if (uniqueIndex.find('J') != std::string_view::npos)
        return 15;
    const auto& pips = ZuvivaIndices::IndexToPips();
    const auto found = pips.find(uniqueIndex);
    if (found == pips.end()) {
        engine::LogWarning("[EndRound] Unknown remaining tile \"{}\" counts nothing", uniqueIndex);
        return 0;
    }
    return found->second.Item1 + found->second.Item2;
}

int RemainingTilesScore(std::span<const std::string> uniqueIndices) {
    return std::accumulate(uniqueIndices.begin(), uniqueIndices.end(), 0,
                           [](int sum, const std::string& index) { return sum + RemainingTileScore(index); });
}

std::vector<glm::vec3> LayOutRemainingTilesRow(int count, glm::vec3 centre, float tileWidth, float spacing) {
    std::vector<glm::vec3> targets;
    if (count <= 0)
        return targets;
    const float gap = spacing * tileWidth;
    const float rowWidth = tileWidth * static_cast<float>(count) + gap * static_cast<float>(count - 1);
    // Tiles are placed by their middles, hence the half tile: three tiles of width 2 at spacing
    // 0.5 have a gap of 1 and a row of 8, so they stand at -3, 0 and 3 from the centre.
    float x = centre.x - rowWidth / 2 + tileWidth / 2;
    for (int i = 0; i < count; ++i, x += tileWidth + gap)
        targets.emplace_back(x, centre.y, centre.z);
    return targets;
}

} // namespace zuviva
