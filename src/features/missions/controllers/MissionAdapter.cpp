/*
 * Sends the mission service's commands and passes the replies on to the mission parser, the
 * controller and the waiting callers. One process-wide state holds these objects, the app's hooks
 * and the waiting features requests, so `SetHost` and `Initialize` come before the first request.
 * A features reply goes through the parser, then to the waiting callbacks, then to the event. A
 * claim keeps its callback in an object shared by its timer and its reply, and whichever of the
 * two comes first takes it. Mission updates from match messages come in through
 * `ApplyPlayerMissionData` and go from the parser to the controller.
 */
#include "features/missions/controllers/MissionAdapter.h"

#include "common/timers/Timer.h"
#include "core/log/AppLog.h"
#include "engine/async/TaskCompletionSource.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/models/MissionModelParser.h"

#include <utility>

#include <fmt/format.h>

namespace zuviva::missions {

using engine::Json;

namespace {

/// A request that waits for one outcome: its reply, its time-out or its cancellation, whichever comes first.
template <typename Callback>
struct PendingClaim {
    explicit PendingClaim(Callback callback) : callback(std::move(callback)) {}
    Callback callback;
    bool done = false;

    /// The callback, once; none when the request has already ended.
    Callback Take() {
        if (done)
            return nullptr;
        done = true;
        // The timer can hold this object long after the reply, so the callback is moved out: what
        // it captured is then released once it has run.
        return std::exchange(callback, nullptr);
    }
};

} // namespace

struct MissionAdapter::State {
    struct PendingFeatures {
        FeaturesCallback callback;
        engine::CancellationRegistration cancellation;
    };

    std::shared_ptr<MissionModelParser> parser;
    std::shared_ptr<MissionController> controller;
    std::shared_ptr<MissionModelManager> model;
    MissionHost host;
    engine::Event<std::optional<bool>> onGetFeaturesCompleted;
    // Starts at 1 and only grows; `Reset` leaves it alone, so a timer from before a reset cannot
    // hit a newer request that has the same number.
    std::uint64_t nextRequest = 1;
    // Ordered by id, and ids grow with each request, so one reply runs the waiting callbacks in
    // the order they were asked for.
    std::map<std::uint64_t, PendingFeatures> pendingFeatures;
    /// The last features reply was a failure.
    bool behind = false;

