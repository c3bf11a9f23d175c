/*
 * Turns the app's calls into graph requests and dialogs of the social network's SDK and reads the
 * JSON answers back into the app's own structs. InitFB comes first, since it starts the SDK and
 * stores the permission choice that Login reads. After a login, GetUserDetails fills the player's
 * data and id, and that id then decides which of the two picture caches a picture belongs to.
 * Answers mostly pass through Parse, with Failure or ListFailure wording the log line when nothing
 * usable came. The methods are coroutines that take their strings by value, so the arguments
 * outlive each suspension.
 */
#include "services/social/FacebookController.h"

#include "common/result/Result.h"
#include "core/log/AppLog.h"
#include "engine/net/Http.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace zuviva {
namespace {

// The one slot behind Instance. As a function-local static it is built on first use, so it does
// not depend on the order in which other globals are initialised.
engine::Ref<FacebookController>& Registered() {
    static engine::Ref<FacebookController> instance;
    return instance;
}

// Shortens the network's word to its capital first letter: "female" becomes "F", and an empty
// value stays empty.
std::string Gender(const engine::Json& value) {
    const std::string text = value.AsString();
    if (text.empty())
        return {};
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text.front()))));
}

/// Why a result failed, for the log: never its raw text, which may carry the user's details.
std::string Failure(const SocialResult& result) {
    if (!result.error.empty())
        return "error: " + result.error;
    if (result.cancelled)
        return "cancelled";
    // Also reached when text did arrive but was not JSON, because callers come here whenever Parse
    // gives nothing.
    return "empty response";
}

/// Why a list could not be read, for the log: the error, never the answer's text.
std::string ListFailure(const SocialResult& result) {
    if (!result.error.empty())
        return "Error Response:\n" + result.error;
    if (result.cancelled)
        return "Cancelled Response";
    return "Null Response";
}

// Gives nothing both for a result that did not succeed and for text that is not JSON. The value it
// does give may be any JSON type, so a caller that needs an object has to check for one.
std::optional<engine::Json> Parse(const SocialResult& result) {
    if (!result.Succeeded())
        return std::nullopt;
    return engine::Json::TryParse(result.rawText);
}

} // namespace

std::string FBRequestData::ToString() const {
    return fmt::format("[FBGiftData: m_sender_id={}, m_sender_name={}, ObjectId={}]", Sender_id, Sender_name,
                       RequestId);
}

FacebookController::FacebookController(std::shared_ptr<SocialNetwork> sdk) : _sdk(std::move(sdk)) {}

void FacebookController::OnCreated() {
    Registered() = engine::Ref<FacebookController>::From(*this);
}

void FacebookController::OnDestroyed() {
    // A newer controller may have registered before this one is destroyed. Clearing the slot only
    // when it still points here keeps that newer one reachable through Instance.
    if (Registered().Weak().lock().get() == this)
        Registered() = {};
}

engine::Ref<FacebookController> FacebookController::Instance() {
    return Registered();
}

engine::Task<> FacebookController::InitFB(bool askForUserFriendsPermission) {
    // Stored before the first suspension and even when the SDK is already running, because Login
    // builds its permission list from it.
    _askForUserFriendsPermission = askForUserFriendsPermission;
    if (_sdk->IsInitialized()) {
        AppLog::Report("Facebook SDK already initialized");
    } else {
        AppLog::Report("Trying to initialize Facebook SDK, using app id: " + _sdk->AppId());
        co_await _sdk->Initialize();
    }
    AppLog::Report("Facebook SDK Initialized");
    // Runs on both paths, after initialisation has finished, so a repeated InitFB still reports
    // the app as active.
    _sdk->ActivateApp();
}

engine::Task<> FacebookController::OnResume() {
    // The app can come to the front before InitFB has run or finished, so the SDK is started here
    // if needed before the activation is reported.
    if (!_sdk->IsInitialized())
        co_await _sdk->Initialize();
    _sdk->ActivateApp();
}

bool FacebookController::IsLoggedIn() const {
    return _sdk->IsLoggedIn();
}

