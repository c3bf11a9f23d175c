/*
 * Draws the lounge's tier row, the two prize collection screens and the plan's prize from the
 * controller handed to each through SetModel. SetModel keeps the controller, subscribes to its
 * events and draws once, so that a state reached earlier shows without waiting for an event. A
 * click on a collect button only sends a command; delivering the goods and closing the screen is
 * the separate work of CollectionRoutine. Controllers, nodes and animators are kept as Refs and
 * locked at the point of use, so a step whose target is gone is left out and the rest of the
 * redraw goes on.
 */
#include "features/tollmere/lounge/prizes/TollmerePrizeViews.h"

#include "engine/anim/animator/Animator.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/framework/host/base/IBaseFeature.h"
#include "features/tollmere/lounge/LoungeModules.h"
#include "ui/widgets/FrameAnimations.h"

#include <algorithm>
#include <array>

namespace zuviva {

namespace C = TollmereLoungeConstants;

namespace {

// Ends a failed redraw at the view that ran it: the catch blocks below log here and do not
// rethrow, so the exception does not travel on into the controller's event.
void LogViewError(std::string_view view, const std::exception& error) {
    engine::LogError("{0} encountered an error {1}", view, error.what());
}

// The views store the interface but need members of the base controller. The result is null both
// when the controller is gone and when it is some other implementation, so callers test it before
// use.
std::shared_ptr<BaseTollmereController> BaseOf(const engine::Ref<ITollmereController>& controller) {
    return std::dynamic_pointer_cast<BaseTollmereController>(controller.Lock());
}

/// Delivers the goods shown in the container, then closes the screen by its "close" state.
engine::Task<> CollectAndClose(std::shared_ptr<BaseTollmereController> controller, GoodsListPtr goods,
                               engine::Ref<engine::Node> goodsContainer, engine::Ref<engine::Animator> anim,
                               engine::Ref<engine::Node> container, engine::CancellationToken token) {
    // Without a controller, goods or a delivery the screen still goes on to close. The delivery is
    // awaited, so the closing animation starts after the goods have been handed over.
    if (controller && goods)
        if (auto host = controller->baseFeature())
            if (auto delivery = host->DeliverGoods(goodsContainer, *goods))
                co_await delivery(token);
    // Both collection screens close with the tier screen's state name and its delay of 0.5
    // seconds. Without a playable animator there is nothing to wait for, and the container is
    // hidden at once.
    if (auto live = Playable(anim)) {
        live->Play(TollmereTierCollectionView::CLOSING_ANIMATION_NAME);
        co_await engine::Delay(engine::Seconds(TollmereTierCollectionView::CLOSING_DELAY), token);
    }
    // The container is locked only now, after the waits, because it may have gone away while the
    // coroutine was suspended.
    if (auto live = container.Lock())
        live->SetActive(false);
}

} // namespace

// The tier slot.

void TollmereTierView::Describe(engine::ComponentDescription<TollmereTierView>& description) {
    description.Field("_anim", &TollmereTierView::_anim).Field("_bossImage", &TollmereTierView::_bossImage);
}

// Jumps straight to the resting look of the state, with no transition. The row uses it to set the
// starting picture from which AnimateState then moves on.
void TollmereTierView::SetState(State state) {
    _state = state;
    const char* name = state == State::Completed ? ANIMATION_Completed
                       : state == State::Current ? ANIMATION_CURRENT
                                                 : ANIMATION_UNREACHED;
    if (auto anim = Playable(_anim))
        anim->PlayAt(name, 0, 0);
}

// Plays the turn into the state and finishes when that animation does. The state is stored before
// the animation starts, so state() already gives the target while the turn is still running.
engine::Task<> TollmereTierView::AnimateState(State state) {
    _state = state;
    // No turn leads back to unreached, so the resting state is played and the routine ends without
    // waiting.
    if (state == State::Unreached) {
        if (auto anim = Playable(_anim))
            anim->Play(ANIMATION_UNREACHED);
        co_return;
    }
    Playable(_anim);
    co_await AnimatorExtensions::PlaySingleState(_anim, state == State::Completed ? ANIMATION_TURN_COMPLETED
                                                                                  : ANIMATION_TURN_CURRENT);
}

void TollmereTierView::SetSprite(std::shared_ptr<const engine::Sprite> sprite) {
    auto image = _bossImage.Lock();
    if (!image)
        return;
    // A null sprite switches the image off, so a slot without a boss does not keep the icon of an
    // earlier draw.
    image->SetEnabled(static_cast<bool>(sprite));
    if (sprite)
        image->SetSprite(*sprite);
}

// The tier row.

void TollmereTierGroupView::Describe(engine::ComponentDescription<TollmereTierGroupView>& description) {
    description.Required("_container", &TollmereTierGroupView::_container)
        .Required("_first", &TollmereTierGroupView::_first)
        .Required("_second", &TollmereTierGroupView::_second)
        .Required("_third", &TollmereTierGroupView::_third)
        .Required("_last", &TollmereTierGroupView::_last)
        .Required("_goodsContainer", &TollmereTierGroupView::_goodsContainer);
}

std::shared_ptr<BaseTollmereController> TollmereTierGroupView::Controller() const {
    return BaseOf(_iTollmere);
}

// Maps a tier of a plan of any length to one of four places. In a plan of 6 tiers, tier 1 is
// first, tiers 2, 3 and 4 are second, tier 5 is third and tier 6 is final. The middle tiers share
// the second place, and there the icons move along instead of the current slot.
TollmereTierGroupView::eTierState TollmereTierGroupView::GetTierState(int tier, int tiersAmount) {
    if (tier == 1)
        return eTierState::first;
    if (tier < tiersAmount)
        return tier == tiersAmount - 1 ? eTierState::third : eTierState::second;
    return eTierState::final;
}

// Without a controller the count is taken as 0, so a current tier other than 1 reports the final
// place.
TollmereTierGroupView::eTierState TollmereTierGroupView::GetCurrentTierState() const {
    auto controller = Controller();
    return GetTierState(_currentTier, controller ? controller->tiersAmount() : 0);
}

// The index runs from 0 to 3 while eTierState starts at 1, which is why callers subtract one. An
// index outside the row throws from at().
engine::Ref<TollmereTierView> TollmereTierGroupView::Slot(int index) const {
    const std::array slots{_first, _second, _third, _last};
    return slots.at(static_cast<std::size_t>(index));
}

void TollmereTierGroupView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    auto live = Controller();
    if (!live)
        return;
    try {
        // _currentTier must be set before the sprites are drawn, since UpdateTierSprites reads the
        // member and not a parameter.
        _currentTier = live->currentTier();
        const auto state = GetTierState(_currentTier, live->tiersAmount());
        UpdateTierSprites(state);
        UpdateTiersStates(state);
        UpdateGoods(state);
    } catch (const std::exception& error) {
        LogViewError("TollmereTierGroupView", error);
    }
    // This stands outside the try block, so a first draw that throws still leaves the row
    // listening for the next plan change.
    live->onPlanChanged.Subscribe(*this, [this] { UpdateView(); });
}

