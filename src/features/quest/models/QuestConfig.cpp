/*
 * Reads the quest's minimum level, using a default-constructed `QuestConfig` while no models
 * exist.
 */
#include "features/quest/models/QuestConfig.h"

#include "core/app/Bg.h"
#include "core/app/BgModel.h"

namespace zuviva {

int QuestMinLevel() {
    return Bg::instance().HasM() ? Bg::M().Get<QuestConfig>()->diceMinLevel : QuestConfig{}.diceMinLevel;
}

} // namespace zuviva
