#pragma once

#include "engine/async/Event.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

class BgIMSHandler;
class BgIMSImage;
class CounterIndicationView;
struct QuestModel;

/// What the lobby's quest banner shows.
enum class QuestBannerState { Locked = 0, Active = 1, ComingSoon = 2 };

std::string_view ToString(QuestBannerState state);

/// Locked below the quest's level, active with a running or completed quest, and coming soon without one.
QuestBannerState ResolveQuestBannerState(int playerLevel, int minLevel, bool hasQuest);

/// The stages of a quest whose prize waits to be claimed.
int CountStagesToCollect(const QuestModel* quest);

/// The quest's banner in the lobby footer: the quest's name and the picture of its in-app message zone while a quest
/// runs, a red counter of the stages to claim, and otherwise the level that unlocks it or "Coming Soon". It redraws
/// on every lobby refresh and whenever new quests come.
class QuestLobbyBannerView final : public engine::Component {
public:
    static constexpr std::string_view COLLECT_CHAR = "C";
    static constexpr int COLLECT_COUNT_DEFAULT_VALUE = 0;
    static constexpr std::string_view BANNER_LOCATION = "L3";

    static void Describe(engine::ComponentDescription<QuestLobbyBannerView>& description);

    void SetNotificationView();
    void CheckStateAndChangeView();
    void ChangeViewAccordingToState(QuestBannerState state);
    void OnNewBannerDataArrive(const std::string& location);
    void TryGetQuestIzoneAndSetImage();
    /// Opens the quest through the lobby; bound to the banner's button.
    void OnBannerClicked();

    QuestBannerState State() const { return _state; }

protected:
    void OnStart() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void SetIMSImageState(bool shouldEnable);
    void StopListening();

    engine::Ref<CounterIndicationView> _notificationView;
    engine::Ref<BgIMSImage> _imsImage;
    engine::Ref<engine::ui::Text> _ribbonText;
    engine::Ref<engine::ui::Image> _bannerImage;
    engine::Ref<engine::ui::Image> _lockImage;
    engine::Ref<engine::ui::Image> _mapImage;
    std::string _centerMapBanner;
    std::string _emptyMapBanner;
    glm::vec4 _lockedColor{0.55f, 0.58f, 0.7f, 1};
    glm::vec4 _unlockedColor{1, 1, 1, 1};

    QuestBannerState _state = QuestBannerState::Locked;
    std::weak_ptr<BgIMSHandler> _handler;
    engine::SubscriptionId _bannerSubscription = 0;
};

} // namespace zuviva
