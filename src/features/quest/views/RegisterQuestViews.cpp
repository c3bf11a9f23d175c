/*
 * Ties the quest's view types to the names under which content asks for them, and hands the saga's
 * views and the table mark to their own functions. The names are plain strings that the compiler
 * does not check against the types, so renaming a class here leaves its name in content as it was.
 */
#include "features/quest/views/RegisterQuestViews.h"

#include "engine/scene/Component.h"
#include "features/quest/InstallQuest.h"
#include "features/quest/prize/Dynamic3DGoodsTextures.h"
#include "features/quest/saga/RegisterSagaViews.h"
#include "features/quest/tile/TileQuestMachine.h"
#include "features/quest/tile/TileQuestPopup.h"
#include "features/quest/tile/TileQuestRail.h"
#include "features/quest/views/InGameQuestViews.h"
#include "features/quest/views/QuestBannerStateView.h"
#include "features/quest/views/QuestBoostViews.h"
#include "features/quest/views/QuestEndGameView.h"
#include "features/quest/views/QuestLobbyBannerView.h"
#include "features/quest/views/QuestStageContainers.h"
#include "features/quest/views/SagaRibbonView.h"

namespace zuviva {

void RegisterQuestViews() {
    RegisterQuestTableMark();
    engine::RegisterComponent<QuestLobbyBannerView>("QuestLobbyBannerView");
    engine::RegisterComponent<QuestBannerStateView>("QuestBannerStateView");
    engine::RegisterComponent<QuestBoostLevelData>("QuestBoostLevelData");
    engine::RegisterComponent<QuestLobbyBoostSettings>("QuestLobbyBoostSettings");
    // QuestMatchAddOn holds references to this type, to InGameQuestBoostView and to
    // InGameBoostReceivedTweens for its banner over the match.
    engine::RegisterComponent<QuestLobbyBoostIndicator>("QuestLobbyBoostIndicator");
    engine::RegisterComponent<TableQuestObjectsView>("TableQuestObjectsView");
    engine::RegisterComponent<InGameQuestBoostView>("InGameQuestBoostView");
    engine::RegisterComponent<BoostTweenSettings>("BoostTweenSettings");
    engine::RegisterComponent<InGameBoostReceivedTweens>("InGameBoostReceivedTweens");
    engine::RegisterComponent<QuestEndGameView>("QuestEndGameView");
    engine::RegisterComponent<TileQuestPopup>("TileQuestPopup");
    engine::RegisterComponent<TileQuestStageView>("TileQuestStageView");
    // The rows below recognise their slots by this component: a child node without it is passed
    // over by Containers().
    engine::RegisterComponent<StageContainer>("StageContainer");
    // Only the two concrete rows are registered. Their base StagesContainerView leaves Initialize
    // pure and so cannot be created; its fields reach both through DescribeRow.
    engine::RegisterComponent<ClaimedStagesContainerView>("ClaimedStagesContainerView");
    engine::RegisterComponent<UnclaimedStagesContainerView>("UnclaimedStagesContainerView");
    engine::RegisterComponent<TileQuestRailView>("TileQuestRailView");
    engine::RegisterComponent<GenericButtonView>("GenericButtonView");
    engine::RegisterComponent<TileQuestMachineView>("TileQuestMachineView");
    engine::RegisterComponent<TileQuestProgressBar>("TileQuestProgressBar");
    engine::RegisterComponent<TileQuestProgressDotsView>("TileQuestProgressDotsView");
    engine::RegisterComponent<TileQuestMachineUIView>("TileQuestMachineUIView");
    engine::RegisterComponent<TileQuestFinalPrizeView>("TileQuestFinalPrizeView");
    engine::RegisterComponent<SagaRibbonView>("SagaRibbonView");
    engine::RegisterComponent<Dynamic3DGoodsTextures>("Dynamic3DGoodsTextures");
    engine::RegisterComponent<DynamicBoardTexture>("DynamicBoardTexture");
    RegisterSagaViews();
}

} // namespace zuviva