engine::Task<bool> FacebookController::Login() {
    std::vector<std::string> permissions{"public_profile", "email"};
    if (_askForUserFriendsPermission)
        permissions.emplace_back(Permissions::USER_FRIENDS);
    // Taken before the dialog opens, so logins that overlap can be told apart. If the first holds
    // 1 and a second raises _login to 2, the first finds 1 != 2 when it resumes and answers false.
    const int login = ++_login;
    if (reportAnalyticsEvent)
        reportAnalyticsEvent("Facebook Login Attempt");
    bool loggedIn = false;
    try {
        loggedIn = co_await _sdk->LogInWithReadPermissions(std::move(permissions));
        AppLog::Report(fmt::format("Facebook LogInWithReadPermissions completed. loginSuccess:{}", IsLoggedIn()));
    } catch (...) {
        // An exception from the SDK ends here and leaves loggedIn false, so callers see a failed
        // login as an answer and not as a throw.
        AppLog::ReportError("Facebook LogInWithReadPermissions failed: " + ErrorText(std::current_exception()));
    }
    // Both the dialog's answer and the SDK's own state must agree. A cancelled dialog therefore
    // counts as no login even if an older session is still valid.
    loggedIn = loggedIn && IsLoggedIn();
    if (loggedIn && reportAnalyticsEvent)
        reportAnalyticsEvent("Facebook Login Success");
    // A newer login has taken over and answers from its own dialog; this one answers false, so that only one caller
    // goes on to log in again, and nobody is left waiting.
    if (login != _login)
        co_return false;
    co_return loggedIn;
}

void FacebookController::Logout() {
    _sdk->LogOut();
    // Dropped together with the session, so UserFacebookData is empty while nobody is signed in
    // through here.
    _userData.reset();
}

engine::Task<bool> FacebookController::GetUserDetails() {
    const SocialResult result = co_await _sdk->Graph(GraphMethod::Get, std::string(USER_DETAILS_PATH), {});
    const auto json = Parse(result);
    // Valid JSON of another type, such as a list, is refused as well, since it holds no person.
    // The reason is logged and the session is ended, so a login without details does not linger.
    if (!json || !json->IsObject()) {
        AppLog::ReportError("HandleUserDetailsResults - " +
                            (json ? std::string("the response is not an object") : Failure(result)));
        Logout();
        co_return false;
    }
    AppLog::Report("Facebook user details received");
    FacebookData data = ReadPerson(*json);
    data.image_url.clear();
    // Copied before data is moved into _userData. The own picture is reset in the same step
    // because it may belong to the account that was signed in before.
    _userId = data.user_id;
    _userPicture.reset();
    _userData = std::move(data);
    co_return true;
}

// Shared by the player's details and the friend lists. Only the invitable friends' query asks for
// a picture, and the other callers clear image_url afterwards.
FacebookData FacebookController::ReadPerson(const engine::Json& entry) {
    FacebookData person;
    person.user_id = entry["id"].AsString();
    person.first_name = entry["first_name"].AsString();
    person.last_name = entry["last_name"].AsString();
    person.middle_name = entry["middle_name"].AsString();
    person.email = entry["email"].AsString();
    person.gender = Gender(entry["gender"]);
    person.image_url = entry["picture"]["data"]["url"].AsString();
    return person;
}

engine::Task<SpritePtr> FacebookController::GetUserPicture(std::string userId, int width, int height, bool useCache) {
    // The id picks the cache: other people are searched in the list, the player has a single slot.
    // A hit is returned whatever the size asked for; useCache only decides whether a freshly
    // loaded picture is stored.
    if (userId != _userId) {
        for (const auto& [id, picture] : _oppoPictures)
            if (id == userId)
                co_return picture;
    } else if (_userPicture) {
        co_return _userPicture;
    }
    const std::string url =
        fmt::format("{}/{}/picture?width={}&height={}", graphHost, engine::UrlEncode(userId), width, height);
    co_return co_await UserImage(url, width, height, useCache, std::move(userId));
}

engine::Task<SpritePtr> FacebookController::GetInviteFriendPicture(std::string friendId, std::string imageUrl) {
    for (const auto& [id, picture] : _oppoPictures)
        if (id == friendId) {
            AppLog::Report("Got image from cache " + friendId);
            co_return picture;
        }
    // Passes false for useCache, so the picture loaded here is not stored. Hits in the loop above
    // come from pictures that GetUserPicture kept.
    co_return co_await UserImage(std::move(imageUrl), 50, 50, false, std::move(friendId));
}

engine::Task<SpritePtr> FacebookController::UserImage(std::string url, int width, int height, bool useCache,
                                                      std::string userId) {
    SpritePtr picture;
    if (loadPicture) {
        try {
            // A missing loader, a throw and an empty picture all lead to the default image below.
            // That one is returned before the caching step, so the next request for the same
            // person tries to load again.
            picture = co_await loadPicture(url, width, height);
        } catch (...) {
            AppLog::Report("Cannot load image from url: " + url);
        }
    }
    if (!picture) {
        AppLog::Report("Cannot load facebook image: " + url + ". Using default image.");
        co_return DefaultFacebookImage;
    }
    if (useCache)
        Cache(userId, picture);
    co_return picture;
}

