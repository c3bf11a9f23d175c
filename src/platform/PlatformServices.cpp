/*
 * Builds the default set of platform services and gives access to the shared one. The header only
 * forward-declares the interfaces, so the concrete classes are included here, where turning them
 * into interface pointers needs their full definitions.
 */
#include "platform/PlatformServices.h"

#include "platform/ads/DesktopAdNetwork.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/Attribution.h"
#include "platform/analytics/ProductAnalytics.h"
#include "platform/gamecenter/GameCenter.h"
#include "platform/haptics/Haptics.h"
#include "platform/opener/UrlOpener.h"
#include "platform/prompts/StoreReview.h"
#include "platform/prompts/TrackingPermission.h"
#include "platform/push/DesktopPushService.h"
#include "platform/push/LocalNotifications.h"
#include "platform/share/PhoneShare.h"
#include "platform/social/DesktopSocialNetwork.h"
#include "platform/store/DesktopStore.h"

#include "engine/object/Service.h"

namespace zuviva {

// Each member is filled here. The store, ads, social and push services are made by the engine's
// object factory and the rest by std::make_shared; callers see a shared pointer to the interface
// either way.
PlatformServices::PlatformServices()
    : store(engine::Object::Create<DesktopStore>()),
      ads(engine::Object::Create<DesktopAdNetwork>()),
      social(engine::Object::Create<DesktopSocialNetwork>()),
      apple(std::make_shared<NoAppleSignIn>()),
      push(engine::Object::Create<DesktopPushService>()),
      notifications(std::make_shared<DesktopLocalNotifications>()),
      analytics(std::make_shared<RecordingAnalytics>()),
      productAnalytics(std::make_shared<RecordingProductAnalytics>()),
      attribution(std::make_shared<RecordingAttribution>()),
      review(std::make_shared<DesktopStoreReview>()),
      tracking(std::make_shared<NoTrackingPrompt>()),
      opener(std::make_shared<SystemUrlOpener>()),
      haptics(std::make_shared<DesktopHaptics>()),
      gameCenter(std::make_shared<NoGameCenter>()),
      shareSheet(std::make_shared<DesktopShareSheet>()),
      intents(std::make_shared<DesktopMessageIntents>()),
      apps(std::make_shared<DesktopInstalledApps>()),
      appLinks(std::make_shared<DesktopAppLinks>()) {}

// Returns the set by reference, so a member replaced through it is replaced for later callers as
// well.
PlatformServices& Platform() {
    return engine::Service<PlatformServices>();
}

} // namespace zuviva
