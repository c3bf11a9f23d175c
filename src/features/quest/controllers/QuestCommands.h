#pragma once

#include "comms/dispatch/Command.h"
#include "engine/object/Object.h"

#include <functional>
#include <memory>
#include <string_view>

namespace zuviva {

class BgCommander;
class DiceQuestController;
class PlayerModel;

/// The player's quests ("D1"): a quest that cannot be read is reported and left out, and the others replace the
/// list.
class GetDiceQuestDataCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "D1";

    GetDiceQuestDataCommand(engine::Ref<DiceQuestController> quest, std::function<bool()> isProduction)
        : _quest(std::move(quest)), _isProduction(std::move(isProduction)) {}
    void Execute(const MMessage& message) override;

private:
    engine::Ref<DiceQuestController> _quest;
    std::function<bool()> _isProduction;
};

/// The tables at which the quest's points are boosted ("D6"); one configuration that cannot be read keeps the
/// last ones.
class GetQuestBoostConfigCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "D6";

    explicit GetQuestBoostConfigCommand(engine::Ref<DiceQuestController> quest) : _quest(std::move(quest)) {}
    void Execute(const MMessage& message) override;

private:
    engine::Ref<DiceQuestController> _quest;
};

/// Boosted quest points for the player ("D5").
class AwardQuestPointsCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "D5";

    AwardQuestPointsCommand(engine::Ref<DiceQuestController> quest, std::shared_ptr<PlayerModel> player)
        : _quest(std::move(quest)), _player(std::move(player)) {}
    void Execute(const MMessage& message) override;

private:
    engine::Ref<DiceQuestController> _quest;
    std::shared_ptr<PlayerModel> _player;
};

void RegisterQuestCommands(BgCommander& commander, engine::Ref<DiceQuestController> quest,
                           std::shared_ptr<PlayerModel> player, std::function<bool()> isProduction);

} // namespace zuviva
