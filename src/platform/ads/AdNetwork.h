#pragma once

#include "engine/async/Task.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zuviva {

/// Who watches, as the ad network is told, so that it can pick and cap its ads.
struct AdUserSegment {
    std::string userId;
    int level = 0;
    bool paying = false;
    /// Unix seconds.
    std::int64_t creationDate = 0;
    std::vector<std::pair<std::string, std::string>> custom;
};

/// How one showing of an ad ended.
struct AdShowResult {
    /// The ad ran its course or was closed; false when it could not be shown.
    bool shown = false;
    /// A rewarded video that was watched to its end.
    bool rewarded = false;
    std::string error;
};

/// Hears the ad network on the main thread. Only the listener bound last hears anything.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnRewardedVideoAvailabilityChanged(bool available) = 0;
    virtual void OnRewardedVideoOpened() {}
    virtual void OnRewardedVideoRewarded(std::string placement) = 0;
    virtual void OnRewardedVideoClosed() = 0;
    virtual void OnRewardedVideoShowFailed(std::string error) = 0;
    virtual void OnInterstitialLoadFailed(std::string error) = 0;
    virtual void OnInterstitialShowFailed(std::string error) = 0;
    virtual void OnInterstitialClosed() = 0;
};

/// The ad network's rewarded videos and interstitials.
///
/// The network is started once per process, but its events go to whichever listener was bound last, so a controller
/// made after a restart hears them. Every show answers through its own task as well, which no later event can take
/// over.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// The network's own name, as start-up reports it.
    virtual std::string Name() const = 0;
    /// Starts the network; once per process, later calls are ignored.
    virtual void Initialize(std::string appKey, AdUserSegment user,
                            std::vector<std::pair<std::string, std::string>> metadata) = 0;
    virtual bool IsInitialized() const = 0;
    /// The listener that hears every event from now on; binding another replaces it.
    virtual void Bind(std::weak_ptr<AdListener> listener) = 0;
    /// The application goes to the background (true) or comes back (false).
    virtual void SetPaused(bool paused) = 0;
    /// Whether the game stands still while an ad is on screen: its scaled time stops, and goes on where it was once
    /// the ad has gone.
    virtual void SetPauseGameDuringAds(bool pause) = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsPlacementCapped(std::string_view placement) const = 0;
    virtual engine::Task<AdShowResult> ShowRewardedVideo(std::string placement) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual engine::Task<AdShowResult> ShowInterstitial() = 0;
};

/// How the screen of an ad ended.
enum class AdScreenEnd { Finished, ClosedEarly };

/// What shows an ad while it runs. The UI supplies the real one.
class AdScreen {
public:
    enum class Kind { RewardedVideo, Interstitial };
    virtual ~AdScreen() = default;
    virtual engine::Task<AdScreenEnd> Play(Kind kind, std::string placement) = 0;
};

/// An ad screen that shows nothing and finishes after a set time on the engine's clock.
class TimedAdScreen final : public AdScreen {
public:
    explicit TimedAdScreen(engine::Seconds duration = engine::Seconds(3)) : _duration(duration) {}
    engine::Task<AdScreenEnd> Play(Kind kind, std::string placement) override;

private:
    engine::Seconds _duration;
};

} // namespace zuviva