void TollmereTierGroupView::UpdateView() {
    try {
        auto controller = Controller();
        if (!controller)
            return;
        _currentTier = controller->currentTier();
        const int tiers = controller->tiersAmount();
        const auto state = GetTierState(_currentTier, tiers);
        UpdateTierSprites(state);
        // The upper bound is kept at 1 or more because std::clamp needs its bounds in order, even
        // for a plan that reports no tiers.
        const int previous = std::clamp(_currentTier - 1, 1, std::max(1, tiers));
        // The slots first take the look they had one tier earlier, so that the turns below have
        // something to start from. For tier 5 of 6 the previous tier 4 sits second: slot 1 is
        // shown as current, then turns to completed while slot 2 turns to current.
        UpdateTiersStates(GetTierState(previous, tiers));
        UpdateGoods(state);
        // On the first tier no earlier slot can turn to completed. The previous tier was clamped
        // to 1, so the states set above are already the final ones.
        if (state == eTierState::first)
            return;
        const int current = static_cast<int>(state) - 1;
        auto done = Slot(current - 1);
        auto now = Slot(current);
        auto host = controller->baseFeature();
        // The two turns are started one after the other without waiting, so they run side by side.
        // Each captures the slot's Ref and locks it when the coroutine is started, falling back to
        // an empty routine if the slot is gone.
        for (const auto& [slot, target] :
             {std::pair{done, TollmereTierView::State::Completed}, std::pair{now, TollmereTierView::State::Current}})
            host->StartCoroutine([slot, target](engine::CancellationToken) {
                auto view = slot.Lock();
                return view ? view->AnimateState(target) : NoRoutine();
            });
    } catch (const std::exception& error) {
        LogViewError("TollmereTierGroupView", error);
    }
}

