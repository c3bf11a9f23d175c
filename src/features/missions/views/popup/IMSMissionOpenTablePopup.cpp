/*
 * Opens a popup whose mission content comes from a remote asset bundle. CreateAsync gathers the
 * table ids and hands them with the zone to the new popup; Init then starts Load, which shows the
 * preloader, fetches the missions, takes the prefab from the cache or downloads it, and places it
 * in the container. Each wait in Load is followed by a check that the popup still exists. When a
 * step fails, the popup closes without its closing transition.
 */
#include "features/missions/views/popup/IMSMissionOpenTablePopup.h"

#include "core/log/AppLog.h"
#include "engine/assets/Bundle.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "features/missions/views/popup/MissionTablesContainer.h"
#include "features/missions/views/popup/RuntimeReflectionCheck.h"
#include "features/missions/views/shared/MissionViewRoutines.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/service/BgIMSController.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "ui/views/BgViewFactory.h"
#include "ui/views/loading/PreloaderView.h"

#include <stdexcept>

namespace zuviva::missions {

const TemplateRef kOpenTablePopup = "features/missions/ims_mot_popup";

namespace {

constexpr std::string_view kProgressKey = "mission";

} // namespace

// The preloader view is checked for null wherever it is used and may be left out. The two
// containers and the canvas group are used unchecked and have to stay Required.
void IMSMissionOpenTablePopup::Describe(engine::ComponentDescription<IMSMissionOpenTablePopup>& description) {
    DescribePopupBase(description);
    description.Required("container", &IMSMissionOpenTablePopup::_container)
        .Required("preloadingContainer", &IMSMissionOpenTablePopup::_preloadingContainer)
        .Field("missionPreloaderView", &IMSMissionOpenTablePopup::_missionPreloaderView)
        .Required("canvasGroup", &IMSMissionOpenTablePopup::_canvasGroup)
        .Action("OnCloseActivePopup", &IMSMissionOpenTablePopup::OnCloseActivePopup);
}

engine::Task<engine::Ref<IMSMissionOpenTablePopup>> IMSMissionOpenTablePopup::CreateAsync(IMSInteractionZonePtr zone,
                                                                                          bool /*showPreloader*/) {
    if (!zone)
        throw std::invalid_argument("iZone == null");
    // Shared with the command, which gets it as the place for the ids; the list is read after the
    // command has been awaited.
    auto requested = std::make_shared<std::vector<int>>();
    // Without a handler of this type, or without a client in its setup, the ids are taken from the
    // zone itself.
    auto handler = std::dynamic_pointer_cast<BgIMSHandler>(IMSController::Instance());
    if (auto client = handler ? handler->EditSetup().client : engine::Ref<BgIMSController>{})
        co_await client->SendGetTablesDataCommand(zone, requested);
    else
        *requested = BgIMSController::GetDynamicContentTableIds(*zone);
    co_return co_await BgViewFactory::CreateAsync<IMSMissionOpenTablePopup>(
        kOpenTablePopup,
        std::function<void(engine::Ref<IMSMissionOpenTablePopup>)>(
            [zone, tableIds = *requested](engine::Ref<IMSMissionOpenTablePopup> popup) {
                popup->Fill(zone, tableIds);
            }),
        false, {});
}

void IMSMissionOpenTablePopup::Fill(IMSInteractionZonePtr zone, std::vector<int> tableIds) {
    _iZone = std::move(zone);
    _tableIds = std::move(tableIds);
}

void IMSMissionOpenTablePopup::Init() {
    BgPopupBase::Init();
    // Not awaited, so Init returns while the loading goes on behind the preloader.
    std::ignore = Load();
}

// Both the missions request and the bundle download take their token from this one source, so a
// single cancel reaches both.
void IMSMissionOpenTablePopup::OnDestroyed() {
    // A features request that the popup started, or starts from now on, fails at once.
    _cancel.Cancel();
    BgPopupBase::OnDestroyed();
}

void IMSMissionOpenTablePopup::UpdatePreloaderProgress(float progress) {
    if (_missionPreloaderView)
        _missionPreloaderView->UpdateProgress(progress, std::string(kProgressKey));
}

void IMSMissionOpenTablePopup::OnCloseActivePopup() {
    Close();
}

// Drops the closing transition and keeps the opening one, so a popup that failed to load goes away
// at once. OnCloseActivePopup keeps the transition.
void IMSMissionOpenTablePopup::CloseNow() {
    SetTransitions(_transitionIn, std::string(NO_TRANSITION));
    Close();
}

engine::Task<> IMSMissionOpenTablePopup::Load() {
    _loading = true;
    // Only the preloader shows until the content is placed; its canvas group ignores this one's.
    _canvasGroup->SetAlpha(0);
    _preloadingContainer->SetActive(true);
    // A missing zone gives an empty source, which is refused below before any download.
    const std::string source = _iZone ? _iZone->source : std::string{};
    // Kept by the whole address: after a switch to another server the same path names another bundle.
    const std::string address = BgIMSViewExtensions::ImsRemoteAssetBase() + source;
    auto& remote = RemoteAssetBundle::Shared();
    // This method caches a prefab after it has passed the path check and the script comparison, so
    // neither is repeated here. The missions are still fetched, because the content draws from
    // them.
    if (auto cached = remote.GetPrefabFromCache(address)) {
        if (_missionPreloaderView)
            _missionPreloaderView->ShowSpinnerPreloader();
        if (!co_await FeaturesCheck() || Gone())
            co_return;
        ShowContent(*cached);
        co_return;
    }
    if (_missionPreloaderView)
        _missionPreloaderView->ShowProgressBarPreloader();
    // Comes before the download, so a failed missions request does not cost a bundle transfer.
    if (!co_await FeaturesCheck() || Gone())
        co_return;
    if (source.empty() || !BgIMSViewExtensions::IsSafeAssetPath(source)) {
        AppLog::ReportError("Refused the mission bundle path " + source);
        CloseNow();
        co_return;
    }
    // The progress callback locks this reference on each call, so a report that arrives after the
    // popup is destroyed is dropped.
    const auto self = engine::Ref<IMSMissionOpenTablePopup>::From(*this);
    auto loaded = co_await remote.LoadAssetBundle(
        address, 0,
        [self](float progress) {
            if (auto popup = self.Lock())
                popup->UpdatePreloaderProgress(progress);
        },
        std::nullopt, _cancel.Token());
    // Checked before the result, so a download cut short by closing the popup is not logged as a
    // failure.
    if (Gone())
        co_return;
    if (!loaded.bundle) {
        engine::LogError("Failed getting asset bundle");
        CloseNow();
        co_return;
    }
    auto prefab = RemoteAssetBundle::ExtractGameObjectFromBundle(loaded.bundle);
    // Runs before the prefab is built, so a bundle whose scripts do not match the local ones
    // creates no objects.
    if (!RuntimeReflectionCheck{}.TryCompareRemoteScriptsToLocalForIdentity(prefab)) {
        engine::LogError("[IMSMissionOpenTablePopup.RuntimeReflectionCheck] [CloseActivePopupAsync]");
        CloseNow();
        co_return;
    }
    // Cached only once the content has been built; a prefab that could not be built is downloaded
    // again next time.
    if (ShowContent(*prefab))
        remote.AddPrefabToCache(address, prefab);
}

// False tells the caller to stop: the popup is either gone already or has been closed here. Gone
// is tested first, so a request cancelled by closing logs no error.
engine::Task<bool> IMSMissionOpenTablePopup::FeaturesCheck() {
    const bool fetched = co_await FetchMissions(TIMES_OUT, _cancel.Token());
    if (Gone())
        co_return false;
    if (!fetched) {
        engine::LogError("[IMSMissionOpenTablePopup.TryGetEndpointFeatures] [CloseActivePopupAsync]");
        CloseNow();
        co_return false;
    }
    co_return true;
}

// Returns false after closing the popup when nothing could be built, so the caller has nothing
// left to clean up.
bool IMSMissionOpenTablePopup::ShowContent(const MissionTemplate& prefab) {
    auto content = BuildMissionTemplate(prefab, _container);
    if (!content) {
        CloseNow();
        return false;
    }
    _container->AddChild(content);
    _missionOpenTable = engine::Ref<engine::Node>(content);
    _missionTablesContainerController =
        _missionOpenTable->GetComponentInChildren<MissionTablesContainerController>(true);
    // The content becomes visible and the preloader disappears only after the content is in the
    // container, so no half-built popup shows.
    _canvasGroup->SetAlpha(1);
    _preloadingContainer->SetActive(false);
    _loading = false;
    return true;
}

} // namespace zuviva::missions
