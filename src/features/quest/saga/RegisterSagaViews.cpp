/*
 * Registers the saga quest's view classes as engine components, each under a name equal to its
 * class name.
 */
#include "features/quest/saga/RegisterSagaViews.h"

#include "engine/scene/Component.h"
#include "features/quest/saga/QuestBigGoods.h"
#include "features/quest/saga/QuestInfoPopups.h"
#include "features/quest/saga/SagaQuestPopup.h"
#include "features/quest/saga/SagaRouteViews.h"
#include "features/quest/saga/TableGroupView.h"

namespace zuviva {

// DynamicQuestPopup looks up its route, table group and rules popup by type and carries on when
// one is absent, so a view left out here can show up as a missing part rather than as an error.
void RegisterSagaViews() {
    engine::RegisterComponent<DynamicQuestPopup>("DynamicQuestPopup");
    engine::RegisterComponent<QuestStagesRouteView>("QuestStagesRouteView");
    engine::RegisterComponent<SeasonalStageView>("SeasonalStageView");
    engine::RegisterComponent<DiceStageGoodsContainer>("DiceStageGoodsContainer");
    engine::RegisterComponent<QuestCompletedView>("QuestCompletedView");
    engine::RegisterComponent<QuestBigGoods>("QuestBigGoods");
    engine::RegisterComponent<BigGoodsContainer>("BigGoodsContainer");
    engine::RegisterComponent<TableGroupView>("TableGroupView");
    engine::RegisterComponent<QuestInfoPopup>("QuestInfoPopup");
    engine::RegisterComponent<QuestInfoButton>("QuestInfoButton");
    engine::RegisterComponent<ChallengesInfoPopup>("ChallengesInfoPopup");
}

} // namespace zuviva