void TollmereTierGroupView::UpdateTierSprites(eTierState state) {
    auto controller = Controller();
    const int position = static_cast<int>(state) - 1;
    for (int slot = 0; slot < 4; ++slot) {
        // Counts back from the current tier to the tier of the row's first slot. For tier 5 of 6
        // the position is 2, so the slots show tiers 3, 4, 5 and 6; for tier 3 of 6 it is 1, and
        // they show 2, 3, 4 and 5.
        const int tier = _currentTier - position + slot;
        // A plan of fewer than four tiers leaves the slots before its first empty.
        if (auto view = Slot(slot).Lock())
            view->SetSprite(controller && tier >= 1 ? controller->GetBossIcon(tier, slot == position) : nullptr);
    }
}

void TollmereTierGroupView::UpdateTiersStates(eTierState state) {
    const int position = static_cast<int>(state) - 1;
    for (int slot = 0; slot < 4; ++slot)
        if (auto view = Slot(slot).Lock())
            view->SetState(slot < position    ? TollmereTierView::State::Completed
                           : slot == position ? TollmereTierView::State::Current
                                              : TollmereTierView::State::Unreached);
}

void TollmereTierGroupView::UpdateGoods(eTierState state) {
    auto container = _container.Lock();
    auto goodsContainer = _goodsContainer.Lock();
    if (!container || !goodsContainer)
        return;
    // The last draw left its current slot inside the goods container. All four slots go back to
    // the row in order first, or the old current slot would stay among the goods.
    for (int slot = 0; slot < 4; ++slot)
        if (auto view = Slot(slot).Lock()) {
            view->GetNode()->SetParent(container, false);
            view->GetNode()->SetSiblingIndex(static_cast<std::size_t>(slot));
        }
    // The state's number is one more than the current slot's index, so the goods land just behind
    // that slot. With the second place current the row reads slot 0, slot 1, goods, slot 2, slot
    // 3; once slot 1 moves into the goods container below, it reads slot 0, goods, slot 2, slot 3.
    goodsContainer->SetSiblingIndex(static_cast<std::size_t>(state));
    auto controller = Controller();
    auto goods = controller ? controller->GetTierGoods() : nullptr;
    if (goods)
        controller->baseFeature()->PopulateGoods(_goodsContainer, *goods, eGoodsPrize::tier);
    if (auto current = Slot(static_cast<int>(state) - 1).Lock()) {
        current->GetNode()->SetParent(goodsContainer, false);
        current->GetNode()->SetSiblingIndex(0);
    }
}

// The tier's collection screen.

void TollmereTierCollectionView::Describe(engine::ComponentDescription<TollmereTierCollectionView>& description) {
    // The animator is a plain field and not a required one, as CollectAndClose can close the
    // screen without it.
    description.Required("_container", &TollmereTierCollectionView::_container)
        .Required("_goodsContainer", &TollmereTierCollectionView::_goodsContainer)
        .Field("_anim", &TollmereTierCollectionView::_anim)
        .Required("_collectBtn", &TollmereTierCollectionView::_collectBtn)
        .Action("AnimationEventPlayConfettiSound", &TollmereTierCollectionView::AnimationEventPlayConfettiSound);
}

std::shared_ptr<BaseTollmereController> TollmereTierCollectionView::Controller() const {
    return BaseOf(_iTollmere);
}

bool TollmereTierCollectionView::isOn() const {
    auto container = _container.Lock();
    return container && container->ActiveInHierarchy();
}

