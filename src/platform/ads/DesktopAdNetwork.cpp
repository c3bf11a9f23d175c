#include "platform/ads/DesktopAdNetwork.h"

#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace zuviva {

DesktopAdNetwork::DesktopAdNetwork() : _screen(std::make_shared<TimedAdScreen>()) {
    SetProcessWide(true);
}

void DesktopAdNetwork::SetScreen(std::shared_ptr<AdScreen> screen) {
    // A null screen brings back the timed default, so Play can use _screen without a check.
    _screen = screen ? std::move(screen) : std::make_shared<TimedAdScreen>();
}

void DesktopAdNetwork::Initialize(std::string appKey, AdUserSegment user,
                                  std::vector<std::pair<std::string, std::string>> metadata) {
    // Ignored calls are counted too, while the record keeps the arguments of the first call alone.
    ++_record.initializeCalls;
    if (_record.initializeCalls > 1) {
        engine::LogWarning("Desktop ad network: already started; the new start is ignored");
        return;
    }
    _record.appKey = std::move(appKey);
    _record.user = std::move(user);
    _record.metadata = std::move(metadata);
    (void)Start();
}

engine::Task<> DesktopAdNetwork::Start() {
    engine::LogInfo("Desktop ad network starting for user {}", _record.user.userId);
    co_await engine::NextFrame();
    // This has to come before SetAvailable, which does nothing until the network has started.
    _initialized = true;
    SetAvailable(!_unavailable);
}

void DesktopAdNetwork::Notify(const std::function<void(AdListener&)>& call) {
    // The locked pointer keeps the listener alive during the call; a listener that is gone is
    // skipped.
    if (auto listener = _listener.lock())
        engine::CallLogged("An ad listener", [&] { call(*listener); });
}

void DesktopAdNetwork::SetAvailable(bool available) {
    // Listeners hear changes only: a network made unavailable before it starts goes from false to
    // false and raises no event.
    if (!_initialized || _available == available)
        return;
    // Stored before the event, so a listener that asks for availability inside its handler reads
    // the new value.
    _available = available;
    Notify([available](AdListener& listener) { listener.OnRewardedVideoAvailabilityChanged(available); });
}

void DesktopAdNetwork::SetUnavailable(bool unavailable) {
    _unavailable = unavailable;
    if (!_showing)
        SetAvailable(!unavailable);
}

bool DesktopAdNetwork::IsPlacementCapped(std::string_view placement) const {
    return _capped.contains(placement);
}

void DesktopAdNetwork::SetCapped(std::string placement, bool capped) {
    if (capped)
        _capped.insert(std::move(placement));
    else
        _capped.erase(placement);
}

AdShowResult DesktopAdNetwork::Finish(AdScreen::Kind kind, std::string placement, AdShowResult result) {
    _record.shows.push_back({kind, std::move(placement), result});
    return result;
}

engine::Task<AdScreenEnd> DesktopAdNetwork::Play(AdScreen::Kind kind, std::string placement) {
    // The game's own clock stands still under the ad, however the ad ends; the ad itself runs on real time.
    const double timeScale = engine::Time::TimeScale();
    if (_pauseGame)
        engine::Time::SetTimeScale(0);
    // The guard keeps its own copy of the setting, so switching it during the ad cannot leave the
    // clock stopped. A game at 0.5 goes to 0 and back to 0.5.
    auto resume = engine::Defer([pause = _pauseGame, timeScale] {
        if (pause)
            engine::Time::SetTimeScale(timeScale);
    });
    // The exchange clears the request, so it closes one ad, of whichever kind plays next, without
    // calling the screen.
    if (std::exchange(_closeNextEarly, false)) {
        co_await engine::NextFrame();
        co_return AdScreenEnd::ClosedEarly;
    }
    co_return co_await _screen->Play(kind, std::move(placement));
}

engine::Task<AdShowResult> DesktopAdNetwork::ShowRewardedVideo(std::string placement) {
    const auto kind = AdScreen::Kind::RewardedVideo;
    co_await engine::NextFrame();
    // A planned failure is used up here by either kind of show and comes before the availability
    // checks.
    std::optional<std::string> error = std::exchange(_failNext, std::nullopt);
    if (!error && (!_available || _showing || IsPlacementCapped(placement)))
        error = "No rewarded video is available";
    if (error) {
        Notify([&](AdListener& listener) { listener.OnRewardedVideoShowFailed(*error); });
        co_return Finish(kind, std::move(placement), {.error = *error});
    }

    _showing = true;
    SetAvailable(false);
    // Runs when the coroutine's scope ends, so listeners hear that the video closed before they
    // hear that another is available.
    auto shown = engine::Defer([this] {
        _showing = false;
        SetAvailable(!_unavailable);
    });
    Notify([](AdListener& listener) { listener.OnRewardedVideoOpened(); });
    // Starting from ClosedEarly means that a screen that throws pays no reward, yet the video is
    // still reported closed and recorded as shown.
    AdScreenEnd end = AdScreenEnd::ClosedEarly;
    try {
        end = co_await Play(kind, placement);
    } catch (const std::exception& failure) {
        engine::LogError("Desktop ad network: the ad screen failed: {}", failure.what());
    }
    const bool rewarded = end == AdScreenEnd::Finished;
    if (rewarded)
        Notify([&](AdListener& listener) { listener.OnRewardedVideoRewarded(placement); });
    Notify([](AdListener& listener) { listener.OnRewardedVideoClosed(); });
    co_return Finish(kind, std::move(placement), {.shown = true, .rewarded = rewarded});
}

void DesktopAdNetwork::LoadInterstitial() {
    ++_record.interstitialLoads;
    (void)Load();
}

engine::Task<> DesktopAdNetwork::Load() {
    co_await engine::NextFrame();
    // A failed load leaves an interstitial that was already ready as it is. Success raises no
    // event; IsInterstitialReady tells of it.
    if (!_initialized || _failLoads) {
        const std::string error = _initialized ? "No interstitial could be loaded" : "The ad network has not started";
        Notify([&](AdListener& listener) { listener.OnInterstitialLoadFailed(error); });
        co_return;
    }
    _interstitialReady = true;
}

engine::Task<AdShowResult> DesktopAdNetwork::ShowInterstitial() {
    const auto kind = AdScreen::Kind::Interstitial;
    co_await engine::NextFrame();
    std::optional<std::string> error = std::exchange(_failNext, std::nullopt);
    if (!error && (!_interstitialReady || _showing))
        error = "No interstitial is ready";
    if (error) {
        Notify([&](AdListener& listener) { listener.OnInterstitialShowFailed(*error); });
        co_return Finish(kind, {}, {.error = *error});
    }
    // Used up before the ad plays, so each showing needs a new load, and a load that completes
    // during this ad counts for the next one.
    _interstitialReady = false;
    _showing = true;
    auto shown = engine::Defer([this] { _showing = false; });
    try {
        (void)co_await Play(kind, {});
    } catch (const std::exception& failure) {
        engine::LogError("Desktop ad network: the ad screen failed: {}", failure.what());
    }
    Notify([](AdListener& listener) { listener.OnInterstitialClosed(); });
    co_return Finish(kind, {}, {.shown = true});
}

} // namespace zuviva
