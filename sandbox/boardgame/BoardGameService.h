#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "sandbox/Settings.h"
#include "sandbox/match/MatchHost.h"

namespace sandbox {

/// The sandbox's board game: one running plan whose board is a ring of 28 tiles, a player's rolls, tile, tier and go
/// bar, with the account's gems, and its messages "Q1" to "Q9". The award push "Q2" goes out after the login reply,
/// with the event that starts a match's bar, so that every match at a covered table shows it. The rules are the
/// sandbox's own: a roll moves 1 to 6 tiles, prizes are coins, gems, rolls and packs, and the go tile fills the go bar.
/// The prison holds for an hour at a price in gems that each roll but a six brings down; a six, the price at nothing,
/// paying it, its rewarded video or the hour's end frees. Four tiers each have a boss of three hits, whose prize is
/// collected before the next; after the last the plan's prize is, and the plan starts over. A full go bar opens a chest
/// of a random rarity. With the cheats setting on, the tester's "X8" changes the sender's own standing.
///
/// In a match, a fresh award opens it; each deal marks the hand's first `MarkedPerDeal` tiles, each marked tile laid
/// is worth `ItemValue` items, every `StageThreshold` items win a roll, and the match's rolls are paid with "QB" once
/// its results have gone out. The tester's in-match bar cheat adds items to the running match in the same way.
class BoardGameService {
public:
    static constexpr int PlanId = 1;
    /// The stand-alone server's switch that obeys the tester's "X8" even with the sandbox's cheats off.
    static constexpr const char* CheatsSwitch = "board-game-cheats";
    static constexpr int Tiles = 28;
    /// The plan runs one day, one hour, one minute and one second from the login that starts it.
    static constexpr std::int64_t PlanSeconds = 24 * 3600 + 3600 + 60 + 1;
    static constexpr int ItemValue = 5;
    static constexpr int StageThreshold = 20;
    static constexpr int MarkedPerDeal = 4;
    /// The event of the awards that a match's play sends, after the one that opens it.
    static constexpr int PlayEvent = 1;

    static constexpr int Tiers = 4;
    static constexpr int PrisonTile = 21;
    static constexpr int PrisonPrice = 50;
    /// What each roll in prison takes off the price.
    static constexpr int PriceDropPerRoll = 10;
    static constexpr int RequiredRoll = 6;

    BoardGameService(MatchHost& host, const Settings& settings);

    bool Handles(const std::string& code) const;
    void OnMessage(Account& account, const Message& message);
    void OnLoggedIn(Account& account);
    /// The coming rolls, in order, before the dice fall at random again; a cheat "X8" {3, n} queues one too.
    void ScriptDice(std::vector<int> dice);
    void SetRolls(std::int64_t accountId, int rolls) { _progress[accountId].dice = rolls; }
    /// The prison's rewarded video was watched: the player walks out, and pays nothing.
    void BreakOut(std::int64_t accountId);

    void OnMatchStarting(std::int64_t accountId, std::int64_t gameId);
    void OnDealt(std::int64_t accountId, const std::vector<std::string>& hand);
    void OnTilePlayed(std::int64_t accountId, const std::string& tile);
    void OnMatchEnded(std::int64_t accountId);
    /// Adds rolls and tells the player's app with "QB", as the end of a match that won them does.
    void AwardRolls(std::int64_t accountId, int rolls);
    /// The player's rolls, for tests.
    int Rolls(std::int64_t accountId) { return _progress[accountId].dice; }
    /// How many times the player has ended a tutorial ("Q9"), for tests.
    int TutorialsEnded(std::int64_t accountId) { return _progress[accountId].tutorialsEnded; }

private:
    struct Progress {
        int dice = 5;
        int tile = 0;
        int tier = 1;
        int goBalance = 0;
        int bossDamage = 0;
        std::int64_t prisonEnd = 0;
        int prisonPrice = 0;
        std::string planState = "I";
        /// The die that the next roll shows, set by the tester; 0 for a random one.
        int nextDie = 0;
        std::int64_t doubleEnd = 0;
        int rolls = 0;
        int tutorialsEnded = 0;
    };

    /// A match's items: the tiles still marked, the items towards the next roll, and the rolls won.
    struct MatchItems {
        std::int64_t gameId = 0;
        std::vector<std::string> marked;
        int balance = 0;
        int rolls = 0;
        int items = 0;
    };

    void SendAward(std::int64_t accountId, const MatchItems& match, int gameEvent);
    /// Adds items to the match's bar, turns each full bar into a roll and tells the app.
    void AddMatchItems(std::int64_t accountId, MatchItems& match, int items);
    Progress& ProgressOf(const Account& account);
    Message Plan() const;
    Message Config() const;
    Message ProgressReply(const Account& account, const Progress& progress) const;
    /// The player's gems are the account's, which the store and the mini-game share.
    static std::int64_t Gems(const Account& account);
    void AddGems(Account& account, std::int64_t gems);
    Message Roll(Account& account);
    int NextDie();
    Message Collect(Account& account, int type);
    Message GoCollect(Account& account);
    void Cheat(Account& account, const Message& message);
    static Item Tile(int index);
    std::int64_t Seconds() const { return _host.Now() / 1000; }

    MatchHost& _host;
    const Settings& _settings;
    std::int64_t _planEnd = 0;
    std::map<std::int64_t, Progress> _progress;
    std::deque<int> _scriptedDice;
    std::map<std::int64_t, MatchItems> _matches;
};

} // namespace sandbox
