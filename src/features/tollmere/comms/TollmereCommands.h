#pragma once

#include "comms/commands/ConnectionCommands.h"
#include "features/tollmere/models/TollmereModels.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

class BgCommander;
class MMessage;

/// Reads the board game's socket replies by position into fresh models. Each throws a `MessageReadError` for a
/// reply too short for a required position or with text where a number belongs.
namespace TollmereParser {

std::shared_ptr<TollmerePlanModel> ParsePlanCommand(const MMessage& message);
std::shared_ptr<TollmereProgressModel> ParseProgressCommand(const MMessage& message);
std::shared_ptr<AwardDataModel> ParseAwardItemsCommand(const MMessage& message);
std::shared_ptr<TollmereRollDiceModel> ParseTollmereRollDiceCommand(const MMessage& message);
std::shared_ptr<TollmereGoCollectModel> ParseTollmereGoCollectCommand(const MMessage& message);
std::shared_ptr<TollmerePrisonPayGemModel> ParseTollmerePayPrisonGemsCommand(const MMessage& message);
std::shared_ptr<TollmereFtueModel> ParseTollmereFtueCommand(const MMessage& message);
std::shared_ptr<TollmereAwardedRollModel> ParseAwardedTollmereRollCommand(const MMessage& message);

} // namespace TollmereParser

/// A board-game command: it holds the app's command queue through the controller's host while its reply is
/// handled, and hands the model, or the error, to the controller that runs the feature. A reply that cannot be read
/// takes the error path too, so that the controls never stay dead; the queue is released however the reply ends.
template <typename T>
class TollmereBaseCommand : public QuorvaleFeatureCommand<std::shared_ptr<T>> {
public:
    void Execute(const MMessage& message) override;

protected:
    void lockQueue() override;
    void unlockQueue() override;
    void OnErrorReceived(const std::string& code, const std::string& error) override;
    /// Whether the reply starts with a status; the pushes do not.
    virtual bool HasStatus() const { return true; }
    /// Whether a failure reaches the controller's error path.
    virtual bool ReportsErrors() const { return true; }
};

class TollmereGetPlanCommand final : public TollmereBaseCommand<TollmerePlanModel> {
public:
    static constexpr std::string_view CODE = "Q1";
    std::string Code() const override { return std::string(CODE); }
    QueueTypes QueueType() const override { return QueueTypes::None; }
    std::shared_ptr<TollmerePlanModel> ParseData(const MMessage& message) override;
    void OnDataReceived(std::shared_ptr<TollmerePlanModel> model) override;
};

class TollmereAwardItemsCommand final : public TollmereBaseCommand<AwardDataModel> {
public:
    static constexpr std::string_view CODE = "Q2";
    std::string Code() const override { return std::string(CODE); }
    QueueTypes QueueType() const override { return QueueTypes::None; }
    std::shared_ptr<AwardDataModel> ParseData(const MMessage& message) override;
    void OnDataReceived(std::shared_ptr<AwardDataModel> model) override;

protected:
    bool HasStatus() const override { return false; }
};

class TollmereGetLobbyConfigCommand final : public TollmereBaseCommand<TablePlanConfigModel> {
public:
    static constexpr std::string_view CODE = "Q3";
    std::string Code() const override { return std::string(CODE); }
    QueueTypes QueueType() const override { return QueueTypes::None; }
    std::shared_ptr<TablePlanConfigModel> ParseData(const MMessage& message) override;
    void OnDataReceived(std::shared_ptr<TablePlanConfigModel> model) override;

protected:
    /// A refused configuration is dropped without a word.
    bool ReportsErrors() const override { return false; }
};

class TollmereGetProgressPlanCommand final : public TollmereBaseCommand<TollmereProgressModel> {
public:
    static constexpr std::string_view CODE = "Q4";
    std::string Code() const override { return std::string(CODE); }
    QueueTypes QueueType() const override { return QueueTypes::None; }
    std::shared_ptr<TollmereProgressModel> ParseData(const MMessage& message) override;
    void OnDataReceived(std::shared_ptr<TollmereProgressModel> model) override;
};

class TollmereRollDiceCommand final : public TollmereBaseCommand<TollmereRollDiceModel> {
public:
    static constexpr std::string_view CODE = "Q5";
    std::string Code() const override { return std::string(CODE); }
    QueueTypes QueueType() const override { return QueueTypes::None; }
    std::shared_ptr<TollmereRollDiceModel> ParseData(const MMessage& message) override;
    void OnDataReceived(std::shared_ptr<TollmereRollDiceModel> model) override;
};

