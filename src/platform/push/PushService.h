#pragma once

#include "engine/async/Event.h"
#include "engine/async/Task.h"

#include <string>

namespace zuviva {

/// Whether the player lets the app show notifications.
enum class PushPermission { NotDetermined = 0, Denied = 1, Authorized = 2, Provisional = 3, Ephemeral = 4 };
std::string_view ToString(PushPermission permission);

/// A notification from the push service.
struct PushNotification {
    std::string title;
    std::string body;
    /// Empty when the notification opens no address.
    std::string launchUrl;
};

/// The push notification service: the device's token, the tags that describe its user, and the notifications
/// that arrive.
class PushService {
public:
    virtual ~PushService() = default;

    /// Registers the device; `tokenReceived` follows once the service has a token.
    virtual void Initialize(std::string appId) = 0;
    /// Empty until the service has given one.
    virtual std::string Token() const = 0;
    virtual PushPermission Permission() const = 0;
    virtual engine::Task<PushPermission> PromptForPermission() = 0;
    virtual void SetTag(std::string name, std::string value) = 0;
    virtual void SetExternalUserId(std::string id) = 0;
    virtual void SendOutcome(std::string name) = 0;

    engine::Event<std::string> tokenReceived;
    /// The player opened a notification.
    engine::Event<PushNotification> notificationOpened;
    /// A notification arrived while the app is in front.
    engine::Event<PushNotification> notificationReceived;
};

} // namespace zuviva
