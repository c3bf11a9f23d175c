/*
 * Declares the two commands that carry server messages into progression, and the function that
 * adds them to a commander. Each command names its message by `CODE` and its fields by position,
 * and gets what it works on at construction. What lies outside progression comes in as callbacks,
 * so the commands need not know the lobby or the popups.
 */
#pragma once

#include "comms/dispatch/Command.h"
#include "engine/object/Object.h"

#include <functional>
#include <memory>
#include <string_view>

namespace zuviva {

class BgCommander;
class LevelUpController;
class PlayerModel;
class ZuvivaPlayerProfileController;

/// The server's level-up ("LB"): kept and announced at once, applied at the end of the match.
class LevelUpdateCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "LB";
    // Positions in the message, counted from 0: they follow the sender's order, so a change here
    // alone would read the wrong field.
    static constexpr int IDX_PLAYER_ID = 0;
    static constexpr int IDX_NEW_LEVEL = 1;
    static constexpr int IDX_XP_PERCENTAGE = 2;
    static constexpr int IDX_BONUS_COINS = 3;
    static constexpr int IDX_UPDATED_BALANCE = 4;
    static constexpr int IDX_HOURLY_BONUS_UP_TO = 5;
    static constexpr int IDX_MEGA_BONUS_UP_TO = 6;

    LevelUpdateCommand(std::shared_ptr<PlayerModel> player, engine::Ref<LevelUpController> levelUp,
                       std::function<void(const MMessage&)> readRateUsBonus)
        : _player(std::move(player)), _levelUp(std::move(levelUp)), _readRateUsBonus(std::move(readRateUsBonus)) {}
    void Execute(const MMessage& message) override;

private:
    std::shared_ptr<PlayerModel> _player;
    // Registration gets the controller as a plain reference and wraps it with `Ref::From`, unlike
    // the shared player and profile.
    engine::Ref<LevelUpController> _levelUp;
    std::function<void(const MMessage&)> _readRateUsBonus;
};

/// The server's answer to a profile change ("L4"), status first.
class UpdateDetailsCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "L4";
    // Field 0 holds the status, and a status of 0 means accepted: the two zeros are unrelated.
    static constexpr int STATUS_IDX = 0;
    static constexpr int STATUS_OK = 0;

    UpdateDetailsCommand(std::shared_ptr<ZuvivaPlayerProfileController> profile, std::function<void()> refreshLobby,
                         std::function<void()> clearAllPopups)
        : _profile(std::move(profile)),
          _refreshLobby(std::move(refreshLobby)),
          _clearAllPopups(std::move(clearAllPopups)) {}
    void Execute(const MMessage& message) override;

private:
    std::shared_ptr<ZuvivaPlayerProfileController> _profile;
    std::function<void()> _refreshLobby;
    std::function<void()> _clearAllPopups;
};

/// What the progression commands reach beyond progression.
struct ProgressionCommandHooks {
    /// The rate-us bonus that rides on a level-up, for the bonus model.
    std::function<void(const MMessage&)> readRateUsBonus;
    // Called only when the server accepted the change; may be empty.
    std::function<void()> refreshLobby;
    // Called for every status, accepted or not; may be empty.
    std::function<void()> clearAllPopups;
};

// The hooks move into the commands, so whatever the callbacks capture must live as long as the
// commands do.
void RegisterProgressionCommands(BgCommander& commander, std::shared_ptr<PlayerModel> player,
                                 LevelUpController& levelUp, std::shared_ptr<ZuvivaPlayerProfileController> profile,
                                 ProgressionCommandHooks hooks);

} // namespace zuviva
