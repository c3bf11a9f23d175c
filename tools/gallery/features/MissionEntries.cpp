#include "tools/gallery/features/MissionEntries.h"

#include <string>

#include "assets/ViewModel.h"
#include "assets/web/RemoteFetcher.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/json/Json.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "features/missions/controllers/RemoteAssetBundle.h"
#include "features/missions/models/MissionConfig.h"
#include "features/missions/models/MissionModelParser.h"
#include "features/missions/views/RegisterMissionViews.h"
#include "features/missions/views/popup/AdHocMissionContainer.h"
#include "features/missions/views/popup/IMSMissionOpenTablePopup.h"
#include "ims/model/IMSInteractionZone.h"
#include "ims/views/BgIMSViewExtensions.h"

namespace zuviva::gallery {
namespace {

using missions::MissionAdapter;

constexpr const char* kBundle = "missions/mission_1";

/// One challenge of the reply: its type, status, progress and thresholds, counting at tables of a bet of 500 or more.
std::string Challenge(int order, int type, const char* status, int progress, const char* thresholds,
                      const char* goods) {
    return "{\"cSs\":\"" + std::string(status) + "\",\"thd\":" + thresholds +
           ",\"gTIs\":[],\"bet\":500,\"bOr\":\"N\"," + "\"oId\":" + std::to_string(order) +
           ",\"uCPs\":" + std::to_string(progress) + ",\"gLt\":" + goods + ",\"tId\":" + std::to_string(type) + "}";
}

struct Mission {
    int secondsLeft = 3 * 86400 + 5 * 3600;
    const char* status = "I";
    /// The statuses and progress of the three challenges.
    const char* first = "I";
    int firstProgress = 1;
    const char* second = "L";
    const char* third = "L";
    int active = 1;
    /// Challenge prizes waiting to be claimed, by order.
    std::vector<int> waiting;
    bool missionPrizeWaiting = false;
};

/// The features reply of a mission of three challenges with its prizes.
std::string Reply(const Mission& mission) {
    std::string challenges =
        Challenge(1, 2, mission.first, mission.firstProgress, "[3]", R"([{"gTe":"C","quy":1000}])") + "," +
        Challenge(2, 5, mission.second, 0, "[2,100]", R"([{"gTe":"C","quy":2000},{"gTe":"G","quy":5}])") + "," +
        Challenge(3, 25, mission.third, 0, "[10]", R"([{"gTe":"C","quy":3000}])");
    std::string waiting;
    for (int order : mission.waiting)
        waiting += (waiting.empty() ? "" : ",") + std::string("{\"mId\":812,\"oId\":") + std::to_string(order) +
                   R"(,"gLt":[{"gTe":"C","quy":1000}]})";
    const std::string prize = R"([{"gTe":"C","quy":25000},{"gTe":"G","quy":20}])";
    return "{\"msns\":[{\"eDIl\":" + std::to_string(mission.secondsLeft) + ",\"mSs\":\"" + mission.status +
           "\",\"gLt\":" + prize + ",\"mId\":812,\"mTe\":5,\"cCId\":" + std::to_string(mission.active) + ",\"chs\":[" +
           challenges + "]}],\"mAGs\":[" +
           (mission.missionPrizeWaiting ? "{\"mId\":812,\"mTe\":5,\"gLt\":" + prize + "}" : std::string{}) +
           "],\"cAGs\":[" + waiting + "]}";
}

/// Missions that the service answers at once with `mission`, or never; the store holds it already.
void UseMissions(const Mission& mission, bool answers = true) {
    MissionAdapter::Reset();
    MissionAdapter::Initialize();
    const std::string reply = Reply(mission);
    MissionAdapter::SetHost({
        .playerLevel = []() -> std::optional<int> { return Bg::M().player->level(); },
        .missionMinLevel = [] { return Bg::M().Get<missions::MissionConfig>()->MissionMinLevel; },
        .balance = [] { return Bg::M().player->balance(); },
        .updateBalance = [](std::int64_t balance) { Bg::M().player->SetBalance(balance); },
        .updateGoods = [](std::shared_ptr<IMSGoodsList>) {},
        .sendRequest =
            [reply, answers](std::string command, engine::Json, ResponseDelegate done) {
                if (answers && command == "getFeatures")
                    done(true, engine::Json::Parse(reply));
            },
        .zones = [] { return std::vector<std::shared_ptr<IMSInteractionZone>>{}; },
    });
    MissionAdapter::OnGetFeaturesResponse(true, engine::Json::Parse(reply));
    if (const auto image = DecodeImage(SandboxFile("missions/mission_icon.png")))
        MissionAdapter::Model()->MissionIcon = image->Sprite();
}

/// The mission popup over the lobby, its content from the sandbox's bundle kept as a first opening leaves it. By
/// default the first room's tables of the 500 and 2,500 bets, and the 10,000 one that opens at level 10.
engine::Ref<missions::IMSMissionOpenTablePopup> MissionPopup(engine::Application& app, const char* source,
                                                             std::vector<int> tables = {2, 3, 4}) {
    auto& remote = missions::RemoteAssetBundle::Shared();
    // The gallery starts no app, so it has no content server's base of its own: the popup's pictures and bundle are
    // looked up under one of the gallery's, where the bundle is put below.
    auto& view = Bg::M().view;
    if (!view)
        view = std::make_shared<ViewModel>();
    if (view->assetPath.remote().empty())
        view->assetPath.productionBase = "https://gallery.invalid/";
    // The popup keeps what it downloaded by the bundle's whole address.
    const std::string address = BgIMSViewExtensions::ImsRemoteAssetBase() + kBundle;
    if (!remote.IsPrefabInCache(address))
        remote.AddPrefabToCache(address, missions::RemoteAssetBundle::ExtractGameObjectFromBundle(
                                             engine::Bundle::Open(kBundle, SandboxFile(kBundle))));
    auto layer = app.Library().Instantiate("gallery/popup_layer");
    // The app shows the mission on its lower popup layer.
    layer->GetComponent<engine::ui::Canvas>()->SetSortingOrder(15);
    auto popup = app.Library()
                     .Instantiate("features/missions/ims_mot_popup", layer)
                     ->GetComponent<missions::IMSMissionOpenTablePopup>();
    auto zone = std::make_shared<IMSInteractionZone>();
    zone->templateId = "MOT";
    zone->source = source;
    popup->Fill(std::move(zone), std::move(tables));
    return popup;
}

/// The info overlay, opened by its button once the content is in.
engine::Task<> OpenInfo(engine::Ref<missions::IMSMissionOpenTablePopup> popup) {
    const auto container = [popup] {
        return popup ? popup->GetNode()->GetComponentInChildren<missions::AdHocMissionContainerView>()
                     : engine::Ref<missions::AdHocMissionContainerView>{};
    };
    co_await engine::Until([popup, container] { return !popup || (!popup->IsLoading() && container()); });
    co_await engine::NextFrame();
    if (auto view = container())
        view->InfoButtonClicked();
}

/// The preloader wakes with the popup's first frame; the download's progress comes after.
engine::Task<> ShowDownloadAt(engine::Ref<missions::IMSMissionOpenTablePopup> popup, float progress) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (popup)
        popup->UpdatePreloaderProgress(progress);
}

} // namespace

