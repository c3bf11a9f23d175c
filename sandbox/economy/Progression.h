#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sandbox/Account.h"
#include "sandbox/wire/Message.h"

namespace sandbox {

/// The sandbox's experience curve and the bonuses that grow with the level. The first steps are short, so that a
/// newcomer rises a level with each of the first few wins and meets the lobby's table unlocks soon.
namespace progression {

constexpr int MaxLevel = 200;

/// Experience at which a level starts; level 1 starts at 0.
int LevelStartXp(int level);
/// The level that an amount of experience reaches on the curve.
int LevelForXp(double xp);
/// Progress within `level`, 0 to 100.
int ProgressPercent(double xp, int level);
/// Coins given for reaching `level`.
std::int64_t LevelUpBonus(int level);

/// The hourly stages' amounts at a level; the last stage spins the mega wheel instead of paying its amount.
std::vector<std::int64_t> HourlyStages(int level);
/// The mega wheel's twelve segments at a level.
std::vector<std::int64_t> MegaSegments(int level);
constexpr std::int64_t RateUsStoreCoins = 2000;
constexpr std::int64_t RateUsSupportCoins = 1000;

/// "LB": the level-up as the app reads it, with the rate-us data.
Message LevelUpMessage(const Account& account, std::int64_t bonus);

/// Books experience. When the level rises the account takes the new level and its bonus coins, and the "LB" to send
/// comes back; the level never changes otherwise.
std::optional<Message> GainExperience(Account& account, int xp);
/// Raises the account to `level` at that level's start, with the bonus of every level passed.
Message RaiseTo(Account& account, int level);

} // namespace progression
} // namespace sandbox
