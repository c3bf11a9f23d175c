// One seeded match of the soak, with the visits between matches. The match's own steps and checks live in
// SoakMatch.cpp; each feature that the soak visits has a file of its own, with its visit, its check and their place
// among the others.

#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/Journey.h"
#include "tests/support/SandboxApp.h"

namespace zuviva {

class CollectiblesAlbumModel;
class CollectiblesView;

namespace soak {

/// What the soak strikes with.
enum class Fault { LoginCut, PurchaseCut, PurchaseDelay, Restart, Cut, Delays, Back };

class SoakMatch;

/// What a feature of the app's list brings to the soak: its visit before each match and its check after it, each a
/// step of SoakMatch in the feature's own file.
struct FeatureSoak {
    /// Where the visit comes among the visits, and the check among the checks, the lower first. A seed draws its
    /// chances in this order, so that a seed that once failed replays as it did.
    int order = 0;
    void (SoakMatch::*visit)() = nullptr;
    /// None where the visit checks what it did itself.
    void (SoakMatch::*check)() = nullptr;
};

/// One seeded match, from a returning player's start to the lobby after the results.
class SoakMatch {
public:
    /// With `jokers`, every match is played at a joker table; the seed's other choices stay as they were.
    SoakMatch(std::uint32_t seed, const std::filesystem::path& folder, bool jokers = false);
    ~SoakMatch();
    SoakMatch(const SoakMatch&) = delete;
    SoakMatch& operator=(const SoakMatch&) = delete;

    void Run();

    /// The variant and what happened, with how often.
    std::string Summary() const;
    /// The frames that the match has run, and the simulated time they covered.
    std::uint64_t Frames() const;
    double SimulatedSeconds() const;

private:
    void Steps();

    // Each line FEATURE(Name) of the app's feature list has its visit and check, given by `NameSoak()` in the
    // feature's soak file; `Features()` holds them all in their order.
#define FEATURE(Name) static FeatureSoak Name##Soak();
#include "app/FeatureList.inc"
#undef FEATURE
    static const std::vector<FeatureSoak>& Features();

    // The soak's own tools.
    bool Chance(double p) { return std::uniform_real_distribution<>(0.0, 1.0)(_random) < p; }
    int Pick(int from, int to) { return std::uniform_int_distribution<>(from, to)(_random); }
    engine::Journey& J() { return *_journey; }
    sandbox::Sandbox& Server() { return *_rig.server; }
    static std::int64_t Account();
    void Note(const std::string& what) { ++_events[what]; }
    /// Lets the errors that a strike of the fault may log show, a few times each, until the match's check.
    void AllowFaultErrors(Fault fault);
    [[noreturn]] void Fail(const std::string& what) { J().Fail(what); }
    /// Below `level`, with the given chance, raises the account to a level from `level` to `level + 4` through the
    /// sandbox's console and starts the app again at it; true when the account is at `level` or above after.
    bool RaiseLevel(int level, double chance);

    // The lobby and the app around it.
    void Login();
    void WaitForLobby();
    void Restart();
    void Resize();
    /// Closes what the lobby shows over itself, by the back key as a player would, until its queue is free.
    void SettleLobby();
    /// The server's messages are all handled: no handler holds the dispatcher's lock and none waits behind one.
    void SettleServerMessages();
    /// Cuts the account's connection and waits for the app to come back.
    void Drop(const char* when);

    // The visits between matches.
    void VisitStore();
    void VisitBonus();
    void VisitAlbum();
    engine::Ref<CollectiblesView> OpenAlbum();
    /// Draws the fault that strikes an album's tap: a delayed reply to `code`, set here, and then 0 for no more,
    /// 1 for a cut or 2 for a restart after the tap.
    int StrikeAlbum(const char* code, const char* what);
    void StrikeAfterTap(int strike, const char* what);
    bool OpenAPack(const engine::Ref<CollectiblesView>& view, int rarity);
    void SettleAlbum(const engine::Ref<CollectiblesView>& view);
    bool UseJoker(const engine::Ref<CollectiblesView>& view);
    void VisitBoardGame();
    void OpenLounge();
    void CloseLounge();
    void RollTo(int tile);
    bool RollOnce(int die);
    /// Counts a struck roll whose reply never came as answered by what the app was sent when it came back.
    void CountLostRoll(const std::map<std::string, std::int64_t>& ledgerAtPress, std::size_t lineAtPress);
    void LeavePrison();
    void TurnTheGumballMachine();
    void VisitMiniGame();
    void OpenMiniGame();
    void PlayMiniGame();
    /// Leaves the game as the player would: a tier at stake is collected first.
    void LeaveMiniGame();
    /// Forgets what the mini-game's model, which outlasts an app, holds from an earlier seed's app.
    static void ForgetEarlierMiniGame();
    bool PickABox();
    void Revive();
    bool Collect();
    void VisitMissions();
    bool ClaimMissionChallenge();
    /// Claims a completed challenge from the mission popup; true once the server has paid it.
    bool ClaimOnThePopup(int order, bool strike);
    void VisitQuest();
    bool ClaimQuestStage();
    /// Claims a ready stage of the tile quest at its press; true once the server has paid it.
    bool ClaimAtThePress(int stage, bool strike);

    // The match.
    void EnterMatch();
    std::size_t RoundsEnded() const;
    void StrikeAtRandom();
    void Play();
    void LeaveResults();

    // The checks after the match.
    static bool MissionsLocked();
    void Check(std::size_t liveObjects, const std::vector<std::string>& flows, bool missionsLocked);
    void CheckAlbum();
    /// What the app shows of each purse, what the server holds, and what the server says its features paid
    /// and took, by purse.
    struct Goods {
        std::map<std::string, std::int64_t> shown, held, ledger;
    };
    Goods TakeGoods();
    static std::vector<std::string> GoodsAstray(const Goods& goods);
    /// The app's screens show what the server holds, once what is flying has landed.
    void CheckGoods();
    /// Over a visit, the server's purses changed by what it says it paid and took, and the app shows them.
    void CheckVisitGoods(const Goods& before, const std::string& visit, std::initializer_list<std::string_view> purses);
    /// Opens each screen that shows a purse and checks its counts against the server.
    void CheckShownGoods();
    void CheckCardsShown(const engine::Ref<CollectiblesView>& view);
    /// What the app was shown to have paid and taken, by purse, in the replies that it handled from that log line
    /// on: the rolls taken and the prizes of the board game, and the mini-game's entries and collections.
    std::map<std::string, std::int64_t> ShownPayments(std::size_t fromLine) const;
    /// Over a visit, cuts and restarts included, the server's ledger changed by what the app showed, and each of the
    /// `rolls` presses of the roll button was answered once (-1 where the visit rolls nothing).
    void CheckPaidAsShown(const Goods& before, std::size_t fromLine, int rolls, const std::string& visit,
                          std::initializer_list<std::string_view> purses);
    void CheckMissions();
    void CheckQuest();

    std::mt19937 _random;
    harness::SandboxApp _rig;
    std::unique_ptr<engine::Journey> _journey;
    std::string _variant;
    bool _jokers;
    std::string _table;
    std::map<std::string, int> _events;
    int _levelBeforeMatch = 1;
    /// The roll button's presses that started a turn, so far.
    int _rollsPressed = 0;
    /// What the player paid by a price that the screen showed, such as the prison's gems, and what a struck roll paid
    /// that the app was shown when it came back, since the last check.
    std::map<std::string, std::int64_t> _paidOnScreen;
    std::uint64_t _firstFrame = 0;
    double _startedAt = 0;
};

} // namespace soak
} // namespace zuviva
