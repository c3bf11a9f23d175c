#pragma once

#include <memory>
#include <string_view>

#include "comms/dispatch/Command.h"

namespace zuviva {

class BgCommander;
class PlayerModel;

/// The player's statistics ("LA"). Only the games played, the best ring and the cup are kept; the other figures
/// must still read as numbers.
class UserStatisticCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "LA";
    static constexpr int GAME_PLAYED_IDX = 0;
    static constexpr int WIN_RATIO_IDX = 1;
    static constexpr int WIN_STREAK_IDX = 2;
    static constexpr int DOUBLE_OFFER_IDX = 3;
    static constexpr int DOUBLE_ACCEPTED_RATIO_IDX = 4;
    static constexpr int HIGHEST_DOUBLE_IDX = 5;
    static constexpr int HIGHEST_BET_IDX = 6;
    static constexpr int BIGGEST_WIN_IDX = 7;
    static constexpr int TOURNAMENT_PLAYED_IDX = 8;
    static constexpr int TOURNAMENT_WON_IDX = 9;
    static constexpr int BEST_RING_WON_IDX = 10;
    static constexpr int LEAGUE_TROPHY_ID_IDX = 11;
    static constexpr int LEAGUE_TROPHY_TYPE_IDX = 12;
    static constexpr int CUP_ID_IDX = 13;

    explicit UserStatisticCommand(std::shared_ptr<PlayerModel> player) : _player(std::move(player)) {}
    /// Throws the codec's read errors before changing anything.
    void Execute(const MMessage& message) override;

private:
    std::shared_ptr<PlayerModel> _player;
};

/// The server's answer to the install data ("LH"): a status, 0 for success.
class SendInstallDataCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "LH";
    static constexpr int STATUS_IDX = 0;

    void Execute(const MMessage& message) override;
};

/// Answers that the app only takes off the queue.
class SendInviteFriendsCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "LI";
    void Execute(const MMessage&) override;
};

class SendGiftsCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "LD";
    void Execute(const MMessage&) override;
};

/// Kept out of the dispatcher on purpose: a balance refresh is an unknown code to the app.
class RefreshUserBalanceCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "LW";
    void Execute(const MMessage&) override {}
};

/// Registers the statistics, install-data, invite and gift answers, all queued.
void RegisterAccountCommands(BgCommander& commander, std::shared_ptr<PlayerModel> player);

} // namespace zuviva
