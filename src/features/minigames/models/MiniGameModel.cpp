/*
 * Setters here store the new value first and raise its event afterwards, so a handler that reads
 * the model back finds the new state. Gem counters are fed through a separate callback that does
 * not belong to any one model. The revive price, badge and cool-down are worked out from the
 * stored fields on each call, so they need no refresh.
 */
#include "features/minigames/models/MiniGameModel.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace zuviva {

namespace {

std::function<void(std::int64_t)>& GemsBalanceView() {
    static std::function<void(std::int64_t)> show;
    return show;
}

std::shared_ptr<MiniGameModel>& Held() {
    static std::shared_ptr<MiniGameModel> held;
    return held;
}

} // namespace

const std::shared_ptr<MiniGameModel>& MiniGameModel::Instance() {
    auto& held = Held();
    if (!held)
        held = std::make_shared<MiniGameModel>();
    return held;
}

// Empties the very pointer that `Instance` returns by reference, so code that must outlast this
// call needs its own copy. The gem view stays installed.
void MiniGameModel::Forget() {
    Held().reset();
}

void MiniGameModel::SetGemsBalanceView(std::function<void(std::int64_t)> show) {
    GemsBalanceView() = std::move(show);
}

void MiniGameModel::SetState(std::string state) {
    State = std::move(state);
    onStateChanged.Raise(State);
}

void MiniGameModel::UpdateMainCurrencyBalance(std::int64_t balance) {
    MainCurrency.balance = balance;
    onMainCurrencyBalanceChanged.Raise();
}

void MiniGameModel::SetTickets(int amount) {
    UpdateMainCurrencyBalance(amount);
}

// With a balance of 50, `AddToItemCurrency(20)` raises the event with 50 and 70 but leaves the
// counters alone, because it passes false. The view is tested before use because calling an empty
// `std::function` throws.
void MiniGameModel::UpdateItemCurrencyBalance(std::int64_t balance, bool shouldUpdateBalanceView) {
    const auto previous = SecondaryItemCurrency.balance;
    SecondaryItemCurrency.balance = balance;
    onItemCurrencyBalanceChanged.Raise(previous, balance);
    if (shouldUpdateBalanceView && GemsBalanceView())
        GemsBalanceView()(balance);
}

void MiniGameModel::AddToItemCurrency(int amount) {
    UpdateItemCurrencyBalance(SecondaryItemCurrency.balance + amount, false);
}

// A negative change lowers only the current stage: from stage 5 with a maximum of 5, -2 gives 3
// and 5.
void MiniGameModel::AddToCurrentStage(int change) {
    CurrentStage += change;
    MaxStageReached = std::max(MaxStageReached, CurrentStage);
    onCurrentStageChanged.Raise(CurrentStage);
}

void MiniGameModel::SetGoods(QuorvaleGoodsList won, std::vector<QuorvaleGoodsList> other) {
    NextStageWonGoods = std::move(won);
    NextStageOtherGoods = std::move(other);
    onGoodsChanged.Raise();
}

void MiniGameModel::UpdateTierGoods(QuorvaleGoodsList goods) {
    TierGoods = std::move(goods);
    onTierGoodsChanged.Raise(TierGoods);
}

void MiniGameModel::SetAssistant(std::vector<MiniGameAssistant> assistant) {
    Assistant = std::move(assistant);
    onAssistantChanged.Raise();
}

void MiniGameModel::SetLives(int amount) {
    RevivesLeft = amount;
    onLivesChanged.Raise();
}

void MiniGameModel::SetCooldownEndDate(std::int64_t date) {
    if (date == _cooldownEndDate)
        return;
    _cooldownEndDate = date;
    onCoolDownEndChange.Raise();
}

// Prices are taken from the front as revives are used up: with prices {10, 20, 30} and 2 left, one
// is used and the answer is 20. More revives left than prices makes the index negative, which also
// gives -1.
int MiniGameModel::GetRevivalCost() const {
    const int count = static_cast<int>(ReviveCostList.size());
    const int used = count - RevivesLeft;
    if (RevivesLeft == 0 || used < 0 || used >= count)
        return -1;
    return ReviveCostList[static_cast<std::size_t>(used)];
}

int MiniGameModel::UnixTimestamp() {
    return static_cast<int>(engine::Time::UtcSeconds());
}

int MiniGameModel::indicatorCount() const {
    // The test for 1 keeps the badge off when the fee is 0 and there are no tickets.
    const bool canEnter = MainCurrency.balance >= 1 && MainCurrency.balance >= MainCurrency.entryFeeThreshold;
    return std::clamp(canEnter ? 1 : 0, 0, 99);
}

bool MiniGameModel::IsInCoolDown() const {
    return _cooldownEndDate - std::int64_t{UnixTimestamp()} > 0;
}

namespace MiniGameGoodsUtilities {

namespace {

// The type test comes first: it rules out an empty list before `front()`, and it keeps a real good
// with ID 40 from passing as the skull.
bool IsFakeWithId(const QuorvaleGoodsList& goods, int id) {
    return IsFakeItem(goods) && goods.Goods.front()->ID == id;
}

} // namespace

bool IsFakeItem(const QuorvaleGoodsList& goods) {
    return !goods.Goods.empty() && goods.Goods.front()->TypeCode == TypeCodeOf(GoodKind::Fake);
}

bool IsFakeFailItem(const QuorvaleGoodsList& goods) {
    return IsFakeWithId(goods, FAKE_GOOD_ID_SKULL);
}

bool IsSkipLevelItem(const QuorvaleGoodsList& goods) {
    return IsFakeWithId(goods, FAKE_GOOD_ID_SKIP_ONE_LEVEL);
}

bool IsCollectAllItem(const QuorvaleGoodsList& goods) {
    return IsFakeWithId(goods, FAKE_GOOD_ID_WIN_ALL);
}

} // namespace MiniGameGoodsUtilities

} // namespace zuviva
