/*
 * Ties the mission views to the rest of the game: it registers their component types by name, adds
 * a step to lobby entry and puts the mission banner on the match results. A claim click on that
 * banner sets `IsChallengeCompleted` and then calls `leave`. The next lobby entry that reaches the
 * queued stage finds the mark, clears it and queues the mission zone's action. The mark on
 * `ChallengeModelUpdate` is the only state that links the two halves.
 */
#include "features/missions/views/RegisterMissionViews.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/views/banners/AdHocMissionEndGameBanner.h"
#include "features/missions/views/banners/AdHocMissionLobbyBanner.h"
#include "features/missions/views/banners/DailyMissionInGameView.h"
#include "features/missions/views/popup/AdHocMissionContainer.h"
#include "features/missions/views/popup/ChallengeViews.h"
#include "features/missions/views/popup/IMSMissionOpenTablePopup.h"
#include "features/missions/views/popup/MissionRewardView.h"
#include "features/missions/views/popup/MissionTablesContainer.h"
#include "ims/IMSController.h"
#include "lobby/LobbyController.h"
#include "lobby/commands/BgCommandQueue.h"
#include "ui/assets/TemplateRef.h"

namespace zuviva::missions {

namespace {

constexpr std::string_view kEndGameBanner = "features/missions/endgame_banner";

} // namespace

// The keys are plain strings, independent of the C++ names, so renaming a class does not change
// the name it is registered under.
void RegisterMissionViews() {
    engine::RegisterComponent<IMSMissionOpenTablePopup>("IMSMissionOpenTablePopup");
    engine::RegisterComponent<MissionTablesContainerController>("MissionTablesContainerController");
    engine::RegisterComponent<MissionTablesContainerView>("MissionTablesContainerView");
    engine::RegisterComponent<AdHocMissionContainerController>("AdHocMissionContainerController");
    engine::RegisterComponent<AdHocMissionContainerView>("AdHocMissionContainerView");
    engine::RegisterComponent<MissionActiveView>("MissionActiveView");
    engine::RegisterComponent<MissionExpiredView>("MissionExpiredView");
    engine::RegisterComponent<MissionCompletedView>("MissionCompletedView");
    engine::RegisterComponent<ChallengeView>("ChallengeView");
    engine::RegisterComponent<ChallengeLockedView>("ChallengeLockedView");
    engine::RegisterComponent<ChallengeInProgressView>("ChallengeInProgressView");
    engine::RegisterComponent<ChallengeCompletedView>("ChallengeCompletedView");
    engine::RegisterComponent<ChallengeAwardedView>("ChallengeAwardedView");
    engine::RegisterComponent<ChallengesContainerView>("ChallengesContainerView");
    engine::RegisterComponent<ChallengeRewardView>("ChallengeRewardView");
    engine::RegisterComponent<ChallengeCoinsGemsGroupActivationView>("ChallengeCoinsGemsGroupActivationView");
    engine::RegisterComponent<MissionRewardView>("MissionRewardView");
    engine::RegisterComponent<MissionLockedView>("MissionLockedView");
    engine::RegisterComponent<MissionAwardedView>("MissionAwardedView");
    engine::RegisterComponent<MissionGemsPacksGroupActivationView>("MissionGemsPacksGroupActivationView");
    engine::RegisterComponent<AdHocMissionLobbyBannerController>("AdHocMissionLobbyBannerController");
    engine::RegisterComponent<AdHocMissionLobbyBannerView>("AdHocMissionLobbyBannerView");
    engine::RegisterComponent<AdHocMissionEndGameBannerController>("AdHocMissionEndGameBannerController");
    engine::RegisterComponent<AdHocMissionEndGameBannerView>("AdHocMissionEndGameBannerView");
    engine::RegisterComponent<DailyMissionInGameView>("DailyMissionInGameView");
}

void WireMissionViews(BgController& root) {
    if (root.lobby)
        root.lobby->AddEntryStep(LobbyEntryStage::Queued, [](LobbyEntry) static -> engine::Task<> {
            // The result is dropped on purpose: lobby entry goes on the same way whether or not a
            // popup was queued.
            TryOpenMissionPopupAfterMatch();
            co_return;
        });
}

bool TryOpenMissionPopupAfterMatch() {
    auto controller = MissionAdapter::Controller();
    auto update = controller ? controller->ChallengeModelUpdate : nullptr;
    if (!update || !update->IsChallengeCompleted)
        return false;
    // Cleared before the queue is looked up, so one claim leads to one attempt at most. With no
    // queue the mark is still used up and a later lobby entry does not try again.
    update->IsChallengeCompleted = false;
    auto queue = Bg::V().LobbyCommandQueue;
    if (!queue)
        return false;
    // The command captures nothing and looks the controller and zone up when it runs, since either
    // may have changed between queueing and running. If the zone or the IMS controller is missing
    // by then, it does nothing.
    queue->AddCommand(std::function<void()>([] {
        auto missions = MissionAdapter::Controller();
        auto zone = missions ? missions->GetIMSInteractionZone() : nullptr;
        if (auto ims = IMSController::Instance(); ims && zone)
            ims->ExecuteAction(std::move(zone), 0);
    }));
    // True means the command was queued, not that the popup has opened.
    return true;
}

std::function<void()> ShowEndGameMissionBanner(engine::Ref<engine::Node> container, std::function<void()> leave) {
    auto controller = MissionAdapter::Controller();
    // An empty function is the answer for every case without a banner, so callers must test the
    // result before calling it.
    if (!container || !controller || !controller->GetMission(MissionType::Play))
        return {};
    try {
        auto banner = TemplateRef(std::string(kEndGameBanner)).Instantiate<AdHocMissionEndGameBannerView>(container);
        if (!banner)
            return {};
        // The view sets the completed mark before it raises this event, so `leave` already runs
        // with the mark in place for the lobby to find.
        banner->OnClaimButtonClicked.Subscribe(*banner.Lock(), [leave] {
            if (leave)
                leave();
        });
        banner->PlayInAnimation();
        // The ref is tested when the function is called, not now, because the results may leave
        // after the banner has gone.
        return [banner] {
            if (banner)
                banner->PlayOutAnimation();
        };
    } catch (const std::exception& error) {
        // A banner that fails to build is logged and treated like a missing mission, so the
        // results can still be shown.
        engine::LogError("[AdHocMissionEndGameBanner] cannot be shown: {}", error.what());
        return {};
    }
}

} // namespace zuviva::missions
