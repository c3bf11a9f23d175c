// One seeded match of the soak, with the visits between matches. The match's own steps and checks live in
// SoakMatch.cpp, and the goods that every screen shows in SoakGoods.cpp; each feature that the soak visits has a file
// of its own, with its steps and state, its purses and the reading of its replies, and what it may leave behind.

#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/Journey.h"
#include "tests/support/SandboxApp.h"

namespace engine {
class Node;
} // namespace engine

namespace engine::ui {
class Text;
} // namespace engine::ui

namespace zuviva::soak {

/// What the soak strikes with.
enum class Fault { LoginCut, PurchaseCut, PurchaseDelay, Restart, Cut, Delays, Back };

/// Counts by purse, or by what they count ("rolls answered").
using Purses = std::map<std::string, std::int64_t>;

/// What the app shows of each purse, what the server holds, and what the server says its features paid and took, by
/// purse. A count that a screen shows is named for its purse first ("rolls in the lounge" shows the "rolls").
struct Goods {
    std::map<std::string, std::int64_t> shown, held, ledger;
};

/// A count as a screen writes it ("12,345", "X40"); none while its text is hidden or holds no count.
std::optional<std::int64_t> Count(const engine::Ref<engine::ui::Text>& text);
/// The count that the text at `path` under `root` shows.
std::optional<std::int64_t> CountAt(const engine::Ref<engine::Node>& root, std::string_view path);
/// A number of a reply's parameters, 0 for none.
std::int64_t Number(const std::string& text);
/// Adds a goods list as a reply carries it to the purses: "C" coins, "G" gems, "MR" rolls, "T" tickets, "K" packs.
void AddGoods(Purses& purses, const std::string& block);

class SoakMatch;

/// A feature's part in one match, made for each match with the match that it plays in.
class SoakFeature {
public:
    explicit SoakFeature(SoakMatch& match) : _match(match) {}
    virtual ~SoakFeature() = default;
    SoakFeature(const SoakFeature&) = delete;
    SoakFeature& operator=(const SoakFeature&) = delete;

    /// The visit before the match.
    virtual void Visit() = 0;
    /// The check after the match; none where the visit checks what it did itself.
    virtual void Check() {}
    /// Opens the screens of the feature that show a purse the lobby does not, and checks their counts.
    virtual void CheckShownGoods() {}
    /// Adds what the feature's screens show and what the server holds of the feature's purses.
    virtual void ReadGoods(Goods& /*goods*/) {}
    /// Adds to `shown` what a reply that the app handled, with its code and parameters, showed the feature to have
    /// paid and taken.
    virtual void ReadPayment(std::string_view /*code*/, const std::vector<std::string>& /*params*/,
                             Purses& /*shown*/) const {}
    /// The errors besides the match's own that the feature may log on a strike of the fault.
    virtual std::span<const std::string_view> ErrorsOf(Fault /*fault*/) const { return {}; }
    /// Notes, just before the match, what the check after it needs to know.
    virtual void BeforeMatch() {}
    /// What the feature may leave behind in the lobby after a match that took the player from the level `before` to
    /// `after`: suspended flows more, and whether it may keep objects more.
    struct LeftBehind {
        std::size_t flows = 0;
        bool objects = false;
    };
    virtual LeftBehind MayLeave(int /*before*/, int /*after*/) const { return {}; }

protected:
    // The soak's tools, as SoakMatch offers them.
    SoakMatch& Match() { return _match; }
    bool Chance(double p);
    int Pick(int from, int to);
    engine::Journey& J();
    sandbox::Sandbox& Server();
    static std::int64_t Account();
    void Note(const std::string& what);
    void AllowFaultErrors(Fault fault);
    [[noreturn]] void Fail(const std::string& what);
    bool RaiseLevel(int level, double chance);
    void Restart();
    void WaitForLobby();
    void SettleLobby();
    void Drop(const char* when);
    void CheckGoods();
    Goods TakeGoods();

private:
    SoakMatch& _match;
};

/// What a feature of the app's list brings to the soak: its part in each match, and the places of its steps among
/// the others'. A seed draws its chances in these orders, so that a seed that once failed replays as it did.
struct FeatureSoak {
    /// Where the visit comes among the visits, and the check among the checks, the lower first.
    int order = 0;
    /// Where the opening of its screens comes when the soak reads the goods that every screen shows.
    int shownOrder = 0;
    std::unique_ptr<SoakFeature> (*make)(SoakMatch& match) = nullptr;
};

// Each line FEATURE(Name) of the app's feature list has its part, given by `NameSoak()` in the feature's soak file.
#define FEATURE(Name) FeatureSoak Name##Soak();
#include "app/FeatureList.inc"
#undef FEATURE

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

