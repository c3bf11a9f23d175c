/*
 * Keeps the mini-game's footer button in step with MiniGameModel. Model events, two countdowns and
 * the active-plans reply all lead to UpdateMinigameButton, which redraws from the model's current
 * values and ignores what the event carried. It settles locked or unlocked first;
 * ShowMinigameButton then sets text, badge and indicator, and its result decides whether the
 * button can be pressed. Subscriptions are made in OnEnabled and given back in OnDisabled, which
 * also ends the countdowns. A press disables the button, asks the controller to open the game and
 * leaves it to a delayed redraw to enable the button again.
 */
#include "features/minigames/views/MiniGameFooterButton.h"

#include "common/timers/Timer.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/controls/Selectable.h"
#include "features/minigames/app/ZuvivaAdapter.h"
#include "features/minigames/app/ZuvivaMiniGameController.h"
#include "features/minigames/controllers/MiniGamesController.h"
#include "features/minigames/models/MiniGameConfig.h"
#include "features/minigames/models/MiniGameModel.h"
#include "ims/service/BgIMSController.h"
#include "ims/views/BgIMSImage.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace zuviva {

namespace {

// Counted from the end of an opening attempt, not from the press: the redraw that may enable the
// button again waits this long.
constexpr engine::Seconds PRESS_COOLDOWN{1};

} // namespace

void FooterButton_Minigame::Describe(engine::ComponentDescription<FooterButton_Minigame>& description) {
    DescribeButton(description);
    description.Field("_minigameImsButton", &FooterButton_Minigame::_minigameImsButton)
        .Action("OnMinigameClick", &FooterButton_Minigame::OnMinigameClick);
}

int FooterButton_Minigame::MinLevel() const {
    return Bg::M().Get<MiniGameConfig>()->minigameMinLevel;
}

// Redraws first, because changes raised while the button was disabled were not heard.
void FooterButton_Minigame::OnEnabled() {
    UpdateMinigameButton();
    const auto& model = MiniGameModel::Instance();
    const auto update = [this] { UpdateMinigameButton(); };
    const auto expiration = model->onExpiration.Subscribe(*this, update);
    const auto quit = model->onGameQuit.Subscribe(*this, update);
    const auto disqualified = model->onGameDisqualified.Subscribe(*this, update);
    const auto revived = model->onGameRevived.Subscribe(*this, update);
    const auto collected = model->onPrizesCollected.Subscribe(*this, update);
    const auto state = model->onStateChanged.Subscribe(*this, [this](const std::string&) { UpdateMinigameButton(); });
    // The closure holds its own copy of the model handle, so each subscription goes back to the
    // model it came from, whatever Instance() returns by then.
    _subscriptions.push_back([model, expiration, quit, disqualified, revived, collected, state] {
        model->onExpiration.Unsubscribe(expiration);
        model->onGameQuit.Unsubscribe(quit);
        model->onGameDisqualified.Unsubscribe(disqualified);
        model->onGameRevived.Unsubscribe(revived);
        model->onPrizesCollected.Unsubscribe(collected);
        model->onStateChanged.Unsubscribe(state);
    });
    if (auto bridge = Bg::HasC() ? Bg::C().Find<ZuvivaMiniGameController>() : nullptr) {
        const auto plans = bridge->OnActivePlansCommandReceived.Subscribe(*this, update);
        // Held weakly, so the button does not keep the controller alive; if the controller has
        // gone, there is nothing to unsubscribe from.
        _subscriptions.push_back([weak = std::weak_ptr<ZuvivaMiniGameController>(bridge), plans] {
            if (auto live = weak.lock())
                live->OnActivePlansCommandReceived.Unsubscribe(plans);
        });
    }
}

// The list is emptied before its closures run, so no closure runs twice and the next OnEnabled
// starts with an empty list.
void FooterButton_Minigame::OnDisabled() {
    DisposeCooldownTimer();
    for (auto& stop : std::exchange(_subscriptions, {}))
        stop();
}

bool FooterButton_Minigame::FeatureViewShown() const {
    // The model's popup handle, which nothing writes: the running game keeps its own.
    const auto& popup = MiniGameModel::Instance()->MiniGamePopupRef;
    return popup && popup.As<ZuvivaQuorvaleOverlayWrapper>();
}

// Ends both countdowns, the plan's as well as the cool-down's. ShowMinigameButton calls it before
// new ones are made, or each redraw would add further timers.
void FooterButton_Minigame::DisposeCooldownTimer() {
    Timer::Dispose(_minigameCooldownTimer);
    Timer::Dispose(_planEndTimer);
}

void FooterButton_Minigame::WatchPlanEnd(std::int64_t secondsLeft) {
    // Whole seconds, as the plan's end is counted; a look that finds the plan still running starts another watch.
    const auto steps = static_cast<int>(std::clamp<std::int64_t>(secondsLeft, 1, std::numeric_limits<int>::max()));
    // With 90 seconds left the timer gets 90 one-second steps. Zero or less becomes one step, and
    // a count too large for int is cut to the largest int.
    _planEndTimer = Timer::Create(1, steps, [this] {
        // Cleared before the redraw, since the redraw may store a new timer in this same member
        // and a later reset would drop it.
        _planEndTimer.reset();
        UpdateMinigameButton();
    });
    _planEndTimer->TieTo(*this).Start();
}