void FacebookController::Cache(const std::string& userId, SpritePtr picture) {
    if (userId == _userId) {
        _userPicture = std::move(picture);
        return;
    }
    // Removing the person's earlier entry first keeps one entry per id and moves a renewed picture
    // to the back. It must precede the size check: with 50 entries, renewing one leaves 49 and
    // evicts nobody, while a new id finds 50 and drops the oldest.
    std::erase_if(_oppoPictures, [&](const auto& entry) { return entry.first == userId; });
    if (_oppoPictures.size() >= OPPO_CACHE_SIZE)
        _oppoPictures.erase(_oppoPictures.begin());
    _oppoPictures.emplace_back(userId, std::move(picture));
}

bool FacebookController::CheckPermission(std::string_view name) const {
    if (!IsLoggedIn())
        return false;
    const auto token = _sdk->AccessToken();
    // The token may be absent even though the SDK says logged in, so it is tested before it is
    // asked.
    return token && token->HasPermission(name);
}

engine::Task<bool> FacebookController::GrantPermission(std::string name) {
    if (!IsLoggedIn())
        co_return false;
    if (CheckPermission(name))
        co_return true;
    // The dialog opens only for a permission the token lacks. Its own answer is ignored and the
    // token is checked again, because a player can finish the dialog and still decline the
    // permission. Unlike in Login, an exception here reaches the caller.
    co_await _sdk->LogInWithReadPermissions({name});
    co_return CheckPermission(name);
}

engine::Task<std::optional<std::vector<FacebookData>>> FacebookController::ReadFriends(std::string path,
                                                                                       bool invitable) {
    const SocialResult result = co_await _sdk->Graph(GraphMethod::Get, path, {});
    const auto json = Parse(result);
    if (!json) {
        AppLog::ReportError(ListFailure(result));
        // None means the list could not be read, while an empty vector means it was read and held
        // nobody. Callers rely on the difference.
        co_return std::nullopt;
    }
    const auto entries = (*json)["data"].Items();
    if (!invitable)
        AppLog::Report(fmt::format("Found {} facebook friends", entries.size()));
    std::vector<FacebookData> friends;
    for (const auto& entry : entries) {
        FacebookData person = ReadPerson(entry);
        // The app friends' query asks for no picture, so their address is cleared, and each one is
        // logged. Invitable friends skip both, as their list can run to 1000.
        if (!invitable) {
            person.image_url.clear();
            AppLog::Report("Found FB Friend: " + person.ToString());
        }
        friends.push_back(std::move(person));
    }
    co_return friends;
}

engine::Task<std::optional<std::vector<FacebookData>>> FacebookController::GetUserAppFriends() {
    // Being signed out counts as having no friends, not as a failed read, and no request is sent.
    if (!IsLoggedIn())
        co_return std::vector<FacebookData>{};
    co_return co_await ReadFriends("/me/friends?fields=first_name,last_name,email,middle_name,gender&limit=50", false);
}

engine::Task<std::optional<std::vector<FacebookData>>> FacebookController::GetUserInviteFriends() {
    co_return co_await ReadFriends(
        "/me/invitable_friends?fields=first_name,last_name,email,middle_name,gender,picture&limit=1000", true);
}

engine::Task<std::vector<std::string>> FacebookController::SendInviteFriends(int userId, std::string inviteText) {
    // Travels with the invite and comes back to the receiver as the request's data, where
    // GetUserAppRequests parses it as an object.
    const auto data = engine::Json::Object({{"type", "I"}, {"userId", userId}});
    const SocialResult result =
        co_await _sdk->OpenDialog(SocialDialog::AppRequest, {{"message", inviteText},
                                                             {"filters", R"(["app_non_users"])"},
                                                             {"data", data.Dump()},
                                                             {"title", "Invite Your Friends to play"}});
    // Stays empty when the dialog's answer cannot be parsed, so the caller sees a cancelled or
    // failed invite as nobody invited.
    std::vector<std::string> recipients;
    if (const auto json = Parse(result))
        for (const auto& id : (*json)["to"].Items())
            recipients.push_back(id.AsString());
    co_return recipients;
}

