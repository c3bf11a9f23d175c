#pragma once

#include "comms/dispatch/Command.h"
#include "features/minigames/comms/MiniGameReplyFields.h"
#include "features/minigames/models/AppMiniGameModels.h"

#include <memory>
#include <string_view>

namespace zuviva {
class CompositeParam;
}

namespace zuviva::app_minigame {

/// The app's own protocol of mini-game plans. No flow registers these handlers: the mini-games that run speak the
/// framework's codes. Each keeps the record it built last.
class MiniGameGetActivePlansCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "N1";
    static constexpr int STATUS = 0;
    static constexpr int PLANS = 1;
    static constexpr int PLAN_COLLECTIBLES = 0;
    static constexpr int PLAN_TOPICAL_ACTIVITY = 1;

    explicit MiniGameGetActivePlansCommand(std::shared_ptr<MiniGamesModel> plans) : _plans(std::move(plans)) {}
    void Execute(const MMessage& message) override;

private:
    std::shared_ptr<MiniGamesModel> _plans;
};

class MiniGameGetUserPlanProgressCommand final : public CommandBase, public PlanProgressFields {
public:
    static constexpr std::string_view CODE = "N2";
    static constexpr int GAME_TYPE = 1;
    static constexpr int ACCUMULATED_PRIZE_LIST = 13;

    void Execute(const MMessage& message) override;
    std::shared_ptr<MiniGameModel> plan;
};

class MiniGameUserPlayCommand final : public CommandBase, public PlayReplyFields {
public:
    static constexpr std::string_view CODE = "N3";
    static constexpr int GAME_TYPE = 1;
    static constexpr int MAIN_BALANCE = 6;
    static constexpr int STAGES_SORTED_PRIZES = 9;

    void Execute(const MMessage& message) override;
    static MMessage GetPlayMessage(PlanType planType, UserAction userAction);
    static std::string_view GetErrorMessage(int status);
    std::shared_ptr<MiniGameActionModel> action;
};

/// Debug requests; the handler does nothing. The code is also the gameplay cheats', which is the one registered.
class MiniGameDebugCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "X3";

    void Execute(const MMessage&) override {}
    static MMessage PurgeUserPlan(PlanType planType);
    static MMessage AddItems(PlanType planType, int itemQuantity);
};

/// An empty block gives a currency with no id and zero values.
MiniGameCurrency ReadCurrency(const CompositeParam& block);
/// A close id "3" is stored as "0".
std::vector<MiniGameAssistant> ReadAssistants(const CompositeParam& block);

} // namespace zuviva::app_minigame
