#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "sandbox/Lobby.h"
#include "sandbox/match/MatchHost.h"
#include "sandbox/wire/Message.h"

namespace sandbox {

struct RestCall;

/// The mission service: each account's running play mission of three challenges, counted at the tables where the
/// challenge on hand counts, with the prizes that a claim pays into the account.
///
/// A mission runs until its end and is then followed by a new one; a claimed challenge leaves the claimable list,
/// and the mission's own prize waits until every challenge is done.
class MissionService {
public:
    /// The play mission's type and how long a mission lasts unless a test says otherwise.
    static constexpr int PlayType = 5;
    static constexpr std::int64_t DefaultSeconds = (3 * 24 + 5) * 3600;
    static constexpr int FirstMissionId = 812;
    /// The tables that the mission's popup offers: the room's first tables of bet 500, one per variant.
    static constexpr int PopupTables[] = {2, 14, 26};

    MissionService(MatchHost& host, const Lobby& lobby);

    /// {"lel"} -> "msns", "mAGs", "cAGs".
    engine::Json GetFeatures(const RestCall& call);
    /// {"mId", "oId"} -> "cBe", "rGs".
    engine::Json ClaimChallengePrize(const RestCall& call);
    /// {"mId"} -> "cBe", "cPs".
    engine::Json ClaimChallengesPrizes(const RestCall& call);
    /// {"mId"} -> "cBe", "rGs".
    engine::Json ClaimMissionPrize(const RestCall& call);

    /// The missions block of a player's results: Base64 of gzip of {"chs": [...]}, counted when the match ended at a
    /// table where the challenge on hand counts; an empty block when the game counted for no mission.
    Item ResultBlock(std::int64_t accountId, int tableId, bool matchEnded, bool won);

    /// Starts a new mission for the account that ends after `seconds`.
    void StartMission(std::int64_t accountId, std::int64_t seconds);
    /// Sets the progress of a challenge (1-based order), completing it at its threshold.
    void SetProgress(std::int64_t accountId, int order, int progress);
    /// The account's mission as the service stands; started when it had none.
    engine::Json MissionJson(std::int64_t accountId);

private:
    struct Challenge {
        int order = 0;
        int type = 0;
        std::vector<int> thresholds;
        std::int64_t bet = 0;
        /// "M" at most, "N" at least, "E" exactly.
        std::string betOperator;
        std::vector<int> tableIds;
        std::int64_t coins = 0;
        std::int64_t gems = 0;
        /// "L" locked, "I" in progress, "C" completed, "A" awarded.
        std::string status = "L";
        int progress = 0;
        /// Wins in a row, for the challenges that count them.
        int streak = 0;
    };
    struct Mission {
        int id = 0;
        /// On the sandbox's clock.
        std::int64_t endsAt = 0;
        /// "I" running, "C" completed, "A" awarded.
        std::string status = "I";
        std::vector<Challenge> challenges;
        /// The mission's own prize.
        std::int64_t coins = 10'000;
        std::int64_t gems = 20;
    };

    /// The account's mission, replaced by a new one once the old one has run out.
    Mission& Current(std::int64_t accountId);
    Mission NewMission(int id, std::int64_t seconds) const;
    /// The challenge on hand: the first one in progress; none once all are done.
    static Challenge* Active(Mission& mission);
    bool Counts(const Challenge& challenge, const Table& table) const;
    /// Moves the challenge on by one game, completing it at the threshold.
    void Count(Mission& mission, Challenge& challenge, bool won);
    void CompleteIfDone(Mission& mission, Challenge& challenge);
    /// Opens the locked challenge that follows the paid ones.
    void OpenNext(Mission& mission);
    /// Pays coins and gems into the account.
    void Credit(std::int64_t accountId, std::int64_t coins, std::int64_t gems);
    std::int64_t SecondsLeft(const Mission& mission) const;
    engine::Json ToJson(const Mission& mission) const;
    static engine::Json Goods(std::int64_t coins, std::int64_t gems);

    MatchHost& _host;
    const Lobby& _lobby;
    std::map<std::int64_t, Mission> _missions;
};

} // namespace sandbox
