#pragma once

#include "economy/goods/framework/QuorvaleGoodsList.h"
#include "engine/async/Event.h"
#include "engine/object/Object.h"
#include "features/minigames/models/IMiniGameButtonData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

namespace zuviva {

/// One of the two currencies of a mini-game: tickets or gems.
struct MiniGameCurrency {
    std::string id;
    std::int64_t balance = 0;
    /// What one entry costs.
    std::int64_t entryFeeThreshold = 0;

    bool isSufficientBalance() const { return balance >= 1 && balance >= entryFeeThreshold; }
};

/// One narrator prompt of a mini-game.
struct MiniGameAssistant {
    /// The sentence's key; empty or "-1" means no sentence.
    std::string sentenceId;
    /// Where it shows: "4" is the collect view and the game-over panel.
    std::string openId;
    /// "1": a tap anywhere dismisses it.
    std::string closeId;
};

/// The events between the game's views that a plan model carries for them: the views raise them, the model never.
struct MiniGameViewEvents {
    engine::Event<> onChestsAppear;
    engine::Event<> onChestOpened;
    engine::Event<> onChestClicked;
    engine::Event<> onDisqualifiedScreenOpened;
    engine::Event<> onMessagePromptOpen;
    engine::Event<> onMessagePromptClose;
    engine::Event<> onAssistantPromptShow;
    engine::Event<> onAssistantPromptHide;
};

/// The player's current mini-game plan: its dates, stages, currencies, revives, prizes, narrator prompts, state and
/// cool-down, with an event for each change. There is one for the process, and it holds the app's only gem balance.
class MiniGameModel final : public IMiniGameButtonData, public MiniGameViewEvents {
public:
    static constexpr std::string_view MINIGAME_STATE_PENDING = "P";
    static constexpr std::string_view MINIGAME_STATE_IN_PROGRESS = "I";
    static constexpr std::string_view MINIGAME_STATE_COMPLETED_TIER = "C";
    static constexpr std::string_view MINIGAME_STATE_RESIGNED = "R";
    static constexpr std::string_view MINIGAME_STATE_DISQUALIFIED = "D";
    static constexpr std::string_view MINIGAME_STATE_COOLDOWN = "L";
    static constexpr std::string_view MINIGAME_STATE_JACKPOT_AWARDED = "J";
    static constexpr std::string_view MINIGAME_STATE_GAME_PRIZES_AWARDED = "G";
    /// The in-app message trigger for gems that do not cover a fee.
    static constexpr std::string_view TRIGGER_INSUFFICIENT_GEMS_BALANCE = "25";

    /// Each plan type and action is the code of its letter.
    enum class PlanType { Collectibles = 'C', Lobby = 'L', Ticket = 'T' };
    enum class UserAction {
        PAY_WITH_TICKETS = 'M',
        PAY_WITH_GEMS = 'G',
        PLAY_NEXT_STAGE = 'P',
        REVIVE = 'R',
        COLLECT = 'C',
        QUIT = 'Q',
        INVALID = 0,
    };
    enum class PrizeOutcome { Goods = 0, Fail = 1, SkipLevels = 2, WinAll = 3 };

    /// The views of the goods that a claim delivers.
    using GoodViews = std::vector<engine::Ref<engine::Object>>;

    MiniGameModel() = default;
    MiniGameModel(const MiniGameModel&) = delete;
    MiniGameModel& operator=(const MiniGameModel&) = delete;

    /// The process's model, made on first use; it outlasts a restart of the app.
    static const std::shared_ptr<MiniGameModel>& Instance();
    /// Lets the model go with the app that used it, so that the next app in the process starts with a new one (as
    /// the next journey of a test program does); who still holds the old one keeps it.
    static void Forget();
    /// How the app shows a new gem balance in its counters; the app's view root installs it.
    static void SetGemsBalanceView(std::function<void(std::int64_t)> show);

    engine::Event<std::string> onStateChanged;
    engine::Event<> onMainCurrencyBalanceChanged;
    /// Old and new balance; raised even when they are equal.
    engine::Event<std::int64_t, std::int64_t> onItemCurrencyBalanceChanged;
    engine::Event<int> onCurrentStageChanged;
    engine::Event<> onGoodsChanged;
    engine::Event<QuorvaleGoodsList> onTierGoodsChanged;
    engine::Event<> onGameDisqualified;
    engine::Event<> onGameRevived;
    engine::Event<> onGameQuit;
    engine::Event<> onFinalLevelCompleted;
    engine::Event<> onPrizesCollected;
    engine::Event<> onMaxStageUpdated;
    engine::Event<> onAssistantChanged;
    engine::Event<> onLivesChanged;
    engine::Event<> onCollectScreenOpenRequest;
    engine::Event<> onRefreshModel;
    engine::Event<> onExpiration;
    engine::Event<QuorvaleGoodsList, GoodViews> onGoodsClaim;
    engine::Event<> onCoolDownEndChange;

