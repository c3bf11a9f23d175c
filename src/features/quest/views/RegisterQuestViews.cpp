#include "features/quest/views/RegisterQuestViews.h"

#include "engine/scene/Component.h"
#include "features/quest/views/QuestBoostViews.h"
#include "features/quest/views/QuestLobbyBannerView.h"

namespace zuviva {

void RegisterQuestViews() {
    engine::RegisterComponent<QuestLobbyBannerView>("QuestLobbyBannerView");
    engine::RegisterComponent<QuestBoostLevelData>("QuestBoostLevelData");
    engine::RegisterComponent<QuestLobbyBoostSettings>("QuestLobbyBoostSettings");
    engine::RegisterComponent<QuestLobbyBoostIndicator>("QuestLobbyBoostIndicator");
    engine::RegisterComponent<TableQuestObjectsView>("TableQuestObjectsView");
}

} // namespace zuviva
