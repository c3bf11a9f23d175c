#pragma once

namespace zuviva {

class BgController;

/// Attribution and the analytics service's events.
void InstallTracking(BgController& root);
/// Push and local notifications, and the push id's command.
void InstallNotifications(BgController& root);
/// The social network's sign-in and Apple's beside it.
void InstallSocial(BgController& root);
/// Rewarded videos and interstitials, paused with the app.
void InstallAds(BgController& root);
/// The product analytics reporter.
void InstallAnalytics(BgController& root);
void InstallRateUs(BgController& root);
/// The player's settings and profile screens, the account dialogs and the account commands.
void InstallAccount(BgController& root);

} // namespace zuviva
