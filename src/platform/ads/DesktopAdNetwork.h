#pragma once

#include "platform/ads/AdNetwork.h"

#include "engine/object/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zuviva {

/// The ad network on a desktop: an ad is the ad screen's placeholder, and nothing is fetched or sent. Tests make it
/// unavailable, fail or close early, and read what it showed.
class DesktopAdNetwork final : public engine::Object, public AdNetwork {
public:
    /// One showing of an ad, as it ended.
    struct Show {
        AdScreen::Kind kind;
        std::string placement;
        AdShowResult result;
    };
    /// What the network was told and what it showed.
    struct Record {
        int initializeCalls = 0;
        std::string appKey;
        AdUserSegment user;
        std::vector<std::pair<std::string, std::string>> metadata;
        std::vector<Show> shows;
        int interstitialLoads = 0;
    };

    DesktopAdNetwork();

    void Initialize(std::string appKey, AdUserSegment user,
                    std::vector<std::pair<std::string, std::string>> metadata) override;
    bool IsInitialized() const override { return _initialized; }
    std::string Name() const override { return "Desktop Ads"; }
    void Bind(std::weak_ptr<AdListener> listener) override { _listener = std::move(listener); }
    void SetPaused(bool paused) override { _paused = paused; }
    void SetPauseGameDuringAds(bool pause) override { _pauseGame = pause; }

    bool IsRewardedVideoAvailable() const override { return _available; }
    bool IsPlacementCapped(std::string_view placement) const override;
    engine::Task<AdShowResult> ShowRewardedVideo(std::string placement) override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return _interstitialReady; }
    engine::Task<AdShowResult> ShowInterstitial() override;

    /// The UI's ad screen; by default one that finishes after three seconds.
    void SetScreen(std::shared_ptr<AdScreen> screen);

    // Controls for tests and for trying failures by hand.
    /// No rewarded video is to be had while this holds.
    void SetUnavailable(bool unavailable);
    /// The next show of either kind fails with this error.
    void FailNextShow(std::string error) { _failNext = std::move(error); }
    /// The viewer closes the next ad before its end: a video then pays nothing.
    void CloseNextEarly() { _closeNextEarly = true; }
    void FailInterstitialLoads(bool fail) { _failLoads = fail; }
    void SetCapped(std::string placement, bool capped);

    bool IsPaused() const { return _paused; }
    bool PausesGameDuringAds() const { return _pauseGame; }
    const Record& GetRecord() const { return _record; }

private:
    engine::Task<> Start();
    engine::Task<> Load();
    engine::Task<AdScreenEnd> Play(AdScreen::Kind kind, std::string placement);
    void SetAvailable(bool available);
    void Notify(const std::function<void(AdListener&)>& call);
    AdShowResult Finish(AdScreen::Kind kind, std::string placement, AdShowResult result);

    std::weak_ptr<AdListener> _listener;
    std::shared_ptr<AdScreen> _screen;
    std::set<std::string, std::less<>> _capped;
    std::optional<std::string> _failNext;
    bool _closeNextEarly = false;
    bool _failLoads = false;
    bool _unavailable = false;
    bool _initialized = false;
    bool _available = false;
    bool _showing = false;
    bool _interstitialReady = false;
    bool _paused = false;
    bool _pauseGame = false;
    Record _record;
};

} // namespace zuviva
