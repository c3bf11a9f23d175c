#pragma once

namespace zuviva {

/// The board game's requests, as X(name, parameters): the one list that the interface and every transport declare.
#define ZUVIVA_TOLLMERE_REQUESTS(X)                                                                                    \
    X(SendGetTollmerePlanCommand, ())                                                                                  \
    X(SendGetPlanProgressCommand, ())                                                                                  \
    X(SendGetTableConfigCommand, ())                                                                                   \
    X(SendRollDiceCommand, ())                                                                                         \
    X(SendCollectTierCommand, ())                                                                                      \
    X(SendCollectPlanCommand, ())                                                                                      \
    X(SendGoCollectCommand, ())                                                                                        \
    X(SendPrisonPayGemCommand, ())                                                                                     \
    X(SendFtueEndCommand, ())                                                                                          \
    X(SendSetRollsCheatCommand, (int rollsAmount))                                                                     \
    X(SendSetBossHpCheatCommand, (int bossHealth))                                                                     \
    X(SendSetUserTierCheatCommand, (int tier))                                                                         \
    X(SendSetNextDiceValueCheatCommand, (int diceValue))                                                               \
    X(SendPurgeUserPlanCheatCommand, ())                                                                               \
    X(SendSetGoBarFillPercentageCheatCommand, (int goBarFillAmount))                                                   \
    X(SendSetGoBarFillWithItemsCheatCommand, (int amount))                                                             \
    X(SendFillInGameBarCheatCommand, (int amount))

#define ZUVIVA_TOLLMERE_DECLARE_REQUEST(name, parameters) virtual void name parameters = 0;
#define ZUVIVA_TOLLMERE_OVERRIDE_REQUEST(name, parameters) void name parameters override;
/// Declares every request of the interface as an override, in a transport's class.
#define ZUVIVA_TOLLMERE_REQUEST_OVERRIDES ZUVIVA_TOLLMERE_REQUESTS(ZUVIVA_TOLLMERE_OVERRIDE_REQUEST)

/// The board game's requests to its server. The app sends them over its socket; the feature's own REST transport
/// posts them to the feature's service. Replies reach the controller, never the caller.
class ITollmereCommunications {
public:
    virtual ~ITollmereCommunications() = default;

    ZUVIVA_TOLLMERE_REQUESTS(ZUVIVA_TOLLMERE_DECLARE_REQUEST)
};

} // namespace zuviva
