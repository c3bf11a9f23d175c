#include "features/missions/InstallMissions.h"

#include "comms/models/player/PlayerModel.h"
#include "comms/rest/RestClient.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/startup/BgInit.h"
#include "core/config/ConfigController.h"
#include "core/login/LoginController.h"
#include "economy/goods/GoodsController.h"
#include "economy/store/BgCommManager.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/models/MissionConfig.h"
#include "features/missions/models/MissionRecords.h"
#include "features/missions/views/RegisterMissionViews.h"
#include "features/missions/views/popup/IMSMissionOpenTablePopup.h"
#include "ims/IMSController.h"
#include "ims/app/AppIMS.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/model/BgIMSConsts.h"
#include "ims/service/BgIMSController.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "lobby/footer/LobbyFooterItems.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"
#include "zuviva/match/controller/MatchAddOns.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

namespace zuviva {

namespace {

using missions::MissionHost;

/// Every hook reads the roots when it runs: the missions outlive this run's controllers and models.
MissionHost AppHost() {
    return MissionHost{
        .playerLevel = []() -> std::optional<int> {
            if (!Bg::instance().HasM() || !Bg::M().player)
                return std::nullopt;
            return Bg::M().player->level();
        },
        .missionMinLevel =
            [] {
                using missions::MissionConfig;
                return Bg::instance().HasM() ? Bg::M().Get<MissionConfig>()->MissionMinLevel
                                             : MissionConfig{}.MissionMinLevel;
            },
        .balance = [] { return Bg::M().player ? Bg::M().player->balance() : 0; },
        .updateBalance =
            [](std::int64_t balance) {
                if (Bg::HasC() && Bg::C().profile)
                    Bg::C().profile->UpdateBalance(balance);
            },
        .updateGoods =
            [](std::shared_ptr<IMSGoodsList> goods) {
                if (Bg::HasC() && Bg::C().goods)
                    Bg::C().goods->UpdateGoods(goods);
            },
        .sendRequest =
            [](std::string command, engine::Json body, ResponseDelegate reply) {
                if (!Bg::HasC() || !Bg::C().comm) {
                    Bg::ReportError("[MissionAdapter] [No REST client for " + command + "]");
                    return;
                }
                Bg::C().comm->GetRestClient().SendRequest(std::move(command), body, std::move(reply));
            },
        .zones =
            [] {
                std::vector<IMSInteractionZonePtr> zones;
                if (Bg::HasC() && Bg::C().ims && Bg::C().ims->imsHandler())
                    for (const auto& [id, zone] : Bg::C().ims->imsHandler()->InteractionZones())
                        zones.push_back(zone);
                return zones;
            },
        .loadZoneSprite =
            [](IMSInteractionZonePtr zone) { return BgIMSViewExtensions::LoadIMSSprite(std::move(zone)); },
    };
}

/// The missions' part in the match: their progress in the user's block of each result, a fresh look at them after a
/// return, and their banner at the foot of the results.
class MissionMatchAddOn final : public IMatchMessageReader, public IMatchScreenAddOn {
public:
    /// The mission update among the user's items of "R2", and of "G5".
    static constexpr int ROUND_MISSIONS_IDX = 7;
    static constexpr int MATCH_MISSIONS_IDX = 13;

    void ReadRoundResult(const MatchResult& result) override {
        if (result.user)
            missions::MissionAdapter::ApplyPlayerMissionData(*result.user, ROUND_MISSIONS_IDX);
    }
    void ReadMatchResult(const MatchResult& result) override {
        if (result.user)
            missions::MissionAdapter::ApplyPlayerMissionData(*result.user, MATCH_MISSIONS_IDX);
    }
    engine::Task<> AfterReturn() override {
        // The missions may have moved while the player was away.
        return []() static -> engine::Task<> {
            co_await missions::MissionAdapter::TryGetEndpointFeatures({}, missions::MissionAdapter::TIMES_OUT);
        }();
    }
    ResultsPiece ResultsBanner() override { return &missions::ShowEndGameMissionBanner; }
};

// The service's number of the action that shows the missions, named in its logs. It validates in the lobby; this app
// opens the missions from their banner and reports the action as not handled.
constexpr BgIMSConsts::NamedCode ACTION_SHOW_MISSION{"ACTION_SHOW_MISSION", 27};

} // namespace

void InstallMissions(BgController& root) {
    missions::MissionAdapter::SetHost(AppHost());
    missions::WireMissionViews(root);
    // The server's template id of the missions' open-table popup.
    SetZonePopupMaker("MOT", [](IMSInteractionZonePtr zone) static -> engine::Task<engine::Ref<engine::Component>> {
        co_return engine::Ref<engine::Component>(
            co_await missions::IMSMissionOpenTablePopup::CreateAsync(std::move(zone), false));
    });
    auto match = std::make_shared<MissionMatchAddOn>();
    root.game->AddOns().Add(std::static_pointer_cast<IMatchMessageReader>(match));
    root.game->AddOns().Add(std::static_pointer_cast<IMatchScreenAddOn>(match));
    // The store is there from the first screen on, so that no view meets missing missions; a restart keeps it.
    missions::MissionAdapter::Initialize();
    static constexpr std::string_view MIN_LEVEL = "missionMinLevel";
    root.config->AddKey({.name = std::string(MIN_LEVEL), .defaultValue = missions::MissionConfig{}.MissionMinLevel});
    BgInit::ConfigApplied().Subscribe(root, [](const ConfigValues& values) {
        if (const auto level = values.Level(MIN_LEVEL))
            Bg::M().Get<missions::MissionConfig>()->MissionMinLevel = *level;
    });
    BgInit::LoginMessagesReceived().Subscribe(root, [] { StartMissions(); });
    if (const auto handler = root.ims ? std::dynamic_pointer_cast<BgIMSHandler>(root.ims->imsHandler()) : nullptr)
        handler->SetActionHandler(ACTION_SHOW_MISSION, {.validate = [] { return Bg::V().IsLobbyDisplayed(); }});
    // A look at the missions that failed while the line was down, such as the one after a paid claim, is made again
    // at the next login: until then the app would offer a paid challenge to claim and keep the next one locked.
    root.Login->AddRequestAfterLogin([] {
        // A login, as a switch of user, starts from no records of the lobby's missions.
        Bg::M().Get<MissionRecords>()->SetMissions({});
        if (missions::MissionAdapter::IsBehind())
            std::ignore = missions::MissionAdapter::TryGetEndpointFeatures({}, missions::MissionAdapter::TIMES_OUT);
    });
}

void RegisterMissions() {
    BgIMSConsts::AddConstName(ACTION_SHOW_MISSION);
    missions::RegisterMissionViews();
    // The running mission: its countdown, or why there is none; a tap opens the mission. Next left of the bonus.
    AddLobbyFooterItem(
        {.name = "Missions", .templateId = "features/missions/lobby_banner", .width = 150, .order = -1, .pivot = 0});
}

void StartMissions() {
    missions::MissionAdapter::Initialize();
    std::ignore = missions::MissionAdapter::Controller()->GetMissionIMSImage();
}

} // namespace zuviva
