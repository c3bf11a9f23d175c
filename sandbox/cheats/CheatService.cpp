/*
 * Carries out the two cheat messages of a tester. OnMessage sends an "X1" through
 * ChangeUserDetails, saves the accounts when that succeeds and replies with the status; any other
 * code goes to RunCheat, whose outcome the reply does not tell. Both paths edit the account in
 * place and take its experience from the progression functions. OnMessage does not look at the
 * cheats setting itself, so Handles has to be asked first.
 */
#include "sandbox/cheats/CheatService.h"

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"
#include "sandbox/ServiceHooks.h"
#include "sandbox/economy/Progression.h"

namespace sandbox {

namespace {

enum UserDetail {
    ChangeBalance = 0,
    ChangeLevel = 1,
    AlmostLevelUp = 2,
    MoveToNextHourlyBonusStage = 3,
    HourlyBonusAlmostReady = 4,
    ChangeGPS = 5,
};

// RunCheat takes this number itself before it asks the hooks, so a service's cheat registered
// under 9 would not be reached.
constexpr int SetUserLevel = 9;

/// The numbers of a cheat's arguments: one plain item, or the items of one block.
std::vector<std::int64_t> Arguments(const Message& message) {
    std::vector<std::int64_t> numbers;
    if (message.items.size() < 2)
        return numbers;
    const Item& argument = message[1];
    if (!argument.IsBlock()) {
        numbers.push_back(argument.Number(-1));
        return numbers;
    }
    // A nested block becomes -1 instead of being dropped, so the arguments after it keep their
    // positions.
    for (const Item& item : argument.Items())
        numbers.push_back(item.IsBlock() ? -1 : item.Number(-1));
    return numbers;
}

} // namespace

bool CheatService::Handles(const std::string& code) const {
    return _settings.cheats && (code == "X1" || code == "X2");
}

void CheatService::OnMessage(Account& account, const Message& message) {
    if (message.code == "X1") {
        const int status = ChangeUserDetails(account, message);
        if (status == StatusOk)
            _host.SaveAccounts();
        _host.Send(account.id, Message{"X1", {message[0].Number(0), message[1].Number(-1), status}});
    } else {
        RunCheat(account, message);
        _host.Send(account.id, Message{"X2", {message[0].Number(-1)}});
    }
}

int CheatService::ChangeUserDetails(Account& account, const Message& message) {
    // Another player's account is not the tester's to change.
    if (message.items.size() < 2 || message[0].Number(0) != account.id) {
        engine::LogWarning("Sandbox: an X1 of account {} for user {} is refused", account.id, message[0].Text());
        return StatusRefused;
    }
    const bool hasValue = message.items.size() > 2;
    // An absent value reads as 0, so the cases that need one test hasValue. The fallback of -1
    // lies outside what the balance and level checks accept.
    const std::int64_t value = hasValue ? message[2].Number(-1) : 0;
    switch (message[1].Number(-1)) {
    case ChangeBalance:
        if (!hasValue || value < 0)
            return StatusRefused;
        account.balance = value;
        return StatusOk;
    case ChangeLevel:
        if (!hasValue || value < 1 || value > progression::MaxLevel)
            return StatusRefused;
        account.level = static_cast<int>(value);
        // Experience is reset together with the level, so that the level, the total and the
        // progress percentage agree.
        account.xp = progression::LevelStartXp(account.level);
        account.xpProgress = 0;
        return StatusOk;
    case AlmostLevelUp:
        if (account.level >= progression::MaxLevel)
            return StatusRefused;
        // One point short of the next level: if that level started at 5000, the total becomes 4999
        // while the level stays. The top level has no next start, hence the check above.
        account.xp = progression::LevelStartXp(account.level + 1) - 1;
        account.xpProgress = progression::ProgressPercent(account.xp, account.level);
        return StatusOk;
    case MoveToNextHourlyBonusStage: {
        const auto stages = static_cast<int>(progression::HourlyStages(account.level).size());
        // Stages count from 1 and wrap: with 4 stages, 3 becomes 4 and 4 becomes 1. The max keeps
        // the modulo from dividing by zero.
        account.hourlyStage = account.hourlyStage % std::max(stages, 1) + 1;
        return StatusOk;
    }
    case HourlyBonusAlmostReady:
        account.hourlyReadyAt = _host.Now() / 1000 + AlmostReadySeconds;
        return StatusOk;
    case ChangeGPS:
        if (!hasValue)
            return StatusRefused;
        account.location = static_cast<int>(value);
        return StatusOk;
    default:
        return StatusRefused;
    }
}

void CheatService::RunCheat(Account& account, const Message& message) {
    const auto number = static_cast<int>(message[0].Number(-1));
    const auto arguments = Arguments(message);
    bool applied = false;
    if (number == SetUserLevel) {
        applied = !arguments.empty() && arguments[0] >= 1 && arguments[0] <= progression::MaxLevel;
        if (applied) {
            account.level = static_cast<int>(arguments[0]);
            account.xp = progression::LevelStartXp(account.level);
            account.xpProgress = 0;
            _host.SaveAccounts();
        }
    } else if (const auto* cheat = _hooks.CheatOf(number)) {
        applied = (*cheat)(account, number, arguments);
    }
    // The "X2" reply carries only the number, so a cheat that was refused or that no service takes
    // shows up here in the log.
    if (!applied)
        engine::LogWarning("Sandbox: the X2 cheat {} of account {} changes nothing", number, account.id);
}

} // namespace sandbox
