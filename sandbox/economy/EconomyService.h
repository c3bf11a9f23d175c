#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/json/Json.h"
#include "sandbox/Settings.h"
#include "sandbox/match/MatchHost.h"

namespace sandbox {

class ImsService;
class ServiceHooks;
struct RestCall;

/// The sandbox's bonuses and store: "B1" at login, the claims "B3" and "B4" with their awards "B2", and the
/// purchase REST command.
class EconomyService {
public:
    /// The countdown between two hourly claims, short so that a player meets it within a session.
    static constexpr std::int64_t HourlyIntervalSeconds = 180;

    /// The claims of goods ("B4") are paid by the services that take their kinds (`ServiceHooks::PayClaims`).
    EconomyService(MatchHost& host, const Settings& settings, ImsService& ims, const ServiceHooks& hooks);

    bool Handles(const std::string& code) const;
    void OnMessage(Account& account, const Message& message);
    /// Sends "B1" after the login reply.
    void OnLoggedIn(Account& account);
    /// "B1" as the account stands now.
    Message BonusData(Account& account);
    /// The purchase command: {"pId", "tId", "rct"}. A transaction id already booked is answered again and books
    /// nothing.
    engine::Json Purchase(const RestCall& call);

    /// A code that a login offers from now on as expired.
    void ExpireBonusCode(const std::string& code);

private:
    void ClaimBonus(Account& account, const Message& message);
    void ClaimHourly(Account& account);
    void ClaimCode(Account& account, const std::string& code);
    void ClaimRateUs(Account& account, int type);
    void ClaimGoods(Account& account, const Message& message);
    /// "0" to claim, "2" claimed before, "3" expired.
    std::string CodeStatus(const Account& account, const std::string& code) const;
    void Send(const Account& account, Message message);

    MatchHost& _host;
    const Settings& _settings;
    ImsService& _ims;
    const ServiceHooks& _hooks;
    std::set<std::string> _expiredCodes = {"EXPIRED"};
};

} // namespace sandbox
