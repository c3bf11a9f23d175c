/*
 * Keeps an album button in step with the current album: its title, countdown, pack count and
 * whether it takes presses. Enabling the button draws it once and subscribes it to album, pack and
 * banner changes; disabling undoes those subscriptions and stops its timers. Changes to the album
 * list, matching banner data and a joker's expiry lead to a full redraw, while pack changes
 * refresh just the indicator. The redraw also records the id of an ended album, which a later
 * press passes on when it opens the popup. Timers and asynchronous work can outlive a redraw, so
 * they are stopped, superseded by a run number or checked against a dead button.
 */
#include "features/albums/views/FooterButtons.h"

#include "common/timers/Timer.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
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
#include "features/albums/models/AlbumConfig.h"
#include "features/albums/packs/PackCounters.h"
#include "features/albums/views/CollectiblesView.h"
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
constexpr float PRESS_PRELOADER_ALPHA = 0.6f;
// Counted from the end of an opening attempt, not from the press itself.
constexpr engine::Seconds PRESS_COOLDOWN{1};
constexpr std::int64_t SECONDS_PER_DAY = 24 * 60 * 60;

// Whole UTC seconds, the unit in which the album and joker end dates are compared here; the
// division drops the milliseconds.
std::int64_t NowSeconds() {
    return engine::Time::UtcMilliseconds() / 1000;
}

std::shared_ptr<BgCollectiblesController> Host() {
    return BgCollectiblesController::Current();
}

// The static `currentAlbum` hook, when set, replaces the host's answer entirely. Null means no
// album or no host, so callers check the result.
AlbumPtr CurrentAlbum(bool includePostView) {
    if (FooterButton_Collectibles::currentAlbum)
        return FooterButton_Collectibles::currentAlbum(includePostView);
    auto host = Host();
    return host ? host->controller()->GetCurrentAlbum(includePostView) : nullptr;
}

} // namespace

// The keys are plain strings, so renaming a member does not rename its key.
void FooterButton_Collectibles::Describe(engine::ComponentDescription<FooterButton_Collectibles>& description) {
    DescribeButton(description);
    description.Field("_timerText", &FooterButton_Collectibles::_timerText)
        .Field("_colletiblesImsButton", &FooterButton_Collectibles::_colletiblesImsButton)
        .Action("OnCollectiblesClick", &FooterButton_Collectibles::OnCollectiblesClick);
}

int FooterButton_Collectibles::MinLevel() const {
    return AlbumMinLevel();
}

bool FooterButton_Collectibles::FeatureViewShown() const {
    return bool(Bg::C().popups->ActivePopup().As<BgCollectiblesView>());
}

// Returns a reference, so the case without a timer text needs an empty string that outlives the
// call.
const std::string& FooterButton_Collectibles::TimerText() const {
    static const std::string none;
    return _timerText ? _timerText->Value() : none;
}

// Cuts at the first " - ": "Winter - Part - 2" gives "Winter", and a name without that separator
// comes back whole.
std::string FooterButton_Collectibles::GetAlbumName(const std::string& name) {
    const auto dash = name.find(" - ");
    return dash == std::string::npos ? name : name.substr(0, dash);
}

namespace {

/// The album buttons that are enabled, in the order they were.
std::vector<engine::Ref<FooterButton_Collectibles>>& EnabledButtons() {
    static std::vector<engine::Ref<FooterButton_Collectibles>> buttons;
    return buttons;
}

} // namespace

// Searches from the most recently enabled button back, after dropping entries whose button is
// gone. A button can be listed yet inactive, hence the extra check; with no match the returned
// reference is empty.
engine::Ref<FooterButton_Collectibles> FooterButton_Collectibles::ShownForPacks() {
    auto& buttons = EnabledButtons();
    std::erase_if(buttons, [](const engine::Ref<FooterButton_Collectibles>& button) { return !button; });
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if (const auto button = it->Lock(); button && button->isActive())
            return *it;
    return {};
}

