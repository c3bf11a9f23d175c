#pragma once

#include "comms/models/player/UserModelBase.h"
#include "comms/models/player/UserModelExtension.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "platform/social/SocialNetwork.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

class FacebookController;
class PlayerModel;
struct FBRequestData;

enum class FacebookShareEventId {
    LEVEL_UP_EVENT = 1,
    CASH_GAME_WIN_EVENT = 2,
    TOURNAMENT_ROUND_WIN_EVENT = 3,
    TOURNAMENT_WIN_EVENT = 4,
    CONTEST_WIN_EVENT = 5,
    PLAY_WITH_FRIEND_WIN_EVENT = 6,
    RACE_WIN_EVENT = 7,
    PIGGY_WIN_EVENT = 8,
    MEGA_BONUS_EVENT = 9,
    SERIES_WIN_EVENT = 10,
};

/// What a brag post says. In `url`, "[L]" stands for the player's level, "[N]" for their first name and "[F]" for
/// the opponent's nickname.
struct ShareEventData {
    std::string title;
    std::string description;
    std::string url;
    std::string imageUrl;
};

/// The brag posts by event.
struct ShareEventsMap {
    ShareEventsMap();
    void Add(FacebookShareEventId eventId, std::string title, std::string description, std::string url,
             std::string imageUrl);

    std::map<FacebookShareEventId, ShareEventData> mapping;
};

/// The app's side of signing in with the social network: the start-up's quiet login, the settings screen's connect
/// and logout, and the player's social data in the player model. What it learns reaches the server through the
/// login request only.
class BgFacebookController final : public engine::Object, public SocialPictureSource {
public:
    struct Setup {
        std::shared_ptr<SocialNetwork> sdk;
        std::shared_ptr<PlayerModel> player;
        /// The social network's app id of the URL set in use.
        std::string appId;
        /// The base address of the share and product pages.
        std::string baseUrl;
        std::string inGameProducts;
        /// The public host that serves people's pictures.
        std::string graphHost;
        /// Shown for a person whose picture does not load.
        SpritePtr defaultImage;
        /// Whether the start-up splash is on screen; the preloader is shown only when it is not.
        std::function<bool()> isSplashShown;
        std::function<void(float alpha)> showPreloader;
        std::function<void()> hidePreloader;
        std::function<void(const std::string&)> reportAnalyticsEvent;
        /// Logs in again as the same device, with or without the social data, and rebuilds the lobby.
        std::function<void(bool isConnectedToFb)> switchUser;
        std::function<void(const std::string&)> showError;
        /// The opponent's nickname, for brag posts.
        std::function<std::string()> opponentNickname;
    };

    explicit BgFacebookController(Setup setup);

    engine::Task<> Init();
    /// The sign-in: true when the player ends up connected. Without `forceLogin` only a login that the social
    /// network kept from an earlier run counts, and no dialog opens.
    engine::Task<bool> Login(bool forceLogin);
    engine::Task<bool> LoginIfRequired(bool forceLogin);
    void LogOut();

    /// The settings screen's connect: asks the player to sign in, then logs in again with the social data, or
    /// says that it failed. Answers whether the player is connected.
    engine::Task<bool> Connect();
    /// The logout popup's: forgets the social data and logs in again as a guest.
    void Disconnect();

    void LogEvent(std::string name, SocialNetwork::Fields parameters, std::optional<float> valueToSum = {});
    void OnIdfaStateChange(bool value);

    /// A brag post; fails when the player is not connected or the event has no post.
    engine::Task<> Share(FacebookShareEventId eventId);
    engine::Task<int> SendGiftToFriends(std::string senderName, std::vector<std::string> users);
    engine::Task<std::vector<FBRequestData>> GetUserAppRequests();
    engine::Task<> DeleteAppRequest(std::string id);
    engine::Task<std::vector<std::string>> SendInviteFriends(std::string inviteText);
    /// Fails when no picture comes back.
    engine::Task<SpritePtr> GetUserPicture(std::string userId, int width, int height, bool useCache);
    engine::Promise<SpritePtr> GetUserPicture(const std::string& fbId, int width, int height, bool allowCache) override;

    std::shared_ptr<FacebookController> api;
    ShareEventsMap shareData;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Task<FacebookData> GetUserDetails();
    engine::Task<bool> LoginFlow(bool forceLogin);
    void ShowPreloader() const;

    Setup _setup;
};

} // namespace zuviva
