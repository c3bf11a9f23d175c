#include "features/albums/views/FooterButtons.h"

#include "common/timers/Timer.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/albums/comms/AlbumCommands.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/views/CollectiblesView.h"
#include "features/minigames/app/ZuvivaAdapter.h"
#include "features/minigames/app/ZuvivaMiniGameController.h"
#include "features/minigames/controllers/MiniGamesController.h"
#include "features/minigames/models/MiniGameModel.h"
#include "ims/IMSController.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/service/BgIMSController.h"
#include "ims/views/BgIMSImage.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/widgets/SimpleNotificationView.h"

#include <algorithm>
#include <limits>

namespace zuviva {
namespace {

constexpr glm::vec4 UNLOCKED_COLOR{1, 1, 1, 1};
constexpr glm::vec4 LOCKED_COLOR{0.55f, 0.58f, 0.7f, 1};
constexpr float PRESS_PRELOADER_ALPHA = 0.6f;
constexpr engine::Seconds PRESS_COOLDOWN{1};
constexpr std::int64_t SECONDS_PER_DAY = 24 * 60 * 60;

std::int64_t NowSeconds() {
    return engine::Time::UtcMilliseconds() / 1000;
}

std::shared_ptr<BgCollectiblesController> Host() {
    return BgCollectiblesController::Current();
}

AlbumPtr CurrentAlbum(bool includePostView) {
    if (FooterButton_Collectibles::currentAlbum)
        return FooterButton_Collectibles::currentAlbum(includePostView);
    auto host = Host();
    return host ? host->controller()->GetCurrentAlbum(includePostView) : nullptr;
}

} // namespace

bool FeatureFooterButton::IsLocked() const {
    return Bg::M().player->level() < MinLevel();
}

bool FeatureFooterButton::isActive() const {
    const auto node = GetNode();
    if (!node || !node->ActiveInHierarchy())
        return false;
    const auto& active = Bg::C().popups->ActivePopup();
    if (!active)
        return true;
    return !FeatureViewShown() && active.As<PurchaseSuccessfulPopup>();
}

glm::vec2 FeatureFooterButton::targetPosition() const {
    const auto node = GetNode();
    if (!node)
        return {};
    const auto position = node->WorldPosition();
    return {position.x, position.y};
}

void FeatureFooterButton::SetText(const std::string& text) {
    if (_text)
        _text->SetText(text);
}

void FeatureFooterButton::ShowNode(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto locked = node.Lock())
        locked->SetActive(shown);
}

void FeatureFooterButton::SetInteractable(bool interactable) {
    if (_button)
        _button->SetInteractable(interactable);
}

void FeatureFooterButton::SetupLock() {
    SetInteractable(false);
    SetText(std::string(BANNER_UNLOCKES_AT_LEVEL_TXT) + std::to_string(MinLevel()));
    ShowNode(_lockParent, true);
    SetIconWhiteness(true);
}

void FeatureFooterButton::SetupUnlocked() {
    SetInteractable(true);
    ShowNode(_lockParent, false);
    SetIconWhiteness(false);
}

void FeatureFooterButton::SetIconWhiteness(bool locked) {
    if (_icon)
        _icon->SetColor(locked ? LOCKED_COLOR : UNLOCKED_COLOR);
}

void FeatureFooterButton::PlayIndicatorState(bool wiggle) {
    if (const auto node = GetNode())
        if (auto animator = node->GetComponentInChildren<engine::Animator>())
            animator->Play(wiggle ? "wiggle" : "idle");
}

void FeatureFooterButton::OnEnabled() {
    if (Bg::HasC() && Bg::C().goods && !_registered) {
        Bg::C().goods->RegisterAsGoodsTarget(std::dynamic_pointer_cast<IGoodsTarget>(SharedFromThis()));
        _registered = true;
    }
}

void FeatureFooterButton::OnDisabled() {
    if (_registered && Bg::HasC() && Bg::C().goods)
        Bg::C().goods->UnregisterAsGoodsTarget(std::dynamic_pointer_cast<IGoodsTarget>(SharedFromThis()));
    _registered = false;
}

