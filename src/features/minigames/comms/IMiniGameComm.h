#pragma once

#include "engine/async/Task.h"
#include "features/minigames/models/MiniGameModel.h"

namespace zuviva {

/// How the mini-games talk to their server: read the active plan, read the player's progress, play an action, and
/// five test cheats. Each task ends when the reply has been handled, or the request has given up.
class IMiniGameComm {
public:
    using PlanType = MiniGameModel::PlanType;
    using UserAction = MiniGameModel::UserAction;

    virtual ~IMiniGameComm() = default;

    virtual engine::Task<> GetActivePlans() = 0;
    virtual engine::Task<> GetUserPlanProgress(PlanType planType) = 0;
    virtual engine::Task<> UserPlay(PlanType planType, UserAction userAction) = 0;
    virtual engine::Task<> AwardGemsCheat(PlanType planType, int gemsNumber) = 0;
    virtual engine::Task<> AwardTicketsCheat(PlanType planType, int ticketsNumber) = 0;
    virtual engine::Task<> SkipStagesCheat(PlanType planType, int stageId) = 0;
    virtual engine::Task<> SkipTiersCheat(PlanType planType, int tierId) = 0;
    virtual engine::Task<> PurgeUserPlanCheat(PlanType planType) = 0;
};

} // namespace zuviva
