#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/match/MatchHost.h"

namespace sandbox {

/// The sandbox's mini-game: one plan of prize boxes over a few stages, either paid with tickets (a Ticket plan) or
/// free once a cool-down has passed (a Lobby plan). It decides every outcome: each reply carries the prize of the
/// box the player will pick next, so the client only shows what was decided. "NA" reads the plan, "NB" the
/// progress, "NC" plays an action and "X4" runs a tester's cheat.
class MiniGameService {
public:
    enum class Plan { Collectibles = 0, Lobby = 1, Ticket = 2 };
    static constexpr int PlanId = 7;
    static constexpr int Stages = 5;
    static constexpr int BoxesPerStage = 3;
    static constexpr std::int64_t TicketCap = 5;
    static constexpr std::int64_t TicketFee = 1;
    static constexpr std::int64_t GemFee = 30;
    static constexpr std::int64_t CoolDownSeconds = 90;
    /// How long a plan runs from the sandbox's start.
    static constexpr std::int64_t PlanDays = 30;
    static constexpr int SkullId = 40;
    static constexpr int SkipId = 41;
    static constexpr int WinAllId = 42;

    explicit MiniGameService(MatchHost& host);

    bool Handles(const std::string& code) const;
    void OnMessage(Account& account, const Message& message);

    /// Which kind of plan runs; a tester switches it from the console. Into a Lobby plan, every player who is not
    /// in the middle of a tier starts its cool-down; out of one, a cool-down ends at once.
    void SetPlan(Plan plan);
    Plan CurrentPlan() const { return _plan; }
    /// Ends the running plan `inSeconds` from now, or with none lets it run its days again.
    void SetEnd(std::optional<std::int64_t> inSeconds) { _endOverride = inSeconds ? Seconds() + *inSeconds : 0; }
    /// The player's tickets, for tests.
    std::int64_t Tickets(const Account& account) { return ProgressOf(account).tickets; }
    /// The same by the account's id, 0 for an unknown account.
    std::int64_t Tickets(std::int64_t accountId) {
        const Account* account = _host.FindAccount(accountId);
        return account ? Tickets(*account) : 0;
    }
    /// With `on`, the box picked first in a tier also holds a card pack of the album, which collecting adds to it.
    void SetPackPrize(bool on) { _packPrize = on; }

private:
    struct Good {
        std::string type;
        std::int64_t quantity = 0;
        int id = -1;
    };
    /// The rarity of the card pack of `SetPackPrize`.
    static constexpr int PackRarity = 2;
    using Goods = std::vector<Good>;
    struct Progress {
        std::string state = "P";
        int stage = 0;
        int maxStage = 0;
        int revivesUsed = 0;
        int tier = 0;
        Goods tierGoods;
        std::int64_t tickets = 1;
        std::int64_t coolDownEnd = 0;
        /// Whether the last chest picked held a prize, which the narrator praises before the next pick.
        bool lastPickFound = false;
    };

    Progress& ProgressOf(const Account& account);
    Message ActivePlan(Account& account);
    /// The end of the player's cool-down, or 0 once it has passed (which opens the plan again) or without one.
    std::int64_t CoolDownEnd(Progress& progress) const;
    Message PlanProgress(Account& account);
    void Play(Account& account, int action);
    void Cheat(Account& account, const Message& message);
    /// What the boxes of a stage hold: the one the player will pick, then the others.
    std::pair<Goods, std::vector<Goods>> StagePrizes(const Progress& progress) const;
    /// The stage's boxes as the replies carry them: the picked box's goods, then a block of the others'.
    Item StageBlock(const Progress& progress) const;
    static Item ToItem(const Goods& goods);
    static void AddGood(Goods& goods, const Good& good);
    Goods Jackpot() const;
    std::vector<int> ReviveCosts() const { return {0, 50}; }
    std::vector<int> RevivesLeftCosts(const Progress& progress) const;
    std::int64_t Gems(const Account& account) const;
    void SetGems(Account& account, std::int64_t gems);
    Item Prompts(const Progress& progress) const;
    std::int64_t Seconds() const { return _host.Now() / 1000; }
    std::int64_t StartDate() const;
    std::int64_t EndDate() const;
    void StartTier(Progress& progress);

    MatchHost& _host;
    Plan _plan = Plan::Ticket;
    mutable std::optional<std::int64_t> _startDate;
    std::int64_t _endOverride = 0;
    bool _packPrize = false;
    std::map<std::int64_t, Progress> _progress;
};

} // namespace sandbox
