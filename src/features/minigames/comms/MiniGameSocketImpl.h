#pragma once

#include "comms/dispatch/Command.h"
#include "engine/object/Object.h"
#include "engine/time/Clock.h"
#include "features/minigames/comms/IMiniGameComm.h"
#include "features/minigames/comms/MiniGameReplyFields.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zuviva {

/// The mini-game server over the app's game socket: "NA" reads the active plan, "NB" the progress, "NC" plays an
/// action and "X4" runs a cheat. A request waits, frame by frame, until its reply command has answered its code or
/// `RequestTimeoutLength` seconds have passed; one request per code is in flight, until its reply has come.
class MiniGameSocketImpl final : public engine::Object, public IMiniGameComm {
public:
    static constexpr int PURGE_USER_PLAN = 0;
    static constexpr int AWARD_ADD_TICKET = 1;
    static constexpr int AWARD_ADD_GEMS = 2;
    static constexpr int SKIP_TIER = 3;
    static constexpr int SKIP_STAGE = 4;

    engine::Task<> GetActivePlans() override;
    engine::Task<> GetUserPlanProgress(PlanType planType) override;
    engine::Task<> UserPlay(PlanType planType, UserAction userAction) override;
    engine::Task<> AwardGemsCheat(PlanType planType, int gemsNumber) override;
    engine::Task<> AwardTicketsCheat(PlanType planType, int ticketsNumber) override;
    engine::Task<> SkipStagesCheat(PlanType planType, int stageId) override;
    engine::Task<> SkipTiersCheat(PlanType planType, int tierId) override;
    engine::Task<> PurgeUserPlanCheat(PlanType planType) override;

    /// Records the answer of a request that waits for it. A reply that nobody waits for any more (late, or never
    /// asked) is dropped, so that it cannot hold its code.
    void OnCommandReceived(const std::string& commandCode, bool returnValue);

    int RequestTimeoutLength = 5;
    /// Codes of the requests still to be judged, with their answer once it came.
    std::map<std::string, std::optional<bool>, std::less<>> AwaitingCommandResponse() const;

protected:
    void OnCreated() override { RegisterCommands(); }

private:
    using Judge = std::function<void(bool answered)>;
    /// One request's answer: none while it waits. A request keeps its own, so that a later request of its code,
    /// sent once this one's reply has come, cannot take it.
    using Answer = std::shared_ptr<std::optional<bool>>;

    void RegisterCommands();
    /// The new request's answer, or none when a request of the code still waits for its reply.
    Answer AddToAwaiting(const std::string& code);
    void RemoveFromAwaiting(const std::string& code, const Answer& answer);
    bool HasReachedTimeout(engine::Seconds start) const;
    /// Builds the message only once the code is marked, so that a conversion that fails frees it again.
    engine::Task<> Request(std::string code, std::function<MMessage()> build, Judge judge);
    engine::Task<> Cheat(int cheat, PlanType planType, std::optional<int> amount);

    std::map<std::string, Answer, std::less<>> _awaiting;
};

/// The base of the mini-game's reply commands: their queue is the other messages'.
class MiniGameReplyCommand : public Command {
public:
    QueueTypes QueueType() const override { return QueueTypes::Other; }
};

/// "NA": status at 0, the plan block at 1.
class MiniGameGetActivePlansCommand final : public MiniGameReplyCommand {
public:
    static constexpr std::string_view CODE = "NA";
    static constexpr int STATUS = 0;
    static constexpr int PLAN_DATA = 1;
    static constexpr int PLAN_TYPE = 0;
    static constexpr int ACTIVE_PLAN = 1;
    static constexpr int START_DATE = 2;
    static constexpr int END_DATE = 3;
    static constexpr int CDN_DATA = 4;
    static constexpr int MAIN_CURRENCY_CAP = 5;
    static constexpr int COOLDOWN = 6;
    static constexpr int ASSISTANT_TEXT_PATH = 0;
    static constexpr int ASSET_BUNDLE_PATH = 1;
    static constexpr int LOBBY_ICON_PATH = 2;

    void Execute(const MMessage& message) override;

private:
    engine::Task<> Run(MMessage message);
};

/// "NB": the player's progress in the plan.
class MiniGameGetUserPlanProgressCommand final : public MiniGameReplyCommand, public PlanProgressFields {
public:
    static constexpr std::string_view CODE = "NB";
    static constexpr int ACTIVE_PLAN = 1;
    static constexpr int ACCUMULATED_TIER_GOODS = 13;
    static constexpr int TOTAL_REVIVES = 17;

    void Execute(const MMessage& message) override;
};

/// "NC": the result of a player action.
class MiniGameUserPlayCommand final : public MiniGameReplyCommand, public PlayReplyFields {
public:
    static constexpr std::string_view CODE = "NC";
    static constexpr int ACTIVE_PLAN = 1;
    static constexpr int MAIN_CURRENCY_BALANCE = 6;
    static constexpr int STAGE_PRIZES = 9;

    void Execute(const MMessage& message) override;
};

/// "X4": the status of a cheat.
class MiniGameCheatCommand final : public MiniGameReplyCommand {
public:
    static constexpr std::string_view CODE = "X4";

    void Execute(const MMessage& message) override;
};

/// Reads a stage prizes block (the picked box's goods at 0, a block of the other boxes' at 1).
void ReadStagePrizes(const CompositeParam& block, QuorvaleGoodsList& won, std::vector<QuorvaleGoodsList>& others);

} // namespace zuviva
