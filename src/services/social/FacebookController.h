#pragma once

#include "comms/models/player/UserModelBase.h"
#include "engine/async/Task.h"
#include "engine/json/Json.h"
#include "engine/object/Object.h"
#include "platform/social/SocialNetwork.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

/// One app request (an invite or a gift) waiting for the player on the social network.
struct FBRequestData {
    std::string Sender_id;
    std::string Sender_name;
    /// Null when the request carries none.
    engine::Json Data;
    std::string Message;
    std::string Create_time;
    std::string RequestId;

    std::string ToString() const;
};

/// What the social network's payment dialog answered.
struct SocialPaymentResult {
    bool success = false;
    bool canceled = false;
    bool latePayment = false;
    std::string paymentId;
    /// A secret that the server checks; nothing logs it.
    std::string signedRequest;
};

/// The app's gateway to the social network: start, login with read permissions, the signed-in user's details,
/// pictures, friends, app requests, sharing, payments and app events. One lives at a time (`Instance`).
class FacebookController final : public engine::Object {
public:
    static constexpr std::size_t OPPO_CACHE_SIZE = 50;
    struct Permissions {
        static constexpr std::string_view USER_FRIENDS = "user_friends";
    };
    static constexpr std::string_view USER_DETAILS_PATH = "/me?fields=first_name,last_name,email,middle_name,gender";

    /// Loads a picture's address at a size; none when the bytes are no picture.
    using PictureLoader = std::function<engine::Task<SpritePtr>(std::string url, int width, int height)>;

    explicit FacebookController(std::shared_ptr<SocialNetwork> sdk);

    /// The controller made last and not yet destroyed.
    static engine::Ref<FacebookController> Instance();

    engine::Task<> InitFB(bool askForUserFriendsPermission);
    bool IsLoggedIn() const;
    /// Opens the login dialog; answers the logged-in state afterwards.
    engine::Task<bool> Login();
    void Logout();
    /// Fills `UserFacebookData`; false (and logged out) when the details do not come.
    engine::Task<bool> GetUserDetails();
    const std::optional<FacebookData>& UserFacebookData() const { return _userData; }

    /// The player's own picture and other people's, kept in two caches; the default picture when none loads.
    engine::Task<SpritePtr> GetUserPicture(std::string userId, int width, int height, bool useCache);
    engine::Task<SpritePtr> GetInviteFriendPicture(std::string friendId, std::string imageUrl);

    bool CheckPermission(std::string_view name) const;
    engine::Task<bool> GrantPermission(std::string name);
    /// None when the list could not be read.
    engine::Task<std::optional<std::vector<FacebookData>>> GetUserAppFriends();
    engine::Task<std::optional<std::vector<FacebookData>>> GetUserInviteFriends();
    engine::Task<std::vector<std::string>> SendInviteFriends(int userId, std::string inviteText);
    engine::Task<int> SendGiftToFriends(std::string senderName, std::vector<std::string> users);
    engine::Task<std::optional<std::vector<FBRequestData>>> GetUserAppRequests();
    engine::Task<bool> DeleteAppRequest(std::string id);
    engine::Task<bool> Share(std::string ogAction, std::string title, std::string description, std::string imageUrl);
    engine::Task<SocialPaymentResult> PurchaseItem(std::string itemId, std::string loginToken,
                                                   std::string cashierVersion, int userId);
    void UpdateAchievement(std::string id);
    void LogAppEvent(std::string logEvent, SocialNetwork::Fields parameters, std::optional<float> valueToSum = {});
    void SetAdvertiserIdCollection(bool enabled);
    /// Called when the app comes back to the front.
    engine::Task<> OnResume();

    /// Adds a member to a payment's request id when its text stays shorter than 256 characters.
    static bool SafeAppend(const std::string& key, const std::string& value, engine::Json& json);
    /// The share link: every query value is percent-encoded.
    static std::string ShareLink(std::string_view baseUrl, std::string_view ogAction, std::string_view title,
                                 std::string_view description, std::string_view imageUrl);
    static FacebookData ReadPerson(const engine::Json& entry);

    std::string FBBaseUrl;
    /// The address of the social network's in-game products page.
    std::string InGameProducts;
    SpritePtr DefaultFacebookImage;
    PictureLoader loadPicture;
    /// The app's analytics events, such as "Facebook Login Attempt".
    std::function<void(const std::string&)> reportAnalyticsEvent;
    /// The public host of graph pictures.
    std::string graphHost;

    std::shared_ptr<SocialNetwork> Sdk() const { return _sdk; }
    std::size_t CachedPictures() const { return _oppoPictures.size(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    /// Invitable friends come with their pictures and are not logged one by one.
    engine::Task<std::optional<std::vector<FacebookData>>> ReadFriends(std::string path, bool invitable);
    engine::Task<SpritePtr> UserImage(std::string url, int width, int height, bool useCache, std::string userId);
    void Cache(const std::string& userId, SpritePtr picture);

    std::shared_ptr<SocialNetwork> _sdk;
    bool _askForUserFriendsPermission = false;
    std::string _userId;
    std::optional<FacebookData> _userData;
    SpritePtr _userPicture;
    /// In insertion order, so the oldest goes first.
    std::vector<std::pair<std::string, SpritePtr>> _oppoPictures;
    /// Each login gets a number; only the latest one answers.
    int _login = 0;
};

} // namespace zuviva