void FooterButton_Minigame::UpdateMinigameButton() {
    // Hidden up front because the paths for a locked button, no plan and an ended plan return
    // without touching it; UpdateIndicator shows it again when the game is ready.
    ShowNode(_indicator, false);
    if (IsLocked()) {
        engine::LogInfo("[MiniGameBanner] State: locked");
        SetupLock();
        return;
    }
    engine::LogInfo("[MiniGameBanner] State: unlocked");
    SetupUnlocked();
    const bool pressable = ShowMinigameButton();
    SetInteractable(pressable);
    // A zone is looked up just for a pressable button. Without one the method stops here and the
    // present picture stays.
    auto zone = pressable && Bg::HasC() && Bg::C().ims ? Bg::C().ims->GetIZoneByLocation(MINIGAME_ZONE) : nullptr;
    if (!zone) {
        engine::LogInfo("[MiniGameBanner] mini game iZone is null");
        return;
    }
    // Redraws are frequent, so the picture is loaded again only if the zone differs from the one
    // already shown. The task is not awaited; FillPicture reports its own failures.
    if (_minigameImsButton && _minigameImsButton->Zone() != zone)
        std::ignore = FillPicture(_minigameImsButton, std::move(zone));
}

// Static, with both arguments by value: the coroutine keeps what it needs and does not depend on
// the button while it waits.
engine::Task<> FooterButton_Minigame::FillPicture(engine::Ref<BgIMSImage> image,
                                                  std::shared_ptr<IMSInteractionZone> zone) {
    // The button keeps its own picture when the zone's cannot be had.
    try {
        co_await image->Init(std::move(zone));
    } catch (const std::exception& error) {
        Bg::ReportError(fmt::format("[MiniGameBanner] The mini game's picture could not be had: {}", error.what()));
    }
}

bool FooterButton_Minigame::ShowMinigameButton() {
    if (IsLocked())
        return false;
    const auto& model = MiniGameModel::Instance();
    // A missing model counts as no plan, so past the check below the model can be dereferenced.
    const auto plan = model ? model->ActivePlan : std::nullopt;
    engine::LogInfo("[MiniGameBanner] MiniGameModel.Instance.ActivePlan = {}",
                    plan ? std::to_string(*plan) : std::string("null"));
    if (!plan) {
        ShowNode(_newIcon, false);
        SetText(std::string(BANNER_COMING_SOON_TXT));
        return false;
    }
    SetText(Bg::M().Get<MiniGameConfig>()->minigameName);
    DisposeCooldownTimer();
    // The controller's clock, which also decides when the plan has expired: read apart, the two could disagree
    // for up to a second, and the expiry's refresh would leave an ended plan's button pressable.
    const std::int64_t secondsLeft = model->EndDate - MiniGamesController::GetCurrentUnixTimestamp();
    engine::LogInfo("[MiniGameBanner] seconds left: {}", secondsLeft);
    // An ended plan keeps the game's name but gets no new timer, and the false result makes the
    // button unpressable.
    if (secondsLeft <= 0)
        return false;
    WatchPlanEnd(secondsLeft);
    // Whole days, rounded down: 13 days and 23 hours is 1206000 seconds, which gives 13 and keeps
    // the badge; at 1209600 seconds the result is 14 and the badge goes.
    const std::int64_t daysSinceStart = (engine::Time::UtcSeconds() - model->StartDate) / 86400;
    ShowNode(_newIcon, daysSinceStart < NEW_BADGE_DAYS);
    UpdateIndicator();
    return true;
}

void FooterButton_Minigame::UpdateIndicator() {
    const auto& model = MiniGameModel::Instance();
    if (!model->IsInCoolDown()) {
        ShowNode(_indicator, true);
        PlayIndicatorState(true);
        return;
    }
    ShowNode(_indicator, false);
    PlayIndicatorState(false);
    // The clock is read again after IsInCoolDown, so the cool-down may have run out in between;
    // the timer still gets at least one step and the redraw follows.
    const auto left = model->CooldownEndDate() - MiniGameModel::UnixTimestamp();
    _minigameCooldownTimer = Timer::Create(1, static_cast<int>(std::max<std::int64_t>(left, 1)), [this] {
        // Cleared first, so that IsCoolingDown turns false and a timer made by the redraw is kept.
        _minigameCooldownTimer.reset();
        UpdateMinigameButton();
    });
    _minigameCooldownTimer->TieTo(*this).Start();
}

void FooterButton_Minigame::OnMinigameClick() {
    if (_button && !_button->Interactable())
        return;
    std::ignore = OpenMiniGame();
}

engine::Task<> FooterButton_Minigame::OpenMiniGame() {
    SetInteractable(false);
    // Runs on every way out of this coroutine: success, no controller, failure or cancellation.
    // Without it the button would stay disabled after an early exit.
    engine::ScopeGuard release(
        [self = engine::Ref<FooterButton_Minigame>(std::static_pointer_cast<FooterButton_Minigame>(SharedFromThis()))] {
            // The lambda captures nothing and takes the button as a parameter, so the waiting
            // coroutine owns its reference and does not read a closure that ends with the guard.
            std::ignore = [](engine::Ref<FooterButton_Minigame> button) static -> engine::Task<> {
                co_await engine::Delay(PRESS_COOLDOWN);
                // A full redraw instead of simply enabling, since the plan may have ended or the
                // button been locked during the wait.
                if (auto live = button.Lock())
                    live->UpdateMinigameButton();
            }(self);
        });
    auto controller = MiniGamesController::Instance();
    if (!controller)
        co_return;
    try {
        co_await controller->SendNACommandAndCacheDisplayedGems();
    } catch (const engine::TaskCanceled&) {
        // Cancellation is passed on, not logged as a failure to open.
        throw;
    } catch (const std::exception& failure) {
        engine::LogError("The mini-game did not open: {}", failure.what());
    }
}

} // namespace zuviva
