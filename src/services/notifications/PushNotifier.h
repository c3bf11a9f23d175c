#pragma once

#include "comms/models/records/SmallModels.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zuviva {

class PushService;

/// The push service as the app uses it: a token, and tags and an external id that describe the device's user.
class IPushNotifier {
public:
    virtual ~IPushNotifier() = default;
    /// Registers with the push service; completes with the device's token, and fails when none comes in time.
    virtual engine::Task<std::string> Init() = 0;
    virtual void SetStringTag(std::string name, std::string value) = 0;
    virtual void SetIntTag(std::string name, std::int64_t value) = 0;
    virtual void UnRegisterPushNotification() = 0;
    virtual void SetExternalUserId(std::string id) = 0;
    virtual void SetPlatform(PlatformId platform) = 0;
    /// Every token the service gives after `Init`, such as one that arrives after the wait ran out.
    engine::Event<std::string> onTokenChanged;
};

/// The push service's adapter. Tags go out only once the service has given a token; earlier ones are dropped.
class BgOneSignalNotificator final : public engine::Object, public IPushNotifier {
public:
    static constexpr double REGISTRATION_TIMEOUT_SECONDS = 20;

    BgOneSignalNotificator(std::shared_ptr<PushService> service, std::string appId, std::string senderId);

    engine::Task<std::string> Init() override;
    void SetStringTag(std::string name, std::string value) override;
    void SetIntTag(std::string name, std::int64_t value) override;
    void UnRegisterPushNotification() override {}
    void SetExternalUserId(std::string id) override;
    void SetPlatform(PlatformId platform) override;
    bool IsRunning() const { return _isRunning; }

    /// Told the launch address of a notification that the player opened.
    std::function<void(const std::string& url)> onLaunchUrl;

private:
    engine::Task<> AskPermission();
    /// The service's token, or the last one it announced.
    std::string CurrentToken() const;

    std::shared_ptr<PushService> _service;
    std::string _appId;
    std::string _fcmSenderId;
    std::string _token;
    bool _isRunning = false;
    bool _subscribed = false;
};

/// A notifier without a push service: it only logs.
class DummyPushNotificator final : public engine::Object, public IPushNotifier {
public:
    DummyPushNotificator(std::string appId, std::string senderId)
        : _appId(std::move(appId)), _senderId(std::move(senderId)) {}

    engine::Task<std::string> Init() override;
    void SetStringTag(std::string name, std::string value) override;
    void SetIntTag(std::string name, std::int64_t value) override;
    void UnRegisterPushNotification() override;
    void SetExternalUserId(std::string id) override;
    void SetPlatform(PlatformId platform) override;

private:
    std::string _appId;
    std::string _senderId;
};

} // namespace zuviva