engine::Task<int> FacebookController::SendGiftToFriends(std::string senderName, std::vector<std::string> users) {
    AppLog::Report(fmt::format("facebook controller received send gift for: {}", users.size()));
    std::string to;
    // Joins the ids with commas and no trailing one: "11" and "22" give "11,22".
    for (const auto& user : users)
        to += (to.empty() ? "" : ",") + user;
    const SocialResult result = co_await _sdk->OpenDialog(
        SocialDialog::AppRequest, {{"message", senderName + " sent you free coins! Click to collect!"},
                                   {"to", to},
                                   {"data", "G"},
                                   {"title", ""}});
    const auto json = Parse(result);
    AppLog::Report(json ? "App request sent" : "App request: " + Failure(result));
    // Counts the recipients named in the answer, not the users passed in, since the player can
    // change the selection in the dialog. An unreadable answer counts as 0.
    co_return json ? static_cast<int>((*json)["to"].Items().size()) : 0;
}

engine::Task<std::optional<std::vector<FBRequestData>>> FacebookController::GetUserAppRequests() {
    const SocialResult result = co_await _sdk->Graph(GraphMethod::Get, "/me/apprequests", {});
    const auto json = Parse(result);
    if (!json) {
        AppLog::ReportError("GetAppRequestsCallback: " + Failure(result));
        co_return std::nullopt;
    }
    std::vector<FBRequestData> requests;
    for (const auto& entry : (*json)["data"].Items()) {
        FBRequestData request;
        request.RequestId = entry["id"].AsString();
        request.Message = entry["message"].AsString();
        request.Create_time = entry["created_time"].AsString();
        request.Sender_id = entry["from"]["id"].AsString();
        request.Sender_name = entry["from"]["name"].AsString();
        const std::string data = entry["data"].AsString();
        // Data comes in two forms. An object, as SendInviteFriends writes it, is kept as it is; a
        // bare letter, such as the "G" of SendGiftToFriends, is not JSON and is wrapped as an
        // object whose type is "G". Readers can thus look at type in both cases. Anything else
        // leaves Data null.
        if (auto parsed = engine::Json::TryParse(data); parsed && parsed->IsObject())
            request.Data = std::move(*parsed);
        else if (data == "G" || data == "I" || data == "P")
            request.Data = engine::Json::Object({{"type", data}});
        requests.push_back(std::move(request));
    }
    AppLog::Report(fmt::format("Found {} app requests", requests.size()));
    co_return requests;
}

engine::Task<bool> FacebookController::DeleteAppRequest(std::string id) {
    const SocialResult result = co_await _sdk->Graph(GraphMethod::Delete, id, {});
    if (!result.Succeeded())
        AppLog::Report("DeleteAppRequest result " + Failure(result));
    co_return result.Succeeded();
}

// Encoding keeps a value from breaking up the query: the title "A&B" goes in as "A%26B", where a
// raw "&" would start another parameter. The action must already contain its "?", because the
// title is appended with "&".
std::string FacebookController::ShareLink(std::string_view baseUrl, std::string_view ogAction, std::string_view title,
                                          std::string_view description, std::string_view imageUrl) {
    // The action is the page with its own query ("og/og_share.php?evt=1"); only the values we add are encoded.
    return fmt::format("{}/{}&title={}&desc={}&image={}", baseUrl, ogAction, engine::UrlEncode(title),
                       engine::UrlEncode(description), engine::UrlEncode(imageUrl));
}

engine::Task<bool> FacebookController::Share(std::string ogAction, std::string title, std::string description,
                                             std::string imageUrl) {
    const std::string link = ShareLink(FBBaseUrl, ogAction, title, description, imageUrl);
    AppLog::Report("Facebook OG share url: " + link);
    const SocialResult result = co_await _sdk->OpenDialog(SocialDialog::FeedShare, {{"link", link}});
    // True means that no error came back, not that a post was made.
    co_return result.error.empty();
}

bool FacebookController::SafeAppend(const std::string& key, const std::string& value, engine::Json& json) {
    // The member is tried on a copy, so json stays untouched when the result is too long. The
    // limit applies to the whole serialised text: 255 characters are accepted, 256 are not.
    engine::Json copy = json;
    copy.Set(key, value);
    const std::string text = copy.Dump();
    if (text.size() < 256) {
        json = std::move(copy);
        return true;
    }
    AppLog::ReportError(fmt::format("Canvas Pay RequestId field:{} exceeds char limit and will be discarded. length:{}",
                                    key, text.size()));
    return false;
}