void FooterButton_Collectibles::Describe(engine::ComponentDescription<FooterButton_Collectibles>& description) {
    DescribeButton(description);
    description.Field("_timerText", &FooterButton_Collectibles::_timerText)
        .Field("_colletiblesImsButton", &FooterButton_Collectibles::_colletiblesImsButton)
        .Action("OnCollectiblesClick", &FooterButton_Collectibles::OnCollectiblesClick);
}

int FooterButton_Collectibles::MinLevel() const {
    return Bg::M().lobby->albumMinLevel;
}

bool FooterButton_Collectibles::FeatureViewShown() const {
    return bool(Bg::C().popups->ActivePopup().As<BgCollectiblesView>());
}

const std::string& FooterButton_Collectibles::TimerText() const {
    static const std::string none;
    return _timerText ? _timerText->Value() : none;
}

std::string FooterButton_Collectibles::GetAlbumName(const std::string& name) {
    const auto dash = name.find(" - ");
    return dash == std::string::npos ? name : name.substr(0, dash);
}

void FooterButton_Collectibles::OnEnabled() {
    FeatureFooterButton::OnEnabled();
    UpdateAlbumButton();
    if (auto host = Host()) {
        _albumsSubscription = host->onAlbumsChanged.Subscribe(*this, [this] { UpdateAlbumButton(); });
        if (auto album = host->controller()->GetCurrentAlbum(false)) {
            _packsSubscription =
                album->onPacksAmountChanged.Subscribe(*this, [this] { UpdateCollectiblePacksIndicator(); });
            _packsAlbum = album;
        }
    }
    if (Bg::HasC()) {
        _packsLanding = Callback<int>::Owned(*this, [this](int) { UpdateCollectiblePacksIndicator(); });
        Bg::V().OnTotalPacksDisplayedNumberUpdate.Add(*_packsLanding);
    }
    if (const auto handler = std::dynamic_pointer_cast<BgIMSHandler>(IMSController::Instance())) {
        _bannerHandler = handler;
        _bannerSubscription = handler->OnNewBannerDataArrived.Subscribe(
            *this, [this](const std::string& location) { UpdateAlbumButtonOnBannerDataArrive(location); });
    }
}

void FooterButton_Collectibles::OnDisabled() {
    StopTimers();
    ++_cycleRun;
    _cycling = false;
    if (auto host = Host(); host && _albumsSubscription)
        host->onAlbumsChanged.Unsubscribe(*std::exchange(_albumsSubscription, std::nullopt));
    if (auto album = _packsAlbum.lock(); album && _packsSubscription)
        album->onPacksAmountChanged.Unsubscribe(*_packsSubscription);
    _packsSubscription.reset();
    if (auto handler = _bannerHandler.lock(); handler && _bannerSubscription)
        handler->OnNewBannerDataArrived.Unsubscribe(_bannerSubscription);
    _bannerSubscription = 0;
    _bannerHandler.reset();
    if (_packsLanding && Bg::HasC())
        Bg::V().OnTotalPacksDisplayedNumberUpdate.Remove(*_packsLanding);
    _packsLanding.reset();
    FeatureFooterButton::OnDisabled();
}

void FooterButton_Collectibles::UpdateAlbumButtonOnBannerDataArrive(const std::string& newBannerLocation) {
    if (newBannerLocation == BANNER_LOCATION)
        UpdateAlbumButton();
}

void FooterButton_Collectibles::StopTimers() {
    for (auto* timer : {&_collectiblesTimer, &_collectiblesJokerTimer})
        if (*timer) {
            (*timer)->Clear();
            timer->reset();
        }
}

void FooterButton_Collectibles::UpdateAlbumButton() {
    ShowNode(_indicator, false);
    if (IsLocked()) {
        SetupLock();
        return;
    }
    SetupUnlocked();
    const bool pressable = ShowCollectiblesButton();
    SetInteractable(pressable);
    if (pressable)
        FillPictureFromZone();
}