    // Whoever removes the entry owns the right to call back. The reply, the time-out and the
    // cancellation all race for it, and a loser finds no entry and does nothing. The entry is
    // erased before the callback runs, so the callback may itself send a new request.
    FeaturesCallback TakeFeatures(std::uint64_t id) {
        const auto found = pendingFeatures.find(id);
        if (found == pendingFeatures.end())
            return nullptr;
        auto callback = std::move(found->second.callback);
        pendingFeatures.erase(found);
        return callback;
    }
};

MissionAdapter::State& MissionAdapter::GetState() {
    // Never destroyed: flows and timers of the process may reach it while statics are torn down.
    static auto* state = new State();
    return *state;
}

// Each part is tested by itself, so a repeated call changes nothing. The store comes before the
// parser because the parser is built with it; the other way round the parser would receive a null
// store.
void MissionAdapter::Initialize() {
    State& state = GetState();
    if (!state.model)
        state.model = std::make_shared<MissionModelManager>();
    if (!state.controller)
        state.controller = engine::Object::Create<MissionController>();
    if (!state.parser)
        state.parser = std::make_shared<MissionModelParser>(state.model);
}

bool MissionAdapter::IsInitialized() {
    const State& state = GetState();
    return state.parser && state.controller && state.model;
}

void MissionAdapter::SetHost(MissionHost host) {
    GetState().host = std::move(host);
}

// A hook that was not set is an empty function, and calling it throws `std::bad_function_call`, so
// test a hook before use.
const MissionHost& MissionAdapter::Host() {
    return GetState().host;
}

// Features callbacks still waiting are dropped without being called. Claims are not listed in the
// state, so one under way still ends with its reply or its time-out.
void MissionAdapter::Reset() {
    State& state = GetState();
    state.parser.reset();
    state.controller.reset();
    state.model.reset();
    state.host = {};
    state.onGetFeaturesCompleted.Clear();
    state.pendingFeatures.clear();
    state.behind = false;
}

bool MissionAdapter::IsBehind() {
    return GetState().behind;
}

// Null before `Initialize` and again after `Reset`, as are the controller and the store below.
std::shared_ptr<MissionModelParser> MissionAdapter::Parser() {
    return GetState().parser;
}

std::shared_ptr<MissionController> MissionAdapter::Controller() {
    return GetState().controller;
}

std::shared_ptr<MissionModelManager> MissionAdapter::Model() {
    return GetState().model;
}

engine::Event<std::optional<bool>>& MissionAdapter::OnGetFeaturesCompleted() {
    return GetState().onGetFeaturesCompleted;
}

// The callback can run before this returns: a cancelled token or a missing service answers false
// on the spot, and nothing is sent.
void MissionAdapter::GetFeatures(FeaturesCallback callback, int timesOut, engine::CancellationToken cancel) {
    State& state = GetState();
    if (cancel.IsCanceled()) {
        if (callback)
            callback(false);
        return;
    }
    if (!state.host.sendRequest) {
        // Only a match without the app around it, as in its own tests, has no service to ask.
        AppLog::Report("[MissionAdapter.GetFeatures] [No mission service]");
        if (callback)
            callback(false);
        return;
    }
    const std::uint64_t id = state.nextRequest++;
    auto& pending = state.pendingFeatures[id];
    pending.callback = std::move(callback);
    // Captures the id rather than the entry, since the entry may be gone by the time the token
    // fires.
    pending.cancellation = cancel.Register([id] {
        if (auto waiting = GetState().TakeFeatures(id))
            waiting(false);
    });
    // The timer is not stopped by a reply; it then finds no entry for its id. A time-out ends this
    // one request and leaves `behind` and the event to the reply handler.
    Timer::Delay(static_cast<float>(timesOut), [id] {
        if (auto waiting = GetState().TakeFeatures(id)) {
            AppLog::ReportError("[MissionAdapter.GetFeatures] [No reply in time]");
            waiting(false);
        }
    });
    // With no hook or no player the level goes out as a JSON null, and the request is still sent.
    const auto level = state.host.playerLevel ? state.host.playerLevel() : std::nullopt;
    state.host.sendRequest("getFeatures", Json::Object({{"lel", level ? Json(*level) : Json(nullptr)}}),
                           [](bool success, const Json& data) { OnGetFeaturesResponse(success, data); });
}

// Replies are not matched to their requests. If request 1 times out and request 2 is waiting, a
// late reply to 1 ends 2 as well; the reply to 2 then finds nobody waiting but still updates the
// store and raises the event.
void MissionAdapter::OnGetFeaturesResponse(bool success, const Json& data) {
    State& state = GetState();
    std::optional<bool> result = success;
    if (success) {
        try {
            if (state.parser) {
                result = state.parser->ParseMissions(data["msns"]);
                state.parser->ParseMissionGoodsCollection(data["mAGs"]);
                state.parser->ParseChallengeGoodsCollection(data["cAGs"]);
            } else {
                result = std::nullopt;
            }
        } catch (const std::exception& error) {
            // What was read before the fault stays; the waiting views hear of a failure at once.
            AppLog::ReportError(
                fmt::format("[MissionAdapter.OnGetFeaturesResponse] [Unreadable reply] {}", error.what()));
            result = false;
        }
    } else {
        AppLog::ReportError("[MissionAdapter.OnGetFeaturesResponse] [Response: false]");
    }
    // An empty result is not equal to false: true and none both clear the flag, and only false
    // sets it.
    state.behind = result == false;
    // Every request waiting now ends with this reply; callbacks that ask again wait for the next one.
    auto waiting = std::exchange(state.pendingFeatures, {});
    for (auto& [id, pending] : waiting) {
        pending.cancellation.Reset();
        if (pending.callback)
            pending.callback(result);
    }
    state.onGetFeaturesCompleted.Raise(result);
}

engine::Task<std::optional<bool>> MissionAdapter::TryGetEndpointFeatures(engine::CancellationToken cancel,
                                                                         int timesOut) {
    // The source is made before the request, so a callback that runs at once has already set the
    // result when the wait begins. Cancellation arrives as false, not as an exception.
    engine::TaskCompletionSource<std::optional<bool>> done;
    GetFeatures([done](std::optional<bool> result) mutable { done.SetResult(result); }, timesOut, std::move(cancel));
    co_return co_await done.GetTask();
}

namespace {

/// Sends a claim whose callback runs once: with the reply, or with failure when nothing came in time. A success
/// that comes later is still credited, since the server has paid it.
template <typename Callback, typename OnReply>
void SendClaim(const std::string& command, Json body, Callback callback, OnReply onReply) {
    auto pending = std::make_shared<PendingClaim<Callback>>(std::move(callback));
    const auto fail = [](const Callback& waiting) {
        // The empty braces fit both kinds of claim: no prizes in the list for challenges, and no
        // prize at all for a mission.
        if (waiting)
            waiting(false, 0, {});
    };
    const MissionHost& host = MissionAdapter::Host();
    if (!host.sendRequest) {
        AppLog::ReportError(fmt::format("[MissionAdapter.{}] [No mission service]", command));
        fail(pending->Take());
        return;
    }
    Timer::Delay(static_cast<float>(MissionAdapter::CLAIM_TIMES_OUT), [pending, command, fail] {
        if (auto waiting = pending->Take()) {
            AppLog::ReportError(fmt::format("[MissionAdapter.{}] [No reply in time]", command));
            fail(waiting);
        }
    });
    host.sendRequest(command, std::move(body), [pending, command, fail, onReply](bool success, const Json& data) {
        auto waiting = pending->Take();
        if (!waiting) {
            // The parser and the controller are looked up anew, because a `Reset` may have removed
            // them while the claim was under way.
            if (success && MissionAdapter::Parser() && MissionAdapter::Controller()) {
                AppLog::Report(fmt::format("[MissionAdapter.{}] [Late reply credited]", command));
                MissionAdapter::Controller()->CreditLateClaim(
                    MissionAdapter::Parser()->ParseGoodsList(data["rGs"], command));
            }
            return;
        }
        // A successful reply without a parser also counts as a failure, since the `onReply`
        // handlers use `Parser()` without testing it.
        if (!success || !MissionAdapter::Parser()) {
            AppLog::Report(fmt::format("[MissionAdapter.{}] [Refused: {}]", command, data.Dump()));
            fail(waiting);
            return;
        }
        onReply(waiting, data);
    });
}

} // namespace

void MissionAdapter::ClaimSingleChallengeReward(int missionID, int challengeOrder, ChallengeClaimCallback callback) {
    SendClaim("claimChallengePrize", Json::Object({{"mId", missionID}, {"oId", challengeOrder}}), std::move(callback),
              [](const ChallengeClaimCallback& done, const Json& data) {
                  // The second zero stands where the handler below puts the challenge's order, so
                  // the caller has to go by the order it asked for.
                  auto goods = Parser()->ParseGoodsList(data["rGs"], "OnClaimSingleChallengeRewardResponse");
                  done(true, data["cBe"].AsInt(), {ChallengeGoodsCollection(0, 0, std::move(goods))});
              });
}

void MissionAdapter::ClaimChallengesRewards(int missionID, ChallengeClaimCallback callback) {
    SendClaim("claimChallengesPrizes", Json::Object({{"mId", missionID}}), std::move(callback),
              [](const ChallengeClaimCallback& done, const Json& data) {
                  std::vector<ChallengeGoodsCollection> prizes;
                  for (const auto& prize : data["cPs"].Items())
                      prizes.emplace_back(0, prize["oId"].AsInt(),
                                          Parser()->ParseGoodsList(prize["rGs"], "OnClaimChallengeRewardResponse"));
                  done(true, data["cBe"].AsInt(), std::move(prizes));
              });
}

void MissionAdapter::ClaimMissionReward(int missionID, MissionClaimCallback onComplete) {
    SendClaim("claimMissionPrize", Json::Object({{"mId", missionID}}), std::move(onComplete),
              [](const MissionClaimCallback& done, const Json& data) {
                  auto goods = Parser()->ParseGoodsList(data["rGs"], "OnClaimMissionRewardResponse");
                  done(true, data["cBe"].AsInt(), MissionGoodsCollectionData(0, std::nullopt, std::move(goods)));
              });
}

void MissionAdapter::ApplyPlayerMissionData(const CompositeParam& playerData, int index) {
    if (!IsInitialized())
        return;
    // When the parser finds no update at this index, the controller is not called.
    if (auto update = Parser()->GetMissionUpdateData(playerData, index))
        Controller()->MissionUpdate(*update);
}

} // namespace zuviva::missions
