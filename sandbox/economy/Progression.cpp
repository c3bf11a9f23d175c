/*
 * Maps experience to levels over one curve and derives coin bonuses from the level. GainExperience
 * and RaiseTo are the functions that change an account: both add up the bonuses of the levels
 * passed, update level, balance and progress, and then build the "LB" message. The rest only
 * compute, and LevelForXp and ProgressPercent read the curve through LevelStartXp alone.
 */
#include "sandbox/economy/Progression.h"

#include <algorithm>

namespace sandbox::progression {
namespace {

// Wins bring 20 points and losses 5: the first three wins each reach a new level.
constexpr int EarlyStarts[] = {0, 5, 20, 40, 60, 85, 115, 150, 190, 235};
constexpr int EarlyLevels = static_cast<int>(std::size(EarlyStarts));

constexpr std::int64_t HourlyBase[] = {300, 500, 800};
constexpr std::int64_t MegaBase[] = {1000, 1500, 2000, 2500, 3000, 4000, 5000, 6000, 7500, 10000, 15000, 25000};

/// Bonuses grow by a fifth of their base every five levels.
std::int64_t Scaled(std::int64_t base, int level) {
    // Multiplying before dividing keeps the fifths: at level 11 a base of 300 gives 300 * (5 + 2)
    // / 5 = 420. Levels 1 to 5 pay the plain base.
    return base * (5 + (std::clamp(level, 1, MaxLevel) - 1) / 5) / 5;
}

} // namespace

int LevelStartXp(int level) {
    level = std::clamp(level, 1, MaxLevel);
    if (level <= EarlyLevels)
        return EarlyStarts[level - 1];
    int xp = EarlyStarts[EarlyLevels - 1];
    // 45 is the last gap in EarlyStarts (190 to 235), and each later gap is 10 wider: level 11
    // starts at 290, level 12 at 355.
    int step = 45;
    for (int next = EarlyLevels + 1; next <= level; ++next) {
        step += 10;
        xp += step;
    }
    return xp;
}

int LevelForXp(double xp) {
    int level = 1;
    while (level < MaxLevel && LevelStartXp(level + 1) <= xp)
        ++level;
    return level;
}

int ProgressPercent(double xp, int level) {
    if (level >= MaxLevel)
        return 100;
    const int start = LevelStartXp(level);
    // Never zero, because the level is below MaxLevel here and the curve rises with each level.
    // Experience under the level's start, as after losses, clamps to 0.
    const int span = LevelStartXp(level + 1) - start;
    return std::clamp(static_cast<int>((xp - start) * 100 / span), 0, 100);
}

std::int64_t LevelUpBonus(int level) {
    return Scaled(500, level);
}

std::vector<std::int64_t> HourlyStages(int level) {
    std::vector<std::int64_t> stages;
    for (std::int64_t base : HourlyBase)
        stages.push_back(Scaled(base, level));
    // The final stage shows what its wheel can pay at most.
    stages.push_back(MegaSegments(level).back());
    return stages;
}

std::vector<std::int64_t> MegaSegments(int level) {
    std::vector<std::int64_t> segments;
    for (std::int64_t base : MegaBase)
        segments.push_back(Scaled(base, level));
    return segments;
}

Message LevelUpMessage(const Account& account, std::int64_t bonus) {
    // The search below stops before the last stage, whose amount belongs to the mega wheel.
    const std::vector<std::int64_t> hourly = HourlyStages(account.level);
    return Message{"LB",
                   {account.id, account.level, ProgressPercent(account.xp, account.level), bonus, account.balance,
                    *std::max_element(hourly.begin(), hourly.end() - 1), MegaSegments(account.level).back(),
                    Item::Block({RateUsStoreCoins, 0}), Item::Block({RateUsSupportCoins, 0}), account.ratedUs ? 0 : 1}};
}

std::optional<Message> GainExperience(Account& account, int xp) {
    // A negative xp lowers the total to 0 at the least and leaves the level alone.
    account.xp = std::max(0.0, account.xp + xp);
    const int reached = LevelForXp(account.xp);
    if (reached <= account.level) {
        account.xpProgress = ProgressPercent(account.xp, account.level);
        return std::nullopt;
    }
    std::int64_t bonus = 0;
    for (int level = account.level + 1; level <= reached; ++level)
        bonus += LevelUpBonus(level);
    // The message reads level, balance and progress from the account, so they are set before it is
    // built.
    account.level = reached;
    account.balance += bonus;
    account.xpProgress = ProgressPercent(account.xp, account.level);
    return LevelUpMessage(account, bonus);
}

Message RaiseTo(Account& account, int level) {
    level = std::clamp(level, 1, MaxLevel);
    std::int64_t bonus = 0;
    for (int next = account.level + 1; next <= level; ++next)
        bonus += LevelUpBonus(next);
    account.level = level;
    // Experience already above the target's start is kept.
    account.xp = std::max(account.xp, static_cast<double>(LevelStartXp(level)));
    account.balance += bonus;
    account.xpProgress = ProgressPercent(account.xp, account.level);
    return LevelUpMessage(account, bonus);
}

} // namespace sandbox::progression