void FooterButton_Collectibles::OnEnabled() {
    EnabledButtons().push_back(engine::Ref<FooterButton_Collectibles>::From(*this));
    UpdateAlbumButton();
    if (auto host = Host()) {
        _albumsSubscription = host->onAlbumsChanged.Subscribe(*this, [this] { UpdateAlbumButton(); });
        // Listens to the running album, leaving out one in its post view. The album is remembered
        // so that `OnDisabled` unsubscribes from this same object even if the current album has
        // changed since.
        if (auto album = host->controller()->GetCurrentAlbum(false)) {
            _packsSubscription =
                album->onPacksAmountChanged.Subscribe(*this, [this] { UpdateCollectiblePacksIndicator(); });
            _packsAlbum = album;
        }
    }
    if (const auto counters = PackCounters::Current()) {
        _counters = counters;
        // The callback is kept as a member because removing it later needs the same object. Its
        // total is ignored: the indicator recounts from the album.
        _packsLanding = Callback<int>::Owned(*this, [this](int) { UpdateCollectiblePacksIndicator(); });
        counters->onTotalChanged.Add(*_packsLanding);
    }
    if (const auto handler = std::dynamic_pointer_cast<BgIMSHandler>(IMSController::Instance())) {
        _bannerHandler = handler;
        _bannerSubscription = handler->OnNewBannerDataArrived.Subscribe(
            *this, [this](const std::string& location) { UpdateAlbumButtonOnBannerDataArrive(location); });
    }
}

void FooterButton_Collectibles::OnDisabled() {
    // Clears out dead entries along with this button's own.
    std::erase_if(EnabledButtons(),
                  [this](const engine::Ref<FooterButton_Collectibles>& button) { return !button || button.Is(this); });
    StopTimers();
    // A text cycle compares its own run number with this one, so raising it ends the loop at its
    // next check.
    ++_cycleRun;
    _cycling = false;
    if (auto host = Host(); host && _albumsSubscription)
        host->onAlbumsChanged.Unsubscribe(*std::exchange(_albumsSubscription, std::nullopt));
    // The sources are held weakly: one that is already gone needs no unsubscribing, but the local
    // handles are cleared either way.
    if (auto album = _packsAlbum.lock(); album && _packsSubscription)
        album->onPacksAmountChanged.Unsubscribe(*_packsSubscription);
    _packsSubscription.reset();
    if (auto handler = _bannerHandler.lock(); handler && _bannerSubscription)
        handler->OnNewBannerDataArrived.Unsubscribe(_bannerSubscription);
    _bannerSubscription = 0;
    _bannerHandler.reset();
    if (const auto counters = _counters.lock(); counters && _packsLanding)
        counters->onTotalChanged.Remove(*_packsLanding);
    _counters.reset();
    _packsLanding.reset();
}

void FooterButton_Collectibles::UpdateAlbumButtonOnBannerDataArrive(const std::string& newBannerLocation) {
    if (newBannerLocation == BANNER_LOCATION)
        UpdateAlbumButton();
}

void FooterButton_Collectibles::StopTimers() {
    // Iterates over the members' addresses, so that the reset empties the members and not copies
    // of them.
    for (auto* timer : {&_collectiblesTimer, &_collectiblesJokerTimer})
        if (*timer) {
            (*timer)->Clear();
            timer->reset();
        }
}

void FooterButton_Collectibles::UpdateAlbumButton() {
    // Hidden before the state is known, so a locked button or one without an album shows no count.
    // The running-album path below turns it back on when packs are waiting.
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
    // A zone the image already holds is skipped, so repeated redraws do not load the same picture
    // again.
    auto zone = Bg::HasC() && Bg::C().ims ? Bg::C().ims->GetIZoneByLocation(BANNER_LOCATION) : nullptr;
    if (!zone || !_colletiblesImsButton || _colletiblesImsButton->Zone() == zone)
        return;
    // Without the zone's picture the button keeps its own.
    std::ignore = [](engine::Ref<BgIMSImage> image, std::shared_ptr<IMSInteractionZone> zone) static -> engine::Task<> {
        // Nobody awaits this task, so a failure has to be caught and reported here.
        try {
            if (image)
                co_await image->Init(std::move(zone));
        } catch (const std::exception& error) {
            Bg::ReportError(fmt::format("The album button's picture could not be had: {}", error.what()));
        }
    }(_colletiblesImsButton, std::move(zone));
}

// Returns whether the button may be pressed. No album, or one whose post view is over, gives
// false; a running album or one in its post view gives true.
bool FooterButton_Collectibles::ShowCollectiblesButton() {
    // Reset on each redraw, so an id left from an ended album cannot be used for the album that
    // follows it.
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
    // The end second itself counts as ended: with `endDate` equal to now, the post-view check
    // decides.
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
        // Rounds up to whole days: 172,800 seconds left are 2 days, and 172,801 are already 3.
        const std::int64_t daysLeft = (secondsLeft + SECONDS_PER_DAY - 1) / SECONDS_PER_DAY;
        if (daysLeft <= COUNTDOWN_DAYS) {
            ShowNode(_newIcon, false);
            StartCountdown(secondsLeft);
        } else {
            // The badge gives way to the countdown: an album that is both new and close to its end
            // shows the countdown alone.
            ShowNode(_newIcon, now - album->startDate < NEW_BADGE_DAYS * SECONDS_PER_DAY);
        }
        // `StopTimers` above dropped the joker timer too, so it is armed again here.
        UpdateCollectiblesTimer();
        UpdateCollectiblePacksIndicator();
    }
    // Retires a cycle left from an earlier redraw, also when no new one starts below.
    ++_cycleRun;
    _cycling = false;
    const bool hasTimer = _timerText && !_timerText->Value().empty();
    if (_timerText)
        _timerText->GetNode()->SetActive(hasTimer);
    // Without a countdown the title stands alone. A retired cycle may have left it faded out, so
    // its full colour is put back.
    if (hasTimer)
        std::ignore = TextCycle();
    else if (_text)
        _text->SetColor(UNLOCKED_COLOR);
    return true;
}

