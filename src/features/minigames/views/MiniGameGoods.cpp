/*
 * Draws bundles of prizes and carries them through the end of a tier. A MiniGameGoodsContainer
 * makes one view per good it recognises, kind by kind, and sorts the views back into bundle order;
 * the inventory strip and the collect screen each refer to such a container and refill it when the
 * model announces new goods. Claiming just raises a prompt event, while collecting sends COLLECT
 * through the controller. When the model then reports the prizes collected, the views are handed
 * to onGoodsClaim, the flight is waited out and the plan's progress is requested. SetModel has to
 * come before the handlers that use the model.
 */
#include "features/minigames/views/MiniGameGoods.h"

#include "economy/goods/views/QuorvaleGoodView.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/framework/host/adapter/GameAdapter.h"
#include "features/framework/host/support/SharedContentContainer.h"
#include "features/minigames/controllers/MiniGamesController.h"
#include "ui/assets/TemplateRef.h"

#include <algorithm>

namespace zuviva {
using MiniGameViews::PlayClip;
using MiniGameViews::Show;

namespace {

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable) {
    if (auto live = button.Lock())
        live->SetInteractable(interactable);
}

// A node under a hidden parent counts as hidden even if it is switched on itself, and so does a
// reference that no longer resolves.
bool IsShownInHierarchy(const engine::Ref<engine::Node>& node) {
    auto live = node.Lock();
    return live && live->ActiveInHierarchy();
}

} // namespace

void MiniGameGoodsContainer::Describe(engine::ComponentDescription<MiniGameGoodsContainer>& description) {
    description.Field("_container", &MiniGameGoodsContainer::_container);
}

// Before the first CreateGoods the field may be empty; the component's own node then stands in,
// without being stored.
engine::Ref<engine::Node> MiniGameGoodsContainer::Container() const {
    return _container ? _container : GetNode();
}

// Walks the ordered list because it also holds nodes that lack a QuorvaleGoodView, which
// goodViewsList leaves out. Views already destroyed elsewhere are skipped.
void MiniGameGoodsContainer::DestroyGoodsObjects() {
    for (const auto& ordered : goodViewsOrderedList)
        if (auto good = ordered.Lock())
            if (auto node = good->obj.Lock())
                node->DestroyAndDetach();
    goodViewsOrderedList.clear();
}

// Throws when the host offers no shared container. Nothing in the container's drawing methods
// catches this, so it reaches the caller of CreateGoods.
engine::Ref<engine::Node> MiniGameGoodsContainer::MakeGoodView(const engine::Ref<engine::Node>& parent) const {
    auto adapter = GameAdapter::Instance();
    auto container = adapter ? adapter->GetContentContainer<SharedContentContainer>() : nullptr;
    if (!container)
        throw std::runtime_error("The mini-game's goods need the host's shared content container");
    return TemplateRef(container->GoodView()).Instantiate(parent);
}

// Replaces what is drawn; a null bundle just clears it. Kinds that are not named below get no
// view.
void MiniGameGoodsContainer::CreateGoods(const QuorvaleGoodsList* bundle, bool excludeCoins) {
    if (!_container)
        _container = GetNode();
    // Copied because DeliverGoodsAsync needs the bundle later, and the pointer may not last: the
    // collect screen passes the address of a local list. The copy keeps the coins even when
    // excludeCoins leaves them undrawn.
    goods = bundle ? std::optional<QuorvaleGoodsList>(*bundle) : std::nullopt;
    DestroyGoodsObjects();
    goodViewsList.clear();
    if (!bundle)
        return;
    const auto parent = _container;
    // The sequence of these calls does not set the order on screen; PlaceChildInParent sorts by
    // place in the bundle.
    if (!excludeCoins)
        TryCreateGoods(*bundle, parent, TypeCodeOf(GoodKind::Coins));
    TryCreateGoods(*bundle, parent, TypeCodeOf(GoodKind::Ticket));
    TryCreateGoods(*bundle, parent, TypeCodeOf(GoodKind::Gem));
    TryCreateGoods(*bundle, parent, TypeCodeOf(GoodKind::CollectiblePack));
    TryCreateGoods(*bundle, parent, TypeCodeOf(GoodKind::Voucher));
    TryCreateFakeGoods(*bundle, parent, MiniGameGoodsUtilities::FAKE_GOOD_ID_HEART);
    TryCreateGoods(*bundle, parent, "I");
    TryCreateGoods(*bundle, parent, TypeCodeOf(GoodKind::CardDeckSkin));
}

