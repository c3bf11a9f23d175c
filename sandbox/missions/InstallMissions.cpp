// The missions' place in the sandbox: their REST commands, their console command, their in-app message zones, and
// the progress blocks of a round's and a match's results.

#include <vector>

#include "sandbox/ConsoleLine.h"
#include "sandbox/ServiceHooks.h"
#include "sandbox/ims/Zones.h"
#include "sandbox/missions/MissionService.h"

namespace sandbox {
namespace {

using engine::Json;

/// The missions' banner picture at location "L10", which opens the mission popup: the mission bundle with the tables
/// on which the mission's first challenge counts.
void AddZones(Json& zones) {
    using namespace ims;
    zones.Set("missions", Zone("missions", {.location = "L10",
                                            .banner = true,
                                            .source = "missions/mission_icon.png",
                                            .action = OpenPopup,
                                            .children = {"missions-popup"}}));
    Json tables = Json::Array();
    for (const int id : MissionService::PopupTables)
        tables.Add(Json::Object({{"gTId", id}}));
    zones.Set(
        "missions-popup",
        Zone("missions-popup",
             {.templateId = "MOT", .source = "missions/mission_1", .bundle = true, .content = std::move(tables)}));
}

} // namespace

std::vector<Switch> MissionsSwitches() {
    return {};
}

void InstallMissions(ServiceHooks& hooks) {
    MissionService& missions = hooks.Make<MissionService>(hooks.Host(), hooks.GetLobby());
    hooks.AddRestHandler("getFeatures", [&missions](const RestCall& call) { return missions.GetFeatures(call); });
    hooks.AddRestHandler("claimChallengePrize",
                         [&missions](const RestCall& call) { return missions.ClaimChallengePrize(call); });
    hooks.AddRestHandler("claimChallengesPrizes",
                         [&missions](const RestCall& call) { return missions.ClaimChallengesPrizes(call); });
    hooks.AddRestHandler("claimMissionPrize",
                         [&missions](const RestCall& call) { return missions.ClaimMissionPrize(call); });
    hooks.AddCommand(
        {.name = "mission",
         .help = "mission ORDER COUNT  move the play mission's challenge ORDER (1 to 3) to COUNT, as matches would; at "
                 "its\n"
                 "                     threshold it is complete, and the app sees it when it next asks for its "
                 "missions\n",
         .run = [&missions](ConsoleLine& line) -> std::string {
             std::istringstream values{line.rest};
             std::string orderText, countText, extra;
             values >> orderText >> countText >> extra;
             const auto order = ConsoleLine::Number(orderText);
             const auto count = ConsoleLine::Number(countText);
             if (!order || *order < 1 || *order > 3 || !count || *count < 0 || *count > 1000 || !extra.empty())
                 return "mission takes a challenge from 1 to 3 and a count from 0 to 1000, e.g. mission 1 3";
             return line.ToEach([&](std::int64_t id) {
                 missions.SetProgress(id, static_cast<int>(*order), static_cast<int>(*count));
             });
         }});
    hooks.AddZones([](LoginZones& login) { AddZones(login.zones); });
    // A round and the match count once per player, and each result carries the player's progress.
    hooks.WriteBlock(BlockPlace::RoundItem7, [&missions](const BlockFor& whose) {
        return missions.ResultBlock(whose.userId, whose.tableId, false, whose.won);
    });
    hooks.WriteBlock(BlockPlace::ResultItem13, [&missions](const BlockFor& whose) {
        return missions.ResultBlock(whose.userId, whose.tableId, true, whose.won);
    });
}

} // namespace sandbox
