#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace zuviva {

struct Achievement;

/// The bridge to the phone's game-centre service. The first one created is `Instance`; the app makes none.
class GameCentersManager final : public engine::Component {
public:
    static std::shared_ptr<GameCentersManager> Instance() { return _instance.lock(); }

    /// Signs the local player in and tells `loginDone` whether it worked.
    void Login(std::function<void(bool success)> loginDone);
    bool IsLoggedIn() const;
    void Logout() {}
    /// Only while signed in.
    void ShowNativeAchievementsScreen();
    /// Reports `progress` percent of the achievement; only while signed in.
    void UpdateAchievementProgress(std::string_view achievementId, double progress);

protected:
    void OnCreated() override;

private:
    static inline std::weak_ptr<GameCentersManager> _instance;
};

/// Sends an achievement's progress to one service.
class AchievementsAdaptor {
public:
    virtual ~AchievementsAdaptor() = default;
    virtual void UpdateAchievement(const Achievement& ac) = 0;

protected:
    /// The counter as a percentage of the total, in double precision; a total of 0 gives a value that is not finite.
    static double Percent(const Achievement& ac);
};

/// Through the game centre, under the achievement's id of the one phone platform.
class AndroidAchievementsAdaptor final : public AchievementsAdaptor {
public:
    void UpdateAchievement(const Achievement& ac) override;
};

/// Through the game centre, under the achievement's id of the other phone platform.
class iOSAchievementsAdaptor final : public AchievementsAdaptor { // NOLINT(readability-identifier-naming)
public:
    void UpdateAchievement(const Achievement& ac) override;
};

/// Only logs.
class EditorAchievementsAdaptor final : public AchievementsAdaptor {
public:
    void UpdateAchievement(const Achievement& ac) override;
};

/// The social network keeps no achievements.
class FBAchievementsAdaptor final : public AchievementsAdaptor {
public:
    void UpdateAchievement(const Achievement&) override {}
};

/// The shared host on whose component the social sharing runs its picture-making routines. Abstract: the latest
/// one created is `Instance`, and the app makes none.
class CommonSocialController : public engine::Component {
public:
    static std::shared_ptr<CommonSocialController> Instance() { return _instance.lock(); }

protected:
    CommonSocialController() = default;
    void OnCreated() override;

private:
    static inline std::weak_ptr<CommonSocialController> _instance;
};

/// The shared supplier of avatar objects. Abstract: the latest one created is `Instance`, and the app makes none.
class CommonMAvatarController : public engine::Component {
public:
    static std::shared_ptr<CommonMAvatarController> Instance() { return _instance.lock(); }

    /// A new avatar object made for `id`, placed under `parent`.
    virtual engine::Ref<engine::Node> GetPrefabByID(std::string_view id, const engine::Ref<engine::Node>& parent) = 0;

protected:
    CommonMAvatarController() = default;
    void OnCreated() override;

private:
    static inline std::weak_ptr<CommonMAvatarController> _instance;
};

void RegisterGameCenters();

} // namespace zuviva
