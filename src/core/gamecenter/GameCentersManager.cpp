/*
 * Passes login and achievement progress to the platform's game center and sets the shared
 * instances of three components. An adaptor turns an achievement into a percentage and gives it to
 * the shared manager, which forwards it only while the player is logged in. The editor's adaptor
 * only logs.
 */
#include "core/gamecenter/GameCentersManager.h"

#include "comms/models/records/AvatarRecords.h"
#include "core/log/LoggerController.h"
#include "platform/PlatformServices.h"
#include "platform/gamecenter/GameCenter.h"

namespace zuviva {

namespace {

void Log(std::string_view message) {
    if (auto logger = LoggerController::Instance())
        logger->Log(message);
}

GameCenter& Service() {
    // The platform's game center must be set before the manager is used, since it is dereferenced
    // here.
    return *Platform().gameCenter;
}

} // namespace

void GameCentersManager::OnCreated() {
    // The first live manager stays the shared one; another takes its place only once that one is
    // gone.
    if (!_instance.lock())
        _instance = std::static_pointer_cast<GameCentersManager>(SharedFromThis());
}

void GameCentersManager::Login(std::function<void(bool success)> loginDone) {
    Log("Trying to login to Game Center...");
    // The callback is moved into the handler, which holds no reference to the manager and so does
    // not depend on its lifetime.
    Service().Authenticate([loginDone = std::move(loginDone)](bool success, const std::string& playerName) {
        Log(success ? "Game Center login success. User name: " + playerName : "Game Center login failed");
        if (loginDone)
            loginDone(success);
    });
}

bool GameCentersManager::IsLoggedIn() const {
    return Service().IsAuthenticated();
}

void GameCentersManager::ShowNativeAchievementsScreen() {
    if (IsLoggedIn())
        Service().ShowAchievements();
}

void GameCentersManager::UpdateAchievementProgress(std::string_view achievementId, double progress) {
    // Progress reported while logged out is dropped, not kept for a later login.
    if (IsLoggedIn())
        Service().ReportProgress(achievementId, progress);
}

double AchievementsAdaptor::Percent(const Achievement& ac) {
    // Converting to double keeps the fraction: a counter of 3 and a total of 8 give 37.5. The
    // total must not be zero, and the result is not capped at 100.
    return static_cast<double>(ac.m_counter) * 100.0 / static_cast<double>(ac.m_total);
}

void AndroidAchievementsAdaptor::UpdateAchievement(const Achievement& ac) {
    // Without a manager the update is dropped.
    if (auto manager = GameCentersManager::Instance())
        manager->UpdateAchievementProgress(ac.m_google_id, Percent(ac));
}

void iOSAchievementsAdaptor::UpdateAchievement(const Achievement& ac) {
    if (auto manager = GameCentersManager::Instance())
        manager->UpdateAchievementProgress(ac.m_apple_id, Percent(ac));
}

void EditorAchievementsAdaptor::UpdateAchievement(const Achievement& ac) {
    Log("Achievement updated in Editor " + ac.m_name);
}

void CommonSocialController::OnCreated() {
    // Unlike the manager's, this instance is replaced by each newly created one.
    _instance = std::static_pointer_cast<CommonSocialController>(SharedFromThis());
}

void CommonMAvatarController::OnCreated() {
    _instance = std::static_pointer_cast<CommonMAvatarController>(SharedFromThis());
}

void RegisterGameCenters() {
    engine::RegisterComponent<GameCentersManager>("GameCentersManager");
}

} // namespace zuviva
