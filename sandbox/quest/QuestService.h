#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/Settings.h"
#include "sandbox/match/MatchHost.h"
#include "sandbox/wire/Message.h"

namespace sandbox {

/// The sandbox's tile quest: one quest of four stages that runs for a few days from the account's first login past
/// the quest's level, counted at the room's first tables. Every round played at a quest table earns points, boosted
/// by the table's bag; a completed stage's prize is claimed once with "B4", and the last stage pays a tile skin.
///
/// With the switch `SagaSwitch` the same quest is a saga quest of its own skin, which the app shows on its route of
/// stages.
///
/// "D1" and "D6" go out after the login reply, since the app does not ask for them then, and answer the app's
/// requests. What a player earns lives as long as the sandbox runs.
class QuestService {
public:
    static constexpr int QuestId = 7;
    static constexpr int SkinId = 2;
    static constexpr int SagaSkinId = 3;
    static constexpr int MinLevel = 5;
    static constexpr int StageCount = 4;
    static constexpr int FirstStageId = 701;
    /// The quest's tables, which its in-app message zone names: the first room's first three Block tables.
    static constexpr int Tables[] = {1, 2, 3};
    /// The tile skin that the last stage pays.
    static constexpr int PrizeSkin = 4;
    static constexpr std::int64_t Targets[StageCount] = {100, 250, 450, 700};
    static constexpr std::int64_t StagePrizes[StageCount] = {1'000, 2'000, 3'000, 5'000};
    /// Points of one round won at a quest table before its boost, and of one lost.
    static constexpr int WonRoundPoints = 30;
    static constexpr int LostRoundPoints = 10;
    static constexpr std::int64_t QuestSeconds = (2 * 24 + 3) * 3600;
    /// The stand-alone server's switch that runs the quest as a saga quest.
    static constexpr const char* SagaSwitch = "saga-quest";

    QuestService(MatchHost& host, const Settings& settings);

    bool Handles(const std::string& code) const;
    void OnMessage(Account& account, const Message& message);
    /// Pushes "D1" and "D6".
    void OnLoggedIn(Account& account);
    /// "D1": the account's quest as it stands; an empty list when none runs for it.
    Message QuestList(const Account& account);

    /// The account's points and the state of each stage: "C" reached, "A" paid, empty before.
    struct Standing {
        std::int64_t points = 0;
        std::vector<std::string> states;
    };
    /// Where the account stands in the running quest; none when no quest runs for it.
    std::optional<Standing> StandingOf(const Account& account);
    /// The same by the account's id; none for an unknown account too.
    std::optional<Standing> StandingOf(std::int64_t accountId);
    /// Sends the account's quest as it stands ("D1"). False for an unknown account or one with no connection.
    bool Push(std::int64_t accountId);

    /// The quest that a match at this table counts for, 0 for none.
    int QuestFor(std::int64_t accountId, int tableId);
    /// The points of a round at the table: "D5" goes out, and the round's quest block carries the new total; an empty
    /// block when the table counts for no quest.
    Item RoundPoints(std::int64_t accountId, int tableId, bool won);
    /// The quest block of the match's end ({quest data, boost data}), empty when the table counts for no quest.
    Item MatchResult(std::int64_t accountId, int tableId);
    /// The player's points, for a match that is resumed.
    std::int64_t Points(std::int64_t accountId);

    /// Gives the account the points and the stages they complete, and takes back the completion of those they do not
    /// reach, for tests.
    void SetPoints(std::int64_t accountId, std::int64_t points);
    /// A tester's quest cheat of "X2": 10 starts the quest over, with no points and no stage paid; 11 with
    /// {quest id, stage} leaves the points one short of that stage's target, the stage given by its id or its
    /// number from 1. False for a cheat it does not know or arguments that name no stage of the quest.
    bool Cheat(const Account& account, int number, const std::vector<std::int64_t>& arguments);
    /// Pays a completed stage's prize once; none for a stage that is not due, which the claim then refuses.
    std::optional<Item> TakeStagePrize(Account& account, int questId, int stageId);

private:
    struct Progress {
        std::int64_t startSeconds = 0;
        std::int64_t points = 0;
        /// "C" once reached, "A" once paid; empty before.
        std::string states[StageCount];
    };

    Progress* ProgressOf(const Account& account);
    Progress& Ensure(std::int64_t accountId);
    /// The stage in progress, from 0; the last one once every target is reached.
    static int CurrentStage(const Progress& progress);
    static std::int64_t StageStart(int stage) { return stage == 0 ? 0 : Targets[stage - 1]; }
    static bool Completed(const Progress& progress);
    void UpdateStates(Progress& progress);
    /// The boost bag of a table, 0 when none applies.
    int BagFor(int tableId) const;
    Message BoostConfigs() const;
    Item Prize(int stage) const;
    std::int64_t Seconds() const { return _host.Now() / 1000; }

    MatchHost& _host;
    const Settings& _settings;
    std::map<std::int64_t, Progress> _progress;
};

} // namespace sandbox
