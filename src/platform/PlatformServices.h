#pragma once

#include <memory>

namespace zuviva {

class AdNetwork;
class AnalyticsService;
class AppLinks;
class AppleSignIn;
class Attribution;
class GameCenter;
class Haptics;
class InstalledApps;
class LocalNotifications;
class MessageIntents;
class ProductAnalytics;
class PushService;
class SocialNetwork;
class PhoneStore;
class ShareSheet;
class StoreReview;
class TrackingPermission;
class UrlOpener;

/// The phone's services that the app calls, one of each for the whole process: `Platform().store`.
///
/// Made with the desktop's stand-ins; a test installs its own set with `engine::Services::Install`.
struct PlatformServices {
    PlatformServices();

    std::shared_ptr<PhoneStore> store;
    std::shared_ptr<AdNetwork> ads;
    std::shared_ptr<SocialNetwork> social;
    std::shared_ptr<AppleSignIn> apple;
    std::shared_ptr<PushService> push;
    std::shared_ptr<LocalNotifications> notifications;
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<ProductAnalytics> productAnalytics;
    std::shared_ptr<Attribution> attribution;
    std::shared_ptr<StoreReview> review;
    std::shared_ptr<TrackingPermission> tracking;
    std::shared_ptr<UrlOpener> opener;
    std::shared_ptr<Haptics> haptics;
    std::shared_ptr<GameCenter> gameCenter;
    std::shared_ptr<ShareSheet> shareSheet;
    std::shared_ptr<MessageIntents> intents;
    std::shared_ptr<InstalledApps> apps;
    std::shared_ptr<AppLinks> appLinks;
};

PlatformServices& Platform();

} // namespace zuviva