void ForgetMissions() {
    MissionAdapter::Reset();
}

void AppendMissionEntries(std::vector<Entry>& entries, const Screens& screens) {
    const auto lobby = screens.lobby;
    const auto popup = [lobby](Mission mission, int level = 5) {
        return [lobby, mission, level](engine::Application& app) {
            UseMissions(mission);
            lobby(app, level);
            MissionPopup(app, kBundle);
        };
    };
    entries.push_back({"mission_banner_locked", [lobby](engine::Application& app) {
                           UseMissions({});
                           lobby(app, 2);
                       }});
    entries.push_back({"mission_banner_coming_soon", [lobby](engine::Application& app) {
                           UseMissions({.status = "A", .first = "A", .second = "A", .third = "A", .active = 3});
                           lobby(app, 5);
                       }});
    // Three days left, and the mark on the tables of a bet of 500 or more.
    entries.push_back({"mission_banner_running", [lobby](engine::Application& app) {
                           UseMissions({});
                           lobby(app, 5);
                       }});
    // Under two days: the clock, and a challenge prize waiting on the badge.
    entries.push_back(
        {"mission_banner_countdown", [lobby](engine::Application& app) {
             UseMissions({.secondsLeft = 47 * 3600 + 5 * 60 + 9, .first = "C", .firstProgress = 3, .waiting = {1}});
             lobby(app, 5);
         }});
    entries.push_back({"mission_popup_downloading", [lobby](engine::Application& app) {
                           UseMissions({}, false);
                           lobby(app, 5);
                           std::ignore = ShowDownloadAt(MissionPopup(app, "missions/mission_2"), 0.45f);
                       }});
    entries.push_back({"mission_popup_tabs", popup({})});
    // The sandbox's own mission: one table of each variant, alike but for their rules.
    entries.push_back({"mission_popup_variants", [lobby](engine::Application& app) {
                           UseMissions({});
                           lobby(app, 5);
                           MissionPopup(app, kBundle, {2, 14, 26});
                       }});
    entries.push_back({"mission_popup_info",
                       [lobby](engine::Application& app) {
                           UseMissions({});
                           lobby(app, 5);
                           std::ignore = OpenInfo(MissionPopup(app, kBundle));
                       },
                       1.5});
    entries.push_back({"mission_popup_challenge_completed", popup({.first = "C", .firstProgress = 3, .waiting = {1}})});
    entries.push_back(
        {"mission_prize_open",
         popup({.status = "C", .first = "A", .second = "A", .third = "A", .active = 3, .missionPrizeWaiting = true}),
         2.0});
    entries.push_back(
        {"mission_prize_awarded", popup({.status = "A", .first = "A", .second = "A", .third = "A", .active = 3})});
    entries.push_back({"mission_expired", popup({.secondsLeft = 0})});
    entries.push_back({"mission_endgame_banner",
                       [screens](engine::Application& app) {
                           UseMissions({.first = "I", .firstProgress = 2});
                           screens.endGame(app);
                       },
                       3.0});
    entries.push_back({"mission_endgame_completed",
                       [screens](engine::Application& app) {
                           UseMissions({.status = "C", .first = "A", .second = "A", .third = "C", .active = 3});
                           screens.endGame(app);
                       },
                       3.0});
    entries.push_back({"mission_daily_widget", [](engine::Application& app) {
                           UseMissions({});
                           auto daily = MissionAdapter::Model()->GetMission(missions::MissionType::Play);
                           daily->Type = missions::MissionType::Daily;
                           daily->EndDate -= std::chrono::hours(60);
                           MissionAdapter::Model()->DailyMissions = {daily};
                           app.Library().Instantiate("gallery/table_backdrop");
                           auto layer = app.Library().Instantiate("gallery/popup_layer");
                           auto widget = app.Library().Instantiate("features/missions/daily_widget", layer);
                           widget->SetLocalPosition({-400, 200, 0});
                       }});
}

FeatureGallery MissionsGallery() {
    return {
        .append = [](std::vector<Entry>& entries, const Screens& screens) { AppendMissionEntries(entries, screens); },
        .forget = &ForgetMissions,
        .resultsBanner = &missions::ShowEndGameMissionBanner};
}

} // namespace zuviva::gallery