void TollmereTierCollectionView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    auto live = controller.Lock();
    if (!live)
        return;
    live->onBossHealthChanged.Subscribe(*this, [this](bool isAlive) { OnBossHealthChanged(isAlive); });
    live->onPlanChanged.Subscribe(*this, [this] { UpdateView(); });
    // A boss may have been beaten before this view got its controller, and then no event would
    // open the screen.
    UpdateView();
}

void TollmereTierCollectionView::UpdateView() {
    try {
        auto controller = Controller();
        if (controller && controller->tierState() == C::TIER_STATE_COMPLETE)
            Show();
        else if (auto container = _container.Lock())
            container->SetActive(false);
    } catch (const std::exception& error) {
        LogViewError("TollmereTierCollectionView", error);
    }
}

// Opens the screen on the boss's defeat alone, without looking at tierState as UpdateView does.
void TollmereTierCollectionView::OnBossHealthChanged(bool isAlive) {
    if (isAlive)
        return;
    try {
        Show();
    } catch (const std::exception& error) {
        LogViewError("TollmereTierCollectionView", error);
    }
}

void TollmereTierCollectionView::Show() {
    auto controller = Controller();
    if (!controller)
        return;
    if (auto container = _container.Lock())
        container->SetActive(true);
    if (auto button = _collectBtn.Lock()) {
        // OnCollectClick leaves the button disabled, so each showing has to enable it again.
        button->SetInteractable(true);
        // Show can run many times for one button. Dropping the earlier subscription keeps a single
        // click from sending the collect command more than once.
        button->clicked.Unsubscribe(_clicked);
        _clicked = button->clicked.Subscribe(*this, [this] { OnCollectClick(); });
        if (auto label = button->GetNode()->GetComponentInChildren<engine::ui::Text>(true))
            controller->baseFeature()->LocaliseText(label, std::string(C::TEXT_KEY_COLLECT_BUTTON));
    }
    if (auto goods = controller->GetTierGoods())
        controller->baseFeature()->PopulateGoods(_goodsContainer, *goods, eGoodsPrize::tierCollection);
}

void TollmereTierCollectionView::OnCollectClick() {
    // Disabled before anything is sent, so a quick second click cannot send the command again. The
    // screen stays open here; CollectionRoutine closes it.
    if (auto button = _collectBtn.Lock())
        button->SetInteractable(false);
    auto controller = Controller();
    if (!controller)
        return;
    controller->baseFeature()->PlaySound(std::string(C::SOUND_BUTTON_CLICK_COLLECT), false);
    if (auto comms = controller->comms())
        comms->SendCollectTierCommand();
}

engine::Task<> TollmereTierCollectionView::CollectionRoutine() {
    // With no controller the goods are null, so the routine only closes the screen. The destroy
    // token is passed to both the delivery and the closing delay.
    co_await CollectAndClose(Controller(), Controller() ? Controller()->GetTierGoods() : nullptr, _goodsContainer,
                             _anim, _container, DestroyToken());
}

void TollmereTierCollectionView::AnimationEventPlayConfettiSound() {
    if (auto controller = _iTollmere.Lock())
        controller->baseFeature()->PlaySound(std::string(C::SOUND_TIER_CONFETTI), false);
}

// The plan's collection screen.

void TollmerePlanCollectionView::Describe(engine::ComponentDescription<TollmerePlanCollectionView>& description) {
    description.Required("_container", &TollmerePlanCollectionView::_container)
        .Required("_goodsContainer", &TollmerePlanCollectionView::_goodsContainer)
        .Required("_collectButton", &TollmerePlanCollectionView::_collectButton)
        .Field("_anim", &TollmerePlanCollectionView::_anim)
        .Action("AnimationEventPlayConfettiSound", &TollmerePlanCollectionView::AnimationEventPlayConfettiSound);
}

std::shared_ptr<BaseTollmereController> TollmerePlanCollectionView::Controller() const {
    return BaseOf(_iTollmere);
}

