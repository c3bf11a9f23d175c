#pragma once

#include "platform/DataFile.h"
#include "platform/push/PushService.h"

#include "engine/object/Object.h"

#include <string>
#include <utility>
#include <vector>

namespace zuviva {

/// Push notifications on a desktop: a token of its own, kept across runs, and a record of every tag and id it was
/// given. Nothing is sent anywhere; tests deliver notifications by hand.
class DesktopPushService final : public engine::Object, public PushService {
public:
    /// What the service was told.
    struct Record {
        std::string appId;
        std::vector<std::pair<std::string, std::string>> tags;
        std::vector<std::string> externalUserIds;
        std::vector<std::string> outcomes;
        int prompts = 0;
    };

    DesktopPushService();

    void Initialize(std::string appId) override;
    std::string Token() const override { return _token; }
    PushPermission Permission() const override { return _permission; }
    engine::Task<PushPermission> PromptForPermission() override;
    void SetTag(std::string name, std::string value) override;
    void SetExternalUserId(std::string id) override { _record.externalUserIds.push_back(std::move(id)); }
    void SendOutcome(std::string name) override { _record.outcomes.push_back(std::move(name)); }

    // Controls for tests.
    /// The service never gives a token, as when it cannot be reached.
    void WithholdToken(bool withhold) { _withholdToken = withhold; }
    void SetPermission(PushPermission permission) { _permission = permission; }
    /// Acts as if the player opened this notification.
    void Open(const PushNotification& notification) { notificationOpened.Raise(notification); }
    void Receive(const PushNotification& notification) { notificationReceived.Raise(notification); }

    /// The last value of each tag, in the order the tags were first set.
    std::vector<std::pair<std::string, std::string>> Tags() const;
    const Record& GetRecord() const { return _record; }

private:
    engine::Task<> Register();

    DataFile _file{"push.json"};
    std::string _token;
    PushPermission _permission = PushPermission::NotDetermined;
    bool _started = false;
    bool _withholdToken = false;
    Record _record;
};

} // namespace zuviva
