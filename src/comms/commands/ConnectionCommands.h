#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "comms/codec/MessageReadExtensions.h"
#include "comms/connection/CommsController.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/dispatch/Command.h"
#include "comms/models/player/PlayerModel.h"
#include "engine/log/Log.h"

namespace zuviva {

using LoginAccountStatus = PlayerModel::LoginAccountStatus;

/// The keep-alive reply. It does nothing itself: the dispatcher and the monitor see it like any message.
class EchoCommand final : public Command {
public:
    static constexpr std::string_view CODE = "XX";

    explicit EchoCommand(std::function<void()> answerDelegate = {}) : answerDelegate(std::move(answerDelegate)) {}
    void Execute(const MMessage& message) override;
    QueueTypes QueueType() const override { return QueueTypes::None; }

    std::function<void()> answerDelegate;
};

/// The server's order to leave: another device logged in, maintenance, or drop and reconnect.
class DisconnectCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "L7";
    static constexpr int REASON_IDX = 0;
    static constexpr int REASON_CONNECTED_FROM_ANOTHER = 0;
    static constexpr int REASON_SERVER_DOWN = 1;
    static constexpr int REASON_SERVER_DOWN_FOR_ZAZAZU = 2;

    /// `markMaintenance` sets the lobby's maintenance flag before the connection ends.
    DisconnectCommand(engine::Ref<CommsController> comms, std::function<void()> markMaintenance)
        : _comms(std::move(comms)), _markMaintenance(std::move(markMaintenance)) {}
    void Execute(const MMessage& message) override;

private:
    engine::Ref<CommsController> _comms;
    std::function<void()> _markMaintenance;
};

/// Ends the connection for good because of the account: banned ("E8") or from a banned country ("EA").
class AccountBanCommand : public CommandBase {
public:
    AccountBanCommand(engine::Ref<CommsController> comms, std::function<void(LoginAccountStatus)> setStatus,
                      LoginAccountStatus status, CommsController::TerminationReason reason)
        : _comms(std::move(comms)), _setStatus(std::move(setStatus)), _status(status), _reason(reason) {}
    void Execute(const MMessage& message) override;

private:
    engine::Ref<CommsController> _comms;
    std::function<void(LoginAccountStatus)> _setStatus;
    LoginAccountStatus _status;
    CommsController::TerminationReason _reason;
};

class LoginErrorCommand final : public AccountBanCommand {
public:
    static constexpr std::string_view CODE = "E8";
    LoginErrorCommand(engine::Ref<CommsController> comms, std::function<void(LoginAccountStatus)> setStatus)
        : AccountBanCommand(std::move(comms), std::move(setStatus), LoginAccountStatus::BANNED,
                            CommsController::TerminationReason::UserBanned) {}
};

class BannedCountryUserCommand final : public AccountBanCommand {
public:
    static constexpr std::string_view CODE = "EA";
    BannedCountryUserCommand(engine::Ref<CommsController> comms, std::function<void(LoginAccountStatus)> setStatus)
        : AccountBanCommand(std::move(comms), std::move(setStatus), LoginAccountStatus::COUNTRY_BANNED,
                            CommsController::TerminationReason::CountryBanned) {}
};

/// Logs a server error code and passes it on. The older command set used it; nothing registers one.
class ErrorCommand final : public Command {
public:
    void Execute(const MMessage& message) override;
    QueueTypes QueueType() const override { return QueueTypes::None; }

    std::function<void(const std::string& code)> onErrorReceived;
};

/// A feature's command whose reply starts with a status: 0 hands the parsed data on, anything else the error. The
/// command queue is held from before the status is read until the reply has been handled, however that ends: a
/// parser or handler that throws is reported, and the queue is released so that the next message runs at once.
template <typename T>
class FeatureCommand : public FeatureCommandBase {
public:
    static constexpr int STATUS = 0;

    virtual T ParseData(const MMessage& message) = 0;
    virtual void OnDataReceived(T data) = 0;
    virtual void OnErrorReceived(const std::string& code, const std::string& status) = 0;
    virtual std::string GetStatusString(int status) const {
        switch (status) {
        case 0:
            return "ok status";
        case 1:
            return "no active plan";
        case 2:
            return "internal server error";
        default:
            return "unknown error";
        }
    }

    void Execute(const MMessage& message) override;

protected:
    /// Hold and release the queue around a reply. Unless a command names its host's, they take the lock of the
    /// dispatcher that it is registered with.
    virtual void lockQueue() { _held = CommandLock(dynamic_cast<BgCommander&>(Manager())); }
    virtual void unlockQueue() { std::exchange(_held, {}).Release(); }

private:
    void Handle(const MMessage& message) {
        const int status = MessageReadExtensions::GetInt(message, STATUS);
        if (status != 0)
            OnErrorReceived(Code(), GetStatusString(status));
        else
            OnDataReceived(ParseData(message));
    }

    CommandLock _held;
};

/// The framework's name for the same command.
template <typename T>
using QuorvaleFeatureCommand = FeatureCommand<T>;

/// Runs a feature framework's socket command through the app's dispatcher.
class QuorvaleSocketsCommand final : public FeatureCommandBase {
public:
    QuorvaleSocketsCommand(std::function<void(const MMessage&)> executeDelegate, QueueTypes queueType, std::string code)
        : _executeDelegate(std::move(executeDelegate)), _queueType(queueType), _code(std::move(code)) {}

    void Execute(const MMessage& message) override {
        if (_executeDelegate)
            _executeDelegate(message);
    }
    QueueTypes QueueType() const override {
        return _queueType == QueueTypes::Game || _queueType == QueueTypes::Other ? _queueType : QueueTypes::None;
    }
    std::string Code() const override { return _code; }

private:
    std::function<void(const MMessage&)> _executeDelegate;
    QueueTypes _queueType;
    std::string _code;
};

/// What the connection-level commands change outside the connection: the lobby's maintenance flag and the
/// player's account status. The models that hold them are set by whoever registers the commands.
struct ConnectionCommandHooks {
    std::function<void()> markMaintenance;
    std::function<void(LoginAccountStatus)> setLoginAccountStatus;
};

/// Registers the keep-alive reply, the disconnect order and the two bans.
void RegisterConnectionCommands(CommsController& comms, ConnectionCommandHooks hooks);

template <typename T>
void FeatureCommand<T>::Execute(const MMessage& message) {
    lockQueue();
    try {
        Handle(message);
    } catch (const std::exception& error) {
        engine::LogError("The feature command {} failed on its reply: {}", Code(), error.what());
    } catch (...) {
        engine::LogError("The feature command {} failed on its reply", Code());
    }
    // Outside the catch, so that what the next message's handler throws goes to the dispatcher as its own.
    unlockQueue();
}

} // namespace zuviva
