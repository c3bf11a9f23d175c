#pragma once

#include "engine/async/Task.h"
#include "engine/object/Object.h"

#include <vector>

namespace zuviva {

class EndGameCoinsBoostPrizeView;

/// How the player comes to a prize of the boost's row: it runs from the start of the selection until the stop, and
/// then yields the chosen prize.
class IEndGameRVPrizeSelector {
public:
    virtual ~IEndGameRVPrizeSelector() = default;
    /// The row's filled prize views, in order, and the seconds of one stage; 0 keeps the selector's own.
    virtual void SetPrizeViews(std::vector<engine::Ref<EndGameCoinsBoostPrizeView>> prizeViews, float stageTime) = 0;
    virtual void StartPrizeSelection() = 0;
    /// None only for a row without prizes.
    virtual engine::Task<engine::Ref<EndGameCoinsBoostPrizeView>> StopPrizeSelectionAndGetPrize() = 0;
};

} // namespace zuviva
