/*
 * Drives the app's Facebook features: it creates the API object, signs the player in and out, and
 * keeps the result in the player model. OnCreated must run first, since signing in, sharing and
 * the request calls use api without a check, and Init then completes the SDK's start-up. Connect
 * goes through Login, LoginFlow and LoginIfRequired, and Disconnect through LogOut. Errors during
 * a sign-in are logged and come back as a result, while Share and GetUserPicture throw.
 */
#include "services/social/BgFacebookController.h"

#include "common/result/Result.h"
#include "comms/models/player/PlayerModel.h"
#include "core/log/AppLog.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/ScopeGuard.h"
#include "engine/net/Http.h"
#include "services/social/FacebookController.h"

#include <fmt/format.h>

#include <stdexcept>

namespace zuviva {
namespace {

std::string EventName(FacebookShareEventId id) {
    switch (id) {
    case FacebookShareEventId::LEVEL_UP_EVENT:
        return "LEVEL_UP_EVENT";
    case FacebookShareEventId::CASH_GAME_WIN_EVENT:
        return "CASH_GAME_WIN_EVENT";
    case FacebookShareEventId::TOURNAMENT_ROUND_WIN_EVENT:
        return "TOURNAMENT_ROUND_WIN_EVENT";
    case FacebookShareEventId::TOURNAMENT_WIN_EVENT:
        return "TOURNAMENT_WIN_EVENT";
    case FacebookShareEventId::CONTEST_WIN_EVENT:
        return "CONTEST_WIN_EVENT";
    case FacebookShareEventId::PLAY_WITH_FRIEND_WIN_EVENT:
        return "PLAY_WITH_FRIEND_WIN_EVENT";
    case FacebookShareEventId::RACE_WIN_EVENT:
        return "RACE_WIN_EVENT";
    case FacebookShareEventId::PIGGY_WIN_EVENT:
        return "PIGGY_WIN_EVENT";
    case FacebookShareEventId::MEGA_BONUS_EVENT:
        return "MEGA_BONUS_EVENT";
    case FacebookShareEventId::SERIES_WIN_EVENT:
        return "SERIES_WIN_EVENT";
    }
    // A value without an enumerator falls out of the switch and is named by its number, so an
    // error message still tells which event it was.
    return std::to_string(static_cast<int>(id));
}

// The search goes on behind the inserted text, so a replacement that contains the mark is not
// replaced again. The mark in from must not be empty, because an empty one matches everywhere and
// the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

// Share fills the marks in the link: [L] with the player's level, [F] with the opponent's
// nickname. An event without an entry, such as MEGA_BONUS_EVENT, makes Share throw.
ShareEventsMap::ShareEventsMap() {
    using enum FacebookShareEventId;
    Add(LEVEL_UP_EVENT, "LEVEL [L], here I come!",
        "I just advanced to the next level! Look out everyone… I’m moving my way up to become the Velmora!",
        "og/og_share.php?evt=1&lel=[L]", "app_assets/shareGraphics/fb_brag_lvlup_4_400px.png");
    Add(CASH_GAME_WIN_EVENT, "We have a WINNER!", "I just won a game of Velmora Zorivivava! Click now to join the fun!",
        "og/og_share.php?evt=2", "app_assets/shareGraphics/fb_brag_game-won2.png");
    Add(TOURNAMENT_ROUND_WIN_EVENT, "Compete now in a Velmora Tournament!",
        "I just won a ticket to compete in a Tournament! Join now and see if you have what it takes to win!",
        "og/og_share.php?evt=3", "app_assets/shareGraphics/fb_brag_round-won2.png");
    Add(TOURNAMENT_WIN_EVENT, "Tournament Win!",
        "I just won a Velmora Zorivivava Tournament! Who dares to challenge me now??", "og/og_share.php?evt=4",
        "app_assets/shareGraphics/fb_brag_tournament-won7.png");
    Add(CONTEST_WIN_EVENT, "Contest Win!", "I just won a Zorivivava CONTEST! Do YOU also have what it takes to win?!",
        "og/og_share.php?evt=5", "app_assets/shareGraphics/fb_brag_contest-won.png");
    Add(PLAY_WITH_FRIEND_WIN_EVENT, "Beat your friends!", "I just knocked out [F] in Zorivivava... Wanna be next?!",
        "og/og_share.php?evt=6&frd=[F]", "app_assets/shareGraphics/fb_brag_play_with_friend-won.png");
    Add(RACE_WIN_EVENT, "I just won the Zorivivava Race!!!", "Awesome thrill, come play Zorivivava with Pros!",
        "og/og_share.php?evt=7", "app_assets/shareGraphics/fb_brag_race-won.png");
    Add(PIGGY_WIN_EVENT, "Piggy Bank Blast!", "I just broke my piggy and got FREE COINS! You can too!]",
        "og/og_share.php?evt=8", "app_assets/shareGraphics/fb_brag_piggy-won.png");
}

void ShareEventsMap::Add(FacebookShareEventId eventId, std::string title, std::string description, std::string url,
                         std::string imageUrl) {
    mapping[eventId] = {std::move(title), std::move(description), std::move(url), std::move(imageUrl)};
}

BgFacebookController::BgFacebookController(Setup setup) : _setup(std::move(setup)) {}

void BgFacebookController::OnCreated() {
    _setup.sdk->SetAppIds({_setup.appId}, 0);
    api = engine::Object::Create<FacebookController>(_setup.sdk);
    api->reportAnalyticsEvent = _setup.reportAnalyticsEvent;
    api->graphHost = _setup.graphHost;
    // Captures the SDK handle itself and not this, so a picture can be loaded without reaching
    // into this controller.
    api->loadPicture = [sdk = _setup.sdk](std::string url, int width, int height) {
        return sdk->LoadPicture(std::move(url), width, height);
    };
}

void BgFacebookController::OnDestroyed() {
    if (api)
        api->Destroy();
}

engine::Task<> BgFacebookController::Init() {
    // These are set before InitFB is awaited, so the start-up already finds them in place.
    api->FBBaseUrl = _setup.baseUrl;
    api->InGameProducts = _setup.inGameProducts;
    api->DefaultFacebookImage = _setup.defaultImage;
    AppLog::Report("BgFacebookController Init start. api:FacebookController baseUrl:" + api->FBBaseUrl);
    co_await api->InitFB(false);
    AppLog::Report(fmt::format("FB Sdk initialized for app:{} isLoggedIn:{}", _setup.sdk->AppId(), api->IsLoggedIn()));
}

// True without any dialog when a session exists. Otherwise forceLogin decides: true asks the
// player, false leaves them a guest and returns false.
engine::Task<bool> BgFacebookController::LoginIfRequired(bool forceLogin) {
    if (api->IsLoggedIn()) {
        AppLog::Report("LoginToFacebook aborted, user is already logged in");
        co_return true;
    }
    if (forceLogin) {
        AppLog::Report("LoginToFacebook invoked executing LoginWithPermissions");
        co_return co_await api->Login();
    }
    AppLog::Report("Facebook login skipped, using guest");
    co_return false;
}

engine::Task<FacebookData> BgFacebookController::GetUserDetails() {
    // A call that succeeds but leaves no data counts as a failure too, which also makes the
    // dereference below valid.
    if (!co_await api->GetUserDetails() || !api->UserFacebookData())
        throw std::runtime_error("GetUserDetails Failed");
    co_return *api->UserFacebookData();
}

engine::Task<bool> BgFacebookController::Login(bool forceLogin) {
    PlayerModel& player = *_setup.player;
    AppLog::Report(fmt::format("Facebook Login Start. api.IsLoggedIn:{} hasUserData:{}", api->IsLoggedIn(),
                               player.fbUserData.has_value()));
    // A sign-in still to come asks the player first, and the preloader would cover its dialog.
    if (!forceLogin || api->IsLoggedIn())
        ShowPreloader();
    // Runs on every way out, including an error or a cancellation. It also hides when nothing was
    // shown, for example when a forced sign-in is declined, so hidePreloader must cope with that.
    auto hide = engine::ScopeGuard([hidePreloader = _setup.hidePreloader] {
        if (hidePreloader)
            hidePreloader();
    });
    // Cleared first, so a failed sign-in leaves no details of an earlier one behind.
    player.fbUserData.reset();
    try {
        co_return co_await LoginFlow(forceLogin);
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (...) {
        AppLog::ReportError("Facebook Login Error:" + ErrorText(std::current_exception()));
    }
    co_return player.IsConnectedToFacebook();
}

// Does nothing while the splash is up. Both callbacks are optional, and without isSplashShown the
// splash counts as not shown.
void BgFacebookController::ShowPreloader() const {
    if (_setup.showPreloader && !(_setup.isSplashShown && _setup.isSplashShown()))
        _setup.showPreloader(0.8f);
}

engine::Task<bool> BgFacebookController::LoginFlow(bool forceLogin) {
    PlayerModel& player = *_setup.player;
    const bool loggedIn = co_await LoginIfRequired(forceLogin);
    AppLog::Report(fmt::format("Facebook user isLoggedIn: {} api.IsLoggedIn:{}", loggedIn, api->IsLoggedIn()));
    if (!loggedIn)
        co_return false;
    // After a forced sign-in with a dialog this is the first preloader, because Login held it
    // back; with an existing session it is the second request to show it.
    ShowPreloader();
    FacebookData data;
    try {
        data = co_await GetUserDetails();
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (...) {
        AppLog::ReportError(fmt::format("Facebook GetUserDetails Error:{} error:{}", api->IsLoggedIn(),
                                        ErrorText(std::current_exception())));
        // The session is not closed here, so the API may still be signed in, and the next attempt
        // then goes straight to the details without a dialog.
        co_return false;
    }
    AppLog::Report(fmt::format("Facebook GetUserDetails Success - api.IsLoggedIn: {}", api->IsLoggedIn()));
    if (data.gender.empty())
        data.gender = "c";
    player.fbUserData = std::move(data);
    AppLog::Report("Facebook Login Complete");
    co_return player.IsConnectedToFacebook();
}

void BgFacebookController::LogOut() {
    _setup.player->fbUserData.reset();
    api->Logout();
    AppLog::Report(fmt::format("Facebook Logout. api.IsLoggedIn:{}", api->IsLoggedIn()));
}

engine::Task<bool> BgFacebookController::Connect() {
    // A cancelled sign-in leaves through this await, so neither callback runs; a declined and a
    // failed one both show the error.
    const bool connected = co_await Login(true);
    if (connected) {
        if (_setup.switchUser)
            _setup.switchUser(true);
    } else if (_setup.showError) {
        _setup.showError("Could not login to facebook");
    }
    co_return connected;
}

void BgFacebookController::Disconnect() {
    // Comes first, so the player's Facebook data is already gone when switchUser runs.
    LogOut();
    if (_setup.switchUser)
        _setup.switchUser(false);
}

void BgFacebookController::LogEvent(std::string name, SocialNetwork::Fields parameters,
                                    std::optional<float> valueToSum) {
    api->LogAppEvent(std::move(name), std::move(parameters), valueToSum);
}

void BgFacebookController::OnIdfaStateChange(bool value) {
    try {
        api->SetAdvertiserIdCollection(value);
    } catch (...) {
        // The error ends here, so a failing SDK call does not reach the code that reports the
        // change.
        AppLog::ReportError("OnIdfaStateChange Error - " + ErrorText(std::current_exception()));
    }
}

engine::Task<> BgFacebookController::Share(FacebookShareEventId eventId) {
    const PlayerModel& player = *_setup.player;
    if (!player.IsConnectedToFacebook())
        throw std::runtime_error("no Share as user is not connected to facebook. id:" + EventName(eventId));
    const auto entry = shareData.mapping.find(eventId);
    if (entry == shareData.mapping.end())
        throw std::runtime_error("no ShareEventData matches id:" + EventName(eventId));
    // A copy, so the entry keeps its marks for the next share. At level 12, evt=1&lel=[L] becomes
    // evt=1&lel=12. Names are encoded, so A&B goes in as A%26B and cannot start a new parameter.
    std::string link = entry->second.url;
    ReplaceAll(link, "[L]", std::to_string(player.level()));
    ReplaceAll(link, "[N]", engine::UrlEncode(player.fbUserData->first_name));
    ReplaceAll(link, "[F]", engine::UrlEncode(_setup.opponentNickname ? _setup.opponentNickname() : ""));
    // Refers into the map across the await and is read again for the error text, so the entry must
    // stay until the share has ended.
    const ShareEventData& data = entry->second;
    if (!co_await api->Share(link, data.title, data.description, data.imageUrl))
        throw std::runtime_error("Share Failed. event:" + EventName(eventId) + "  data:" + data.title);
}

engine::Task<int> BgFacebookController::SendGiftToFriends(std::string senderName, std::vector<std::string> users) {
    co_return co_await api->SendGiftToFriends(std::move(senderName), std::move(users));
}

engine::Task<std::vector<FBRequestData>> BgFacebookController::GetUserAppRequests() {
    auto requests = co_await api->GetUserAppRequests();
    // No value means that the request failed; an empty list is a normal answer and is returned.
    if (!requests)
        throw std::runtime_error("GetUserAppRequests failed");
    co_return std::move(*requests);
}

engine::Task<> BgFacebookController::DeleteAppRequest(std::string id) {
    // The id is passed without a move because the error text still needs it.
    if (!co_await api->DeleteAppRequest(id))
        throw std::runtime_error("DeleteAppRequest Failed id:" + id);
}

engine::Task<std::vector<std::string>> BgFacebookController::SendInviteFriends(std::string inviteText) {
    co_return co_await api->SendInviteFriends(_setup.player->user_id(), std::move(inviteText));
}

engine::Task<SpritePtr> BgFacebookController::GetUserPicture(std::string userId, int width, int height, bool useCache) {
    auto picture = co_await api->GetUserPicture(std::move(userId), width, height, useCache);
    if (!picture)
        throw std::runtime_error("no picture came back");
    co_return picture;
}

engine::Promise<SpritePtr> BgFacebookController::GetUserPicture(const std::string& fbId, int width, int height,
                                                                bool allowCache) {
    // Picks the coroutine by its exact type: both overloads accept these arguments, so a plain
    // call would be ambiguous. Its by-value string gives the download its own copy of fbId, so the
    // caller's string need not outlive the call.
    engine::Task<SpritePtr> (BgFacebookController::*download)(std::string, int, int, bool) =
        &BgFacebookController::GetUserPicture;
    return (this->*download)(fbId, width, height, allowCache);
}

} // namespace zuviva
