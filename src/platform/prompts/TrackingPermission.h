#pragma once

#include "engine/async/Task.h"

#include <string>
#include <string_view>

namespace zuviva {

/// The player's answer to whether apps may track them across other companies' apps.
enum class TrackingStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorised = 3 };
std::string_view ToString(TrackingStatus status);

/// The phone's prompt for permission to track the player.
class TrackingPermission {
public:
    virtual ~TrackingPermission() = default;
    virtual TrackingStatus Status() const = 0;
    virtual engine::Task<TrackingStatus> Request() = 0;
    /// Empty when there is none or it may not be read.
    virtual std::string AdvertisingId() const = 0;
};

/// Platforms without the prompt report it undetermined and grant every request at once, without asking.
class NoTrackingPrompt final : public TrackingPermission {
public:
    TrackingStatus Status() const override { return TrackingStatus::NotDetermined; }
    engine::Task<TrackingStatus> Request() override;
    std::string AdvertisingId() const override { return {}; }
    int Requests() const { return _requests; }

private:
    int _requests = 0;
};

} // namespace zuviva