void FooterButton_Collectibles::StartCountdown(std::int64_t secondsLeft) {
    // Written at once and not at the first tick, because `ShowCollectiblesButton` reads this text
    // right afterwards to decide whether the timer node shows and the cycle runs.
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
    // Shown straight away, without waiting for the replies that bring the next state.
    SetText("Ended");
    ShowNode(_indicator, false);
    auto host = Host();
    if (!host)
        return;
    // The album list first, then the tables' pack rules, and the button only once both have been applied.
    const auto self =
        engine::Ref<FooterButton_Collectibles>(std::static_pointer_cast<FooterButton_Collectibles>(SharedFromThis()));
    auto& commander = Bg::C().commander();
    // Registered before `UpdateAlbums` asks for the list, so the reply cannot arrive unheard. The
    // lobby config handler is added inside this one for the same reason, ahead of
    // `UpdatePacksOnTables`. Both tolerate a button destroyed in the meantime.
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
    // The previous timer goes first, so a repeated call cannot leave two running, and an album
    // without jokers ends up with none.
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
    // Expiry redraws the whole button, since the pack count may change with it; that redraw comes
    // back here to look for the next joker to time.
    _collectiblesJokerTimer = Timer::Create(1, static_cast<int>(left), [this] { UpdateAlbumButton(); });
    _collectiblesJokerTimer->TieTo(*this).Start();
}

void FooterButton_Collectibles::UpdateCollectiblePacksIndicator() {
    const auto album = CurrentAlbum(true);
    const int packs = album ? album->regularPacksCount() + album->jokerPacksCount() : 0;
    // Three regular packs and one joker show as 4, but an album that is not active keeps the
    // indicator hidden whatever its count.
    const bool waiting = album && album->IsActive() && packs > 0;
    if (auto indicator = _indicator.Lock())
        if (auto count = indicator->GetComponent<SimpleNotificationView>())
            count->SetText(static_cast<long>(packs));
    ShowNode(_indicator, waiting);
    PlayIndicatorState(waiting);
}

engine::Task<> FooterButton_Collectibles::TextCycle() {
    // Taking a new number supersedes any cycle still waiting, so two loops never go on fading the
    // same texts.
    const int run = ++_cycleRun;
    _cycling = true;
    // Ties the waits to the button's lifetime, so the loop does not resume on a destroyed button.
    const auto token = DestroyToken();
    const engine::Seconds speed{TEXT_CYCLE_SPEED};
    const engine::Seconds buffer{TEXT_CYCLE_BUFFER};
    _text->SetColor(UNLOCKED_COLOR);
    _timerText->SetColor({1, 1, 1, 0});
    co_await engine::Delay(buffer, token);
    // The title is visible first, so the opening pass fades it out and the timer in, then the
    // roles swap. Each wait covers the fade plus the time the text stays readable.
    for (bool showTimer = true; run == _cycleRun; showTimer = !showTimer) {
        engine::Tweens::Fade(_text, showTimer ? 0.0f : 1.0f, speed);
        engine::Tweens::Fade(_timerText, showTimer ? 1.0f : 0.0f, speed);
        co_await engine::Delay(speed + buffer, token);
    }
}

void FooterButton_Collectibles::OnCollectiblesClick() {
    // `OpenAlbum` disables the button while it works, so a second press during opening or the
    // cooldown after it stops here.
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
        // The button is passed as a parameter, which the coroutine keeps across the delay; a
        // capture would die with the temporary lambda. It is checked after the wait because the
        // button may be gone by then.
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
        // Cancellation counts as a milder outcome than failure and is logged as a warning. Neither
        // exception leaves the task, whose result the click handler discards.
        engine::LogWarning("The album did not open");
    } catch (const std::exception& failure) {
        engine::LogError("The album did not open: {}", failure.what());
    }
}

} // namespace zuviva
