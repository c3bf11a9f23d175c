#pragma once

#include "common/events/Callback.h"
#include "economy/goods/views/IGoodsView.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "lobby/footer/FeatureFooterButton.h"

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
class PackCounters;
struct IMSInteractionZone;
class Timer;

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

    glm::vec2 Position() const override { return targetPosition(); }
    /// The album button enabled last that stands on screen for packs to land on (`isActive`); none otherwise.
    static engine::Ref<FooterButton_Collectibles> ShownForPacks();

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
    /// Each pack that lands on the button, wherever it flew from, wiggles its badge again.
    std::optional<Callback<int>> _packsLanding;
    std::weak_ptr<PackCounters> _counters;
};

} // namespace zuviva
