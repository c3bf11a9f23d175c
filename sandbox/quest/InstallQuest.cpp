// The tile quest's place in the sandbox: its messages, its login step, its console command, its cheats, the claims
// of its stage prizes, its in-app message zones and completion event, and its blocks in the match's messages.

#include <vector>

#include "engine/log/Log.h"
#include "sandbox/ConsoleLine.h"
#include "sandbox/ServiceHooks.h"
#include "sandbox/ims/Zones.h"
#include "sandbox/quest/QuestService.h"

namespace sandbox {
namespace {

using engine::Json;

/// The claim kind of a stage's prize.
constexpr int StagePrizeClaim = 1;
constexpr int ClearQuestCheat = 10;
constexpr int AlmostFullStageCheat = 11;
/// The in-app message event that the app asks for when the last prize of a completed quest is claimed.
constexpr int CompletionEvent = 28;

/// The quest's zone at location "L3", which opens the quest's popup zone: the quest's lounge bundle with the
/// tables the quest counts at. A saga quest's lounge is the saga's own bundle.
void AddZones(Json& zones, bool saga) {
    using namespace ims;
    zones.Set("quest", Zone("quest", {.location = "L3",
                                      .banner = true,
                                      .source = "quest/quest_zone.png",
                                      .action = OpenPopup,
                                      .children = {"quest-popup"}}));
    Json tables = Json::Array();
    for (const int id : QuestService::Tables)
        tables.Add(Json::Object({{"gTId", id}}));
    zones.Set("quest-popup",
              Zone("quest-popup", {.templateId = "QT",
                                   .source = saga ? "quest/saga_lounge.bundle" : "quest/tile_quest_lounge.bundle",
                                   .bundle = true,
                                   .content = std::move(tables)}));
}

/// Event 28, raised when the quest's popup closes: a message that celebrates the quest and opens the store. None
/// for a quest the sandbox does not run.
Json CompletionEvents(std::int64_t questId) {
    using namespace ims;
    if (questId != QuestService::QuestId)
        return Json::Object();
    Json zones = Json::Object();
    Json zone = Zone("quest-complete", {.source = "quest/quest_complete.png", .action = OpenCashier});
    zone.Set("cBn", "X");
    zones.Set("quest-complete", std::move(zone));
    return Json::Object({{"28", Event(Json::Array({DecisionOf(ShowPopups, {"quest-complete"})}), std::move(zones))}});
}

} // namespace

std::vector<Switch> QuestSwitches() {
    return {{QuestService::SagaSwitch, "Run the quest as a saga quest, with its route of stages"}};
}

void InstallQuest(ServiceHooks& hooks) {
    QuestService& quest = hooks.Make<QuestService>(hooks.Host(), hooks.GetSettings());
    const Settings& settings = hooks.GetSettings();
    hooks.Answer([&quest](const std::string& code) { return quest.Handles(code); },
                 [&quest](Account& account, const Message& message) { quest.OnMessage(account, message); });
    hooks.AfterLogin([&quest](Account& account) { quest.OnLoggedIn(account); });
    hooks.AddCommand({.name = "quest",
                      .help = "quest POINTS         give the tile quest these points and the stages they reach, and "
                              "send it (\"D1\"), so\n"
                              "                     that the app shows it at once\n",
                      .run = [&quest](ConsoleLine& line) -> std::string {
                          const auto points = ConsoleLine::Number(line.rest);
                          if (!points || *points < 0 || *points > 1'000'000)
                              return "quest takes points from 0 to 1000000";
                          return line.ToEach([&](std::int64_t id) {
                              quest.SetPoints(id, *points);
                              quest.Push(id);
                          });
                      }});
    hooks.AddCheat({ClearQuestCheat, AlmostFullStageCheat},
                   [&quest](Account& account, int number, const std::vector<std::int64_t>& arguments) {
                       return quest.Cheat(account, number, arguments);
                   });
    hooks.PayClaims(StagePrizeClaim, [&quest](Account& account, const Item& ids) {
        return quest.TakeStagePrize(account, static_cast<int>(ids[0].Number(-1)), static_cast<int>(ids[1].Number(-1)));
    });
    hooks.AddZones([&settings](LoginZones& login) { AddZones(login.zones, settings.On(QuestService::SagaSwitch)); });
    hooks.AnswerEvents({CompletionEvent}, [](const Account& account, int, const Json& body) {
        const std::int64_t questId = body["qPId"].AsLong();
        engine::LogInfo("Sandbox: quest {} is complete for account {}", questId, account.id);
        return CompletionEvents(questId);
    });
    // The match's opening and a return into it name the quest that the match counts for; a return carries the
    // player's points, each round's result the points it brought, and the match's result the quest as it stands.
    hooks.WriteBlock(BlockPlace::OpeningLast,
                     [&quest](const BlockFor& whose) { return Item(quest.QuestFor(whose.userId, whose.tableId)); });
    hooks.WriteBlock(BlockPlace::ReturnLast,
                     [&quest](const BlockFor& whose) { return Item(quest.QuestFor(whose.userId, whose.tableId)); });
    hooks.WriteBlock(BlockPlace::ReturnTotal,
                     [&quest](const BlockFor& whose) { return Item(quest.Points(whose.userId)); });
    hooks.WriteBlock(BlockPlace::RoundItem5, [&quest](const BlockFor& whose) {
        return quest.RoundPoints(whose.userId, whose.tableId, whose.won);
    });
    hooks.WriteBlock(BlockPlace::ResultItem10,
                     [&quest](const BlockFor& whose) { return quest.MatchResult(whose.userId, whose.tableId); });
}

} // namespace sandbox
