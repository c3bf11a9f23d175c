// The board game's place in the sandbox: its messages and its tester's cheat, its login step, its console commands,
// its shortage events, and the moments of a match that it follows.

#include <sstream>
#include <vector>

#include "engine/log/Log.h"
#include "sandbox/ConsoleLine.h"
#include "sandbox/ServiceHooks.h"
#include "sandbox/boardgame/BoardGameService.h"
#include "sandbox/ims/Zones.h"

namespace sandbox {
namespace {

enum Event { BoardGameRolls = 33, BoardGameGems = 34 };

/// Events "33" and "34", which the board game asks for ahead of need and raises when the player is out of rolls or
/// short of the gems that open its prison: a message that says where more come from. Rolls are won at the tables
/// that carry the board game's badge, so that message takes the player to the rooms; gems come with the store's
/// packages, so that one opens the store.
engine::Json BoardGameShortageEvents(int eventId) {
    enum Action { OpenCashier = 1, GoToRoom = 5 };
    const bool rolls = eventId == BoardGameRolls;
    const std::string zoneId = rolls ? "board-rolls" : "board-gems";
    engine::Json values = engine::Json::Array();
    if (rolls)
        values.Add(engine::Json::Object({{"vae", "1"}, {"ePId", ""}, {"eDa", ""}}));
    engine::Json zone = engine::Json::Object({
        {"mTe", "P"},
        {"lon", "P1"},
        {"tId", ""},
        {"src", rolls ? "ims/board_rolls.png" : "ims/board_gems.png"},
        {"cBn", "X"},
        {"acn",
         engine::Json::Object({{"id", static_cast<int>(rolls ? GoToRoom : OpenCashier)}, {"vas", std::move(values)}})},
        {"dCt", engine::Json::Object({{"pls", engine::Json::Object()}, {"cot", engine::Json::Array()}})},
        {"trg", engine::Json::Object({{"cEe", 1}, {"iEe", 1}})},
        {"tDa", engine::Json::Object({{"zone", zoneId}})},
        {"mDa", "sandbox-" + zoneId},
        {"lSs", engine::Json::Array({"en"})},
    });
    engine::Json zones = engine::Json::Object();
    zones.Set(zoneId, std::move(zone));
    const engine::Json decision = engine::Json::Object(
        {{"id", 1}, {"wet", 1}, {"vas", engine::Json::Array()}, {"iZs", engine::Json::Array({zoneId})}});
    return engine::Json::Object(
        {{std::to_string(eventId),
          engine::Json::Object({{"des", engine::Json::Array({decision})}, {"iZMp", std::move(zones)}})}});
}
/// The board game follows every match of its players.
class MatchFollower final : public MatchWatcher {
public:
    explicit MatchFollower(BoardGameService& game) : _game(game) {}
    void MatchStarting(std::int64_t userId, std::int64_t gameId) override { _game.OnMatchStarting(userId, gameId); }
    void HandDealt(std::int64_t userId, const std::vector<std::string>& hand) override { _game.OnDealt(userId, hand); }
    void TilePlayed(std::int64_t userId, const std::string& tile) override { _game.OnTilePlayed(userId, tile); }
    void ResultsSent(std::int64_t userId) override { _game.OnMatchEnded(userId); }

private:
    BoardGameService& _game;
};

} // namespace

std::vector<Switch> BoardGameSwitches() {
    return {{BoardGameService::CheatsSwitch, "Obey the board game tester's cheats"}};
}

void InstallBoardGame(ServiceHooks& hooks) {
    BoardGameService& game = hooks.Make<BoardGameService>(hooks.Host(), hooks.GetSettings());
    const auto answer = [&game](Account& account, const Message& message) { game.OnMessage(account, message); };
    hooks.Answer([&game](const std::string& code) { return game.Handles(code); }, answer);
    // The tester reads a refusal of the board game's own while cheats are off.
    hooks.AnswerGatedCheat("X8", answer);
    hooks.AfterLogin([&game](Account& account) { game.OnLoggedIn(account); });
    hooks.AddCommand({.name = "dice",
                      .help = "dice ROLLS           award the accounts board-game rolls, as a match does (\"QB\")\n",
                      .run = [&game](ConsoleLine& line) -> std::string {
                          const auto rolls = ConsoleLine::Number(line.rest);
                          if (!rolls || *rolls <= 0 || *rolls > 1000)
                              return "dice takes a number of rolls from 1 to 1000";
                          return line.ToEach([&](std::int64_t id) { game.AwardRolls(id, static_cast<int>(*rolls)); });
                      }});
    hooks.AddCommand({.name = "roll",
                      .help = "roll DIE ...         the board game's next rolls show these dice (1 to 6), in order, "
                              "before it rolls at\n"
                              "                     random again\n",
                      .run = [&game](ConsoleLine& line) -> std::string {
                          std::vector<int> dice;
                          std::istringstream values{line.rest};
                          for (std::string word; values >> word;) {
                              const auto die = ConsoleLine::Number(word);
                              if (!die || *die < 1 || *die > 6)
                                  return "roll takes dice from 1 to 6, e.g. roll 6 6 3";
                              dice.push_back(static_cast<int>(*die));
                          }
                          if (dice.empty())
                              return "roll takes dice from 1 to 6, e.g. roll 6 6 3";
                          game.ScriptDice(dice);
                          return fmt::format("the next {} roll(s) are set", dice.size());
                      }});
    hooks.AnswerEvents({BoardGameRolls, BoardGameGems}, [](const Account&, int eventId, const engine::Json& body) {
        if (eventId == BoardGameGems)
            engine::LogInfo("Sandbox: the board game misses {} gems", body["mSRv"].AsLong());
        return BoardGameShortageEvents(eventId);
    });
    hooks.Watch(hooks.Make<MatchFollower>(game));
    // The prison offers a rewarded video whose bonus pays a prison break, which is no good to keep: it opens the
    // prison's door.
    hooks.AddZones([](LoginZones& login) {
        login.zones.Set("prison-video",
                        ims::Zone("prison-video", {.location = "F5",
                                                   .action = ims::ShowRewardedVideo,
                                                   .actionValues = engine::Json::Array(
                                                       {ims::ActionValue("prisonbreak:1", "", "prison-video")})}));
    });
    hooks.KeepGoods("prisonbreak", "PB", [&game](std::int64_t accountId, std::int64_t) { game.BreakOut(accountId); });
}

} // namespace sandbox