void FooterButton_Collectibles::FillPictureFromZone() {
    auto zone = Bg::HasC() && Bg::C().ims ? Bg::C().ims->GetIZoneByLocation(BANNER_LOCATION) : nullptr;
    if (!zone || !_colletiblesImsButton || _colletiblesImsButton->Zone() == zone)
        return;
    // Without the zone's picture the button keeps its own.
    std::ignore = [](engine::Ref<BgIMSImage> image, std::shared_ptr<IMSInteractionZone> zone) static -> engine::Task<> {
        try {
            if (image)
                co_await image->Init(std::move(zone));
        } catch (const std::exception& error) {
            Bg::ReportError(fmt::format("The album button's picture could not be had: {}", error.what()));
        }
    }(_colletiblesImsButton, std::move(zone));
}

bool FooterButton_Collectibles::ShowCollectiblesButton() {
    _endedAlbumId.reset();
    if (IsLocked())
        return false;
    const auto album = CurrentAlbum(true);
    if (!album) {
        ShowNode(_newIcon, false);
        SetText(std::string(BANNER_COMING_SOON_TXT));
        if (_timerText)
            _timerText->SetText("");
        return false;
    }
    SetText(GetAlbumName(album->albumName));
    StopTimers();
    if (_timerText)
        _timerText->SetText("");
    const std::int64_t now = NowSeconds();
    if (album->endDate <= now) {
        if (album->postViewDate <= now)
            return false;
        ShowNode(_newIcon, false);
        SetText("Ended");
        ShowNode(_indicator, false);
        // No album runs in these days: a press opens this one by its id.
        _endedAlbumId = album->id;
    } else {
        const std::int64_t secondsLeft = album->endDate - now;
        const std::int64_t daysLeft = (secondsLeft + SECONDS_PER_DAY - 1) / SECONDS_PER_DAY;
        if (daysLeft <= COUNTDOWN_DAYS) {
            ShowNode(_newIcon, false);
            StartCountdown(secondsLeft);
        } else {
            ShowNode(_newIcon, now - album->startDate < NEW_BADGE_DAYS * SECONDS_PER_DAY);
        }
        UpdateCollectiblesTimer();
        UpdateCollectiblePacksIndicator();
    }
    ++_cycleRun;
    _cycling = false;
    const bool hasTimer = _timerText && !_timerText->Value().empty();
    if (_timerText)
        _timerText->GetNode()->SetActive(hasTimer);
    if (hasTimer)
        std::ignore = TextCycle();
    else if (_text)
        _text->SetColor(UNLOCKED_COLOR);
    return true;
}

void FooterButton_Collectibles::StartCountdown(std::int64_t secondsLeft) {
    _timerText->SetText(AlbumCountdownText(secondsLeft));
    _collectiblesTimer = Timer::Create(
        1, static_cast<int>(secondsLeft), [this] { OnAlbumTimerEnd(); },
        [this] {
            if (_collectiblesTimer && _timerText)
                _timerText->SetText(AlbumCountdownText(_collectiblesTimer->remainingCount()));
        });
    _collectiblesTimer->TieTo(*this).Start();
}

void FooterButton_Collectibles::OnAlbumTimerEnd() {
    SetText("Ended");
    ShowNode(_indicator, false);
    auto host = Host();
    if (!host)
        return;
    // The album list first, then the tables' pack rules, and the button only once both have been applied.
    const auto self =
        engine::Ref<FooterButton_Collectibles>(std::static_pointer_cast<FooterButton_Collectibles>(SharedFromThis()));
    auto& commander = Bg::C().commander();
    commander.OnNextExecution(GetCollectiblesAlbumListCommand::CODE, [self](const MMessage&) {
        if (!self || !Bg::HasC())
            return;
        Bg::C().commander().OnNextExecution(GetCollectiblesLobbyConfigCommand::CODE, [self](const MMessage&) {
            if (auto button = self.Lock())
                button->UpdateAlbumButton();
        });
        if (auto albums = Host())
            albums->UpdatePacksOnTables();
    });
    host->UpdateAlbums();
}

