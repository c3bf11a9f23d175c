/*
 * Flies won packs from their views on a popup to the packs button. `TakeFrom` pairs packs with
 * views, fades those views and notes where and when each pack starts; `Fly` then runs one `FlyOne`
 * per launch and ends when the last is over. `AddPacksFlight` hooks this into the general goods
 * flight, which supplies the target and the callback for a landed pack. The coroutines take shared
 * pointers by value, so what they use outlives their waits.
 */
#include "features/albums/packs/PacksFlight.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/log/AppLog.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/PackModel.h"
#include "economy/goods/views/GoodsGroupView.h"
#include "economy/goods/views/IGoodsView.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "platform/PlatformServices.h"
#include "platform/haptics/Haptics.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "progression/goods/FlyGoodsToPlaceSettings.h"
#include "zuviva/match/services/VibrationController.h"

#include <algorithm>

#include <fmt/format.h>

namespace zuviva {
namespace {

// Negative settings count as no wait: -0.5 becomes 0.
engine::Seconds ToSeconds(float seconds) {
    return engine::Seconds(std::max(seconds, 0.0f));
}

// Does nothing on a platform without haptics.
void Haptic(HapticPreset preset) {
    if (auto haptics = Platform().haptics)
        VibrationController{*haptics}.Play(preset);
}

/// The packs of a bundle, from their views under `popup`.
engine::Task<> FlyBundle(std::shared_ptr<const PacksFlight> packs, std::shared_ptr<const IMSGoodsList> goods,
                         engine::Ref<engine::Node> popup) {
    if (!packs || !goods || !goods->HasPacks())
        co_return;
    // Taken in a statement of its own because the next one moves `packs` away; within one call the
    // order of the arguments would not be certain.
    auto launches = packs->TakeFrom(goods->Packs, popup);
    co_await PacksFlight::Fly(std::move(packs), std::move(launches), FlyGoodsToPlaceController::FlightLayer(popup));
}

} // namespace

// The controller is held weakly because `AddPacksFlight` gives it a callback that owns this
// object, and a strong pointer back would keep both alive forever. Settings that cannot be read
// are reported and replaced by defaults, so `_settings` is never null afterwards.
PacksFlight::PacksFlight(std::weak_ptr<const FlyGoodsToPlaceController> flight) : _flight(std::move(flight)) {
    try {
        _settingsNode = engine::Application::Current()->Library().Build(FlyPacksToPlaceSettings::kTemplate);
        if (_settingsNode)
            _settings = _settingsNode->GetComponent<FlyPacksToPlaceSettings>().Lock();
    } catch (const std::exception& error) {
        AppLog::ReportError(fmt::format("The packs' flight settings could not be read: {}", error.what()));
    }
    if (!_settings)
        _settings = std::make_shared<FlyPacksToPlaceSettings>();
}

std::shared_ptr<PacksFlight> PacksFlight::Current() {
    return Bg::HasC() ? Bg::C().Find<PacksFlight>() : nullptr;
}

// Makes a launch only for a pack whose view can fly; a view that can only fade is faded and used
// up. Null packs match no view, so `FlyOne` can rely on `pack` being set. Without a popup the
// result is empty.
std::vector<PackLaunch> PacksFlight::TakeFrom(const std::vector<std::shared_ptr<CollectiblesPackModel>>& packs,
                                              const engine::Ref<engine::Node>& popup) const {
    std::vector<std::shared_ptr<IPackView>> views;
    if (popup)
        for (const auto& view : popup->GetComponentsInChildren<IPackView>(true))
            if (view)
                views.push_back(view);
    const auto flight = _flight.lock();
    const float fade = flight ? flight->Settings().GoodViewFadeDuration() : 0.0f;
    std::vector<PackLaunch> launches;
    for (std::size_t index = 0; index < packs.size(); ++index) {
        const auto& pack = packs[index];
        // Equal packs pair with different views: a view that has been used leaves the list.
        const auto match = std::ranges::find_if(views, [&pack](const std::shared_ptr<IPackView>& view) {
            return view->Model() && pack && view->Model()->Equals(*pack);
        });
        if (match == views.end())
            continue;
        if (auto fadeable = std::dynamic_pointer_cast<IFadeableGoodView>(*match))
            fadeable->Fade(fade);
        // The delay counts the place in the bundle, so that a pack with no view leaves its slot empty.
        if (auto flyable = std::dynamic_pointer_cast<IFlyableGoodView>(*match)) {
            const glm::vec3 start = flyable->GoodsTweenStartPosition();
            // With 0.2 seconds between packs, the packs at 0, 1 and 2 get delays of 0, 0.2 and
            // 0.4; if the middle one has no view, the last still starts at 0.4.
            launches.push_back(
                {.pack = pack,
                 .from = {start.x, start.y},
                 .delay = ToSeconds(_settings->DelayBetweenPacksMoveStart() * static_cast<float>(index))});
        }
        views.erase(match);
    }
    return launches;
}

// Static with `self` passed in, so that the object stays alive while packs are in the air, even if
// its root lets go of it. The delays carry the spacing, so the flights need no order among
// themselves.
engine::Task<> PacksFlight::Fly(std::shared_ptr<const PacksFlight> self, std::vector<PackLaunch> launches,
                                engine::Ref<engine::Node> layer) {
    std::vector<engine::Task<>> flights;
    for (auto& launch : launches)
        flights.push_back(FlyOne(self, std::move(launch.pack), launch.delay, launch.from, layer));
    co_await engine::WhenAll(std::move(flights));
}

// Empty when the controller is gone, when packs have no target, or when the target has no position
// for this kind of pack.
std::optional<glm::vec2> PacksFlight::Target(bool isJoker) const {
    const auto flight = _flight.lock();
    const auto* packs = flight ? flight->FlyTargetOf(GoodType::Packs) : nullptr;
    return packs && packs->position ? packs->position(isJoker) : std::nullopt;
}

// Flies one pack from start to landing. Failing to make the flying node is reported and ends this
// flight alone, so the others in the same bundle go on. `landed` is called only after a finished
// move.
engine::Task<> PacksFlight::FlyOne(std::shared_ptr<const PacksFlight> self, std::shared_ptr<CollectiblesPackModel> pack,
                                   engine::Seconds delay, glm::vec2 position, engine::Ref<engine::Node> layer) {
    const auto& settings = self->Settings();
    co_await engine::Delay(delay);
    // Asked for after the delay, so that the pack aims at where the button is when it sets off.
    const auto target = self->Target(pack->IsJoker);
    if (!target) {
        engine::LogWarning("No packs button to fly a {} pack to", pack->spriteId());
        co_return;
    }
    if (!layer)
        co_return;
    engine::Ref<engine::Node> flying;
    try {
        flying = engine::Application::Current()->Library().Instantiate(settings.PacksTemplate(), layer);
    } catch (const std::exception& error) {
        AppLog::ReportError(
            fmt::format("The flying pack '{}' could not be made: {}", settings.PacksTemplate(), error.what()));
        co_return;
    }
    if (!flying) {
        AppLog::ReportError(fmt::format("The flying pack '{}' could not be made", settings.PacksTemplate()));
        co_return;
    }
    flying->SetActive(true);
    Haptic(HapticPreset::LightImpact);
    auto view = flying->GetComponent<PackRecieveView>();
    if (!view) {
        AppLog::ReportError("No PackReceiveView component was found on the pack prefab");
        // The node is already in the layer, so it must be removed here or it would stay on screen.
        flying->Destroy();
        co_return;
    }
    view->SetSprite(pack->spriteId());
    FlyGoodsToPlaceController::PlaceAt(flying, {position.x, position.y, 0});
    // The landing point is fixed from here on; a button that moves during the flight is not
    // followed.
    const glm::vec2 landing = *target;
    const auto duration = ToSeconds(settings.Duration());
    const auto wait = ToSeconds(settings.DelayBeforeMoveStart());
    // The move and the scaling share their wait, duration and ease, so the pack reaches its final
    // size just as it arrives.
    co_await engine::WhenAll(engine::Tweens::Move(flying, {landing.x, landing.y, 0}, duration)
                                 .SetDelay(wait)
                                 .SetEase(settings.Ease())
                                 .AsTask(),
                             engine::Tweens::Scale(flying, settings.FinalPackSize(), duration)
                                 .SetDelay(wait)
                                 .SetEase(settings.Ease())
                                 .AsTask());
    Haptic(HapticPreset::MediumImpact);
    flying->Destroy();
    // The controller and its target are looked up again, since either may have gone during the
    // flight.
    if (const auto flight = self->_flight.lock())
        if (const auto* packs = flight->FlyTargetOf(GoodType::Packs); packs && packs->landed)
            packs->landed(pack->IsJoker);
}

// Makes the settings component known by name; the constructor looks for it on the node built from
// the settings template.
void RegisterPacksFlight() {
    engine::RegisterComponent<FlyPacksToPlaceSettings>("FlyPacksToPlaceSettings");
}

// Needs a non-null `flight`. The callback keeps its own pointer to the packs' flight, so bundles
// can still fly if the caller drops the returned one.
std::shared_ptr<PacksFlight> AddPacksFlight(const std::shared_ptr<FlyGoodsToPlaceController>& flight) {
    auto packs = std::make_shared<PacksFlight>(flight);
    flight->SetKindFlight(GoodType::Packs,
                          [packs = std::shared_ptr<const PacksFlight>(packs)](std::shared_ptr<const IMSGoodsList> goods,
                                                                              engine::Ref<engine::Node> popup) {
                              return FlyBundle(packs, std::move(goods), std::move(popup));
                          });
    return packs;
}

} // namespace zuviva