void TollmerePlanCollectionView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    auto live = controller.Lock();
    if (!live)
        return;
    // Completing the plan shows the screen directly; the check for a waiting tier is made in
    // UpdateView, which runs from SetModel.
    live->onPlanCompleted.Subscribe(*this, [this] {
        try {
            Show();
        } catch (const std::exception& error) {
            LogViewError("TollmerePlanCollectionView", error);
        }
    });
    UpdateView();
}

void TollmerePlanCollectionView::UpdateView() {
    try {
        auto controller = Controller();
        // A tier that waits to be collected comes first.
        const bool shown = controller && controller->planState() == C::TIER_STATE_COMPLETE &&
                           controller->tierState() != C::TIER_STATE_COMPLETE;
        if (auto container = _container.Lock())
            container->SetActive(shown);
        if (shown)
            Show();
    } catch (const std::exception& error) {
        LogViewError("TollmerePlanCollectionView", error);
    }
}

void TollmerePlanCollectionView::Show() {
    auto controller = Controller();
    if (!controller)
        return;
    if (auto container = _container.Lock())
        container->SetActive(true);
    if (auto button = _collectButton.Lock()) {
        button->SetInteractable(true);
        // The old click subscription goes first, as the event and UpdateView can both lead here.
        button->clicked.Unsubscribe(_clicked);
        _clicked = button->clicked.Subscribe(*this, [this] { OnCollectClick(); });
    }
    if (auto goods = controller->GetPlanGoods())
        controller->baseFeature()->PopulateGoods(_goodsContainer, *goods, eGoodsPrize::planCollection);
}

void TollmerePlanCollectionView::OnCollectClick() {
    if (auto button = _collectButton.Lock())
        button->SetInteractable(false);
    auto controller = Controller();
    if (!controller)
        return;
    if (auto comms = controller->comms())
        comms->SendCollectPlanCommand();
    controller->baseFeature()->PlaySound(std::string(C::SOUND_BUTTON_CLICK_COLLECT), false);
}

engine::Task<> TollmerePlanCollectionView::CollectionRoutine() {
    co_await CollectAndClose(Controller(), Controller() ? Controller()->GetPlanGoods() : nullptr, _goodsContainer,
                             _anim, _container, DestroyToken());
}

void TollmerePlanCollectionView::AnimationEventPlayConfettiSound() {
    if (auto controller = _iTollmere.Lock())
        controller->baseFeature()->PlaySound(std::string(C::SOUND_PLAN_CONFETTI), false);
}

// The plan's prize in the lounge.

void TollmerePlanPrizeView::Describe(engine::ComponentDescription<TollmerePlanPrizeView>& description) {
    description.Field("_container", &TollmerePlanPrizeView::_container)
        .Required("_goodsContainer", &TollmerePlanPrizeView::_goodsContainer)
        .Field("_anim", &TollmerePlanPrizeView::_anim);
}

void TollmerePlanPrizeView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    auto live = controller.Lock();
    if (!live)
        return;
    live->onPlanChanged.Subscribe(*this, [this] { UpdateView(); });
    live->onPlanCompleted.Subscribe(*this, [this] { OnPlanComplete(); });
    // Set before UpdateView plays the first state, so that the setting already holds for it.
    if (auto anim = Playable(_anim))
        anim->SetKeepStateOnDisable(true);
    UpdateView();
}

void TollmerePlanPrizeView::UpdateView() {
    auto controller = BaseOf(_iTollmere);
    if (!controller)
        return;
    if (auto goods = controller->GetPlanGoods())
        controller->baseFeature()->PopulateGoods(_goodsContainer, *goods, eGoodsPrize::plan);
    // Any plan state other than in progress gives the inactive look, with no transition.
    if (auto anim = Playable(_anim))
        anim->Play(controller->planState() == C::TIER_STATE_INPROGRESS ? ANIMATION_NAME_ACTIVE
                                                                       : ANIMATION_NAME_INACTIVE);
}

// Plays the change to inactive as a transition, where UpdateView would jump to the resting state.
void TollmerePlanPrizeView::OnPlanComplete() {
    if (auto anim = Playable(_anim))
        anim->Play(ANIMATION_NAME_TRANSITION_INACTIVE);
}

} // namespace zuviva
