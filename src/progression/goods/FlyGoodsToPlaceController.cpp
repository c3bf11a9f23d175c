/*
 * Flies won coins, gems and XP from where they are shown to the counter that takes them, and hands
 * packs, tile skins and rolls to handlers registered per good. A goods list fans out into one
 * flight per good type, all running at once. A currency flight finds its view under the given
 * parent, picks a landing place, moves a clone of the settings' template there and only then
 * updates the balance views. Landing places come from the popup's own counter first, then from a
 * registered fly target, then from the displayed lobby. Currency and XP flights each hold a scope
 * guard, so a flight destroyed midway still reports its arrival.
 */
#include "progression/goods/FlyGoodsToPlaceController.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "core/log/AppLog.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/views/CurrencyView.h"
#include "economy/goods/views/IGoodsView.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "platform/PlatformServices.h"
#include "platform/haptics/Haptics.h"
#include "progression/goods/FlyGoodsToPlaceSettings.h"
#include "progression/goods/UICoinsView.h"
#include "ui/popups/base/IPopup.h"
#include "ui/views/UserInterfaceSettings.h"
#include "zuviva/match/services/AudioController.h"
#include "zuviva/match/services/VibrationController.h"

#include <fmt/format.h>

namespace zuviva {
namespace {

// FlyGoodsFromParent starts one flight for each entry, so a type left out here is skipped without
// a message. An entry also needs a case in FlyGoodsToPlaceByType, or each list flown logs an error
// for it.
constexpr GoodType kAllGoodTypes[] = {GoodType::Coins, GoodType::Gems, GoodType::Packs, GoodType::TileSkin,
                                      GoodType::Rolls};

// Negative settings count as no wait: -0.5 becomes 0 seconds, while 0.7 stays 0.7.
engine::Seconds ToSeconds(float seconds) {
    return engine::Seconds(std::max(seconds, 0.0f));
}

// Gives a delay the same task type as UpdateCurrencyView, so that both can go into one WhenAll.
engine::Task<> Wait(engine::Seconds duration) {
    co_await engine::Delay(duration);
}

/// Flying objects go on the overlay above every popup, or beside the popup that shows the goods, never into it: a
/// popup that closes at once must not take them along, and the popup beneath it must not cover them.

engine::Ref<ZuvivaLobbyView> DisplayedLobby() {
    // A lobby that exists but is not displayed counts as none, so goods do not head for counters
    // the player cannot see.
    const auto& node = Bg::V().lobby();
    auto lobby = node ? node->GetComponent<ZuvivaLobbyView>() : engine::Ref<ZuvivaLobbyView>{};
    return lobby && lobby->IsDisplayed() ? lobby : engine::Ref<ZuvivaLobbyView>{};
}

} // namespace

void FlyGoodsToPlaceController::PlaceAt(const engine::Ref<engine::Node>& node, glm::vec3 world) {
    node->SetWorldPosition(world);
    // A UI node's rectangle owns its position and would put it back.
    if (auto rect = node->GetComponent<engine::RectTransform>())
        rect->AdoptPosition();
}

// Leaves _settings non-null in every case: without a node, or with a node that lacks the
// component, default settings take its place. The other methods rely on this and dereference
// _settings unchecked.
FlyGoodsToPlaceController::FlyGoodsToPlaceController(std::shared_ptr<engine::Node> settings)
    : _settingsNode(std::move(settings)) {
    if (_settingsNode)
        _settings = _settingsNode->GetComponent<FlyGoodsToPlaceSettings>().Lock();
    if (!_settings)
        _settings = std::make_shared<FlyGoodsToPlaceSettings>();
}

// Only gems and coins have currency settings; other types are reported and give null, which
// callers must check. The pointer is borrowed from _settings, so it must not outlive the
// controller.
const FlyCurrencyToPlaceSettings* FlyGoodsToPlaceController::GetSettingsByGoodType(GoodType goodType) const {
    if (goodType == GoodType::Gems)
        return &_settings->FlyGemsToPlaceSettings();
    if (goodType == GoodType::Coins)
        return &_settings->FlyCoinsToPlaceSettings();
    AppLog::ReportError(fmt::format("no settings for good type: {}", ToString(goodType)));
    return nullptr;
}

engine::Task<> FlyGoodsToPlaceController::FlyGoodsFromParent(std::shared_ptr<const IMSGoodsList> goods,
                                                             engine::Ref<engine::Node> parent,
                                                             bool shouldFadeCurrency) {
    if (!goods)
        co_return;
    // Each flight gets its own share of the goods list, which keeps the list alive while the
    // flights are suspended. Types with nothing to fly finish early, and the whole task completes
    // with the slowest flight.
    std::vector<engine::Task<>> flights;
    for (const GoodType type : kAllGoodTypes)
        flights.push_back(FlyGoodsToPlaceByType(type, goods, parent, shouldFadeCurrency));
    co_await engine::WhenAll(std::move(flights));
}

engine::Task<> FlyGoodsToPlaceController::FlyGoodsToPlaceByType(GoodType goodType,
                                                                std::shared_ptr<const IMSGoodsList> goods,
                                                                engine::Ref<engine::Node> parent,
                                                                bool shouldFadeGoodView) {
    switch (goodType) {
    case GoodType::Coins:
        co_await TryFlyCurrency(goods->CoinsValue(), parent, shouldFadeGoodView, GoodType::Coins);
        co_return;
    case GoodType::Gems:
        co_await TryFlyCurrency(goods->GemsValue(), parent, shouldFadeGoodView, GoodType::Gems);
        co_return;
    case GoodType::Packs:
    case GoodType::TileSkin:
    case GoodType::Rolls:
        // Goods other than currency fly through handlers kept in _kindFlights. A type with no
        // entry, or with an empty function, completes quietly without flying. The fade flag is not
        // passed on, so a handler has to decide about fading by itself.
        if (const auto flight = _kindFlights.find(goodType); flight != _kindFlights.end() && flight->second)
            co_await flight->second(goods, parent);
        co_return;
    }
    AppLog::ReportError(fmt::format("No fly to place method is implemented for good type: {}", ToString(goodType)));
}

// The first view of the type found beneath the parent wins; further ones are ignored. A missing
// parent or view is logged as a warning and gives null, which makes TryFlyCurrency end without a
// flight or a balance update.
std::shared_ptr<IGoodsView> FlyGoodsToPlaceController::TryGetGoodView(const engine::Ref<engine::Node>& parent,
                                                                      GoodType goodType) {
    if (parent)
        for (const auto& view : parent->GetComponentsInChildren<IGoodsView>())
            if (view && view->GoodType() == goodType)
                return view;
    engine::LogWarning("Parent: {} has no good view for type {}", parent ? parent->Name() : std::string("none"),
                       ToString(goodType));
    return nullptr;
}

void FlyGoodsToPlaceController::TryFadeGoodsView(bool shouldFadeGoodView,
                                                 const std::shared_ptr<IGoodsView>& view) const {
    if (!shouldFadeGoodView)
        return;
    // Fading is optional for a view: one that does not implement IFadeableGoodView stays as it is.
    if (auto fadeable = std::dynamic_pointer_cast<IFadeableGoodView>(view))
        fadeable->Fade(_settings->GoodViewFadeDuration());
}

engine::Task<> FlyGoodsToPlaceController::TryFlyCurrency(std::int64_t amount, engine::Ref<engine::Node> parent,
                                                         bool shouldFadeGoodView, GoodType goodType) {
    // Checked before the view lookup, so a list without this currency does not log a warning about
    // a missing view.
    if (amount <= 0)
        co_return;
    auto view = TryGetGoodView(parent, goodType);
    if (!view)
        co_return;
    // A view that cannot fly still fades.
    TryFadeGoodsView(shouldFadeGoodView, view);
    auto flyable = std::dynamic_pointer_cast<IFlyableGoodView>(view);
    if (!flyable)
        co_return;
    // The popup's own counter takes its goods. Without one, a feature that shows its own counter over the lobby's
    // names the place; otherwise the lobby's counters hold.
    const bool popupCounts =
        parent && (parent->GetComponentInChildren<CurrencyView>() || parent->GetComponentInChildren<UICoinsView>());
    const auto target = _flyTargets.find(goodType);
    // The registered place is asked for only when the popup has no counter of its own. It may
    // still answer with nothing, and then the flight falls back to GetEndPositionForTween just as
    // if no target were registered.
    const auto place = !popupCounts && target != _flyTargets.end() && target->second.position
                           ? target->second.position(false)
                           : std::nullopt;
    if (!place) {
        const TweenPositions positions{flyable->GoodsTweenStartPosition(), GetEndPositionForTween(parent, goodType)};
        co_await FlyCurrencyToPlace(amount, parent, positions, goodType);
        co_return;
    }
    const TweenPositions positions{flyable->GoodsTweenStartPosition(), {place->x, place->y, 0}};
    // The target is passed by value, so the flight keeps its own copy and a later change to
    // _flyTargets does not affect it.
    co_await FlyCurrency(amount, parent, positions, goodType, target->second);
}

glm::vec3 FlyGoodsToPlaceController::GetEndPositionForTween(const engine::Ref<engine::Node>& popup, GoodType goodType) {
    // A CurrencyView on the popup takes precedence over a UICoinsView and over the lobby. Wherever
    // no target can be found the result is the world origin, and the flight still runs to it, so
    // the balance is updated all the same.
    if (auto counter = popup ? popup->GetComponentInChildren<CurrencyView>() : engine::Ref<CurrencyView>{}) {
        if (goodType != GoodType::Coins && goodType != GoodType::Gems)
            return glm::vec3(0);
        const auto target = counter->GetFlyGoodsTargetByGoodsType(
            goodType == GoodType::Coins ? CurrencyView::CurrencyViewType::Coins : CurrencyView::CurrencyViewType::Gems);
        return target ? target->WorldPosition() : glm::vec3(0);
    }
    auto coins = popup ? popup->GetComponentInChildren<UICoinsView>() : engine::Ref<UICoinsView>{};
    if (!coins)
        if (auto lobby = DisplayedLobby()) {
            // The lobby counts gems apart from coins: each lands on its own counter.
            const auto counters = lobby->GetNode()->GetComponentsInChildren<UICoinsView>();
            // For gems the right side is true, so the counter that counts gems matches; for coins
            // it is false, so the first counter that does not count gems matches.
            const auto own = std::ranges::find_if(counters, [goodType](const engine::Ref<UICoinsView>& counter) {
                return counter && counter->CountsGems() == (goodType == GoodType::Gems);
            });
            // With no counter of the matching kind, the first one in the lobby serves as the
            // landing place.
            coins = own != counters.end() ? *own : lobby->GetNode()->GetComponentInChildren<UICoinsView>();
        }
    if (!coins) {
        AppLog::ReportError(
            fmt::format("No UiCoinsView found on popup: {}", popup ? popup->Name() : std::string("none")));
        return glm::vec3(0);
    }
    if (goodType != GoodType::Coins && goodType != GoodType::Gems) {
        AppLog::ReportError(fmt::format("No end position for goods type: {}", ToString(goodType)));
        return glm::vec3(0);
    }
    return coins->CoinsFlyTarget()->WorldPosition();
}

engine::Task<> FlyGoodsToPlaceController::FlyCurrencyToPlace(std::int64_t coinsAdded, engine::Ref<engine::Node> parent,
                                                             TweenPositions tweenPositions, GoodType goodType) {
    // No target selects the branch of FlyCurrency that waits for the app's own counters.
    co_await FlyCurrency(coinsAdded, parent, tweenPositions, goodType, std::nullopt);
}

engine::Task<> FlyGoodsToPlaceController::FlyCurrency(std::int64_t coinsAdded, engine::Ref<engine::Node> parent,
                                                      TweenPositions tweenPositions, GoodType goodType,
                                                      std::optional<FlyTarget> target) {
    const FlyCurrencyToPlaceSettings* settings = GetSettingsByGoodType(goodType);
    if (!settings)
        co_return;
    // The balance update is what the player waits for: a flight cut short still delivers it, once.
    bool delivered = false;
    // Coins are counted as in flight from here until settle runs. With 100 coins the total rises
    // by 100 now and falls by 100 on landing or when the flight is cut short; gems are not
    // tracked.
    if (goodType == GoodType::Coins)
        _coinsInFlight += coinsAdded;
    auto settle = [this, &delivered, goodType, coinsAdded] {
        delivered = true;
        if (goodType == GoodType::Coins)
            _coinsInFlight -= coinsAdded;
    };
    // Must stay declared after delivered and settle: locals are destroyed in reverse order, so the
    // guard runs while both still exist. It does nothing once the flight has landed.
    engine::ScopeGuard deliverWhenCutShort([&] {
        if (delivered)
            return;
        settle();
        std::ignore = UpdateCurrencyView(goodType, coinsAdded);
    });
    if (goodType == GoodType::Coins && Bg::HasC() && Bg::C().audio)
        Bg::C().audio->PlaySound(SfxType::Coins_Appear);
    auto flying = co_await MoveAndGetGoodsObject({
        .AssetToInstantiate = settings->CurrencyTemplate(),
        .StartPosition = tweenPositions.StartPosition,
        .EndPosition = tweenPositions.FinalPosition,
        .Parent = FlightLayer(parent),
        .Duration = ToSeconds(settings->TweenDuration()),
        .DelayBeforeTweenStart = ToSeconds(settings->DelayBeforeTweenStart()),
        .Ease = settings->Ease(),
    });
    // Settling comes before the balance update and before the next suspension. From here on the
    // guard is disarmed, so a cut during the waits below cannot add the amount a second time.
    settle();
    if (!target) {
        // The flying object stays until both the count and the delay are over: with a delay of 0.5
        // seconds and a count of 2, it goes after 2.
        co_await engine::WhenAll(UpdateCurrencyView(goodType, coinsAdded),
                                 Wait(ToSeconds(settings->DelayBeforeCurrencyDestroy())));
        if (flying)
            flying->Destroy();
        co_return;
    }
    // The feature's counter is the one on screen: the good goes once it has landed there, while the app's counters,
    // hidden beneath, count on.
    if (target->landed)
        target->landed(false);
    auto update = UpdateCurrencyView(goodType, coinsAdded);
    // Here the delay alone decides when the object goes, so a long count does not keep it on
    // screen. The count is awaited last, and the task still ends only after it.
    co_await Wait(ToSeconds(settings->DelayBeforeCurrencyDestroy()));
    if (flying)
        flying->Destroy();
    co_await std::move(update);
}

// Adds the amount to the coins or gems shown by the app's counters and completes when that view is
// done. Any other type is reported and changes nothing.
engine::Task<> FlyGoodsToPlaceController::UpdateCurrencyView(GoodType goodType, std::int64_t added) {
    switch (goodType) {
    case GoodType::Coins:
        co_await Bg::V().AddToCoinsBalanceView(added);
        co_return;
    case GoodType::Gems:
        co_await Bg::V().AddToGemsBalanceView(added);
        co_return;
    default:
        AppLog::ReportError(fmt::format("Can't update currency view for good type: {}", ToString(goodType)));
    }
}

// Clones the template under the chosen layer, moves the clone and hands it back still alive. The
// caller has to destroy it, which lets it rest on the counter for a moment after landing.
engine::Task<engine::Ref<engine::Node>> FlyGoodsToPlaceController::MoveAndGetGoodsObject(GeneralTweenSettings g) {
    auto node = engine::Application::Current()->Library().Instantiate(g.AssetToInstantiate, g.Parent);
    node->SetActive(true);
    // Placed only after it has been put under its parent, because a world position is worked out
    // against the parent's transform.
    PlaceAt(node, g.StartPosition);
    co_await engine::Tweens::Move(node, g.EndPosition, g.Duration).SetDelay(g.DelayBeforeTweenStart).SetEase(g.Ease);
    co_return node;
}

engine::Ref<engine::Node> FlyGoodsToPlaceController::FlightLayer(const engine::Ref<engine::Node>& parent) {
    if (auto overlay = Bg::V().OverlayCanvas)
        return overlay;
    // The search starts at the parent itself and climbs to the nearest popup. For goods in a row
    // inside a popup that sits on a canvas, the result is the canvas; a popup without a parent is
    // returned itself, and goods outside any popup use their own parent.
    for (auto node = parent; node; node = node->Parent())
        if (node->GetComponent<IPopup>())
            return node->Parent() ? node->Parent() : node;
    return parent;
}

// Gives null for a kind without a registered target. The pointer leads into _flyTargets, so it
// must not be kept beyond a change to that entry.
const FlyGoodsToPlaceController::FlyTarget* FlyGoodsToPlaceController::FlyTargetOf(GoodType kind) const {
    const auto found = _flyTargets.find(kind);
    return found != _flyTargets.end() ? &found->second : nullptr;
}

engine::Task<> FlyGoodsToPlaceController::FlyXPToPlace(engine::Ref<engine::Node> popup,
                                                       engine::Ref<engine::Node> startPosition,
                                                       engine::Ref<engine::Node> finalPosition,
                                                       std::function<void()> onXpArriveOnDestination) {
    const auto& settings = _settings->FlyXpToPlaceSettings();
    bool arrived = false;
    // The bar moves whatever becomes of the flying star.
    engine::ScopeGuard arriveWhenCutShort([&] {
        // The exchange sets the flag and reads its old value in one step, so the callback is
        // skipped if the star has already arrived.
        if (!std::exchange(arrived, true) && onXpArriveOnDestination)
            onXpArriveOnDestination();
    });
    auto layer = FlightLayer(popup);
    auto flying = engine::Application::Current()->Library().Instantiate(settings.XPTemplate(), layer);
    flying->SetActive(true);
    PlaceAt(flying, startPosition->WorldPosition());
    co_await engine::Tweens::Move(flying, finalPosition->WorldPosition(), ToSeconds(settings.TweenDuration()))
        .SetDelay(ToSeconds(settings.DelayBeforeTweenStart()))
        .SetEase(settings.Ease());
    // Set before the callback runs, so that leaving the coroutine from inside it does not make the
    // guard call it again.
    arrived = true;
    if (onXpArriveOnDestination)
        onXpArriveOnDestination();
    if (auto ui = Bg::V().UserInterfaceSettings(); ui && !ui->TeleportHapticFeedbackClip.empty())
        if (auto haptics = Platform().haptics)
            VibrationController{*haptics}.Play(ui->TeleportHapticFeedbackClip);
    // The setting is in seconds and is cut to whole milliseconds: 0.25 gives 250 ms, and anything
    // under 0.001 gives no wait. The wait is tied to the star's own destroy token, since the layer
    // holding it may go first.
    co_await engine::Delay(std::chrono::duration_cast<engine::Seconds>(
                               std::chrono::milliseconds(static_cast<int>(settings.DelayBeforeXPDestroy() * 1000))),
                           flying->DestroyToken());
    flying->Destroy();
}

} // namespace zuviva
