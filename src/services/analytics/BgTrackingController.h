#pragma once

#include "core/app/BgController.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/prompts/TrackingPermission.h"

#include <functional>
#include <memory>
#include <string>

namespace zuviva {

class BgFacebookController;
class LocalDataModel;
class PlayerModel;
class ProductAnalytics;
class TrackingManager;

/// What the rest of the app calls for attribution and social-network events and for the tracking prompt.
class BgTrackingController {
public:
    static constexpr std::string_view NEW_USER_EVENTS = "NEW_USER_EVENTS";
    static constexpr std::string_view FUNNEL_LOGIN_SUCCESS = "FUNNEL_LOGIN_SUCCESS";

    /// The start-up and play milestones that attribution once counted; kept so the numbers stay reserved.
    enum class TrackingEvent {
        ClientLoaded = 0,
        StartLoadImages = 1,
        EndLoadImages = 2,
        EndLoadAssets = 3,
        Startup = 4,
        ShowLobby = 5,
        FirstConnectToServer = 6,
        ConnectToServer = 7,
        StartLoadXML = 8,
        EndLoadXML = 9,
        StartGame1 = 10,
        StartGame2 = 11,
        StartGame3 = 12,
        StartGame5 = 13,
        Played25Games = 14,
        Played25Games7Days = 15,
        PlayedTournament = 16,
        PlayedTournament7Days = 17,
        Played1000Tables = 18,
        Played1000Tables7Days = 19,
        Done1 = 20,
        Done2 = 21,
        Done3 = 22,
        FirstRoll = 23,
        SendGetRooms11 = 24,
        SendLogin9 = 25,
        LoginSuccess10 = 26,
        SecondDayLogin = 27,
        GetRoomsSuccess12 = 28,
        Levelup3 = 29,
        Levelup10 = 30,
        Levelup12 = 31,
        Levelup15 = 32,
        Levelup12Games7Days = 33,
        EndGame1 = 34,
        EndGame2 = 35,
        EndGame3 = 36,
        EndGame5 = 37,
    };

    struct Setup {
        std::shared_ptr<TrackingManager> manager;
        std::shared_ptr<PlayerModel> player;
        std::shared_ptr<LocalDataModel> localData;
        std::function<std::shared_ptr<BgFacebookController>()> facebook;
    };

    /// Puts the attribution service's device id into the player model, which the login request carries.
    explicit BgTrackingController(Setup setup);

    /// Starts attribution for the logged-in user.
    void Init(int userId);
    TrackingStatus GetIDFAStatus() const;
    void RequestIDFA(bool forceRequest);
    void TrackAppsFlyerEvent(const std::string& eventName);
    void TrackPurchase(double priceUsd);
    void TrackIncrementalEvent(const std::string& eventName, int value, std::vector<int> milestones);
    /// A social-network event with "name" = the value, and the same as an analytics event.
    void TrackFbEvent(const std::string& eventName, const std::string& paramValue);
    /// A social-network event; "NEW_USER_EVENTS" goes once per new user.
    void TrackFbEvent(const std::string& eventName, const std::string& paramKey, const std::string& paramValue);
    /// Every login success.
    void OnLoginSuccess();

    TrackingManager& Manager() const { return *_setup.manager; }

private:
    Setup _setup;
};

/// The product analytics reporter. Its event reporting is off for good; the user's identity and properties are
/// still sent.
class AnalyticsController final : public IInitializable {
public:
    AnalyticsController(std::shared_ptr<ProductAnalytics> service, std::shared_ptr<PlayerModel> player);

    void Initialize() override;
    /// Tracks nothing while reporting is off, which it always is.
    void ReportEvent(const std::string& eventName, const EventParameters& properties = {});
    void OnUserChange(int newId, int previousId);
    bool IsEnabled() const { return _isEnabled; }
    void Flush();

private:
    std::shared_ptr<ProductAnalytics> _service;
    std::shared_ptr<PlayerModel> _player;
    std::shared_ptr<int> _subscriptions = std::make_shared<int>();
    bool _isEnabled = false;
};

} // namespace zuviva