void MiniGameGoodsContainer::TryCreateGoods(const QuorvaleGoodsList& bundle, const engine::Ref<engine::Node>& parent,
                                            std::string_view goodCode) {
    // Two counts run side by side: index is the place in the whole bundle, i the place among goods
    // of this code. For gem, coins, gem, a call for gems gives Init 0 and 1, and
    // PlaceChildInParent 0 and 2.
    int i = 0;
    for (int index = 0; index < static_cast<int>(bundle.Goods.size()); ++index) {
        if (bundle.Goods[static_cast<std::size_t>(index)]->TypeCode != goodCode)
            continue;
        auto view = MakeGoodView(parent);
        if (auto good = view ? view->GetComponent<QuorvaleGoodView>() : nullptr) {
            good->Init(std::string(goodCode), bundle, i);
            goodViewsList.push_back(good);
        }
        PlaceChildInParent(view, index);
        ++i;
    }
}

void MiniGameGoodsContainer::TryCreateFakeGoods(const QuorvaleGoodsList& bundle,
                                                const engine::Ref<engine::Node>& parent, int fakeGoodId) {
    const auto fake = TypeCodeOf(GoodKind::Fake);
    int i = 0;
    for (int index = 0; index < static_cast<int>(bundle.Goods.size()); ++index) {
        const auto& good = bundle.Goods[static_cast<std::size_t>(index)];
        // The type code alone is not enough here: the id must match too, so fake goods with
        // another id are passed over and do not advance i.
        if (good->TypeCode != fake || good->ID != fakeGoodId)
            continue;
        auto view = MakeGoodView(parent);
        if (auto goodView = view ? view->GetComponent<QuorvaleGoodView>() : nullptr) {
            goodView->Init(std::string(fake), bundle, i);
            goodViewsList.push_back(goodView);
        }
        PlaceChildInParent(view, index);
        ++i;
    }
}

// Runs once per new view and renumbers all of them, since views arrive by kind. If coins at index
// 1 were drawn first and a gem at index 0 comes next, the sort puts the gem at sibling 0 and moves
// the coins to 1.
void MiniGameGoodsContainer::PlaceChildInParent(const engine::Ref<engine::Node>& view, int order) {
    auto node = view.Lock();
    if (!node)
        return;
    auto ordered = node->AddComponent<OrderedGood>();
    ordered->order = order;
    ordered->obj = view;
    goodViewsOrderedList.push_back(ordered);
    std::ranges::sort(goodViewsOrderedList, [](const auto& a, const auto& b) {
        auto left = a.Lock();
        auto right = b.Lock();
        // Testing the right side first makes two dead references compare equal, which the sort's
        // ordering rules require; a dead one sorts ahead of a live one.
        if (!right)
            return false;
        if (!left)
            return true;
        return left->order < right->order;
    });
    for (int i = 0; i < static_cast<int>(goodViewsOrderedList.size()); ++i)
        if (auto good = goodViewsOrderedList[static_cast<std::size_t>(i)].Lock())
            if (auto each = good->obj.Lock())
                each->SetSiblingIndex(i);
}

