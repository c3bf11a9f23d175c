/*
 * Runs a stage's prize boxes from choosing the row to the flight of the prize. The groups view
 * picks the row whose box count fits the model's goods, and the row connects and resets its boxes
 * when those goods change. A click travels from the box up to the row, which locks itself and
 * sends the action through the controller. `OnBoxOpened` later plays the reveal from the goods in
 * the model, and the goods each box remembers from its opening decide what can fly to the
 * inventory. The lock is released when the boxes are shown again or the row is enabled.
 */
#include "features/minigames/views/MiniGameBoxes.h"

#include "engine/anim/animator/Animator.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "features/minigames/controllers/MiniGamesController.h"
#include "features/minigames/views/MiniGameGoods.h"

namespace zuviva {
using MiniGameViews::PlayClip;
using MiniGameViews::PlayState;
using MiniGameViews::Show;
namespace Utilities = MiniGameGoodsUtilities;

void MiniGamePrizeBox::Describe(engine::ComponentDescription<MiniGamePrizeBox>& description) {
    using Self = MiniGamePrizeBox;
    description.Required("_button", &Self::_button)
        .Required("_goodsGroup", &Self::_goodsGroup)
        .Required("_skull", &Self::_skull)
        .Required("_winAll", &Self::_winAll)
        .Required("_skipLevels_1", &Self::_skipLevels_1)
        .Required("_skipLevels_2", &Self::_skipLevels_2)
        .Required("_jackpot", &Self::_jackpot)
        .Field("_animator", &Self::_animator)
        .Field("_openSelectedDuration", &Self::_openSelectedDuration)
        .Field("_openDuration", &Self::_openDuration)
        .Field("_clipBoxOpen_Prize", &Self::_clipBoxOpen_Prize)
        .Field("_clipBoxOpen_Bomb", &Self::_clipBoxOpen_Bomb)
        .Field("_clipBoxOpen_Quick", &Self::_clipBoxOpen_Quick);
}

bool MiniGamePrizeBox::IsShown() const {
    auto node = GetNode().Lock();
    return node && node->ActiveInHierarchy();
}

// Runs again each time the row shows its boxes, so the old click handler is cleared first;
// otherwise the subscriptions would add up and one click would be handled several times.
void MiniGamePrizeBox::Init(engine::Ref<MiniGamePrizeBoxesView> parentView,
                            engine::Ref<MiniGameGoodsInventory> inventory) {
    _parentView = std::move(parentView);
    _inventory = std::move(inventory);
    if (auto button = _button.Lock()) {
        button->clicked.Clear();
        button->clicked.Subscribe(*this, [this] { OnBoxClicked(); });
    }
}

// The button goes dead before the row is asked, so this box cannot be clicked again until
// `ResetBox` enables it.
void MiniGamePrizeBox::OnBoxClicked() {
    SetButtonActive(false);
    if (auto parent = _parentView.Lock())
        parent->SelectBox(engine::Ref<MiniGamePrizeBox>::From(*this));
}

void MiniGamePrizeBox::SetButtonActive(bool isActive) {
    if (auto button = _button.Lock())
        button->SetInteractable(isActive);
}

// Undoes whatever the last opening showed. Emptying `_goods` matters as much as hiding the
// markers: a box that stays shut next time then has nothing for `AddToInventory` to send.
void MiniGamePrizeBox::ResetBox() {
    PlayState(_animator, ANIM_CLOSE);
    SetButtonActive(true);
    for (const auto* marker : {&_skull, &_winAll, &_skipLevels_1, &_skipLevels_2, &_jackpot})
        Show(*marker, false);
    if (auto group = _goodsGroup.Lock()) {
        group->CreateGoods(nullptr, false);
        Show(group.get(), false);
    }
    _goods.reset();
}

// The goods are taken by value because the coroutine reads them again after a wait, when the
// caller's list may have changed. The task ends one fixed step plus the opening time after its
// start, so awaiting it plays the boxes one after another.
engine::Task<> MiniGamePrizeBox::ShowBox(QuorvaleGoodsList goods, bool isSelected, bool isLastStage) {
    const float duration = isSelected ? _openSelectedDuration : _openDuration;
    // A box that was not picked plays the quick clip whatever it holds, even a skull.
    PlayClip(!isSelected                        ? _clipBoxOpen_Quick
             : Utilities::IsFakeFailItem(goods) ? _clipBoxOpen_Bomb
                                                : _clipBoxOpen_Prize);
    PlayState(_animator, isSelected ? ANIM_OPEN_SELECTED : ANIM_OPEN);
    co_await engine::FixedStep(DestroyToken());
    ShowRelevantIcons(goods, isLastStage && isSelected);
    co_await engine::Delay(engine::Seconds{duration}, DestroyToken());
}

void MiniGamePrizeBox::ShowRelevantIcons(const QuorvaleGoodsList& goods, bool isJackpot) {
    // Stored before the branches, so that the box remembers its goods even when it shows a marker
    // or the jackpot instead of them.
    _goods = goods;
    // The jackpot replaces the display of any prize except the skull, so a skull picked at the
    // last stage still shows as one.
    if (isJackpot && !Utilities::IsFakeFailItem(goods)) {
        Show(_jackpot, true);
        if (auto jackpot = _jackpot.Lock())
            if (auto animator = jackpot->GetComponent<engine::Animator>())
                PlayState(animator, ANIM_JACKPOT_APPEAR);
        return;
    }
    if (Utilities::IsFakeItem(goods)) {
        const auto& first = *goods.Goods.front();
        switch (first.ID) {
        case Utilities::FAKE_GOOD_ID_WIN_ALL:
            Show(_winAll, true);
            break;
        case Utilities::FAKE_GOOD_ID_SKIP_ONE_LEVEL:
            // Only a quantity of exactly 2 has its own marker; 1, 3 or any other number shows the
            // first one.
            Show(first.Quantity == 2 ? _skipLevels_2 : _skipLevels_1, true);
            break;
        case Utilities::FAKE_GOOD_ID_SKULL:
            Show(_skull, true);
            break;
        default:
            break;
        }
        return;
    }
    if (auto group = _goodsGroup.Lock()) {
        Show(group.get(), true);
        group->CreateGoods(&goods, false);
    }
}

// Does nothing for a box that was never opened or that holds a placeholder. Otherwise it needs the
// views that `ShowRelevantIcons` had the goods group create, and it sends only the first of them.
void MiniGamePrizeBox::AddToInventory(float duration) {
    if (!_goods || Utilities::IsFakeItem(*_goods))
        return;
    auto group = _goodsGroup.Lock();
    auto container = group ? group->Container().Lock() : nullptr;
    auto inventory = _inventory.Lock();
    if (!container || container->Children().empty() || !inventory) {
        engine::LogError("AddToInventory --> obj is null");
        return;
    }
    inventory->AddToGoodsGroup(container->Children().front(), duration);
}

void MiniGamePrizeBoxesView::Describe(engine::ComponentDescription<MiniGamePrizeBoxesView>& description) {
    using Self = MiniGamePrizeBoxesView;
    // The name "prizeBoxes" is bound to the root node, not to the vector of the same name, which
    // `CollectBoxes` fills from the root's direct children.
    description.Required("prizeBoxes", &Self::_boxesRoot)
        .Field("_afterAllChestsOpenedPauseDuration", &Self::_afterAllChestsOpenedPauseDuration)
        .Field("_goodsToInventoryFlightDuration", &Self::_goodsToInventoryFlightDuration)
        .Field("_animator", &Self::_animator);
}

void MiniGamePrizeBoxesView::OnCreated() {
    CollectBoxes();
}

void MiniGamePrizeBoxesView::CollectBoxes() {
    // The test for an empty list keeps repeated calls from adding the boxes twice, which would
    // turn a row of 3 into a row of 6 and break the lookup by count.
    if (auto root = _boxesRoot.Lock(); root && prizeBoxes.empty())
        for (const auto& child : root->Children())
            if (auto box = child->GetComponent<MiniGamePrizeBox>())
                prizeBoxes.push_back(box);
}

void MiniGamePrizeBoxesView::SetModel(std::shared_ptr<MiniGameModel> model) {
    CollectBoxes();
    _model = std::move(model);
    Listen(_model->onGoodsChanged, [this] { UpdateState(); });
    Listen(_model->onRefreshModel, [this] { UpdateState(); });
    // The model may already hold a running stage, for which no further event need come, so the row
    // catches up at once.
    UpdateState();
}

void MiniGamePrizeBoxesView::OnEnabled() {
    isSelecting = false;
    UpdateState();
}

// States not named here leave the row as it is, and so does a stage in progress without a won
// prize. It may be called before `SetModel`; it then does nothing.
void MiniGamePrizeBoxesView::UpdateState() {
    if (!_model || _model->State.empty())
        return;
    const auto& state = _model->State;
    if (state == MiniGameModel::MINIGAME_STATE_IN_PROGRESS && !_model->NextStageWonGoods.Goods.empty())
        ShowBoxes();
    else if (state == MiniGameModel::MINIGAME_STATE_PENDING || state == MiniGameModel::MINIGAME_STATE_COOLDOWN)
        HideBoxes(false);
}

void MiniGamePrizeBoxesView::ShowBoxes() {
    isSelecting = false;
    if (IsShown())
        PlayState(_animator, ANIM_BOXES_SHOW);
    const auto self = engine::Ref<MiniGamePrizeBoxesView>::From(*this);
    for (const auto& each : prizeBoxes)
        if (auto box = each.Lock()) {
            Show(box.get(), true);
            box->Init(self, Inventory());
            box->ResetBox();
        }
    // The task is not awaited, so the boxes are ready for clicks while the announcement still
    // waits its half second.
    std::ignore = AnnounceChests();
}

engine::Task<> MiniGamePrizeBoxesView::AnnounceChests() {
    co_await engine::Delay(engine::Seconds{0.5}, DestroyToken());
    if (_model)
        _model->onChestsAppear.Raise();
}

void MiniGamePrizeBoxesView::HideBoxes(bool animate) {
    if (IsShown())
        PlayState(_animator, animate ? ANIM_BOXES_HIDE : ANIM_BOXES_HIDDEN);
}

// The inventory is looked for below the grandparent node, outside the row itself. A failed search
// is not remembered, so the next call tries again.
engine::Ref<MiniGameGoodsInventory> MiniGamePrizeBoxesView::Inventory() {
    if (_inventory)
        return _inventory;
    auto node = GetNode().Lock();
    auto parent = node ? node->Parent() : engine::Ref<engine::Node>{};
    auto grandparent = parent ? parent->Parent() : engine::Ref<engine::Node>{};
    if (grandparent)
        _inventory = grandparent->GetComponentInChildren<MiniGameGoodsInventory>();
    return _inventory;
}

void MiniGamePrizeBoxesView::SelectBox(const engine::Ref<MiniGamePrizeBox>& box) {
    if (isSelecting)
        return;
    for (const auto& each : prizeBoxes)
        if (auto live = each.Lock())
            live->SetButtonActive(false);
    _selectedBox = box;
    // Set before the action is sent: should the answer arrive within that call and show new boxes,
    // they clear the flag, and setting it afterwards would lock the fresh row.
    isSelecting = true;
    if (auto controller = MiniGamesController::Instance())
        controller->SendUserAction(_model->Plan, MiniGameModel::UserAction::PLAY_NEXT_STAGE);
    _model->onChestClicked.Raise();
}

engine::Task<bool> MiniGamePrizeBoxesView::OnBoxOpened() {
    auto selected = _selectedBox.Lock();
    if (!selected || !_model)
        co_return false;
    // The model, the stage test and the won prize are copied before the first wait, so a change of
    // the model during the reveal cannot alter the outcome halfway.
    const auto model = _model;
    std::vector<std::shared_ptr<MiniGamePrizeBox>> others;
    // Hidden boxes are left out so that they do not use up a prize meant for a visible one.
    for (const auto& each : prizeBoxes)
        if (auto box = each.Lock(); box && box != selected && box->IsShown())
            others.push_back(box);
    model->onChestClicked.Raise();
    const bool lastStage = model->IsLastStage();
    const auto won = model->NextStageWonGoods;
    co_await selected->ShowBox(won, true, lastStage);
    model->onChestOpened.Raise();
    using Outcome = MiniGameModel::PrizeOutcome;
    // Whatever is not one of the three known placeholders counts as goods, including an empty
    // list.
    const Outcome outcome = Utilities::IsFakeFailItem(won)     ? Outcome::Fail
                            : Utilities::IsSkipLevelItem(won)  ? Outcome::SkipLevels
                            : Utilities::IsCollectAllItem(won) ? Outcome::WinAll
                                                               : Outcome::Goods;
    if (outcome != Outcome::Fail) {
        const auto& bundles = model->NextStageOtherGoods;
        if (bundles.size() < others.size())
            engine::LogWarning("[MiniGame] {} boxes wait for {} prizes; the rest stay shut", others.size(),
                               bundles.size());
        for (std::size_t i = 0; i < others.size() && i < bundles.size(); ++i)
            co_await others[i]->ShowBox(bundles[i], false, lastStage);
        co_await engine::Delay(engine::Seconds{_afterAllChestsOpenedPauseDuration}, DestroyToken());
    }
    co_await ShowPrizeOutcome(outcome, lastStage);
    co_return true;
}

engine::Task<> MiniGamePrizeBoxesView::ShowPrizeOutcome(MiniGameModel::PrizeOutcome outcome, bool isLastStage) {
    using Outcome = MiniGameModel::PrizeOutcome;
    auto selected = _selectedBox.Lock();
    // When everything is won, the picked box holds only the placeholder, so the goods fly from the
    // others. Plain goods fly from the picked box, except at the last stage, where it shows the
    // jackpot and no goods views were made. A skull or a skip sends nothing.
    if (outcome == Outcome::WinAll) {
        for (const auto& each : prizeBoxes)
            if (auto box = each.Lock(); box && box != selected)
                box->AddToInventory(_goodsToInventoryFlightDuration);
    } else if (outcome == Outcome::Goods && !isLastStage && selected) {
        selected->AddToInventory(_goodsToInventoryFlightDuration);
    }
    if (_animator)
        PlayState(_animator, ANIM_BOXES_HIDE);
    // The wait runs even when nothing flies, so the reveal ends at the same distance from the
    // hiding animation for every outcome.
    co_await engine::Delay(engine::Seconds{_goodsToInventoryFlightDuration}, DestroyToken());
}

void MiniGamePrizeBoxGroupsView::Describe(engine::ComponentDescription<MiniGamePrizeBoxGroupsView>& description) {
    description.Required("prizeBoxGroupsList", &MiniGamePrizeBoxGroupsView::_groupsRoot);
}

void MiniGamePrizeBoxGroupsView::SetModel(std::shared_ptr<MiniGameModel> model) {
    _model = std::move(model);
    prizeBoxGroupsDict.clear();
    Listen(_model->onGoodsChanged, [this] { ShowMatchingPrizeBoxesView(); });
    Listen(_model->onRefreshModel, [this] { ShowMatchingPrizeBoxesView(); });
    // The index must be built before the lookup below, which reads it.
    IndexListToDictionary();
    ShowMatchingPrizeBoxesView();
}

void MiniGamePrizeBoxGroupsView::IndexListToDictionary() {
    auto root = _groupsRoot.Lock();
    if (!root)
        return;
    for (const auto& child : root->Children()) {
        auto row = child->GetComponent<MiniGamePrizeBoxesView>();
        if (!row)
            continue;
        // The first row of a given size wins. A second one is reported and hidden like the rest,
        // and the lookup cannot reach it.
        if (!prizeBoxGroupsDict.try_emplace(row->PrizeBoxCount(), row).second)
            engine::LogError("[MiniGame] Two rows of {} prize boxes", row->PrizeBoxCount());
        Show(child, false);
    }
}

void MiniGamePrizeBoxGroupsView::ShowMatchingPrizeBoxesView() {
    if (!_model)
        return;
    // The picked box is not among the other goods, hence the 1: two other prizes need a row of
    // three boxes.
    const int key = static_cast<int>(_model->NextStageOtherGoods.size()) + 1;
    const auto found = prizeBoxGroupsDict.find(key);
    if (found == prizeBoxGroupsDict.end()) {
        // Without a won prize no stage is loaded yet, so a missing row is expected and not worth a
        // warning.
        if (!_model->NextStageWonGoods.Goods.empty())
            engine::LogWarning("[MiniGame] The template has no row of {} prize boxes", key);
        if (auto shown = activePrizeBoxesView.Lock())
            Show(shown.get(), false);
        activePrizeBoxesView = {};
        return;
    }
    // Nothing is switched for the same row; it renews its boxes through its own listener on the
    // model.
    if (activePrizeBoxesView == found->second)
        return;
    if (auto shown = activePrizeBoxesView.Lock())
        Show(shown.get(), false);
    activePrizeBoxesView = found->second;
    if (auto row = activePrizeBoxesView.Lock())
        Show(row.get(), true);
}

} // namespace zuviva
