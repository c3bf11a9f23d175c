#pragma once

#include "economy/goods/GoodsController.h"
#include "economy/goods/views/IGoodsView.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Node;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class BgIMSHandler;
class BgIMSImage;
class CollectiblesAlbumModel;
struct IMSInteractionZone;
class Timer;

/// A feature's button in the lobby footer: locked below the feature's level ("Unlock at lvl 8", tinted, with the
/// lock), "Coming Soon" while the feature has nothing to open, and otherwise the feature's name. It is also where
/// the feature's goods fly while it is on screen.
class FeatureFooterButton : public engine::Component, public IGoodsTarget {
public:
    static constexpr std::string_view BANNER_UNLOCKES_AT_LEVEL_TXT = "Unlock at lvl ";
    static constexpr std::string_view BANNER_COMING_SOON_TXT = "Coming Soon";

    bool IsLocked() const;
    bool isActive() const override;
    glm::vec2 targetPosition() const;

protected:
    template <typename D>
    static void DescribeButton(engine::ComponentDescription<D>& description) {
        description
            .Required("_button", static_cast<engine::Ref<engine::ui::Button> D::*>(&FeatureFooterButton::_button))
            .Required("_text", static_cast<engine::Ref<engine::ui::Text> D::*>(&FeatureFooterButton::_text))
            .Field("_icon", static_cast<engine::Ref<engine::ui::Image> D::*>(&FeatureFooterButton::_icon))
            .Field("_newIcon", static_cast<engine::Ref<engine::Node> D::*>(&FeatureFooterButton::_newIcon))
            .Field("_indicator", static_cast<engine::Ref<engine::Node> D::*>(&FeatureFooterButton::_indicator))
            .Field("_lockParent", static_cast<engine::Ref<engine::Node> D::*>(&FeatureFooterButton::_lockParent));
    }

    virtual int MinLevel() const = 0;
    void SetupLock();
    void SetupUnlocked();
    void SetIconWhiteness(bool locked);
    void SetText(const std::string& text);
    void ShowNode(const engine::Ref<engine::Node>& node, bool shown);
    void SetInteractable(bool interactable);
    /// Plays "wiggle" or "idle" on the first animator under the button.
    void PlayIndicatorState(bool wiggle);
    /// Whether the feature's own view is on top, which takes the goods instead.
    virtual bool FeatureViewShown() const { return false; }

    void OnEnabled() override;
    void OnDisabled() override;

    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::Node> _newIcon;
    engine::Ref<engine::Node> _indicator;
    engine::Ref<engine::Node> _lockParent;
    bool _registered = false;
};

/// The album's footer button: the album's name, cross-fading with its countdown in its last ten days, "Ended" in
/// its post-view days, a badge while packs wait; a press opens the album.
class FooterButton_Collectibles final : public FeatureFooterButton, public IPacksFlyTarget {
public:
    static constexpr float TEXT_CYCLE_SPEED = 0.5f;
    static constexpr float TEXT_CYCLE_BUFFER = 3;
    static constexpr std::int64_t COUNTDOWN_DAYS = 10;
    static constexpr std::int64_t NEW_BADGE_DAYS = 14;
    /// The in-app message zone whose picture the button wears.
    static constexpr std::string_view BANNER_LOCATION = "L8";

    static void Describe(engine::ComponentDescription<FooterButton_Collectibles>& description);

    GoodsType goodsType() const override { return GoodsType::Pack; }
    glm::vec2 Position() const override { return targetPosition(); }

    void UpdateAlbumButton();
    /// New banner data for the button's zone refreshes it; other zones' are not its business.
    void UpdateAlbumButtonOnBannerDataArrive(const std::string& newBannerLocation);
    /// Whether a press may open the album; sets the texts and badges on the way.
    bool ShowCollectiblesButton();
    void OnCollectiblesClick();
    void UpdateCollectiblePacksIndicator();
    bool IsCycling() const { return _cycling; }
    const std::string& TimerText() const;

    /// Where the button finds the current album; by default the albums' host. A picture of the lobby sets its own.
    static inline std::function<std::shared_ptr<CollectiblesAlbumModel>(bool includePostView)> currentAlbum;

    /// The album's name up to its first " - ".
    static std::string GetAlbumName(const std::string& name);

protected:
    int MinLevel() const override;
    bool FeatureViewShown() const override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Task<> OpenAlbum();
    engine::Task<> TextCycle();
    void OnAlbumTimerEnd();
    void StartCountdown(std::int64_t secondsLeft);
    void UpdateCollectiblesTimer();
    void StopTimers();
    void FillPictureFromZone();

    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<BgIMSImage> _colletiblesImsButton;
    std::shared_ptr<Timer> _collectiblesTimer;
    std::shared_ptr<Timer> _collectiblesJokerTimer;
    bool _cycling = false;
    int _cycleRun = 0;
    std::optional<int> _endedAlbumId;
    std::optional<engine::SubscriptionId> _albumsSubscription;
    std::optional<engine::SubscriptionId> _packsSubscription;
    std::weak_ptr<CollectiblesAlbumModel> _packsAlbum;
    std::weak_ptr<BgIMSHandler> _bannerHandler;
    engine::SubscriptionId _bannerSubscription = 0;
};

/// The mini-game's footer button: locked, "Coming Soon" without a plan, the game's name (with the "new" badge in a
/// plan's first two weeks) and a wiggling indicator while it is ready, no indicator through a cool-down, and not
/// pressable once the plan has ended. A press opens the game; gems won elsewhere fly to it.
class FooterButton_Minigame final : public FeatureFooterButton {
public:
    static constexpr std::int64_t NEW_BADGE_DAYS = 14;
    static constexpr std::string_view MINIGAME_ZONE = "L7";

    static void Describe(engine::ComponentDescription<FooterButton_Minigame>& description);

    GoodsType goodsType() const override { return GoodsType::MiniGameSecondaryCurrency; }
    void UpdateMinigameButton();
    bool ShowMinigameButton();
    void UpdateIndicator();
    void OnMinigameClick();
    bool IsCoolingDown() const { return _minigameCooldownTimer != nullptr; }

protected:
    int MinLevel() const override;
    bool FeatureViewShown() const override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Task<> OpenMiniGame();
    static engine::Task<> FillPicture(engine::Ref<BgIMSImage> image, std::shared_ptr<IMSInteractionZone> zone);
    void DisposeCooldownTimer();
    /// Looks at the button again once the plan has ended, so that an ended plan is not pressable in the lobby.
    void WatchPlanEnd(std::int64_t secondsLeft);

    engine::Ref<BgIMSImage> _minigameImsButton;
    std::shared_ptr<Timer> _minigameCooldownTimer;
    std::shared_ptr<Timer> _planEndTimer;
    std::vector<std::function<void()>> _subscriptions;
};

} // namespace zuviva
