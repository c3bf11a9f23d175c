#pragma once

#include "progression/EndGameData.h"
#include "progression/EndRoundData.h"
#include "progression/stars/StarsModel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zuviva {

class MMessage;
class CompositeParam;

/// Reads of the match's result messages. Each throws the codec's `MessageReadError` on a malformed message, which the
/// command reports; nothing is half applied then, since the stars state is written only after the rest has read.
namespace ResultMessages {

/// A stars block: point gap, leading player id, current multiplier.
StarsData ReadStarsBlock(const CompositeParam& block);
/// The standing that a round's end or a move sends, in the same order; a missing or empty item reads as 0.
StarsData ReadStarsStanding(const CompositeParam& block);

/// The end of a match ("G5"). With `stars`, the match has stars: its state takes the message's block and the result
/// gets a snapshot of it for the bar.
EndGameData ReadEndGame(const MMessage& message, std::int64_t mainPlayerId, StarsSettings* stars);

/// The end of a round ("R2"). With `stars`, its stars block is written into that state.
EndRoundData ReadEndRound(const MMessage& message, std::int64_t mainPlayerId, StarsSettings* stars);

} // namespace ResultMessages
} // namespace zuviva
