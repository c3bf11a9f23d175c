#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "slots/SlotStructureClass.h"

namespace zuviva::slots {

/// What the slot game hears of its service: the game manager, on the same node as `SlotsAPIManager`, implements
/// it. Every call comes from the frame loop, once per request.
class SlotServiceListener {
public:
    virtual ~SlotServiceListener() = default;

    /// Which machine the game is; it chooses the machine id sent and the object of the reply read.
    virtual GameEnum SlotGame() const = 0;
    /// The machine's data is in `reply.initThreeReelsSlot`, whichever machine it is.
    virtual void OnSlotGameInit(const InitThreeReelsSlotClass& reply) = 0;
    /// The spin's data is in `reply.spinThreeReelsSlot`, whichever machine it is.
    virtual void OnSlotSpin(const SpinThreeReelsSlotClass& reply) = 0;
    /// `reason` is the reply's non-zero "eNr", or `NetworkFailure`; `SlotErrorText` gives what to show.
    virtual void OnInitFailed(int reason) = 0;
    virtual void OnSlotSpinFailed(int reason) = 0;
};

/// The reason of a request that got no readable reply: no address, no connection, an HTTP error, a time-out, or a
/// body that is not the call's JSON.
constexpr int NetworkFailure = 0;
/// The error numbers of the service.
constexpr int AuthenticationFailed = 800;
constexpr int DuplicateLogin = 801;
constexpr int CommandValidationError = 900;
constexpr int InsufficientFunds = 1001;
constexpr int UnknownFlow = 5001;
constexpr int ReloginRequired = 5002;

/// The text a game shows for a failure's reason: "Authentication Failed", "Insufficient Funds", and so on, "Please
/// check your Internet Connection" for a network failure and any number it does not know.
std::string_view SlotErrorText(int reason);

/// Talks to the slot service: the initialise and spin calls, each a JSON POST with the login token in "Auth-Token",
/// its reply handed to the `SlotServiceListener` on the same node. One initialise request runs at a time; a
/// request ends, at the latest, at `RequestTimeout`, as a network failure.
class SlotsAPIManager : public engine::Component {
public:
    static constexpr std::chrono::milliseconds RequestTimeout = std::chrono::seconds{20};

    /// Keeps the token and sends the initialise request.
    void InitSlots3(std::string MyAccessToken);
    /// Sends a spin request with the bet. The game manager calls `PostSlotSpin` itself.
    void SpinSlots(int BetAmount);

    /// The initialise request; a second one while the first is on its way is dropped, with a log line. Without a
    /// service address nothing is sent and the listener hears `NetworkFailure`.
    engine::Task<> PostSlotInit();
    /// The spin request with the bet.
    engine::Task<> PostSlotSpin(int BetAmount);

    bool IsInitialising() const { return _initialising; }
    const std::string& AccessToken() const { return _accessToken; }

    /// Fixed sample replies, as the service answers; nothing calls them.
    static InitThreeReelsSlotClass InitThreeReelsSlot();
    static SpinThreeReelsSlotClass SpinThreeReelsSlot();

private:
    /// The listener on this node, or none.
    std::shared_ptr<SlotServiceListener> _slotGameManager() const;
    /// The reply's body, or none after a failure, which it logs.
    engine::Task<std::optional<std::string>> Post(std::string url, engine::Json body);

    std::string _accessToken;
    bool _initialising = false;
};

} // namespace zuviva::slots
