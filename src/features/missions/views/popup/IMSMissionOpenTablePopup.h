#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "features/missions/controllers/RemoteAssetBundle.h"
#include "ims/model/IMSInteractionZone.h"
#include "ui/popups/base/BgPopupBase.h"

#include <vector>

namespace engine::ui {
class CanvasGroup;
}

namespace zuviva {
class PreloaderView;
}

namespace zuviva::missions {

class MissionTablesContainerController;

/// The mission popup, opened from the missions' in-app message zone: it fetches the zone's tables and the missions,
/// downloads the mission bundle that the zone names behind a preloader, checks its template against the app's own
/// components, keeps it for the run and shows it. Any failure closes this popup and nothing else.
class IMSMissionOpenTablePopup final : public BgPopupBase {
public:
    /// Seconds the features request may take.
    static constexpr int TIMES_OUT = 10;

    static void Describe(engine::ComponentDescription<IMSMissionOpenTablePopup>& description);

    /// Asks for the zone's tables, then makes the popup; the in-app message handler shows it.
    static engine::Task<engine::Ref<IMSMissionOpenTablePopup>> CreateAsync(IMSInteractionZonePtr zone,
                                                                           bool showPreloader);

    const std::vector<int>& TableIds() const { return _tableIds; }
    const IMSInteractionZonePtr& IZone() const { return _iZone; }
    void Fill(IMSInteractionZonePtr zone, std::vector<int> tableIds);

    void UpdatePreloaderProgress(float progress);
    /// The close button: the popup leaves with its exit transition.
    void OnCloseActivePopup();
    /// A failure: the popup leaves at once, once.
    void CloseNow();

    bool IsLoading() const { return _loading; }
    /// The mission content once it is shown.
    const engine::Ref<engine::Node>& MissionOpenTable() const { return _missionOpenTable; }

protected:
    void Init() override;
    void OnDestroyed() override;

private:
    engine::Task<> Load();
    engine::Task<bool> FeaturesCheck();
    bool ShowContent(const MissionTemplate& prefab);
    bool Gone() const { return IsDestroyRequested() || IsClosing(); }

    engine::Ref<engine::Node> _container;
    engine::Ref<engine::Node> _preloadingContainer;
    engine::Ref<PreloaderView> _missionPreloaderView;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    std::vector<int> _tableIds;
    IMSInteractionZonePtr _iZone;
    engine::Ref<engine::Node> _missionOpenTable;
    engine::Ref<MissionTablesContainerController> _missionTablesContainerController;
    engine::CancellationSource _cancel;
    bool _loading = false;
};

} // namespace zuviva::missions
