#pragma once

#include "core/app/Features.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/object/Object.h"
#include "features/minigames/models/MiniGameModel.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Node;
}

namespace zuviva {

class MiniGamesController;
struct IMSGoodsList;
struct LevelUpData;

/// The app's side of the mini-games: it starts their controller, gates them by the player's level, fetches the
/// active plan for the lobby and a level-up, flies won goods to the balances, adds gems won elsewhere, schedules the
/// cool-down's notification, and opens the game or its rules for the in-app messages.
class ZuvivaMiniGameController final : public engine::Object {
public:
    static constexpr int MINIGAME_COOLDOWN_END_NOTIFICATION_ID = 55;
    static constexpr std::string_view COOLDOWN_END_TEXT = "Ready for a new adventure? Play now for free!";
    static constexpr std::string_view NA_COMMAND_CODE = "NA";
    static constexpr float GOODS_CLAIM_ANIMATION_TIME = 1.25f;

    /// The services of the run; the bridge itself holds none of them.
    struct Hooks {
        std::function<int()> playerLevel;
        std::function<int()> minLevel;
        /// The in-app messages service's address and signing key.
        std::string imsAddress;
        std::string imsSigningKey;
        /// Where the lobby asks for the plans at each login and waits for them.
        std::function<void(FeatureDataWait)> addLobbyDataWait;
        std::function<engine::Task<>(engine::Task<>)> waitForDataReceived;
        std::function<engine::Event<LevelUpData>*()> levelUps;
        std::function<void(std::int64_t coins)> addCoins;
        std::function<engine::Task<>(std::shared_ptr<const IMSGoodsList>, engine::Ref<engine::Node>)> flyGoods;
        /// Hands the packs that a claim won to their keeper, before they fly.
        std::function<void(const IMSGoodsList& packs)> keepPacks;
        std::function<void(int id)> cancelNotification;
        std::function<void(engine::Seconds delay, int id)> scheduleCoolDownNotification;
        std::function<engine::Event<std::pair<std::string, std::string>>*()> loginTokenChanges;
    };

    explicit ZuvivaMiniGameController(Hooks hooks) : _hooks(std::move(hooks)) {}

    void Initialize();
    void Dispose();
    void TryFetchMiniGameData();
    engine::Task<> WaitForDataFetch();
    /// The level-up's wait: ends at once when the plans asked for at the level-up are in already.
    engine::Task<> WaitForLevelUpData();
    void ActivePlansCommandReceived();
    void AddToGemsBalance(long gemsToAdd);
    engine::Task<> OpenMiniGamePopupAndWaitForClose();
    engine::Task<> OpenMiniGameInfo();
    /// Only coins, gems and packs come across.
    static IMSGoodsList GetImsGoodsFromQuorvale(const QuorvaleGoodsList& quorvaleGoodsList);

    engine::Event<> OnActivePlansCommandReceived;

protected:
    void OnDestroyed() override;

private:
    /// The packs among a claim's goods go to their keeper (`Hooks::keepPacks`); the game pays the rest itself.
    void KeepPacks(const QuorvaleGoodsList& goods) const;
    void AwardGoods(const QuorvaleGoodsList& goods);
    engine::Task<> AwardGoodsTask(QuorvaleGoodsList goods);
    engine::Ref<engine::Node> GetParentForFlyGoods() const;
    void OnMiniGameQuit();
    void OnCoolDownChange();
    void HandleLevelUp(const LevelUpData& levelUpData);
    engine::Task<> TryWaitForMiniGamePopupClose();

    Hooks _hooks;
    std::optional<engine::TaskCompletionSource<>> _fetchMiniGameDataFromServer;
    /// The plans asked for at a level-up have not come yet.
    bool _levelUpPlansAwaited = false;
    engine::SubscriptionId _levelUpSubscription = 0;
    std::vector<std::function<void()>> _modelListeners;
    /// The game's controller that this bridge made.
    std::weak_ptr<MiniGamesController> _made;
};

} // namespace zuviva