engine::Task<> MiniGameGoodsContainer::DeliverGoodsAsync(std::function<void()> onCompleted) {
    const auto& model = MiniGameModel::Instance();
    MiniGameModel::GoodViews views;
    for (const auto& view : goodViewsList)
        views.push_back(engine::Ref<engine::Object>(view.Lock()));
    // If nothing was ever drawn, listeners still get a bundle, an empty one.
    model->onGoodsClaim.Raise(goods.value_or(QuorvaleGoodsList(GoodsGeneration::Older)), views);
    // The animation time is in seconds and is cut to whole milliseconds: 1.5 becomes 1500 ms, then
    // 1.5 s again for the delay.
    const auto wait = std::chrono::milliseconds(static_cast<int>(model->GoodsClaimAnimationTime * 1000));
    // Bound to this component's destruction, so the callback is not run for a container that has
    // gone.
    co_await engine::Delay(std::chrono::duration_cast<engine::Seconds>(wait), DestroyToken());
    if (onCompleted)
        onCompleted();
}

void MiniGameGoodsInventory::Describe(engine::ComponentDescription<MiniGameGoodsInventory>& description) {
    using Self = MiniGameGoodsInventory;
    description.Required("_goodsContainer", &Self::_goodsContainer)
        .Required("_anchorTransform", &Self::_anchorTransform)
        .Field("_claimButton", &Self::_claimButton)
        .Field("goodsView", &Self::goodsView)
        .Field("_clipFlyingGoods", &Self::_clipFlyingGoods)
        .Field("_clipGoodsUpdated", &Self::_clipGoodsUpdated)
        .Field("goodsMaxAmountView", &Self::goodsMaxAmountView);
}

// Stores the model before listening, since the handlers read it, and ends with a redraw because
// the events tell of later changes, not of the present state.
void MiniGameGoodsInventory::SetModel(std::shared_ptr<MiniGameModel> model) {
    _model = std::move(model);
    Listen(_model->onTierGoodsChanged, [this](const QuorvaleGoodsList& goods) { UpdateGoods(goods); });
    Listen(_model->onStateChanged, [this](const std::string& state) { OnStateChange(state); });
    // The claim button stays off after a chest is clicked until a state change, new goods or a
    // refresh works out its state again.
    Listen(_model->onChestClicked, [this] { SetInteractable(_claimButton, false); });
    Listen(_model->onRefreshModel, [this] { UpdateView(); });
    if (auto button = _claimButton.Lock())
        button->clicked.Subscribe(*this, [this] { OnClaimClick(); });
    UpdateView();
}

void MiniGameGoodsInventory::OnStart() {
    if (_model)
        UpdateView();
}

void MiniGameGoodsInventory::UpdateView() {
    if (!_model)
        return;
    UpdateGoods(_model->TierGoods);
    OnStateChange(_model->State);
}

// Draws the bundle it is given, but the claim button and the scrolling go by the model's
// TierGoods.
void MiniGameGoodsInventory::UpdateGoods(const QuorvaleGoodsList& bundle) {
    if (auto container = _goodsContainer.Lock())
        container->CreateGoods(&bundle, false);
    OnStateChange(_model->State);
    PlayClip(_clipGoodsUpdated);
    if (auto scroll = goodsView.Lock()) {
        // With the default limit of 4, three goods leave the strip fixed and four let it scroll.
        const bool scrolls = static_cast<int>(_model->TierGoods.Goods.size()) >= goodsMaxAmountView;
        scroll->SetEnabled(scrolls);
        // Returns the strip to its start; otherwise one that had been scrolled would stay shifted
        // with no way to scroll it back.
        if (!scrolls)
            scroll->SetNormalizedPosition({0, 0});
    }
}

// Claiming needs a game in progress and at least one good won in the tier.
void MiniGameGoodsInventory::OnStateChange(const std::string& state) {
    SetInteractable(_claimButton,
                    state == MiniGameModel::MINIGAME_STATE_IN_PROGRESS && !_model->TierGoods.Goods.empty());
}

