/*
 * Serves a feature's host requests by forwarding them to the app through AppHostServices, a set of
 * replaceable functions. Goods requests build a catalogue key, turn it into a template name and
 * place that template in the caller's container; delivery later finds the GoodsContainer in there
 * and animates it away. Sounds, command locks and flags pass straight to their service, while
 * routines run on Mono and their handles are remembered, so that leaving the feature can stop them
 * together.
 */
#include "features/framework/host/base/QVPNBaseFeature.h"

#include "comms/dispatch/BgCommander.h"
#include "comms/models/features/FeatureSkin.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/storage/LocalDataModel.h"
#include "economy/goods/GoodsController.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/framework/QuorvaleGoodsList.h"
#include "economy/goods/views/GoodsContainer.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "features/framework/host/adapter/NotImplementedError.h"
#include "features/framework/host/support/FeatureUtils.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"
#include "ui/text/TextCounter.h"
#include "zuviva/match/services/AudioController.h"

#include <fmt/format.h>

namespace zuviva {
namespace {

/// The app's goods bundle for a feature's goods list.
IMSGoodsList ToAppGoods(const QuorvaleGoodsList& goods) {
    // TODO(tollmere): convert the goods.
    return {};
}

// Moves the goods view up while fading it, and finishes when both tweens have ended. The
// parameters are taken by value because the coroutine goes on using them after it suspends. A
// container that is gone, or one without a goods view, is reported and ends the routine at once,
// so a caller waiting for it is not held up.
engine::Task<> Deliver(engine::Ref<engine::Node> goodsContainer, engine::CancellationToken token) {
    auto container = goodsContainer.Lock();
    auto view = container ? container->GetComponentInChildren<GoodsContainer>(true) : engine::Ref<GoodsContainer>{};
    if (!view) {
        Bg::ReportError("QVPNBaseFeature DeliverGoods: the goods view could not be found under the goods container");
        co_return;
    }
    auto viewNode = view->GetNode();
    // The tween takes an absolute world height, so the rise is added to where the view stands now.
    const float rise = viewNode->WorldPosition().y + QVPNBaseFeature::DELIVERY_RISE;
    const engine::Seconds duration{QVPNBaseFeature::DELIVERY_DURATION};
    auto move = engine::Tweens::MoveAxis(viewNode, engine::Axis::Y, rise, duration);
    engine::Tween fade;
    // The fade is optional: a view without a CanvasGroup is only moved.
    if (auto group = viewNode->GetComponentInChildren<engine::ui::CanvasGroup>(true))
        fade = engine::Tweens::Fade(group, 0, duration);
    co_await engine::Until([move, fade] { return !move.IsActive() && !fade.IsActive(); }, token);
}

} // namespace

// Each function looks the app's controllers up when it is called, not here, so building the
// services does not itself need a running app.
AppHostServices AppHostServices::FromApp() {
    return {
        .setCommandsLock = [](bool locked) { Bg::C().commander().SetLock(locked); },
        .localData = []() -> LocalDataModel& { return *Bg::M().localData; },
        .playClip =
            [](std::shared_ptr<const engine::AudioClip> clip, bool loop) {
                // The mixer keeps clips as it plays them; none of them is changed.
                auto playable = std::const_pointer_cast<engine::AudioClip>(std::move(clip));
                if (loop)
                    Bg::C().audio->PlayExternalPlaylist(std::move(playable), true);
                else
                    Bg::C().audio->PlayExternalSound(std::move(playable));
            },
        .addToBalance = [](std::int64_t coins) { Bg::C().profile->AddToBalance(coins); },
        .updateGoods = [](std::shared_ptr<IMSGoodsList> goods) { Bg::C().goods->UpdateGoods(goods); },
        .templates = []() -> engine::TemplateLibrary& {
            auto* app = engine::Application::Current();
            if (!app)
                throw std::logic_error("The feature host's goods views need a running application");
            return app->Library();
        },
    };
}

QVPNBaseFeature::QVPNBaseFeature(AppHostServices services) : _services(std::move(services)) {}

// Keeps the letter case, so miniJackpot and minijackpot stay different templates. For example, the
// lounge folder followed by "mini jackpot" and the prefab extension becomes
// "features/framework/goods/lounge/mini_jackpot".
std::string QVPNBaseFeature::TemplateOfKey(std::string_view key) {
    // The catalogue's two goods folders are the framework's goods templates and their lounge subfolder.
    std::string name = "features/framework/goods/";
    // The lounge folder is tested first, so that a lounge key is not taken for one in the plain
    // goods folder. A key in neither folder keeps its whole path.
    if (key.starts_with(LOUNGE_GOODS_FOLDER)) {
        key.remove_prefix(LOUNGE_GOODS_FOLDER.size());
        name += "lounge/";
    } else if (key.starts_with(GOODS_FOLDER)) {
        key.remove_prefix(GOODS_FOLDER.size());
    }
    if (key.ends_with(PREFAB_EXTENSION))
        key.remove_suffix(PREFAB_EXTENSION.size());
    for (char c : key)
        name += c == ' ' ? '_' : c;
    return name;
}

void QVPNBaseFeature::InstantiateAndGetGoodsContainer(const engine::Ref<engine::Node>& container,
                                                      const QuorvaleGoodsList& goods, const std::string& key) {
    // The old children go first, so that populating the same container again replaces the view
    // instead of stacking a second one.
    FeatureUtils::DestroyChildren(container);
    auto view = _services.templates().Instantiate(TemplateOfKey(key), container);
    if (auto goodsView = view->GetComponentInChildren<GoodsContainer>(true))
        goodsView->Initialize(ToAppGoods(goods));
    else
        Bg::ReportError(fmt::format("QVPNBaseFeature PopulateGoods: the view {} has no goods container", key));
}

void QVPNBaseFeature::PopulateGoods(const engine::Ref<engine::Node>& container, const QuorvaleGoodsList& goods,
                                    eGoodsPrize goodsPrize) {
    auto key = fmt::format("{}{}{}", LOUNGE_GOODS_FOLDER, GoodsPrizeName(goodsPrize), PREFAB_EXTENSION);
    // A prize kind without a template of its own falls back to the lounge's base goods view. The
    // check uses the same key translation as the instantiation, so both look for the same name.
    if (!_services.templates().Has(TemplateOfKey(key)))
        key = fmt::format("{}{}{}", LOUNGE_GOODS_FOLDER, BASE_GOODS, PREFAB_EXTENSION);
    InstantiateAndGetGoodsContainer(container, goods, key);
}

void QVPNBaseFeature::PopulateGoods(const engine::Ref<engine::Node>& container, const QuorvaleGoodsList& goods,
                                    const std::string& location) {
    // The location goes into the report only; the template is the base goods view whatever the
    // location is.
    Bg::Report("PopulateGoods with location: " + location);
    InstantiateAndGetGoodsContainer(container, goods,
                                    fmt::format("{}{}{}", GOODS_FOLDER, BASE_GOODS, PREFAB_EXTENSION));
}

Routine QVPNBaseFeature::DeliverGoods(const engine::Ref<engine::Node>& goodsContainer, const QuorvaleGoodsList&) {
    // Nothing moves until the caller runs the returned routine. It holds its own copy of the
    // container reference, which is checked again when it starts.
    return [goodsContainer](engine::CancellationToken token) { return Deliver(goodsContainer, std::move(token)); };
}

void QVPNBaseFeature::UpdateGoods(const QuorvaleGoodsList& goods) {
    // Coins are credited to the balance from the feature's own list, separately from the goods
    // update that follows.
    _services.addToBalance(GoodCoinsExtensions::GetGoodsCoinsValue(goods));
    _services.updateGoods(std::make_shared<IMSGoodsList>(ToAppGoods(goods)));
}

void QVPNBaseFeature::SetTimerText(const engine::Ref<engine::ui::Text>& textComponent, int remainingSeconds) {
    // Callers write the countdown again each second, perhaps after the view has closed; a text
    // that is gone is skipped.
    if (auto text = textComponent.Lock())
        TextCounter::SetTimerText(*text, remainingSeconds, Dates::TimerTextMode::DDHHMMSS_Short);
}

void QVPNBaseFeature::CountNumbers(const engine::Ref<engine::ui::Text>& textComponent, std::int64_t fromNum,
                                   std::int64_t toNum, float duration, const std::string& prefix,
                                   const std::string& suffix) {
    if (auto text = textComponent.Lock())
        std::ignore = TextCounter::CountNumbers(*text, fromNum, toNum, duration, prefix, suffix, CurrencyFormat::SHORT);
}

void QVPNBaseFeature::PlaySound(const std::string& clipName, bool loop) {
    // A missing skin or sound is thrown inside this block, so that one handler logs both with the
    // clip name. A missing sound therefore doesn't interrupt the feature's flow.
    try {
        auto featureSkin = skin();
        if (!featureSkin)
            throw std::runtime_error("the feature has no skin");
        auto clip = featureSkin->Sound(clipName);
        if (!clip)
            throw std::out_of_range("the skin has no sound of that name");
        PlaySound(clip, loop);
    } catch (const std::exception& error) {
        engine::LogError("Tollmere: {0} failed with clip name {1} , error: {2}", "PlaySound", clipName, error.what());
    }
}

void QVPNBaseFeature::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, bool loop) {
    _services.playClip(clip, loop);
}