    // The soak's tools, for the features' parts as well.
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
    void Restart();
    void WaitForLobby();
    /// Closes what the lobby shows over itself, by the back key as a player would, until its queue is free.
    void SettleLobby();
    /// Cuts the account's connection and waits for the app to come back.
    void Drop(const char* when);

    // The goods.
    Goods TakeGoods();
    /// The app's screens show what the server holds, once what is flying has landed.
    void CheckGoods();
    /// Over a visit, the server's purses changed by what it says it paid and took, and the app shows them.
    void CheckVisitGoods(const Goods& before, const std::string& visit, std::initializer_list<std::string_view> purses);
    /// What the app was shown to have paid and taken, by purse, in the replies that it handled from that log line on,
    /// as each feature reads its replies.
    Purses ShownPayments(std::size_t fromLine) const;
    /// What a screen showed as paid outside the replies since the last check, such as a price that the player paid
    /// by its button; `PaidAsShown` takes it.
    Purses& PaidOnScreen() { return _paidOnScreen; }
    /// What the app was shown to have paid and taken since that log line: the replies' and the screens'.
    Purses PaidAsShown(std::size_t fromLine);
    /// Over a visit, cuts and restarts included, the server's ledger changed by what the app showed.
    void CheckPaidAsShown(const Goods& before, Purses shown, const std::string& visit,
                          std::initializer_list<std::string_view> purses);

private:
    void Steps();

    // The lobby and the app around it.
    void Login();
    void Resize();
    /// The server's messages are all handled: no handler holds the dispatcher's lock and none waits behind one.
    void SettleServerMessages();

    // The visits between matches that every player makes.
    void VisitStore();
    void VisitBonus();

    // The match.
    void EnterMatch();
    std::size_t RoundsEnded() const;
    void StrikeAtRandom();
    void Play();
    void LeaveResults();

    // The checks after the match.
    void Check(std::size_t liveObjects, const std::vector<std::string>& flows);
    /// Opens each screen that shows a purse and checks its counts against the server.
    void CheckShownGoods();
    static std::vector<std::string> GoodsAstray(const Goods& goods);

    std::mt19937 _random;
    harness::SandboxApp _rig;
    std::unique_ptr<engine::Journey> _journey;
    /// The features' parts, in the order of their visits and checks, and in that of their screens.
    std::vector<std::unique_ptr<SoakFeature>> _features;
    std::vector<SoakFeature*> _byShownOrder;
    std::string _variant;
    bool _jokers;
    std::string _table;
    std::map<std::string, int> _events;
    int _levelBeforeMatch = 1;
    Purses _paidOnScreen;
    std::uint64_t _firstFrame = 0;
    double _startedAt = 0;
};

inline bool SoakFeature::Chance(double p) {
    return _match.Chance(p);
}
inline int SoakFeature::Pick(int from, int to) {
    return _match.Pick(from, to);
}
inline engine::Journey& SoakFeature::J() {
    return _match.J();
}
inline sandbox::Sandbox& SoakFeature::Server() {
    return _match.Server();
}
inline std::int64_t SoakFeature::Account() {
    return SoakMatch::Account();
}
inline void SoakFeature::Note(const std::string& what) {
    _match.Note(what);
}
inline void SoakFeature::AllowFaultErrors(Fault fault) {
    _match.AllowFaultErrors(fault);
}
inline void SoakFeature::Fail(const std::string& what) {
    _match.Fail(what);
}
inline bool SoakFeature::RaiseLevel(int level, double chance) {
    return _match.RaiseLevel(level, chance);
}
inline void SoakFeature::Restart() {
    _match.Restart();
}
inline void SoakFeature::WaitForLobby() {
    _match.WaitForLobby();
}
inline void SoakFeature::SettleLobby() {
    _match.SettleLobby();
}
inline void SoakFeature::Drop(const char* when) {
    _match.Drop(when);
}
inline void SoakFeature::CheckGoods() {
    _match.CheckGoods();
}
inline Goods SoakFeature::TakeGoods() {
    return _match.TakeGoods();
}

/// Makes a feature's part, for `FeatureSoak::make`.
template <typename Part>
std::unique_ptr<SoakFeature> Make(SoakMatch& match) {
    return std::make_unique<Part>(match);
}

} // namespace zuviva::soak