    std::string assetBundlePath;
    std::string assistantTextPath;
    /// Unix seconds.
    std::int64_t StartDate = 0;
    std::int64_t EndDate = 0;
    /// None while no plan runs.
    std::optional<int> ActivePlan;
    /// The content paths of the view templates already loaded.
    std::map<PlanType, std::string> ViewTemplateDictionary;
    /// Nothing writes it: the controller keeps the open popup itself.
    engine::Ref<engine::Object> MiniGamePopupRef;
    /// Narrator sentences by key.
    std::map<std::string, std::string, std::less<>> assistantText;
    PlanType Plan = PlanType::Collectibles;
    int StagesAmount = 0;
    /// Stages count from 0.
    int MaxStageReached = 0;
    int CurrentStage = 0;
    /// Counted from 1: stage index i is safe when this holds i + 1.
    std::vector<int> SafeStages;
    /// Tickets.
    MiniGameCurrency MainCurrency;
    /// Gems.
    MiniGameCurrency SecondaryItemCurrency;
    std::int64_t MainCurrencyMaxCapacity = 0;
    /// The gem price of each revive, in the order they are used.
    std::vector<int> ReviveCostList;
    /// The prize in the box opened at the next stage; it may be a placeholder.
    QuorvaleGoodsList NextStageWonGoods{GoodsGeneration::Older};
    /// The other boxes of that stage; their number chooses the layout.
    std::vector<QuorvaleGoodsList> NextStageOtherGoods;
    QuorvaleGoodsList TierGoods{GoodsGeneration::Older};
    QuorvaleGoodsList JackpotGoods{GoodsGeneration::Older};
    std::vector<MiniGameAssistant> Assistant;
    std::string State;
    int RevivesLeft = 0;
    int RevivesTotal = 0;
    int PlanId = 0;
    std::shared_ptr<const engine::Sprite> MiniGameLobbyIcon;
    /// Seconds the goods container waits after raising `onGoodsClaim`.
    float GoodsClaimAnimationTime = 0;

    void SetState(std::string state);
    void UpdateMainCurrencyBalance(std::int64_t balance);
    void SetTickets(int amount);
    void UpdateItemCurrencyBalance(std::int64_t balance, bool shouldUpdateBalanceView);
    void AddToItemCurrency(int amount);
    /// Moves the highest stage along when the current one passes it.
    void AddToCurrentStage(int change);
    void SetGoods(QuorvaleGoodsList won, std::vector<QuorvaleGoodsList> other);
    void UpdateTierGoods(QuorvaleGoodsList goods);
    void SetAssistant(std::vector<MiniGameAssistant> assistant);
    void SetLives(int amount);
    void CallOnDisqualify() { onGameDisqualified.Raise(); }
    void CallOnRevive() { onGameRevived.Raise(); }
    void CallOnFinalLevelCompleted() { onFinalLevelCompleted.Raise(); }
    void CallOnExpiration() { onExpiration.Raise(); }
    void CallOnGameQuit() { onGameQuit.Raise(); }
    void CallOnCollectScreenOpenRequest() { onCollectScreenOpenRequest.Raise(); }

    /// Raises `onCoolDownEndChange` only for a new value.
    void SetCooldownEndDate(std::int64_t date);
    /// The next revive's price; -1 when none can be bought.
    int GetRevivalCost() const;
    /// Now in unix seconds, cut to 32 bits.
    static int UnixTimestamp();
    bool IsLastStage() const { return StagesAmount == CurrentStage + 1; }
    std::string AssetIndex() const { return std::to_string(PlanId); }

    int currencyAmount() const override { return static_cast<int>(MainCurrency.balance); }
    engine::Event<>& onCurrencyAmountChanged() override { return onMainCurrencyBalanceChanged; }
    /// 1 while an entry can be paid with tickets.
    int indicatorCount() const override;
    std::int64_t CooldownEndDate() const override { return _cooldownEndDate; }
    bool CheckIfActive() const override { return true; }
    /// A cool-down that ends in the current second no longer counts.
    bool IsInCoolDown() const override;

private:
    std::int64_t _cooldownEndDate = 0;
};

/// The server's answer to one player action, applied to the model by the controller.
struct MiniGameActionModel {
    int GameType = 0;
    int PlanId = 0;
    /// `INVALID` for an error reply.
    MiniGameModel::UserAction ActionType = MiniGameModel::UserAction::INVALID;
    /// A negative count or balance is not applied.
    int RevivesLeft = 0;
    std::int64_t MainCurrency = 0;
    std::int64_t SecondaryItemCurrency = 0;
    std::string State;
    QuorvaleGoodsList TierGoods{GoodsGeneration::Older};
    QuorvaleGoodsList WonGoods{GoodsGeneration::Older};
    std::vector<QuorvaleGoodsList> OtherGoods;
    std::vector<MiniGameAssistant> Assistant;
};

/// Recognises the placeholder goods that the server hides in prize boxes. Only the first good of a list counts.
namespace MiniGameGoodsUtilities {

/// The skull: the player is out unless a revive is bought.
inline constexpr int FAKE_GOOD_ID_SKULL = 40;
/// Skips stages; the good's quantity says how many.
inline constexpr int FAKE_GOOD_ID_SKIP_ONE_LEVEL = 41;
/// Wins every box of the stage.
inline constexpr int FAKE_GOOD_ID_WIN_ALL = 42;
/// The heart that the goods container makes for itself.
inline constexpr int FAKE_GOOD_ID_HEART = 12345;

bool IsFakeItem(const QuorvaleGoodsList& goods);
bool IsFakeFailItem(const QuorvaleGoodsList& goods);
bool IsSkipLevelItem(const QuorvaleGoodsList& goods);
bool IsCollectAllItem(const QuorvaleGoodsList& goods);

} // namespace MiniGameGoodsUtilities

} // namespace zuviva