void MiniGameGoodsInventory::AddToGoodsGroup(const engine::Ref<engine::Node>& goodsObject, float duration) {
    auto source = goodsObject.Lock();
    auto anchor = _anchorTransform.Lock();
    if (!source || !anchor)
        return;
    // A local position, while the copy moves as a child of this node: the two meet on screen if
    // the anchor's parent shares this node's frame.
    const auto target = anchor->LocalPosition();
    auto copy = source->Clone(GetNode(), true);
    // The original is hidden once cloned, so that one prize is seen flying and not two. The copy
    // is destroyed on arrival.
    source->SetActive(false);
    engine::Tweens::MoveLocal(copy, {target.x, target.y, 0}, engine::Seconds{duration}).OnComplete([copy] {
        if (auto node = copy.Lock())
            node->Destroy();
    });
    PlayClip(_clipFlyingGoods);
}

// Nothing is claimed here; the event leaves the decision to whoever shows the prompt.
void MiniGameGoodsInventory::OnClaimClick() {
    if (_model)
        _model->onMessagePromptOpen.Raise();
}

void MiniGameCollectView::Describe(engine::ComponentDescription<MiniGameCollectView>& description) {
    using Self = MiniGameCollectView;
    description.Required("_container", &Self::_container)
        .Field("_jackpot", &Self::_jackpot)
        .Required("_goodsContainer", &Self::_goodsContainer)
        .Required("_collectButton", &Self::_collectButton)
        .Field("_assistantText", &Self::_assistantText)
        .Field("_animator", &Self::_animator)
        .Field("_clipCollectClicked", &Self::_clipCollectClicked);
}

void MiniGameCollectView::SetModel(std::shared_ptr<MiniGameModel> model) {
    _model = std::move(model);
    if (auto button = _collectButton.Lock())
        button->clicked.Subscribe(*this, [this] { OnCollectClick(); });
    Listen(_model->onFinalLevelCompleted, [this] { UpdateView(); });
    Listen(_model->onPrizesCollected, [this] { OnPrizesCollected(); });
    Listen(_model->onCollectScreenOpenRequest, [this] { ShowView(); });
    Listen(_model->onTierGoodsChanged, [this](const QuorvaleGoodsList& goods) { UpdateGoods(goods); });
    Listen(_model->onRefreshModel, [this] { UpdateView(); });
    UpdateView();
}

void MiniGameCollectView::OnEnabled() {
    if (_model)
        UpdateView();
}

bool MiniGameCollectView::IsOpen() const {
    return IsShownInHierarchy(_container);
}

// Opens the screen for a completed tier and closes it in any other state, including when
// onCollectScreenOpenRequest had opened it.
void MiniGameCollectView::UpdateView() {
    if (!_model)
        return;
    if (_model->State == MiniGameModel::MINIGAME_STATE_COMPLETED_TIER)
        ShowView();
    else
        Show(_container, false);
}

void MiniGameCollectView::ShowView() {
    // Must come before UpdateGoods, which returns at once while the container is hidden.
    Show(_container, true);
    _model->onAssistantPromptHide.Raise();
    UpdateGoods(_model->TierGoods);
    // The text's parent is switched, not the text alone. It starts hidden and comes back below if
    // the first assistant entry matches and its sentence is found, so an old sentence does not
    // linger.
    if (auto text = _assistantText.Lock())
        Show(text->GetNode()->Parent(), false);
    if (auto button = _collectButton.Lock()) {
        Show(button.get(), true);
        button->SetInteractable(true);
    }
    MiniGameViews::PlayState(_animator, "open");
    // ShowView can also be reached by request in another state; the goods then appear without
    // jackpot or crown.
    const bool completed = _model->State == MiniGameModel::MINIGAME_STATE_COMPLETED_TIER;
    Show(_jackpot, completed);
    SetCrown(completed);
    if (!_model->Assistant.empty() && _model->Assistant.front().openId == "4")
        if (auto text = _assistantText.Lock())
            if (auto sentence = MiniGamesController::AssistantSentence(*_model, _model->Assistant.front().sentenceId)) {
                Show(text->GetNode()->Parent(), true);
                text->SetText(*sentence);
            }
}

