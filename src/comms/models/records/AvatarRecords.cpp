/*
 * Builds an achievement from its catalogue values and logs a short trace of its state.
 */
#include "comms/models/records/AvatarRecords.h"

#include "core/log/LoggerController.h"

namespace zuviva {

// Progress is no parameter: `m_counter` keeps its in-class 0, so a new achievement starts without
// progress.
Achievement::Achievement(std::string groupId, std::int32_t id, std::string name, std::string description,
                         std::int32_t coins, AchievementType type, std::int32_t total, std::string fbId,
                         std::string googleId, std::string appleId)
    : m_group_id(std::move(groupId)),
      m_id(id),
      m_name(std::move(name)),
      m_description(std::move(description)),
      m_coins(coins),
      m_type(type),
      m_total(total),
      m_fb_id(std::move(fbId)),
      m_google_id(std::move(googleId)),
      m_apple_id(std::move(appleId)) {}

// Without a logger instance it returns silently, so calling it needs no set-up beforehand.
void Achievement::PrintMe() const {
    auto logger = LoggerController::Instance();
    if (!logger)
        return;
    logger->Log("print me in achievement manager name:" + m_name);
    logger->Log("print me in achievement manager counter:" + std::to_string(m_counter));
}

} // namespace zuviva
