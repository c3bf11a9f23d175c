/*
 * Acts as a push service on the desktop, with a token kept in a data file and a record of what it
 * was told. Initialize launches Register, which a frame later loads or creates the token and
 * raises tokenReceived. Permission is separate from this and needs no token.
 */
#include "platform/push/DesktopPushService.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <random>

namespace zuviva {

std::string_view ToString(PushPermission permission) {
    switch (permission) {
    case PushPermission::NotDetermined:
        return "NotDetermined";
    case PushPermission::Denied:
        return "Denied";
    case PushPermission::Authorized:
        return "Authorized";
    case PushPermission::Provisional:
        return "Provisional";
    case PushPermission::Ephemeral:
        break;
    }
    return "Ephemeral";
}

DesktopPushService::DesktopPushService() {
    SetProcessWide(true);
}

void DesktopPushService::Initialize(std::string appId) {
    _record.appId = std::move(appId);
    // A repeated call updates the recorded app id but does not register again.
    if (std::exchange(_started, true))
        return;
    (void)Register();
}

engine::Task<> DesktopPushService::Register() {
    co_await engine::NextFrame();
    if (_withholdToken) {
        engine::LogWarning("Desktop push service: told to give no token");
        // Clearing the flag lets a later Initialize try again once tokens are no longer withheld.
        _started = false;
        co_return;
    }
    auto saved = _file.Read();
    _token = saved["token"].AsString();
    if (_token.empty()) {
        std::random_device device;
        // Each random value is padded to eight hex digits, so the part after the prefix is always
        // sixteen long.
        _token = fmt::format("desktop-push-{:08x}{:08x}", device(), device());
        _file.Write(engine::Json::Object({{"token", _token}}));
    }
    // Raised for a saved token as well as a new one, so subscribers hear of it on each successful
    // registration.
    tokenReceived.Raise(_token);
}

engine::Task<PushPermission> DesktopPushService::PromptForPermission() {
    ++_record.prompts;
    // Only an undecided permission is granted; one set to Denied stays so and is returned as it
    // is.
    if (_permission == PushPermission::NotDetermined)
        _permission = PushPermission::Authorized;
    engine::TaskCompletionSource<PushPermission> answer;
    answer.SetResult(_permission);
    return answer.GetTask();
}

void DesktopPushService::SetTag(std::string name, std::string value) {
    _record.tags.emplace_back(std::move(name), std::move(value));
}

std::vector<std::pair<std::string, std::string>> DesktopPushService::Tags() const {
    std::vector<std::pair<std::string, std::string>> tags;
    for (const auto& [name, value] : _record.tags) {
        // The record keeps every assignment, and this folds them: a=1, b=2, a=3 becomes a=3, b=2,
        // with a still first.
        auto found = std::ranges::find(tags, name, &std::pair<std::string, std::string>::first);
        if (found == tags.end())
            tags.emplace_back(name, value);
        else
            found->second = value;
    }
    return tags;
}

} // namespace zuviva
