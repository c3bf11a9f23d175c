/*
 * Connects the ad network with the lobby's video button, the app's sound and the bonus claim. Init
 * binds the listener and starts the network if it is not running yet, and must come before the
 * ads. A rewarded show mutes the app, waits for the network's result, refreshes the button and
 * then claims the bonus, while the listener's callbacks mostly log. The button depends on the
 * stored zone and the current placement, so it is recomputed when the zone or the network's
 * availability changes.
 */
#include "services/ads/VideoAdController.h"

#include "common/time/DateUtils.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "ims/model/IMSInteractionZone.h"
#include "platform/ads/AdNetwork.h"

namespace zuviva {

/// The network's events, for as long as the controller lives.
class VideoAdController::Listener final : public AdListener {
public:
    explicit Listener(VideoAdController& owner) : _owner(owner) {}

    void OnRewardedVideoAvailabilityChanged(bool available) override {
        engine::LogInfo("{}", available ? "VideoAdController.OnRewardedVideoAvailable"
                                        : "VideoAdController.OnRewardedVideoUnAvailable");
        _owner.CheckAndRemoveWatchVideoBanners();
    }
    // Logging is all that happens here. The bonus is claimed in ShowRewardedVideo from the result
    // of the show, so claiming here as well would pay twice.
    void OnRewardedVideoRewarded(std::string placement) override {
        engine::LogInfo("[VideoAdController.OnRewardedVideoRewarded] [PlacementName: {}]", placement);
    }
    void OnRewardedVideoClosed() override { engine::LogInfo("VideoAdController.OnRewardedVideoClosed"); }
    void OnRewardedVideoShowFailed(std::string error) override {
        engine::LogError("[{0}.{1}] [Error: {2}]", "VideoAdController", "OnRewardedVideoShowFailed", error);
    }
    void OnInterstitialLoadFailed(std::string error) override {
        engine::LogError("[{0}.{1}] [AdError: {2}]", "VideoAdController", "OnInterstitialLoadFailed", error);
    }
    void OnInterstitialShowFailed(std::string error) override {
        engine::LogError("[{0}.{1}] [AdError: {2}]", "VideoAdController", "OnInterstitialShowFailed", error);
    }
    void OnInterstitialClosed() override {}

private:
    VideoAdController& _owner;
};

VideoAdController::VideoAdController(Setup setup) : _setup(std::move(setup)) {
    _listener = std::make_shared<Listener>(*this);
}

VideoAdController::~VideoAdController() = default;

std::string VideoAdController::NetworkName() const {
    return _setup.network ? _setup.network->Name() : std::string();
}

void VideoAdController::Init() {
    if (!_setup.network)
        return;
    // A restart makes a new controller: the network, started once, must speak to this one from now on.
    _setup.network->Bind(_listener);
    // When the network is already running, the player's description and the first interstitial
    // load are skipped, and the button is just brought up to date for this controller.
    if (_setup.network->IsInitialized()) {
        CheckAndRemoveWatchVideoBanners();
        return;
    }
    AdUserSegment user;
    if (_setup.player) {
        const PlayerModel& player = *_setup.player;
        user.userId = std::to_string(player.user_id());
        user.level = player.level();
        user.paying = player.userType == 2;
        user.creationDate =
            DateUtils::GetUserTimeStampViaDaysFromReg(static_cast<std::int32_t>(player.daysFromRegistration));
        user.custom = {{"uvs_level", std::to_string(player.uvsLevel)},
                       {"activity_level", std::to_string(player.activityLevel)}};
    }
    _setup.network->Initialize(_setup.appKey, std::move(user),
                               {{"child_directed", "false"},
                                {"under_age_of_consent", "true"},
                                {"age_restricted_user", "false"},
                                {"children_privacy", "true"}});
    _setup.network->SetPauseGameDuringAds(true);
    // Loaded ahead of time, since ShowInterstitialAd does not wait for a load and gives up when
    // none is ready.
    LoadInterstitialAd();
}

void VideoAdController::Pause() {
    if (_setup.network)
        _setup.network->SetPaused(true);
}

void VideoAdController::Resume() {
    if (_setup.network)
        _setup.network->SetPaused(false);
}

std::string VideoAdController::PlacementFor(int userLevel, int uvsLevel) {
    // The upper bounds are inclusive and tested from low to high, so level 19 is still "R" and
    // level 20 is "A"; 105 and above fall to "M". Level 45 with uvsLevel 3 gives
    // "Award_Video_placement_C3".
    const char* band = userLevel <= 19    ? "R"
                       : userLevel <= 44  ? "A"
                       : userLevel <= 74  ? "C"
                       : userLevel <= 104 ? "P"
                                          : "M";
    return std::string(DEFAULT_PLACEMENT) + "_" + band + std::to_string(uvsLevel);
}

void VideoAdController::SetPlacementName(int userLevel, int uvsLevel) {
    _placementName = PlacementFor(userLevel, uvsLevel);
}

bool VideoAdController::IsRewardVideoAvailable() const {
    if (!_setup.network)
        return false;
    // The cap belongs to the current placement, while availability is asked of the network as a
    // whole. A loaded video therefore does not count once this placement is capped.
    const bool capped = _setup.network->IsPlacementCapped(_placementName);
    const bool available = _setup.network->IsRewardedVideoAvailable();
    engine::LogInfo("[VideoAdController.IsRewardVideoAvailable] [capped: {}] [available: {}]", capped, available);
    return available && !capped;
}

void VideoAdController::Mute() {
    // Mutes are counted so that overlapping ads do not restore the sound early: the first one
    // silences the app, a second just raises the count to 2, and the sound returns when the count
    // is back at 0.
    if (_mutes++ == 0 && _setup.muteForAd)
        _setup.muteForAd(true);
}

void VideoAdController::Unmute() {
    // The count is tested first, so a surplus call cannot push it below zero and upset the next
    // Mute.
    if (_mutes > 0 && --_mutes == 0 && _setup.muteForAd)
        _setup.muteForAd(false);
}

engine::Task<bool> VideoAdController::ShowRewardedVideo(IMSInteractionZonePtr zone, std::string bonusCode,
                                                        std::function<void()> onVideoAwarded, int imsActionIndex) {
    engine::LogInfo("[{0}.{1}] [BonusCode: {2}] [izone: {3}]", "VideoAdController", "ShowRewardedVideo", bonusCode,
                    zone ? zone->id : std::string("none"));
    if (!_setup.network)
        co_return false;
    _awardedVideoIzone = zone;
    Mute();
    AdShowResult result;
    {
        // The inner scope ends with the ad, so the sound is back before the popup, the callback
        // and the claim, and it also comes back if the show throws or is cancelled.
        auto sound = engine::Defer([this] { Unmute(); });
        result = co_await _setup.network->ShowRewardedVideo(_placementName);
    }
    if (!result.shown) {
        ShowVideoNotAvailablePopup();
        CheckAndRemoveWatchVideoBanners();
        co_return false;
    }
    CheckAndRemoveWatchVideoBanners();
    // A video that was shown but earned no reward ends quietly: no message, no callback and no
    // claim.
    if (!result.rewarded)
        co_return false;
    // The callback runs on the reward itself, before the claim. It is therefore no sign that the
    // bonus was granted, which the returned value tells.
    if (onVideoAwarded)
        onVideoAwarded();
    // The claim is this show's own: a zone set by the lobby during the video does not change what it pays.
    engine::LogInfo("[VideoAdController.SendClaimBonus] [Was called from 'OnRewardedVideoRewarded'");
    if (!_setup.claim || !zone)
        co_return false;
    try {
        // Awaiting inside the try block is what lets the handlers below see a failed claim.
        // Cancellation goes on to the caller, while other standard exceptions are logged and
        // become false.
        co_return co_await _setup.claim(zone, imsActionIndex);
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        engine::LogError("[VideoAdController.SendClaimBonus] [{}]", error.what());
        co_return false;
    }
}

engine::Task<bool> VideoAdController::ShowInterstitialAd() {
    if (!_setup.network || !_setup.network->IsInterstitialReady()) {
        engine::LogInfo("[VideoAdController.ShowInterstitialAd] [Interstitial Ad IS NOT Ready]");
        co_return false;
    }
    engine::LogInfo("VideoAdController.ShowInterstitialAd");
    Mute();
    AdShowResult result;
    {
        // The guard is limited to the show, so the sound returns before the next interstitial is
        // requested.
        auto sound = engine::Defer([this] { Unmute(); });
        result = co_await _setup.network->ShowInterstitial();
    }
    // Only an interstitial that ran asks for the next; a failed one leaves the network without.
    if (result.shown)
        LoadInterstitialAd();
    co_return true;
}

void VideoAdController::ShowVideoNotAvailablePopup() {
    if (_setup.showNotAvailable)
        _setup.showNotAvailable();
}

void VideoAdController::SetAwardedVideoIzone(IMSInteractionZonePtr zone) {
    _awardedVideoIzone = std::move(zone);
    // The button follows the zone at once: clearing the zone hides it, even while a video is
    // available.
    CheckAndRemoveWatchVideoBanners();
}

void VideoAdController::CheckAndRemoveWatchVideoBanners() {
    // A missing zone ends the test early, so the network is not asked and its availability is not
    // logged in that case.
    const bool show = _awardedVideoIzone && IsRewardVideoAvailable();
    engine::LogInfo("[{0}.{1}] [ShouldShowVideoButton: {2}]", "VideoAdController", "CheckAndRemoveWatchVideoBanners",
                    show);
    if (_setup.lobby)
        _setup.lobby->SetShowVideoButton(show);
}

void VideoAdController::LoadInterstitialAd() {
    if (_setup.network)
        _setup.network->LoadInterstitial();
}

} // namespace zuviva
