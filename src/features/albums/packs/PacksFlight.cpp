#include "features/albums/packs/PacksFlight.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/log/AppLog.h"
#include "economy/goods/GoodsController.h"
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

namespace zuviva {
namespace {

engine::Seconds ToSeconds(float seconds) {
    return engine::Seconds(std::max(seconds, 0.0f));
}

void Haptic(HapticPreset preset) {
    if (auto haptics = Platform().haptics)
        VibrationController{*haptics}.Play(preset);
}

/// One pack from `position` to the packs button, `delay` after the bundle's flight began.
engine::Task<> FlyOnePack(std::shared_ptr<const FlyGoodsToPlaceController> flight,
                          std::shared_ptr<CollectiblesPackModel> pack, engine::Seconds delay, glm::vec2 position,
                          engine::Ref<engine::Node> layer) {
    const auto& settings = flight->Settings().FlyPacksToPlaceSettings();
    co_await engine::Delay(delay);
    const auto target = PacksFlyTarget(*flight, pack->IsJoker);
    if (!target) {
        engine::LogWarning("No packs button to fly a {} pack to", pack->spriteId());
        co_return;
    }
    if (!layer)
        co_return;
    auto flying = engine::Application::Current()->Library().Instantiate(settings.PacksTemplate(), layer);
    flying->SetActive(true);
    Haptic(HapticPreset::LightImpact);
    auto view = flying->GetComponent<PackRecieveView>();
    if (!view) {
        AppLog::ReportError("No PackReceiveView component was found on the pack prefab");
        flying->Destroy();
        co_return;
    }
    view->SetSprite(pack->spriteId());
    FlyGoodsToPlaceController::PlaceAt(flying, {position.x, position.y, 0});
    const glm::vec2 landing = *target;
    const auto duration = ToSeconds(settings.Duration());
    const auto wait = ToSeconds(settings.DelayBeforeMoveStart());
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
    if (const auto* packs = flight->FlyTargetOf(GoodType::Packs); packs && packs->landed)
        packs->landed(pack->IsJoker);
}

/// The packs of a bundle, from their views under `popup`; they fade whatever the caller asks.
engine::Task<> FlyBundle(std::weak_ptr<const FlyGoodsToPlaceController> weak, std::shared_ptr<const IMSGoodsList> goods,
                         engine::Ref<engine::Node> popup) {
    const auto flight = weak.lock();
    if (!flight || !goods || !goods->HasPacks())
        co_return;
    co_await FlyPacks(flight, TakePacksFrom(*flight, goods->Packs, popup),
                      FlyGoodsToPlaceController::FlightLayer(popup));
}

} // namespace

std::vector<PackLaunch> TakePacksFrom(const FlyGoodsToPlaceController& flight,
                                      const std::vector<std::shared_ptr<CollectiblesPackModel>>& packs,
                                      const engine::Ref<engine::Node>& popup) {
    std::vector<std::shared_ptr<IPackView>> views;
    if (popup)
        for (const auto& view : popup->GetComponentsInChildren<IPackView>(true))
            if (view)
                views.push_back(view);
    const auto& settings = flight.Settings().FlyPacksToPlaceSettings();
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
            fadeable->Fade(flight.Settings().GoodViewFadeDuration());
        // The delay counts the place in the bundle, so that a pack with no view leaves its slot empty.
        if (auto flyable = std::dynamic_pointer_cast<IFlyableGoodView>(*match)) {
            const glm::vec3 start = flyable->GoodsTweenStartPosition();
            launches.push_back({.pack = pack,
                                .from = {start.x, start.y},
                                .delay = ToSeconds(settings.DelayBetweenPacksMoveStart() * static_cast<float>(index))});
        }
        views.erase(match);
    }
    return launches;
}

engine::Task<> FlyPacks(std::shared_ptr<const FlyGoodsToPlaceController> flight, std::vector<PackLaunch> launches,
                        engine::Ref<engine::Node> layer) {
    std::vector<engine::Task<>> flights;
    for (auto& launch : launches)
        flights.push_back(FlyOnePack(flight, std::move(launch.pack), launch.delay, launch.from, layer));
    co_await engine::WhenAll(std::move(flights));
}

std::optional<glm::vec2> PacksFlyTarget(const FlyGoodsToPlaceController& flight, bool isJoker) {
    if (const auto* packs = flight.FlyTargetOf(GoodType::Packs); packs && packs->position)
        if (auto place = packs->position(isJoker))
            return place;
    if (!Bg::HasC() || !Bg::C().goods)
        return std::nullopt;
    if (auto button = std::dynamic_pointer_cast<IPacksFlyTarget>(Bg::C().goods->GetGoodsTarget(GoodsType::Pack)))
        return button->Position();
    return Bg::C().goods->KeepersFlyTarget(GoodsType::Pack, isJoker);
}

void AddPacksFlight(const std::shared_ptr<FlyGoodsToPlaceController>& flight) {
    flight->SetKindFlight(GoodType::Packs,
                          [weak = std::weak_ptr<const FlyGoodsToPlaceController>(flight)](
                              std::shared_ptr<const IMSGoodsList> goods, engine::Ref<engine::Node> popup) {
                              return FlyBundle(weak, goods, popup);
                          });
}

} // namespace zuviva
