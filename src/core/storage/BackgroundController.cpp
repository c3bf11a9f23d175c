#include "core/storage/BackgroundController.h"

#include "core/log/AppLog.h"
#include "core/log/LocalTime.h"
#include "engine/object/Service.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace zuviva {
namespace {

std::string LocalNow() {
    return fmt::format("{:%m/%d/%Y %H:%M:%S}", LocalTimeNow());
}

} // namespace

BackgroundController::BackgroundController() : _pauseTime(engine::Time::Utc()) {}

void BackgroundController::OnApplicationPause(bool paused) {
    if (paused) {
        AppLog::Report(fmt::format("Application paused, time: {}", LocalNow()));
        _pauseTime = engine::Time::Utc();
        if (_saveOnPause)
            engine::Services::Get<engine::StoredSettings>().Save();
        return;
    }
    const std::chrono::duration<double> absence = engine::Time::Utc() - _pauseTime;
    AppLog::Report(fmt::format("Application resumed, time: {}, interval: {} sec", LocalNow(), absence.count()));
    if (absence.count() >= _sessionTimeoutSec)
        OnSessionTimeout.Raise();
    _pauseTime = engine::Time::Utc();
}

void BackgroundController::ForceSessionTimeout() {
    OnSessionTimeout.Raise();
}

void BgBackgroundController::OnStart() {
    OnGoingToBackground.Subscribe(_listening, [this] { isInBackground = true; });
    OnBackFromBackground.Subscribe(_listening,
                                   [this](bool, const std::chrono::duration<double>&) { isInBackground = false; });
}

} // namespace zuviva