void FooterButton_Collectibles::UpdateCollectiblesTimer() {
    if (_collectiblesJokerTimer) {
        _collectiblesJokerTimer->Clear();
        _collectiblesJokerTimer.reset();
    }
    const auto album = CurrentAlbum(true);
    if (!album || album->jokerPacksCount() == 0)
        return;
    const auto joker = album->GetNearestEndingJoker(-1);
    const std::int64_t left = joker ? joker->endDate - NowSeconds() : 0;
    if (!joker || joker->endDate == 0 || left <= 0)
        return;
    _collectiblesJokerTimer = Timer::Create(1, static_cast<int>(left), [this] { UpdateAlbumButton(); });
    _collectiblesJokerTimer->TieTo(*this).Start();
}

void FooterButton_Collectibles::UpdateCollectiblePacksIndicator() {
    const auto album = CurrentAlbum(true);
    const int packs = album ? album->regularPacksCount() + album->jokerPacksCount() : 0;
    const bool waiting = album && album->IsActive() && packs > 0;
    if (auto indicator = _indicator.Lock())
        if (auto count = indicator->GetComponent<SimpleNotificationView>())
            count->SetText(static_cast<long>(packs));
    ShowNode(_indicator, waiting);
    PlayIndicatorState(waiting);
}

engine::Task<> FooterButton_Collectibles::TextCycle() {
    const int run = ++_cycleRun;
    _cycling = true;
    const auto token = DestroyToken();
    const engine::Seconds speed{TEXT_CYCLE_SPEED};
    const engine::Seconds buffer{TEXT_CYCLE_BUFFER};
    _text->SetColor(UNLOCKED_COLOR);
    _timerText->SetColor({1, 1, 1, 0});
    co_await engine::Delay(buffer, token);
    for (bool showTimer = true; run == _cycleRun; showTimer = !showTimer) {
        engine::Tweens::Fade(_text, showTimer ? 0.0f : 1.0f, speed);
        engine::Tweens::Fade(_timerText, showTimer ? 1.0f : 0.0f, speed);
        co_await engine::Delay(speed + buffer, token);
    }
}

void FooterButton_Collectibles::OnCollectiblesClick() {
    if (_button && !_button->Interactable())
        return;
    std::ignore = OpenAlbum();
}

engine::Task<> FooterButton_Collectibles::OpenAlbum() {
    Bg::C().ReportEvent("Enter Album");
    SetInteractable(false);
    Bg::V().ShowPreloader(PRESS_PRELOADER_ALPHA);
    // Every outcome lets the screen go and takes presses again a second later.
    engine::ScopeGuard release([self = engine::Ref<FooterButton_Collectibles>(
                                    std::static_pointer_cast<FooterButton_Collectibles>(SharedFromThis()))] {
        if (Bg::HasC())
            Bg::V().HidePreloader();
        std::ignore = [](engine::Ref<FooterButton_Collectibles> button) static -> engine::Task<> {
            co_await engine::Delay(PRESS_COOLDOWN);
            if (button)
                button->SetInteractable(true);
        }(self);
    });
    try {
        if (auto host = Host())
            co_await host->CreateAndShowAlbumPopup(_endedAlbumId);
    } catch (const engine::TaskCanceled&) {
        engine::LogWarning("The album did not open");
    } catch (const std::exception& failure) {
        engine::LogError("The album did not open: {}", failure.what());
    }
}

void FooterButton_Minigame::Describe(engine::ComponentDescription<FooterButton_Minigame>& description) {
    DescribeButton(description);
    description.Field("_minigameImsButton", &FooterButton_Minigame::_minigameImsButton)
        .Action("OnMinigameClick", &FooterButton_Minigame::OnMinigameClick);
}

int FooterButton_Minigame::MinLevel() const {
    return Bg::M().lobby->minigameMinLevel;
}

