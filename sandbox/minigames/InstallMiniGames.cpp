// The mini-game's place in the sandbox: its messages, its console command, its footer zone, and the store's
// promotion when its gems fall short.

#include <vector>

#include "engine/log/Log.h"
#include "sandbox/ConsoleLine.h"
#include "sandbox/Sandbox.h"
#include "sandbox/ServiceHooks.h"
#include "sandbox/ims/DefaultEvents.h"
#include "sandbox/ims/Zones.h"
#include "sandbox/minigames/MiniGameService.h"

namespace sandbox {
namespace {

/// The in-app message event that the mini-game asks for when its gems do not cover a fee.
constexpr int InsufficientGems = 25;

} // namespace

std::vector<Switch> MiniGamesSwitches() {
    return {};
}

void InstallMiniGames(ServiceHooks& hooks) {
    MatchHost& host = hooks.Host();
    MiniGameService& miniGames = hooks.Make<MiniGameService>(host);
    hooks.Answer([&miniGames](const std::string& code) { return miniGames.Handles(code); },
                 [&miniGames](Account& account, const Message& message) { miniGames.OnMessage(account, message); });
    hooks.AddCommand({.name = "minigame",
                      .help = "minigame lobby|ticket   the mini-game's plan: lobby is free and waits a cool-down "
                              "between tiers, which\n"
                              "                     starts now for each account; ticket is paid with tickets. Drops "
                              "the connections, so\n"
                              "                     that the app logs in again and shows it\n",
                      .run = [&miniGames](ConsoleLine& line) -> std::string {
                          if (line.rest != "lobby" && line.rest != "ticket")
                              return "minigame takes lobby or ticket";
                          miniGames.SetPlan(line.rest == "lobby" ? MiniGameService::Plan::Lobby
                                                                 : MiniGameService::Plan::Ticket);
                          return line.ToEach([&](std::int64_t id) { line.server.Drop(id); });
                      }});
    // Its picture on its footer button, at location "L7".
    hooks.AddZones([](LoginZones& login) {
        login.zones.Set(
            "minigame",
            ims::Zone("minigame", {.location = "L7", .banner = true, .source = "minigames/minigame_zone.png"}));
    });
    hooks.AnswerEvents({InsufficientGems}, [&host](const Account&, int, const engine::Json& body) {
        engine::LogInfo("Sandbox: the mini-game misses {} gems", body["mSRv"].AsString());
        return ims::InsufficientGemsEvents(host.Now() / 1000);
    });
}

} // namespace sandbox
