#pragma once

#include <exception>
#include <string>

#include "engine/async/Event.h"
#include "engine/async/Task.h"

namespace zuviva {

struct ConfigValues;

/// The app's start-up, from the moment all controllers exist to the first screen: launch link, views,
/// configuration, device id, connection and login, then the services of a logged-in player and the lobby. Each
/// milestone is a numbered login-funnel event and a step of the loading screen.
class BgInit {
public:
    /// Starts the sequence; nothing awaits it.
    static void Execute();
    /// Copies what the configuration set into the current models, then raises `ConfigApplied`.
    static void ApplyConfig(const ConfigValues& values);
    /// Raised with the configuration's values once the app's models have theirs: a feature keeps what the
    /// configuration sets of it in its own model.
    static engine::Event<const ConfigValues&>& ConfigApplied();
    /// Raised when the first in-app messages after a login are in, before the store and the lobby get ready: what
    /// a feature starts from those messages subscribes here.
    static engine::Event<>& LoginMessagesReceived();

private:
    static engine::Task<> Run();
    static engine::Task<> ExecutePostInitActions();
    static engine::Task<> ConnectToServer();
    static engine::Task<bool> TryForceEntryToGame();
    /// The built-in cashier stands in until the in-app messages bring the server's.
    static void UseDefaultCashierWhenNoneCame();
    static constexpr const char* DEFAULT_CASHIER = "economy/store/default_cashier.json";
    static void HandleInitError(std::exception_ptr error);
    static void Funnel(const std::string& name);
};

} // namespace zuviva