// Goods that change while the screen is hidden are not drawn; ShowView draws the model's current
// ones when it opens.
void MiniGameCollectView::UpdateGoods(const QuorvaleGoodsList& bundle) {
    if (!IsShownInHierarchy(_container))
        return;
    if (auto container = _goodsContainer.Lock()) {
        const auto kept = KeptGoods(bundle, *_model);
        container->CreateGoods(&kept, false);
    }
}

// Tickets are taken in bundle order until the room is used up. With a cap of 100 and a balance of
// 70 there is room for 30: a good of 20 tickets is kept whole, the next of 15 is cut to 10, and
// one of 5 after that is dropped. Other kinds pass unchanged, and a cap of zero or less means no
// limit.
QuorvaleGoodsList MiniGameCollectView::KeptGoods(const QuorvaleGoodsList& bundle, const MiniGameModel& model) {
    // Tickets stop at the cap, so the screen offers only those that fit: the rest of a win is not the player's.
    const std::int64_t cap = model.MainCurrencyMaxCapacity;
    if (cap <= 0)
        return bundle;
    QuorvaleGoodsList kept(bundle.Generation());
    kept.MGAP = bundle.MGAP;
    kept.PurchaseMission = bundle.PurchaseMission;
    // A balance already above the cap gives no room instead of a negative one.
    std::int64_t room = std::max<std::int64_t>(cap - model.MainCurrency.balance, 0);
    for (const auto& good : bundle.Goods) {
        if (!good || good->TypeCode != TypeCodeOf(GoodKind::Ticket) || good->Quantity <= room) {
            if (good && good->TypeCode == TypeCodeOf(GoodKind::Ticket))
                room -= good->Quantity;
            kept.Goods.push_back(good);
            continue;
        }
        if (room > 0) {
            // The entry is shared with the caller's bundle, so the reduced quantity goes on a
            // copy; writing it to the original would change the model's own goods.
            auto fits = std::make_shared<QuorvaleGood>(*good);
            fits->Quantity = room;
            kept.Goods.push_back(std::move(fits));
            room = 0;
        }
    }
    return kept;
}

void MiniGameCollectView::SetCrown(bool isActive) {
    // Hidden objects count too, so that a crown once hidden is found again.
    if (!_crown)
        if (auto node = GetNode().Lock())
            _crown = node->FindDescendant(CROWN_OBJECT_NAME);
    Show(_crown, isActive);
}

void MiniGameCollectView::OnCollectClick() {
    auto button = _collectButton.Lock();
    if (button && !button->Interactable())
        return;
    // Disabled before the request is sent, so a second press cannot send COLLECT again while
    // ReenableCollect waits.
    if (button)
        button->SetInteractable(false);
    if (auto controller = MiniGamesController::Instance())
        controller->SendUserAction(_model->Plan, MiniGameModel::UserAction::COLLECT);
    PlayClip(_clipCollectClicked);
    std::ignore = ReenableCollect();
}

// Enables the button after five seconds whether or not an answer came, so a collect without a
// reply can be tried again.
engine::Task<> MiniGameCollectView::ReenableCollect() {
    co_await engine::Delay(engine::Seconds{5}, DestroyToken());
    if (auto button = _collectButton.Lock())
        button->SetInteractable(true);
}

void MiniGameCollectView::OnPrizesCollected() {
    std::ignore = Deliver();
}

// The order matters: progress is requested after the flight's wait, so whatever the answer changes
// does not reach the screen while the goods are still flying.
engine::Task<> MiniGameCollectView::Deliver() {
    if (auto container = _goodsContainer.Lock())
        co_await container->DeliverGoodsAsync();
    if (auto controller = MiniGamesController::Instance())
        co_await controller->SendMiniGameGetUserPlanProgressCommand(_model->Plan, false);
}

} // namespace zuviva
