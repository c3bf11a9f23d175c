#pragma once

#include "common/time/TimeSpan.h"
#include "economy/store/StoreController.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/missions/models/MissionModels.h"

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {
class LobbyTableView;
class SimpleNotificationView;
} // namespace zuviva

namespace zuviva::missions {

class AdHocMissionLobbyBannerView;

/// Keeps the lobby's mission banner and the mission marks on the lobby's tables up to date: it fetches the missions
/// when the banner shows, redraws on every fetch, and asks for the next mission once the shown one has ended.
class AdHocMissionLobbyBannerController final : public engine::Component {
public:
    static constexpr int TIMES_OUT = 10;
    /// How long after a mission's end the next one is asked for.
    static constexpr std::chrono::milliseconds NEXT_MISSION_DELAY{2000};

    static void Describe(engine::ComponentDescription<AdHocMissionLobbyBannerController>& description);

    void FindLobbyTablesAndSetMissionIconStateOnTables();
    void RefreshMissionLobby(std::optional<bool> result);
    void MissionExpired();
    engine::Task<> TryFetchNewMission();

    const MissionPtr& MissionModel() const { return _missionModel; }
    ChallengePtr GetChallengeModel() const { return _missionModel ? _missionModel->GetActiveChallenge() : nullptr; }
    TimeSpan GetTimeSpan() const;
    int GetMissionMinLevel() const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void MarkTables(const std::vector<engine::Ref<LobbyTableView>>& tables) const;

    MissionType _missionType = MissionType::Play;
    MissionPtr _missionModel;
    engine::Ref<AdHocMissionLobbyBannerView> _view;
    std::vector<engine::Ref<LobbyTableView>> _tables;
    engine::CancellationSource _cancel;
};

/// The lobby's mission banner: locked below the missions' level, "Coming Soon" without a running mission, and
/// otherwise the mission's icon with its countdown and a badge of the challenge prizes waiting. A tap opens the
/// mission popup through the missions' in-app message zone.
class AdHocMissionLobbyBannerView final : public engine::Component {
public:
    static constexpr std::string_view COMING_SOON = "Coming Soon";

    static void Describe(engine::ComponentDescription<AdHocMissionLobbyBannerView>& description);

    void CheckMissionStatusAndSetView();
    /// Shows the mission picture once it has arrived; before that the banner keeps its own.
    void ShowMissionIcon();
    void ChangeViewAccordingToMissionStatus();
    /// Stops the countdown, so that it cannot overwrite the message a second later.
    void SetupLock(std::optional<std::string> customMessage = std::nullopt);
    void SetupUnlocked();
    void StartTimer(TimeSpan missionTimeSpan);
    void SetIconWhiteness(bool locked);
    void Clear();
    void ButtonClicked();
    void OnClaimMissionReward(const PurchaseSuccessData& purchaseSuccessData);

    std::string RibbonText() const;
    bool IsButtonInteractable() const;
    bool IsLockShown() const;
    bool IsCounting() const { return _counting; }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void StopTimer();
    bool IsUnderMissionMinLevel() const;

    engine::Ref<engine::ui::Image> _dynamicImage;
    engine::Ref<engine::ui::Image> _lockImage;
    engine::Ref<engine::ui::Image> _missionLobbyEmptyImage;
    engine::Ref<engine::ui::Image> _ribbonImage;
    std::string _missionLobbyDefaultSprite;
    engine::Ref<engine::ui::Text> _ribbonText;
    engine::Ref<SimpleNotificationView> _counterIndication;
    glm::vec4 _lockedColor{0.55f, 0.58f, 0.7f, 1};
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<AdHocMissionLobbyBannerController> _controller;
    std::optional<engine::Sprite> _defaultSprite;
    std::shared_ptr<int> _listeners;
    engine::CancellationSource _timerCancel;
    bool _counting = false;
};

} // namespace zuviva::missions
