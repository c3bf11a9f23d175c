#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace sandbox {

class MatchHost;

/// The slot machine module's service: "initThreeReelsSlot" opens a machine for a login token, "spinThreeReelsSlot"
/// spins it with the account's own coins. Outcomes come from the sandbox's seed unless a test queued one; payouts
/// and free spins follow the pay tables of the protocol.
class SlotService {
public:
    static constexpr int ThreeReels = 1;
    static constexpr int FiveReels = 7;
    static constexpr int FreeSpinsWon = 8;

    explicit SlotService(MatchHost& host);

    /// The whole reply to a call: {"<call>": {...}}, and for an error the same members under both machines' keys.
    engine::Json Call(const std::string& call, const std::string& token, const std::string& body);

    /// The next spin of the account lands on these codes, three per reel, top to bottom.
    void QueueSpin(std::int64_t accountId, std::vector<std::string> codes);

    /// What a spin of these codes pays on the machine: a payout per line, and the free spins it wins.
    struct Outcome {
        std::vector<int> linePayouts;
        int freeSpins = 0;
    };
    static Outcome Evaluate(int machine, const std::vector<std::string>& codes, int bet);

private:
    struct Player {
        int machine = 0;
        int freeSpinsLeft = 0;
        int freeSpinsWon = 0;
        int freeSpinBet = 0;
    };

    engine::Json Init(const std::string& token, const engine::Json& body);
    engine::Json Spin(const std::string& token, const engine::Json& body);
    std::vector<std::string> Draw(int machine);

    MatchHost& _host;
    std::map<std::string, Player> _players;
    std::map<std::int64_t, std::deque<std::vector<std::string>>> _queued;
};

} // namespace sandbox
