#pragma once

#include "engine/anim/clips/Clip.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/missions/models/MissionModels.h"

#include <string>

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace zuviva::missions {

class AdHocMissionEndGameBannerView;

/// Puts the play mission on the end-game banner when the banner starts, and marks the mission expired when its
/// countdown ends there.
class AdHocMissionEndGameBannerController final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<AdHocMissionEndGameBannerController>& description);

    void MissionExpired();
    void OnLastMissionViewUpdate(const MissionPtr& missionModel);
    void CloseBanner();

    const MissionPtr& MissionModel() const { return _missionModel; }

protected:
    void OnStart() override;

private:
    MissionType _missionType = MissionType::Play;
    MissionPtr _missionModel;
    engine::Ref<AdHocMissionEndGameBannerView> _view;
    bool _isInRotatingBanner = false;
};

/// The mission banner under the match results: icon, countdown, the active challenge's title and its bar filled
/// from where it last stood, or the completed mark, and a claim button that leads to the mission popup.
class AdHocMissionEndGameBannerView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<AdHocMissionEndGameBannerView>& description);

    void Initialized(engine::Ref<AdHocMissionEndGameBannerController> controller, MissionClock endDate, int progress,
                     int thresholds, std::string challengeType);
    engine::Task<> SetMissionView();
    engine::Task<> SetFillAndText(int progress, int threshold);
    void StartTimer();
    void MissionExpired();
    void PlayInAnimation();
    void PlayOutAnimation();
    void ClaimButtonClicked();

    const engine::Ref<engine::ui::Text>& ProgressBarText() const { return _progressBarText; }
    const engine::Ref<engine::ui::Image>& ProgressBarFill() const { return _progressBarFill; }
    bool IsCompletedShown() const;

    engine::Event<> OnClaimButtonClicked;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void StopTimer();
    void ShowMissionIcon();

    engine::Ref<engine::ui::Image> _adHocMissionImage;
    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::ui::Text> _challengeTypeText;
    engine::Ref<engine::Node> _progressBar;
    engine::Ref<engine::ui::Image> _progressBarFill;
    engine::Ref<engine::ui::Text> _progressBarText;
    engine::Ref<engine::Node> _toolTipEndGame;
    engine::Ref<engine::Node> _toolTipInGame;
    engine::Ref<engine::Node> _completed;
    engine::Ref<engine::ui::Button> _claimButton;
    engine::ClipKey _gameEndInAnimmation;
    engine::ClipKey _gameEndOutAnimation;

    engine::Ref<AdHocMissionEndGameBannerController> _controller;
    int _progress = 0;
    int _thresholds = 0;
    std::string _challengeType;
    MissionClock _endDate{};
    engine::SubscriptionId _claimSubscription = 0;
    engine::CancellationSource _timerCancel;
};

} // namespace zuviva::missions
