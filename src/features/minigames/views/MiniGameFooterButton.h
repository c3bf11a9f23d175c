#pragma once

#include "engine/async/Task.h"
#include "lobby/footer/FeatureFooterButton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace zuviva {

class BgIMSImage;
struct IMSInteractionZone;
class Timer;

/// The mini-game's footer button: locked, "Coming Soon" without a plan, the game's name (with the "new" badge in a
/// plan's first two weeks) and a wiggling indicator while it is ready, no indicator through a cool-down, and not
/// pressable once the plan has ended. A press opens the game.
class FooterButton_Minigame final : public FeatureFooterButton {
public:
    static constexpr std::int64_t NEW_BADGE_DAYS = 14;
    static constexpr std::string_view MINIGAME_ZONE = "L7";

    static void Describe(engine::ComponentDescription<FooterButton_Minigame>& description);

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