engine::Task<SocialPaymentResult> FacebookController::PurchaseItem(std::string itemId, std::string loginToken,
                                                                   std::string cashierVersion, int userId) {
    const std::string product =
        fmt::format("{}?pId={}&v={}&z=1", InGameProducts, engine::UrlEncode(itemId), engine::UrlEncode(cashierVersion));
    engine::Json requestId = engine::Json::Object({{"package_id", itemId}, {"ltn", loginToken}});
    // The package and the login token are put in without a length check. The two members after
    // them are optional, and the user id is tried first, so it gets the remaining room before rId
    // does.
    SafeAppend("user_id", std::to_string(userId), requestId);
    // Ticks are 100-nanosecond steps counted from the start of year 1.
    constexpr std::int64_t ticksBeforeUnixEpoch = 621'355'968'000'000'000;
    // One millisecond is 10,000 ticks. One second after the Unix epoch, 1,000 ms, gives
    // 621355968000000000 + 10,000,000.
    const std::int64_t ticks = ticksBeforeUnixEpoch + engine::Time::UtcMilliseconds() * 10'000;
    SafeAppend("rId", std::to_string(ticks), requestId);
    // Logs the product address only; the request id carries the login token and stays out of the
    // log.
    AppLog::Report("Canvas.Pay invoked with product: " + product);
    const SocialResult result = co_await _sdk->OpenDialog(
        SocialDialog::CanvasPayment,
        {{"product", product}, {"action", "purchaseitem"}, {"quantity", "1"}, {"requestId", requestId.Dump()}});
    // Checked before the error, so a player who backs out is reported as canceled even if error
    // text came along. Neither cancelled nor failed results reach the empty-text check, which
    // throws instead of returning a result.
    if (result.cancelled) {
        AppLog::Report("Canvas.Pay Canceled");
        co_return SocialPaymentResult{.canceled = true};
    }
    if (!result.error.empty()) {
        AppLog::ReportError("Canvas.Pay Error: " + result.error);
        co_return SocialPaymentResult{};
    }
    if (result.rawText.empty())
        throw std::runtime_error("Canvas.Pay Empty Response");
    // An answer that is no object has no status, which is a failed payment.
    const engine::Json json = engine::Json::TryParse(result.rawText).value_or(engine::Json());
    const std::string status = json["status"].AsString();
    if (status.empty() || status == "failed")
        co_return SocialPaymentResult{};
    // The payment was started but has not settled, so it is neither success nor failure. Any
    // status other than this, "failed" or an empty one counts as paid.
    if (status == "initiated")
        co_return SocialPaymentResult{.latePayment = true};
    AppLog::Report("Canvas.Pay Successful");
    co_return SocialPaymentResult{.success = true,
                                  .paymentId = json["payment_id"].AsString(),
                                  .signedRequest = json["signed_request"].AsString()};
}

void FacebookController::UpdateAchievement(std::string id) {
    if (!_sdk->IsInitialized() || !IsLoggedIn()) {
        AppLog::Report("Trying to post achievement to FB - but FB is not initialized or not logged in");
        return;
    }
    AppLog::Report("Publishing FB achievement with id " + id);
    // The lambda captures nothing and takes the SDK and the id by value, so its coroutine frame
    // owns both. It can finish after this method has returned, without touching the controller.
    std::ignore = [](std::shared_ptr<SocialNetwork> sdk, std::string achievement) static -> engine::Task<> {
        const SocialResult result =
            co_await sdk->Graph(GraphMethod::Post, "/me/achievements", {{"achievement", achievement}});
        AppLog::Report(result.error.empty() && !result.cancelled ? "FB achievement published"
                                                                 : "FB achievement error: " + Failure(result));
    }(_sdk, std::move(id));
}

void FacebookController::LogAppEvent(std::string logEvent, SocialNetwork::Fields parameters,
                                     std::optional<float> valueToSum) {
    // Built for the log only: a=1 and b=2 become "a=1;b=2". It has to be done before the
    // parameters are moved into the SDK call, which also puts "FB_" in front of the name.
    std::string joined;
    for (const auto& [key, value] : parameters)
        joined += (joined.empty() ? "" : ";") + key + "=" + value;
    AppLog::Report(fmt::format("FBAppEvent Name={}, params={}", logEvent, joined));
    _sdk->LogAppEvent("FB_" + logEvent, std::move(parameters), valueToSum);
}

void FacebookController::SetAdvertiserIdCollection(bool enabled) {
    _sdk->SetAdvertiserIdCollection(enabled);
}

} // namespace zuviva