void FooterButton_Minigame::OnEnabled() {
    FeatureFooterButton::OnEnabled();
    UpdateMinigameButton();
    const auto& model = MiniGameModel::Instance();
    const auto update = [this] { UpdateMinigameButton(); };
    const auto expiration = model->onExpiration.Subscribe(*this, update);
    const auto quit = model->onGameQuit.Subscribe(*this, update);
    const auto disqualified = model->onGameDisqualified.Subscribe(*this, update);
    const auto revived = model->onGameRevived.Subscribe(*this, update);
    const auto collected = model->onPrizesCollected.Subscribe(*this, update);
    const auto state = model->onStateChanged.Subscribe(*this, [this](const std::string&) { UpdateMinigameButton(); });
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
        _subscriptions.push_back([weak = std::weak_ptr<ZuvivaMiniGameController>(bridge), plans] {
            if (auto live = weak.lock())
                live->OnActivePlansCommandReceived.Unsubscribe(plans);
        });
    }
}

void FooterButton_Minigame::OnDisabled() {
    DisposeCooldownTimer();
    for (auto& stop : std::exchange(_subscriptions, {}))
        stop();
    FeatureFooterButton::OnDisabled();
}

bool FooterButton_Minigame::FeatureViewShown() const {
    // The model's popup handle, which nothing writes: the running game keeps its own.
    const auto& popup = MiniGameModel::Instance()->MiniGamePopupRef;
    return popup && popup.As<ZuvivaQuorvaleOverlayWrapper>();
}

void FooterButton_Minigame::DisposeCooldownTimer() {
    Timer::Dispose(_minigameCooldownTimer);
    Timer::Dispose(_planEndTimer);
}

void FooterButton_Minigame::WatchPlanEnd(std::int64_t secondsLeft) {
    // Whole seconds, as the plan's end is counted; a look that finds the plan still running starts another watch.
    const auto steps = static_cast<int>(std::clamp<std::int64_t>(secondsLeft, 1, std::numeric_limits<int>::max()));
    _planEndTimer = Timer::Create(1, steps, [this] {
        _planEndTimer.reset();
        UpdateMinigameButton();
    });
    _planEndTimer->TieTo(*this).Start();
}

void FooterButton_Minigame::UpdateMinigameButton() {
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
    auto zone = pressable && Bg::HasC() && Bg::C().ims ? Bg::C().ims->GetIZoneByLocation(MINIGAME_ZONE) : nullptr;
    if (!zone) {
        engine::LogInfo("[MiniGameBanner] mini game iZone is null");
        return;
    }
    if (_minigameImsButton && _minigameImsButton->Zone() != zone)
        std::ignore = FillPicture(_minigameImsButton, std::move(zone));
}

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
    const auto plan = model ? model->ActivePlan : std::nullopt;
    engine::LogInfo("[MiniGameBanner] MiniGameModel.Instance.ActivePlan = {}",
                    plan ? std::to_string(*plan) : std::string("null"));
    if (!plan) {
        ShowNode(_newIcon, false);
        SetText(std::string(BANNER_COMING_SOON_TXT));
        return false;
    }
    SetText(Bg::M().lobby->minigameName);
    DisposeCooldownTimer();
    // The controller's clock, which also decides when the plan has expired: read apart, the two could disagree
    // for up to a second, and the expiry's refresh would leave an ended plan's button pressable.
    const std::int64_t secondsLeft = model->EndDate - MiniGamesController::GetCurrentUnixTimestamp();
    engine::LogInfo("[MiniGameBanner] seconds left: {}", secondsLeft);
    if (secondsLeft <= 0)
        return false;
    WatchPlanEnd(secondsLeft);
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
    const auto left = model->CooldownEndDate() - MiniGameModel::UnixTimestamp();
    _minigameCooldownTimer = Timer::Create(1, static_cast<int>(std::max<std::int64_t>(left, 1)), [this] {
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
    engine::ScopeGuard release(
        [self = engine::Ref<FooterButton_Minigame>(std::static_pointer_cast<FooterButton_Minigame>(SharedFromThis()))] {
            std::ignore = [](engine::Ref<FooterButton_Minigame> button) static -> engine::Task<> {
                co_await engine::Delay(PRESS_COOLDOWN);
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
        throw;
    } catch (const std::exception& failure) {
        engine::LogError("The mini-game did not open: {}", failure.what());
    }
}

} // namespace zuviva
