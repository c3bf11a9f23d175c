/*
 * Holds the progress of mini-game plans and tells listeners when it changes. The setters store the
 * new value before raising their event, so a handler that reads the model back finds the new
 * state, and they raise it even when the value is unchanged.
 */
#include "features/minigames/models/AppMiniGameModels.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace zuviva::app_minigame {

// The prices are in order of use, so the revives already spent index the next one: with prices
// {10, 20, 30} and 2 left, 1 is used and the price is 20. More revives left than prices also gives
// -1.
int MiniGameRevivals::GetRevivalCost() const {
    const int count = static_cast<int>(reviveCostList.size());
    const int used = count - revivesLeft;
    if (revivesLeft == 0 || used < 0 || used >= count)
        return -1;
    return reviveCostList[static_cast<std::size_t>(used)];
}

void MiniGameModel::SetState(std::string value) {
    state = std::move(value);
    onStateChanged.Raise(state);
}

void MiniGameModel::UpdateMainCurrencyBalance(int balance) {
    mainCurrency.balance = balance;
    onMainCurrencyBalanceChanged.Raise();
}

void MiniGameModel::UpdateItemCurrencyBalance(int balance) {
    secondaryItemCurrency.balance = balance;
    onItemCurrencyBalanceChanged.Raise(balance);
}

void MiniGameModel::AddToCurrentStage(int change) {
    currentStage += change;
    // A negative change lowers the current stage but leaves the highest one reached.
    maxStageReached = std::max(maxStageReached, currentStage);
    onCurrentStageChanged.Raise(currentStage);
}

void MiniGameModel::SetGoods(IMSGoodsList won, std::vector<IMSGoodsList> others) {
    nextStageWonGoods = std::move(won);
    nextStageOtherGoods = std::move(others);
    onGoodsChanged.Raise();
}

void MiniGameModel::UpdateTierGoods(IMSGoodsList goods) {
    tierGoods = std::move(goods);
    onTierGoodsChanged.Raise(tierGoods);
}

void MiniGameModel::SetAssistant(std::vector<MiniGameAssistant> list) {
    assistant = std::move(list);
    onAssistantChanged.Raise();
}

void MiniGameModel::SetLives(int amount) {
    revivesLeft = amount;
    onLivesChanged.Raise();
}

int MiniGameModel::indicatorCount() const {
    return std::clamp(mainCurrency.balance >= mainCurrency.entryFeeThreshold ? 1 : 0, 0, 99);
}

bool MiniGameModel::IsInCoolDown() const {
    // An end equal to the current second already counts as over.
    return cooldownEndDate - engine::Time::UtcSeconds() > 0;
}

void MiniGamesModel::AddMiniGame(std::shared_ptr<MiniGameModel> model) {
    if (!model) {
        engine::LogError("MiniGame model is null");
        return;
    }
    // The replacement goes to the end of the list, and handlers attached to the old plan's events
    // are not carried over.
    const auto same =
        std::ranges::find_if(miniGames, [&](const auto& plan) { return plan->planType == model->planType; });
    if (same != miniGames.end())
        miniGames.erase(same);
    miniGames.push_back(std::move(model));
    onMiniGamePlanAdded.Raise();
}

std::shared_ptr<MiniGameModel> MiniGamesModel::GetMiniGame(PlanType type) const {
    // Entries are dereferenced unchecked, so the list must hold no null.
    const auto found = std::ranges::find_if(miniGames, [type](const auto& plan) { return plan->planType == type; });
    return found == miniGames.end() ? nullptr : *found;
}

} // namespace zuviva::app_minigame
