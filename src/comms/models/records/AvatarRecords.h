/*
 * Holds an achievement's data together with a running counter; completion is not stored but worked
 * out from the counter and the total at each call.
 */
#pragma once

#include <cstdint>
#include <string>

namespace zuviva {

/// An achievement and the player's progress on it.
struct Achievement {
    enum class AchievementType { OneTime = 0, Accumulative = 1, InternalAccum = 2 };

    Achievement() = default;
    Achievement(std::string groupId, std::int32_t id, std::string name, std::string description, std::int32_t coins,
                AchievementType type, std::int32_t total, std::string fbId, std::string googleId, std::string appleId);

    // The sum is not capped at the total: 2 plus 3 gives 5 even when the total is 4.
    void IncCounter(std::int32_t delta) { m_counter += delta; }
    // Reaching the total is enough, and a default-constructed record counts as completed, since 0
    // >= 0.
    bool IsCompleted() const { return m_counter >= m_total; }
    /// Logs the name and the counter.
    void PrintMe() const;

    std::string m_group_id;
    std::int32_t m_id = 0;
    std::string m_name;
    std::string m_description;
    std::int32_t m_coins = 0;
    AchievementType m_type = AchievementType::OneTime;
    std::int32_t m_total = 0;
    std::int32_t m_counter = 0;
    std::string m_fb_id;
    std::string m_google_id;
    std::string m_apple_id;
};

} // namespace zuviva
