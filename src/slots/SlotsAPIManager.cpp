/*
 * Carries the game's initialise and spin calls to the slot service and gives the outcome to the
 * listener on the same node. Both calls take one path: ask the listener which machine it is, send
 * through Post, parse the body under that machine's key, find the listener again and call its
 * success or failure method. Post sends the token that InitSlots3 stored, so that call has to come
 * before the first spin.
 */
#include "slots/SlotsAPIManager.h"

#include "assets/web/WebRequests.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/scene/Node.h"
#include "slots/APIDomains.h"

namespace zuviva::slots {
namespace {

// The sample replies, as the service writes them.
constexpr std::string_view SampleInit =
    R"({"initThreeReelsSlot":{"sts":"S","cBe":11150,"iTIx":1,"bLt":[100,200,400,800,1600,3200],)"
    R"("pTMr":[1,2,4,8,16,32],"fSAe":0}})";
constexpr std::string_view SampleSpin =
    R"({"spinThreeReelsSlot":{"sts":"s","cBe":19510025,"tPt":1500,)"
    R"("sRt":["Ni","Bo","Ni","Ja","Ac","Ac","Wo","Wo","Te","Qu","Bo","Ea","Qu","Qu","J"],)"
    R"("lPts":[100,0,0,110,0,0,220,0,0,0,0,0,0,0,0,0,0,0,0,0],"fSLt":0,"fSWn":0}})";

// Chooses the key of the reply alone. The address goes by `!= Slots_3` instead, so the two tests
// differ for BlackJack and Roulette and cannot be merged.
bool IsFiveReels(GameEnum game) {
    return game == GameEnum::Slots_5;
}

} // namespace

std::string_view SlotErrorText(int reason) {
    switch (reason) {
    case AuthenticationFailed:
    case DuplicateLogin:
        return "Authentication Failed";
    case CommandValidationError:
        return "Command Validation Error";
    case InsufficientFunds:
        return "Insufficient Funds";
    case UnknownFlow:
        return "UnKnown Flow";
    case ReloginRequired:
        return "Re Login Required";
    default:
        return "Please check your Internet Connection";
    }
}

// The token is replaced even when the request is then dropped because another is running; the next
// request sends the new one.
void SlotsAPIManager::InitSlots3(std::string MyAccessToken) {
    _accessToken = std::move(MyAccessToken);
    (void)PostSlotInit();
}

void SlotsAPIManager::SpinSlots(int BetAmount) {
    (void)PostSlotSpin(BetAmount);
}

std::shared_ptr<SlotServiceListener> SlotsAPIManager::_slotGameManager() const {
    const auto node = GetNode();
    return node ? node->GetComponent<SlotServiceListener>() : nullptr;
}

// Both parameters are taken by value, so that the coroutine owns them while it is suspended.
engine::Task<std::optional<std::string>> SlotsAPIManager::Post(std::string url, engine::Json body) {
    if (!APIDomains::HasAddress()) {
        engine::LogError("The slot service has no address: nothing is sent");
        co_return std::nullopt;
    }
    const std::string text = body.Dump();
    // Logged before the request is built, as `url` is moved into it.
    engine::LogInfo("Slots: {} {}", url, text);
    auto request = engine::HttpRequest::Post(std::move(url), text);
    request.headers.emplace_back("Auth-Token", _accessToken);
    request.timeout = RequestTimeout;
    const engine::HttpResponse response = co_await SendWebRequest(std::move(request), DestroyToken());
    if (!response.IsSuccess()) {
        engine::LogError("Error {}",
                         response.error.empty() ? std::string(engine::ToString(response.result)) : response.error);
        co_return std::nullopt;
    }
    engine::LogInfo("Slots: {}", response.body);
    co_return response.body;
}

engine::Task<> SlotsAPIManager::PostSlotInit() {
    if (_initialising) {
        engine::LogInfo("The slot machine is being initialised already");
        co_return;
    }
    const auto listener = _slotGameManager();
    if (!listener) {
        engine::LogError("The slot service has nobody to answer on {}", GetNode() ? GetNode()->Path() : "");
        co_return;
    }
    const GameEnum game = listener->SlotGame();
    _initialising = true;
    const auto body = co_await Post(game != GameEnum::Slots_3 ? APIDomains::InitialiseFiveSlotLink()
                                                              : APIDomains::InitialiseThreeSlotLink(),
                                    SmidClass{.sMId = MachineId(game)}.ToJson());
    // Cleared before the listener is called, so that a listener which answers a failure by
    // starting again is not turned away.
    _initialising = false;
    const auto reply =
        body ? InitThreeReelsSlotClass::Parse(*body, IsFiveReels(game) ? "initFiveReelsSlot" : "initThreeReelsSlot")
             : std::nullopt;
    // Looked up again, as the node or its listener may have gone during the wait.
    const auto answer = _slotGameManager();
    if (!answer)
        co_return;
    // Tells an unreadable body from a failed request, which Post has logged already. The listener
    // hears NetworkFailure for both.
    if (body && !reply)
        engine::LogError("The slot service's initialise reply cannot be read");
    if (!reply)
        answer->OnInitFailed(NetworkFailure);
    else if (reply->initThreeReelsSlot.eNr != 0)
        answer->OnInitFailed(reply->initThreeReelsSlot.eNr);
    else
        answer->OnSlotGameInit(*reply);
}

// Keeps no running flag, unlike the initialise call: two calls in a row are two requests, and a
// caller that wants one spin at a time has to wait for the answer.
engine::Task<> SlotsAPIManager::PostSlotSpin(int BetAmount) {
    const auto listener = _slotGameManager();
    if (!listener) {
        engine::LogError("The slot service has nobody to answer on {}", GetNode() ? GetNode()->Path() : "");
        co_return;
    }
    const GameEnum game = listener->SlotGame();
    const auto body =
        co_await Post(game != GameEnum::Slots_3 ? APIDomains::SpinFiveSlotLink() : APIDomains::SpinThreeSlotLink(),
                      tBtClass{.tBt = BetAmount}.ToJson());
    const auto reply =
        body ? SpinThreeReelsSlotClass::Parse(*body, IsFiveReels(game) ? "spinFiveReelsSlot" : "spinThreeReelsSlot")
             : std::nullopt;
    const auto answer = _slotGameManager();
    if (!answer)
        co_return;
    if (body && !reply)
        engine::LogError("The slot service's spin reply cannot be read");
    // The error number decides before the data does: a reply with "eNr":1001 ends in
    // OnSlotSpinFailed(1001) even if it also holds symbols, and one without "eNr" reads as 0 and
    // counts as a spin.
    if (!reply)
        answer->OnSlotSpinFailed(NetworkFailure);
    else if (reply->spinThreeReelsSlot.eNr != 0)
        answer->OnSlotSpinFailed(reply->spinThreeReelsSlot.eNr);
    else
        answer->OnSlotSpin(*reply);
}

// The result is dereferenced unchecked, so the sample must stay valid JSON with an object under
// this key.
InitThreeReelsSlotClass SlotsAPIManager::InitThreeReelsSlot() {
    return *InitThreeReelsSlotClass::Parse(SampleInit, "initThreeReelsSlot");
}

SpinThreeReelsSlotClass SlotsAPIManager::SpinThreeReelsSlot() {
    return *SpinThreeReelsSlotClass::Parse(SampleSpin, "spinThreeReelsSlot");
}

} // namespace zuviva::slots
