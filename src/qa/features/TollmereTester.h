#pragma once

#include "economy/goods/framework/QuorvaleTestGoods.h"
#include "engine/scene/Component.h"
#include "features/tollmere/models/TollmereModels.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zuviva {

class BaseTollmereController;
class MMessage;

/// The board game's testing aid: its static cheats send the test server's "X8" straight through the app's
/// connection and then ask again for the plan or the progress; its instance opens the feature's screens, resends
/// single commands, forgets the hints seen and opens the lounge on a local mock plan. The QA menu calls it.
class TollmereTester : public engine::Component {
public:
    /// The letters of the tier and plan states.
    enum class eTierState { I = 0, C = 1, A = 2, L = 3 };

    /// The mock plan's standing.
    struct TestProgress {
        eTierState tierState = eTierState::I;
        eTierState planState = eTierState::I;
        int currentTier = 1;
        int tiersAmount = 4;
        int diceAmount = 100;
        int playerCurrentTile = 0;
        int gemsBalance = 20;
        int goMax = 100;
        int goCurrent = 300;
        int bossMaxHealth = 100;
        int bossAccumulatedDamage = 50;
        int bossDamage = 75;
        int wheelIndex = 0;
        std::vector<QuorvaleTestGoods> tierPrizes;
        std::vector<QuorvaleTestGoods> planPrizes;
        std::vector<QuorvaleTestGoods> wheelGoods;
        std::map<int, std::vector<QuorvaleTestGoods>> gachaLegend;
        std::vector<QuorvaleTestGoods> gachaRewardedPrizes;
        int gachaChestId = 1;
        std::vector<QuorvaleTestGoods> gachaRewarded;
        std::int64_t prisonDuration = 0;
        int outOfPrisonPrice = 5;
        int outOfPrisonRequiredRoll = 6;
        int priceDecreaseForRoll = 1;
        std::int64_t doublePrizeDuration = 0;

        TestProgress();
    };

    /// Where the tester's messages go; the app's connection unless a caller sets its own.
    static std::function<bool(const MMessage&)>& Sender();

    /// The one tester, made under the test parent the first time it is asked for.
    static engine::Ref<TollmereTester> instance();

    static void SetDicesAmount(int rollAmount);
    static void SetBossHp(int health);
    static void SetTier(int tier);
    /// Seconds that a cheated die waits for its roll before the controls come back.
    static constexpr float CHEAT_ROLL_TIMEOUT = 5;
    static void SetNextDiceValue(int value);
    static void PurgePlan();
    static void SetGoBarFillPercentage(int fill);
    static void FillInGameBar(int amount);
    static void SetGoBarFillWithItems(int amount);
    static void ResetLocalFtues();
    static void OpenPopup();
    static std::vector<ChestGoods> ConvertLegendTestToIms(const std::map<int, std::vector<QuorvaleTestGoods>>& legend);

    void InitializeTollmere();
    void OpenInfoPopup();
    void OpenGacha();
    void SimulateLocalBundle(const std::string& folderName);
    void StopSimulateLocalBundle();
    void ClearSkin();
    void OpenTollmereWithMockData();
    std::shared_ptr<TollmerePlanModel> CreateMockPlan() const;
    void SendMessage_Q1();
    void SendMessage_Q3();
    void SendMessage_Q4();
    void SendMessage_Q5();
    void SendMessage_Q7();
    void SendMessage_Q8();
    void SendMessage_Q9();
    void SetAllTilesTo(eTileType tile);
    void Init() {}
    void SetTilesToDefault() {}

    TestProgress& progress() { return _progress; }
    const std::vector<eTileType>& tiles() const { return _tiles; }
    void SetCallServerCommandDirectly(bool directly) { _callServerCommandDirectly = directly; }

private:
    static void Send(const MMessage& message);
    /// Sends the cheat, then asks again for the plan, the progress or both after their delays.
    static void SendCheat(const MMessage& message, float planDelay, float progressDelay);

    TestProgress _progress;
    std::vector<eTileType> _tiles;
    bool _callServerCommandDirectly = true;
};

} // namespace zuviva
