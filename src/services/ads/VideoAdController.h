#pragma once

#include "engine/async/Task.h"
#include "engine/object/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zuviva {

class AdNetwork;
class LobbyModel;
class PlayerModel;
struct IMSInteractionZone;
using IMSInteractionZonePtr = std::shared_ptr<IMSInteractionZone>;

/// The app's one ad layer: starts the ad network once, describes the player to it, picks the rewarded-video
/// placement by level, shows rewarded videos and interstitials, turns a watched video into the in-app message
/// service's bonus claim, and keeps the lobby's watch-video button in step with what the network has.
class VideoAdController final : public engine::Object {
public:
    static constexpr std::string_view ANDROID_KEY = "c58e3b7a4";
    static constexpr std::string_view IOS_KEY = "c58e0d6f2";
    static constexpr std::string_view DEFAULT_PLACEMENT = "Award_Video_placement";
    static constexpr std::string_view NOT_AVAILABLE_TEXT = "Videos are not available at this moment.";
    /// The template of the zone that, with the event below, asks for an interstitial at a match's end.
    static constexpr std::string_view INTERSTITIAL_TEMPLATE = "IA";
    static constexpr std::string_view TRIGGER_INTERSTITIAL_ADS = "26";

    struct Setup {
        std::shared_ptr<AdNetwork> network;
        std::shared_ptr<PlayerModel> player;
        std::shared_ptr<LobbyModel> lobby;
        /// The network's application key; empty on a desktop.
        std::string appKey;
        /// Claims the zone's bonus at the action index: true only when the service granted it.
        std::function<engine::Task<bool>(IMSInteractionZonePtr, int)> claim;
        /// The "videos are not available" message.
        std::function<void()> showNotAvailable;
        /// Silences the app while an ad runs and gives the sound back after; the stored settings stay as they are.
        std::function<void(bool muted)> muteForAd;
    };

    explicit VideoAdController(Setup setup);
    ~VideoAdController() override;

    /// Starts the network once per process, asking it to hold the game still while an ad shows, and binds its events
    /// to this controller, which a restart replaces.
    void Init();
    /// Tells the network that the application goes to the background, or comes back.
    void Pause();
    void Resume();
    void SetPlacementName(int userLevel, int uvsLevel);
    const std::string& PlacementName() const { return _placementName; }
    /// The ad network's own name; empty without one.
    std::string NetworkName() const;
    static std::string PlacementFor(int userLevel, int uvsLevel);

    bool IsRewardVideoAvailable() const;
    /// Shows a video and, once it was watched to its end, claims the zone's bonus at the index given here. Yields
    /// the claim's outcome: false for a video that failed, was closed early or whose claim failed.
    engine::Task<bool> ShowRewardedVideo(IMSInteractionZonePtr zone, std::string bonusCode,
                                         std::function<void()> onVideoAwarded, int imsActionIndex);
    /// False at once when no interstitial is ready; true once a shown one has ended, however it ended.
    engine::Task<bool> ShowInterstitialAd();
    void ShowVideoNotAvailablePopup();

    /// The zone whose bonus the lobby's watch-video button pays.
    void SetAwardedVideoIzone(IMSInteractionZonePtr zone);
    const IMSInteractionZonePtr& AwardedVideoIzone() const { return _awardedVideoIzone; }
    void CheckAndRemoveWatchVideoBanners();
    void LoadInterstitialAd();

private:
    class Listener;
    void Mute();
    void Unmute();

    Setup _setup;
    std::shared_ptr<Listener> _listener;
    IMSInteractionZonePtr _awardedVideoIzone;
    std::string _placementName{DEFAULT_PLACEMENT};
    int _mutes = 0;
};

} // namespace zuviva