void QVPNBaseFeature::LockComms() {
    // No count of locks is kept here: each call is passed on as it comes, so pairing it with
    // UnlockComms is up to the feature.
    _services.setCommandsLock(true);
}

void QVPNBaseFeature::UnlockComms() {
    _services.setCommandsLock(false);
}

bool QVPNBaseFeature::LoadKeyValue(const std::string& key) {
    // A flag that was never saved reads as false, which is how a once-only step counts as not yet
    // done.
    return _services.localData().LoadBool(key, false);
}

void QVPNBaseFeature::SaveKeyValue(const std::string& key, bool value) {
    _services.localData().SaveBool(key, value);
}

// This host stores only boolean flags; the integer and float accessors throw, so a feature run on
// it must keep to LoadKeyValue and SaveKeyValue.
int QVPNBaseFeature::LoadIntValue(const std::string&) {
    throw NotImplementedError();
}

void QVPNBaseFeature::SaveIntValue(const std::string&, int) {
    throw NotImplementedError();
}

float QVPNBaseFeature::LoadFloatValue(const std::string&) {
    throw NotImplementedError();
}

void QVPNBaseFeature::SaveFloatValue(const std::string&, float) {
    throw NotImplementedError();
}

RoutineHandle QVPNBaseFeature::StartCoroutine(Routine routine) {
    auto handle = Mono::StartCoroutine(std::move(routine));
    // The handle stays listed after its routine ends or is stopped singly; only StopAllCoroutines
    // empties the list.
    _loungeRoutines.push_back(handle);
    return handle;
}

void QVPNBaseFeature::StopCoroutine(RoutineHandle routine) {
    Mono::StopCoroutine(routine);
}

void QVPNBaseFeature::StopAllCoroutines() {
    // Stops only what was started through this object, not other routines on the shared runner.
    // StopCoroutine leaves the list untouched, which keeps this loop valid; the list is cleared
    // afterwards.
    for (auto handle : _loungeRoutines) {
        if (handle)
            StopCoroutine(handle);
    }
    _loungeRoutines.clear();
}

} // namespace zuviva
