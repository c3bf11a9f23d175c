/*
 * Carries out the player's actions around prison, gacha and collections, and looks up the skin's
 * art and sounds. An action usually sends a command; the reply updates the model first and then
 * starts a routine on the host, which waits for a lounge module's animation. Each wait is bound to
 * the routine's cancellation token, and a missing module skips the animation only. The asset
 * lookups log what they cannot find and return an empty result, so a gap in the skin does not stop
 * the caller.
 */
#include "features/tollmere/controllers/BaseTollmereController.h"

#include "comms/models/features/FeatureSkin.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "features/framework/host/base/IBaseFeature.h"
#include "features/framework/views/FeatureCameras.h"
#include "zuviva/match/controller/Bound.h"

#include <fmt/format.h>

namespace zuviva {

namespace C = TollmereLoungeConstants;

void BaseTollmereController::TryPayGemsToEscapePrison() {
    // A balance equal to the price is enough: 50 gems pay a price of 50, while 49 lead to the
    // insufficient gems trigger. Nothing is deducted here; the new balance comes with the reply.
    if (gemBalance() < prisonGemCost())
        OnInsufficientGems();
    else if (comms())
        comms()->SendPrisonPayGemCommand();
}

void BaseTollmereController::OnInsufficientGems() {
    TriggerIms(C::IMS_TRIGGER_INSUFFICIANT_TOLLMERE_GEMS);
}

void BaseTollmereController::OpenPurchaseDiceView() {
    ReportEvent(QuorvaleTollmereEvents::TollmereInsufficientDice);
    TriggerIms(C::IMS_TRIGGER_INSUFFICIANT_TOLLMERE_ROLLS);
}

void BaseTollmereController::OnPayPrisonGemsMessageReceived(std::shared_ptr<TollmerePrisonPayGemModel> model) {
    UpdatePayGemPrisonData(std::move(model));
}

void BaseTollmereController::UpdatePayGemPrisonData(std::shared_ptr<TollmerePrisonPayGemModel> model) {
    auto current = progress();
    // Without a reply or a progress to write to, the player stays in prison and no event is
    // raised.
    if (!model || !current)
        return;
    // The server's balance replaces the local one instead of being reduced by the price.
    current->gemBalance = model->gemsBalance;
    onGemBalanceChange.Raise();
    UpdateModelAfterLeavingPrisonFromGemsOrAd();
}

// Shares the exit with the gem payment, but leaves the gem balance alone.
void BaseTollmereController::OnPrisonAdWatchComplete() {
    UpdateModelAfterLeavingPrisonFromGemsOrAd();
}

void BaseTollmereController::UpdateModelAfterLeavingPrisonFromGemsOrAd() {
    if (auto current = progress()) {
        // Clearing the end date makes isInPrison false at once. It happens before the routine
        // starts, so listeners of onLeavingPrison already read a free player.
        current->prisonEndDate = 0;
        current->outOfPrisonPrice = 0;
    }
    StartPrisonTimer(0);
    // The lambda owns a strong pointer, so the controller stays alive as long as the lambda does.
    auto self = std::static_pointer_cast<BaseTollmereController>(SharedFromThis());
    StartRoutine([self](engine::CancellationToken token) { return self->GetOutOfPrisonGemsOrAdRoutine(token); });
}

engine::Task<> BaseTollmereController::GetOutOfPrisonGemsOrAdRoutine(engine::CancellationToken token) {
    // Without the change event: the views that follow the flag keep their state through the prison's exit. A
    // lounge left meanwhile ends the wait, and the player keeps the controls all the same.
    _isInteractable = false;
    // Runs however the coroutine ends: after the animation, at once when no prison module is
    // found, or when a cancelled wait unwinds it.
    auto restore = engine::Defer([this] { _isInteractable = true; });
    onLeavingPrison.Raise();
    if (auto prison = GetSubView<IPrison>(false, true))
        co_await Bound(prison->LeavePrisonByPayingGemsOrAd(), token);
}

void BaseTollmereController::OpenGacha() {
    auto gacha = GetSubView<IGacha>(true, false);
    if (!gacha) {
        engine::LogError("couldn't find igacha");
        // Leaves before the controls are locked, as there would be no gacha whose closing could
        // unlock them.
        return;
    }
    // OnGachaClose is the counterpart that gives the controls back.
    SetInteractable(false);
    auto host = baseFeature();
    // The tutorial is due only with a full bar and while its key has not been saved.
    // OpenGachaPrize saves the key.
    _gachaFtueNeedToBeShown = isGoBarFull() && host && !host->LoadKeyValue(std::string(C::FTUE_GUM_BALL));
    auto plan = activePlan();
    // The list is copied out of the plan, so moving it into the gacha leaves the plan's own list
    // intact. No plan or no legend gives an empty list.
    auto legend = plan && plan->goLegend ? *plan->goLegend : std::vector<ChestGoods>{};
    // The callbacks lock this reference at each call and do nothing once the controller is gone,
    // so the gacha does not keep it alive.
    auto self = engine::Ref<BaseTollmereController>(std::static_pointer_cast<BaseTollmereController>(SharedFromThis()));
    gacha->Init(
        host, std::move(legend),
        [self] {
            if (auto controller = self.Lock(); controller && controller->comms())
                controller->comms()->SendGoCollectCommand();
        },
        [self] {
            if (auto controller = self.Lock())
                controller->OnGachaClose();
        },
        isGoBarFull(), _gachaFtueNeedToBeShown);
}

void BaseTollmereController::StopLoungeRoutines() {
    // Routines stop before the pieces do, so that none of them can set a piece walking again.
    if (auto host = baseFeature())
        host->StopAllCoroutines();
    // Quietly: a lounge on its way out may have lost its pieces already.
    for (const auto& root : {GetTollmereView(), GetExternalView()})
        if (auto live = root.Lock())
            if (auto character = live->GetComponentInChildren<ICharacter>(true))
                character->StopMoving();
    // A turn cut short never reached its end: the next lounge starts with the controls.
    SetInteractable(true);
}

void BaseTollmereController::OnGachaClose() {
    SetInteractable(true);
}

void BaseTollmereController::OnGoCollectMessageReceived(std::shared_ptr<TollmereGoCollectModel> model) {
    UpdateGoCollectData(std::move(model));
}

void BaseTollmereController::UpdateGoCollectData(std::shared_ptr<TollmereGoCollectModel> model) {
    if (!model)
        return;
    // The balance is written before the prize opens and before the event, so listeners of the bar
    // read the new value. The event does not wait for the prize's animation.
    if (auto current = progress())
        current->goBalance = model->goBalance;
    std::ignore = OpenGachaPrize(model->chestRarity, model->awardedGoods);
    onGoBarFillChanged.Raise();
}

engine::Task<> BaseTollmereController::OpenGachaPrize(int chestRarity, GoodsListPtr goods) {
    auto gacha = GetSubView<IGacha>(true, false);
    if (!gacha) {
        engine::LogError("couldn't find igacha");
        co_return;
    }
    // Saved when a prize opens, not when the gacha does: a player who closes it without collecting
    // is shown the tutorial next time. A missing gacha returns earlier and saves nothing.
    if (auto host = baseFeature())
        host->SaveKeyValue(std::string(C::FTUE_GUM_BALL), true);
    // The captures are copies because the routine may outlast this coroutine's frame.
    StartRoutine([gacha, chestRarity, goods](engine::CancellationToken token) {
        return Bound(gacha->OpenPrize(chestRarity, goods), std::move(token));
    });
}

void BaseTollmereController::OnCollectionMessageReceived(std::shared_ptr<TollmereCollectionModel> model) {
    UpdateCollectionData(std::move(model));
}

void BaseTollmereController::UpdateCollectionData(std::shared_ptr<TollmereCollectionModel> model) {
    if (!model)
        return;
    auto self = std::static_pointer_cast<BaseTollmereController>(SharedFromThis());
    // Any type other than tier is played as a plan collection. The reply itself changes no model
    // data; the routines ask for new progress when they need it.
    if (model->collectionType != TollmereCollectionModel::eCollectionType::tier)
        StartRoutine([self](engine::CancellationToken token) { return self->PlanCollectionRoutine(token); });
    else
        StartRoutine([self](engine::CancellationToken token) { return self->TierCollectionRoutine(token); });
}

// A lounge left during a collection ends it there: the next opening asks for the progress anyway.
engine::Task<> BaseTollmereController::TierCollectionRoutine(engine::CancellationToken token) {
    if (auto collector = GetSubView<ITierCollector>(false, false))
        co_await Bound(collector->CollectionRoutine(), token);
    // Read after the wait, since a reply may have replaced the progress during the animation.
    auto current = progress();
    // Finishing the last tier of a plan that does not loop completes it locally, with no request.
    // Tier 5 of 5 ends here, while tier 3 of 5, or 5 of 5 in the loop state, asks the server for
    // the next progress.
    if (current && current->currentTier == current->tiersAmount && current->planState != C::TIER_STATE_LOOP) {
        current->planState = std::string(C::TIER_STATE_COMPLETE);
        onPlanCompleted.Raise();
    } else if (comms()) {
        comms()->SendGetPlanProgressCommand();
    }
}

engine::Task<> BaseTollmereController::PlanCollectionRoutine(engine::CancellationToken token) {
    if (auto collector = GetSubView<IPlanCollector>(false, false))
        co_await Bound(collector->CollectionRoutine(), token);
    if (comms())
        comms()->SendGetPlanProgressCommand();
}

int BaseTollmereController::GetTierCycledIndex(int tier) {
    if (tier == 0) {
        engine::LogError("Invalid tier");
        return 1;
    }
    const int tiers = tiersAmount();
    // With no tier count known the tier is returned as it came, which also avoids a remainder by
    // zero.
    if (tiers == 0)
        return tier;
    // With 5 tiers, tier 7 gives 2. Tier 10 leaves a remainder of 0 and becomes 5, because the art
    // is numbered from 1.
    const int cycled = tier % tiers;
    return cycled == 0 ? tiers : cycled;
}

std::string BaseTollmereController::GetPrefabByTier(const std::string& prefix) {
    // Declared outside the try block so that the failure log can name the tier reached; it is
    // still 0 if the skin was not loaded.
    int index = 0;
    try {
        const auto& skin = LoadedSkin();
        // Falls back to lower tiers: at tier 3 with only boss_1 in the skin, boss_3 and boss_2 are
        // tried first and boss_1 is returned.
        for (index = GetTierCycledIndex(currentTier()); index >= 1; --index) {
            auto found = skin.Template(prefix + std::to_string(index));
            if (!found.empty())
                return found;
            engine::LogInfo("No {0} prefab for tier {1}", prefix, index);
        }
        engine::LogError("No {} prefab at all", prefix);
    } catch (const std::exception& error) {
        engine::LogError("Tollmere: {0} failed getting {1}{2} : {3}", "GetPrefabByTier", prefix, index, error.what());
    }
    return {};
}

std::string BaseTollmereController::GetBossPrefab() {
    return GetPrefabByTier("boss_");
}

std::string BaseTollmereController::GetBackgroundPrefab() {
    return GetPrefabByTier("background_");
}

std::shared_ptr<const engine::Sprite> BaseTollmereController::GetBossIcon(int tier, bool isOn) {
    const char* state = isOn ? "on" : "off";
    int index = GetTierCycledIndex(tier);
    try {
        const auto& skin = LoadedSkin();
        // Walks down the tiers as the prefab lookup does, but keeps the on or off state: a missing
        // icon is never replaced by one of the other state.
        for (; index >= 1; --index) {
            if (auto sprite = skin.Sprite(fmt::format("bossIcon_{0}_{1}", index, state)))
                return sprite;
            engine::LogError("No bossIcon_{0}_{1} sprite", index, state);
        }
    } catch (const std::exception& error) {
        engine::LogError("Tollmere: {0} failed getting bossIcon_{1}: {2}", "GetBossIcon", index, error.what());
    }
    return nullptr;
}

std::string BaseTollmereController::GetTilesPrefab() {
    try {
        return LoadedSkin().Template("tiles");
    } catch (const std::exception& error) {
        engine::LogError("Tollmere: {0} : {1}", "GetTilesPrefab", error.what());
    }
    return {};
}

std::string BaseTollmereController::GetTileGoodsPrefab(int tileId) {
    const auto [type, goods] = GetTileType(tileId);
    std::string name(TileTypeName(type));
    // Most types are looked up by their type name, but a real good by the name of its first good.
    // If that good is invalid, the error is logged and the type name is tried instead.
    if (type == eTileType::realGood) {
        if (!goods || goods->Goods.empty() || !goods->Goods.front())
            engine::LogError("GetTileGoodsPrefab failed, goods data is invalid");
        else
            name = goods->Goods.front()->GoodName();
    }
    try {
        return LoadedSkin().Template(name);
    } catch (const std::exception& error) {
        engine::LogError("Tollmere: {0} failed to get asset for {1} with asset name {2} in id {3} : {4}",
                         "GetTileGoodsPrefab", TileTypeName(type), name, tileId, error.what());
    }
    return {};
}

const FeatureSkin& BaseTollmereController::LoadedSkin() const {
    // Callers must catch this, as the lookups here do; each then logs its own name and returns an
    // empty result.
    if (!_skin)
        throw std::runtime_error("the skin is not loaded");
    return *_skin;
}

std::string BaseTollmereController::GetMainFTUEPrefab() {
    // Checks the skin without throwing, so an unloaded skin and a missing template end in the same
    // log line and an empty string.
    auto found = _skin ? _skin->Template(FTUE_PREFAB_NAME) : std::string();
    if (found.empty())
        engine::LogError("prefab could not be found in skin. prefab name: {}", FTUE_PREFAB_NAME);
    return found;
}

std::shared_ptr<const engine::Sprite> BaseTollmereController::GetSpriteAsset(const std::string& spriteAssetName) {
    std::shared_ptr<const engine::Sprite> found;
    // An unloaded skin and an unknown name both end in the error log and a null sprite, which
    // callers must expect.
    if (_skin)
        if (auto entry = _skin->spriteAssets.find(spriteAssetName); entry != _skin->spriteAssets.end())
            found = entry->second;
    if (!found)
        engine::LogError("sprite asset could not be found in skin. spriteAsset name: {}", spriteAssetName);
    return found;
}

std::shared_ptr<const engine::Sprite> BaseTollmereController::GetPrisonDiceSpriteAsset() {
    return GetSpriteAsset(std::string(SPRITE_ASSET_PRISON_DICE));
}

// The four view getters pass the same flags: inactive modules are left out, and the board world is
// searched after the popup. Each may return null.
std::shared_ptr<IBoardView> BaseTollmereController::GetBoardView() {
    return GetSubView<IBoardView>(false, true);
}

std::shared_ptr<ICameraView> BaseTollmereController::GetCameraView() {
    return GetSubView<ICameraView>(false, true);
}

std::shared_ptr<IRollButton> BaseTollmereController::GetRollButtonView() {
    return GetSubView<IRollButton>(false, true);
}

std::shared_ptr<IMainViewRawImage> BaseTollmereController::GetMainViewRawImage() {
    return GetSubView<IMainViewRawImage>(false, true);
}

void BaseTollmereController::PlaySound(const std::string& clipName) {
    try {
        auto clip = _skin ? _skin->Sound(clipName) : nullptr;
        // Thrown to reach the handler below, so that a missing clip and a failing lookup share one
        // log line. Sound is optional: the caller is not told, and without a host nothing plays.
        if (!clip)
            throw std::out_of_range("the skin has no such clip");
        if (auto host = baseFeature())
            host->PlaySound(clip, false);
    } catch (const std::exception& error) {
        engine::LogInfo("Tollmere: {0} failed with clip name {1} , error: {2}", "PlaySound", clipName, error.what());
    }
}

} // namespace zuviva
