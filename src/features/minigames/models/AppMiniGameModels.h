#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "engine/async/Event.h"
#include "features/minigames/models/IMiniGameButtonData.h"
#include "features/minigames/models/MiniGameModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zuviva::app_minigame {

/// The app's older records of mini-game plans, filled by its own socket commands, which no flow registers. The
/// mini-games that run play on the framework's model; these stay for the protocol that may come back.
struct MiniGameCurrency {
    std::string id;
    int balance = 0;
    int entryFeeThreshold = 0;

    bool isSufficientBalance() const { return balance >= entryFeeThreshold; }
};

struct MiniGameAssistant {
    std::string imageId;
    std::string locationId;
    std::vector<int> buttonsInMessage;
    std::string sentenceId;
    std::string openId;
    std::string closeId;
};

enum class PlanType { Collectibles = 0, Lobby = 1, Topical = 2 };
enum class PrizeOutcome { Goods = 0, Fail = 1, SkipLevels = 2, WinAll = 3 };
enum class UserAction {
    PAY_WITH_MAIN_CURRENCY = 0,
    PAY_WITH_ITEM_CURRENCY = 1,
    PLAY_NEXT_STAGE = 2,
    REVIVE = 3,
    COLLECT = 4,
    QUIT = 5,
    INVALID = 6,
};

/// What a plan and an action reply share: the revives and their prices.
struct MiniGameRevivals {
    std::vector<int> reviveCostList;
    int revivesLeft = 0;

    /// The next revive's price; -1 when none is left.
    int GetRevivalCost() const;
};

/// One plan's progress. It carries the game model's view events too (`MiniGameViewEvents`), which none of its
/// operations raises.
class MiniGameModel final : public IMiniGameButtonData, public MiniGameRevivals, public MiniGameViewEvents {
public:
    int GameType = 0;
    PlanType planType = PlanType::Collectibles;
    int stagesAmount = 0;
    int maxStageReached = 0;
    int currentStage = 0;
    std::vector<int> safeStages;
    std::int64_t cooldownEndDate = 0;
    MiniGameCurrency mainCurrency;
    MiniGameCurrency secondaryItemCurrency;
    IMSGoodsList nextStageWonGoods;
    std::vector<IMSGoodsList> nextStageOtherGoods;
    IMSGoodsList tierGoods;
    IMSGoodsList jackpotGoods;
    std::vector<MiniGameAssistant> assistant;
    std::string state;
    int planId = 0;

    engine::Event<std::string> onStateChanged;
    engine::Event<> onMainCurrencyBalanceChanged;
    engine::Event<int> onItemCurrencyBalanceChanged;
    engine::Event<int> onCurrentStageChanged;
    engine::Event<> onGoodsChanged;
    engine::Event<IMSGoodsList> onTierGoodsChanged;
    engine::Event<> onGameDisqualified;
    engine::Event<> onGameRevived;
    engine::Event<> onGameQuit;
    engine::Event<> onFinalLevelCompleted;
    engine::Event<> onPrizesCollected;
    engine::Event<> onMaxStageUpdated;
    engine::Event<> onAssistantChanged;
    engine::Event<> onLivesChanged;
    engine::Event<> onCollectScreenOpenRequest;

    void SetState(std::string value);
    void UpdateMainCurrencyBalance(int balance);
    void UpdateItemCurrencyBalance(int balance);
    void AddToItemCurrency(int amount) { UpdateItemCurrencyBalance(secondaryItemCurrency.balance + amount); }
    void AddToCurrentStage(int change);
    void SetGoods(IMSGoodsList won, std::vector<IMSGoodsList> others);
    void UpdateTierGoods(IMSGoodsList goods);
    void SetAssistant(std::vector<MiniGameAssistant> list);
    void SetLives(int amount);
    void CallOnDisqualify() { onGameDisqualified.Raise(); }
    void CallOnRevive() { onGameRevived.Raise(); }
    void CallOnFinalLevelCompleted() { onFinalLevelCompleted.Raise(); }
    void CallOnCollectScreenOpenRequest() { onCollectScreenOpenRequest.Raise(); }
    bool isLastStage() const { return stagesAmount == currentStage + 1; }
    std::string assetIndex() const { return std::to_string(planId); }

    int currencyAmount() const override { return mainCurrency.balance; }
    engine::Event<>& onCurrencyAmountChanged() override { return onMainCurrencyBalanceChanged; }
    /// Unlike the framework's, a zero fee counts even with no tickets.
    int indicatorCount() const override;
    std::int64_t CooldownEndDate() const override { return cooldownEndDate; }
    bool CheckIfActive() const override { return true; }
    bool IsInCoolDown() const override;
};

/// The result of a player action.
struct MiniGameActionModel : MiniGameRevivals {
    int gameType = 0;
    PlanType planType = PlanType::Collectibles;
    int planId = 0;
    UserAction actionType = UserAction::INVALID;
    int mainCurrency = 0;
    int secondaryItemCurrency = 0;
    std::string state;
    IMSGoodsList tierGoods;
    IMSGoodsList wonGoods;
    std::vector<IMSGoodsList> otherGoods;
    std::vector<MiniGameAssistant> assistant;
};

/// The known plans, one per plan type: `Bg::M().Get<MiniGamesModel>()`.
class MiniGamesModel {
public:
    std::vector<std::shared_ptr<MiniGameModel>> miniGames;
    std::vector<int> activePlans;
    engine::Event<> onMiniGamePlanAdded;

    /// Replaces the plan of the same type; none is logged and changes nothing.
    void AddMiniGame(std::shared_ptr<MiniGameModel> model);
    std::shared_ptr<MiniGameModel> GetMiniGame(PlanType type) const;
};

} // namespace zuviva::app_minigame