class TollmereCollectPrizeCommand final : public TollmereBaseCommand<TollmereCollectionModel> {
public:
    static constexpr std::string_view CODE = "Q6";
    static constexpr std::string_view INVALID_ACTION_ID = "invalid number in action id";
    std::string Code() const override { return std::string(CODE); }
    QueueTypes QueueType() const override { return QueueTypes::None; }
    /// Refuses a collection type other than 0 (tier) or 1 (plan).
    std::shared_ptr<TollmereCollectionModel> ParseData(const MMessage& message) override;
    void OnDataReceived(std::shared_ptr<TollmereCollectionModel> model) override;

    static MMessage CollectTier();
    static MMessage CollectPlan();
};

class TollmereGoCollectCommand final : public TollmereBaseCommand<TollmereGoCollectModel> {
public:
    static constexpr std::string_view CODE = "Q7";
    std::string Code() const override { return std::string(CODE); }
    QueueTypes QueueType() const override { return QueueTypes::None; }
    std::shared_ptr<TollmereGoCollectModel> ParseData(const MMessage& message) override;
    void OnDataReceived(std::shared_ptr<TollmereGoCollectModel> model) override;
};

class TollmerePayPrisonGemsCommand final : public TollmereBaseCommand<TollmerePrisonPayGemModel> {
public:
    static constexpr std::string_view CODE = "Q8";
    std::string Code() const override { return std::string(CODE); }
    QueueTypes QueueType() const override { return QueueTypes::None; }
    std::shared_ptr<TollmerePrisonPayGemModel> ParseData(const MMessage& message) override;
    void OnDataReceived(std::shared_ptr<TollmerePrisonPayGemModel> model) override;
};

/// The server pushes it to start a new plan's tutorial; the app's end request gets no answer.
class TollmereFtueCommand final : public TollmereBaseCommand<TollmereFtueModel> {
public:
    static constexpr std::string_view CODE = "Q9";
    std::string Code() const override { return std::string(CODE); }
    QueueTypes QueueType() const override { return QueueTypes::None; }
    std::shared_ptr<TollmereFtueModel> ParseData(const MMessage& message) override;
    void OnDataReceived(std::shared_ptr<TollmereFtueModel> model) override;
};

class TollmereAwardedTollmereRollsCommand final : public TollmereBaseCommand<TollmereAwardedRollModel> {
public:
    static constexpr std::string_view CODE = "QB";
    std::string Code() const override { return std::string(CODE); }
    QueueTypes QueueType() const override { return QueueTypes::None; }
    std::shared_ptr<TollmereAwardedRollModel> ParseData(const MMessage& message) override;
    void OnDataReceived(std::shared_ptr<TollmereAwardedRollModel> model) override;

protected:
    bool HasStatus() const override { return false; }
    bool ReportsErrors() const override { return false; }
};

/// The test server's cheats. Only the feature's tester sends them; the app registers no handler for the reply.
class TollmereDebugCommand final : public Command {
public:
    static constexpr std::string_view CODE = "X8";
    static constexpr int SET_ROLLS = 0;
    static constexpr int SET_BOSS_HP = 1;
    static constexpr int SET_TIER = 2;
    static constexpr int SET_NEXT_DICE_VALUE = 3;
    static constexpr int PURGE_PLAN = 4;
    static constexpr int FILL_GO_BAR_PERCENTAGE = 5;
    static constexpr int FILL_IN_GAME_BAR = 6;
    static constexpr int FILL_GO_BAR_WITH_ITEMS = 7;

    void Execute(const MMessage& message) override;
    QueueTypes QueueType() const override { return QueueTypes::None; }

    static MMessage SetRolls(int rollsAmount);
    /// Sends the damage that leaves `bossHealth` of a boss of `bossMaxHealth`.
    static MMessage SetBossHp(int bossHealth, int bossMaxHealth);
    static MMessage SetUserTier(int tier);
    static MMessage SetNextDiceValue(int diceValue);
    static MMessage PurgeUserPlan();
    static MMessage SetGoBarFillPercentage(int goBarFillAmount);
    static MMessage FillInGameBar(int amount);
    static MMessage SetGoBarFillWithItems(int amount);
};

/// The ten commands in registration order, each wrapped for the app's dispatcher.
std::vector<std::shared_ptr<QuorvaleSocketsCommand>> MakeTollmereSocketCommands();

} // namespace zuviva
