#pragma once

#include <string>

#include "sandbox/Account.h"
#include "sandbox/Settings.h"
#include "sandbox/match/MatchHost.h"
#include "sandbox/wire/Message.h"

namespace sandbox {

class ServiceHooks;

/// The test server's cheats, obeyed only on a sandbox whose cheats setting is on, and only for the sender's own
/// account: "X1" changes the account's balance, level, experience, hourly bonus or location and answers with a
/// status at item 2; "X2" sets the level or hands a cheat of another number to the service that takes it (see
/// `ServiceHooks::AddCheat`), and answers with the number alone. With the setting off their codes are unknown codes.
class CheatService {
public:
    static constexpr int StatusOk = 0;
    static constexpr int StatusRefused = 1;
    /// How soon an hourly bonus made almost ready may be claimed.
    static constexpr std::int64_t AlmostReadySeconds = 5;

    CheatService(MatchHost& host, const Settings& settings, const ServiceHooks& hooks)
        : _host(host), _settings(settings), _hooks(hooks) {}

    bool Handles(const std::string& code) const;
    void OnMessage(Account& account, const Message& message);

private:
    /// The status of an "X1" for this account.
    int ChangeUserDetails(Account& account, const Message& message);
    void RunCheat(Account& account, const Message& message);

    MatchHost& _host;
    const Settings& _settings;
    const ServiceHooks& _hooks;
};

} // namespace sandbox
