#pragma once

namespace zuviva {

/// The board game's requests to its server. The app sends them over its socket; the feature's own REST transport
/// posts them to the feature's service. Replies reach the controller, never the caller.
class ITollmereCommunications {
public:
    virtual ~ITollmereCommunications() = default;

    virtual void SendGetTollmerePlanCommand() = 0;
    virtual void SendGetPlanProgressCommand() = 0;
    virtual void SendGetTableConfigCommand() = 0;
    virtual void SendRollDiceCommand() = 0;
    virtual void SendCollectTierCommand() = 0;
    virtual void SendCollectPlanCommand() = 0;
    virtual void SendGoCollectCommand() = 0;
    virtual void SendPrisonPayGemCommand() = 0;
    virtual void SendFtueEndCommand() = 0;

    virtual void SendSetRollsCheatCommand(int rollsAmount) = 0;
    virtual void SendSetBossHpCheatCommand(int bossHealth) = 0;
    virtual void SendSetUserTierCheatCommand(int tier) = 0;
    virtual void SendSetNextDiceValueCheatCommand(int diceValue) = 0;
    virtual void SendPurgeUserPlanCheatCommand() = 0;
    virtual void SendSetGoBarFillPercentageCheatCommand(int goBarFillAmount) = 0;
    virtual void SendSetGoBarFillWithItemsCheatCommand(int amount) = 0;
    virtual void SendFillInGameBarCheatCommand(int amount) = 0;
};

} // namespace zuviva
