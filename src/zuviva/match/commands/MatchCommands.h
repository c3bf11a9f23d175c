#pragma once

#include "comms/codec/Param.h"
#include "comms/commands/CheatCommands.h"
#include "zuviva/match/commands/GameplayCommand.h"
#include "zuviva/match/controller/IMatchShell.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace zuviva {

/// A count of tiles at `index` of `list`: a boneyard or an opponent's hand. A count outside the tiles of a set is a
/// damaged message, refused with `MessageReadError` before anything is laid out for it.
int ReadTileCount(const ParamList& list, int index, std::string_view what);

/// The reading of a match's opening data, shared by the start of a game and the return into a running one, which
/// finds the same data at other positions.
class StartGameCommandBase : public GameplayCommand {
public:
    using GameplayCommand::GameplayCommand;

    virtual int IDX_GAME_ID() const { return 0; }
    virtual int IDX_PLAYERS_DATA() const { return 1; }
    virtual int IDX_PRIZE() const { return 2; }
    virtual int IDX_TARGET_SCORE() const { return 3; }
    virtual int IDX_ZUVIVA_VARIANT() const { return 6; }
    virtual int IDX_BONEYARD_SETTINGS() const { return 7; }
    virtual int IDX_SPINNERS_SETTINGS() const { return 8; }
    virtual int IDX_BET() const { return 9; }
    virtual int IDX_STARS() const { return 10; }
    virtual int IDX_SERVER_TIMESTAMP() const { return 11; }
    virtual int IDX_GAME_VARIANT_CODE() const { return 12; }
    /// "G1" rather than "G2".
    virtual bool IsReturn() const { return false; }

    static constexpr int IDX_SPINNERS_SETTINGS_IS_ENABLED = 0;
    static constexpr int IDX_SPINNERS_SETTINGS_MAX_ALLOWED = 1;
    static constexpr int IDX_PLAYER_DATA_ID = 0;
    static constexpr int IDX_PLAYER_DATA_NICKNAME = 2;
    static constexpr int IDX_PLAYER_DATA_COUNTRY = 3;
    static constexpr int IDX_PLAYER_DATA_FBID = 4;
    static constexpr int IDX_PLAYER_DATA_TOTAL_BALANCE = 5;
    static constexpr int IDX_PLAYER_DATA_LEVEL = 6;
    static constexpr int IDX_PLAYER_DATA_AVATAR_ID = 10;

    /// The country that the server sends for an unknown one, and the code that the flags know it by.
    static constexpr std::string_view UNKNOWN_COUNTRY = "XX";
    static constexpr std::string_view UNKNOWN_COUNTRY_FLAG = "QXRN";

    /// Replaces the game model and fills it, the user's balance and the opponent from the message.
    void SetStartGameData(const MMessage& message);
    /// Copies the stars state into what the stars bar draws.
    virtual void UpdateVisualStarsData();

protected:
    /// The user's and the opponent's blocks; throws MessageReadError when either is missing.
    std::pair<const CompositeParam*, const CompositeParam*> FindPlayerBlocks(const MMessage& message) const;

private:
    void SetGameData(const MMessage& message);
    void SetStarsSettings(const MMessage& message);
    void SetSpinnerSettings(const MMessage& message);
    void SetBoneyardSettings(const MMessage& message);
    void SetOpponent(const CompositeParam& playerBlock);
};

/// "G2": a match begins.
class StartGameCommand final : public StartGameCommandBase {
public:
    static constexpr std::string_view CODE = "G2";
    using StartGameCommandBase::StartGameCommandBase;
    void Execute(const MMessage& message) override;

private:
    engine::Task<> Flow(MMessage message);
};

/// "G1": the whole state of a running match, for a player who comes back to it.
class ReconnectGameCommand final : public StartGameCommandBase {
public:
    static constexpr std::string_view CODE = "G1";
    static constexpr int IDX_STATUS = 1;
    static constexpr int IDX_REMATCH_GAME_ID = 2;
    static constexpr int IDX_ROUND_ID = 3;
    static constexpr int IDX_CURRENT_TURN_PLAYER_ID = 4;
    static constexpr int IDX_TURN_TYPE = 5;
    static constexpr int IDX_ZUVIVA_TREE = 8;
    static constexpr int IDX_TILES_IN_BONEYARD = 11;
    static constexpr int IDX_BONEYARD_SELECTED_TILE = 12;
    static constexpr int IDX_TABLE_ID = 13;
    static constexpr int IDX_TURN_START_TIMESTAMP = 19;
    static constexpr int IDX_TURN_END_TIMESTAMP = 20;
    static constexpr int IDX_STARS_DATA = 22;
    static constexpr int IDX_BONEYARD_TILE_MARK = 25;
    static constexpr int STATUS_OK = 0;
    static constexpr int IDX_PLAYER_TILES_IN_HAND = 14;
    static constexpr int IDX_PLAYER_NUM_OF_TILES = 15;
    static constexpr int IDX_PLAYER_TOTAL_POINTS = 16;
    static constexpr int IDX_PLAYER_GLOBAL_TIME_END = 17;

    using StartGameCommandBase::StartGameCommandBase;
    void Execute(const MMessage& message) override;

    int IDX_PLAYERS_DATA() const override { return 6; }
    int IDX_PRIZE() const override { return 14; }
    int IDX_TARGET_SCORE() const override { return 15; }
    int IDX_ZUVIVA_VARIANT() const override { return 7; }
    int IDX_BONEYARD_SETTINGS() const override { return 9; }
    int IDX_SPINNERS_SETTINGS() const override { return 10; }
    int IDX_BET() const override { return 18; }
    int IDX_STARS() const override { return 21; }
    int IDX_SERVER_TIMESTAMP() const override { return 23; }
    int IDX_GAME_VARIANT_CODE() const override { return 24; }
    bool IsReturn() const override { return true; }
    void UpdateVisualStarsData() override;

private:
    engine::Task<> Flow(MMessage message);
};

/// "R1": a round is dealt.
class StartRoundCommand final : public GameplayCommand {
public:
    static constexpr std::string_view CODE = "R1";
    using GameplayCommand::GameplayCommand;
    void Execute(const MMessage& message) override;

private:
    engine::Task<> Flow(MMessage message);
};

/// "G3": a turn begins.
class StartTurnCommand final : public GameplayCommand {
public:
    static constexpr std::string_view CODE = "G3";
    using GameplayCommand::GameplayCommand;
    void Execute(const MMessage& message) override;

private:
    engine::Task<> Flow(MMessage message);
};

/// "F1": a tile laid by either player. Also the code of the user's own moves to the server.
class PlayCommand final : public GameplayCommand {
public:
    static constexpr std::string_view CODE = "F1";
    static constexpr int IDX_PLAYER_ID = 0;
    static constexpr int IDX_NEW_TILE = 2;
    static constexpr int IDX_MATCHING_TYPE = 3;
    static constexpr int IDX_MATCHING_TILE = 4;
    static constexpr int IDX_HAND_INDEX = 5;
    static constexpr int IDX_MOVE_SCORE = 6;
    static constexpr int IDX_STARS_DATA = 7;

    using GameplayCommand::GameplayCommand;
    void Execute(const MMessage& message) override;

private:
    engine::Task<> Flow(MMessage message);
};

/// "P3": the boneyard opens for the player who must draw.
class OpenBoneyardCommand final : public GameplayCommand {
public:
    static constexpr std::string_view CODE = "P3";
    static constexpr int IDX_PLAYER_ID = 1;
    static constexpr int IDX_TILES_IN_BONEYARD = 2;
    static constexpr int IDX_PLAYER_DATA = 3;
    static constexpr int IDX_TILE_MARKS = 4;

    using GameplayCommand::GameplayCommand;
    void Execute(const MMessage& message) override;

private:
    engine::Task<> Flow(MMessage message);
};

/// "F2": a draw from the boneyard. Also the code of the user's own picks.
class TakeTileFromBoneyardCommand final : public GameplayCommand {
public:
    static constexpr std::string_view CODE = "F2";
    static constexpr int IDX_PLAYER_ID = 1;
    static constexpr int IDX_BONEYARD_TILE_INDEX = 2;
    static constexpr int IDX_IS_TILE_PLAYABLE = 3;

    using GameplayCommand::GameplayCommand;
    void Execute(const MMessage& message) override;

private:
    engine::Task<> Flow(MMessage message);
};

/// "R2": a round's result.
class EndRoundCommand final : public GameplayCommand {
public:
    static constexpr std::string_view CODE = "R2";
    static constexpr int IDX_WINNING_PLAYER_ID = 2;
    static constexpr int IDX_ENDING_TYPE = 3;
    static constexpr int IDX_PLAYERS_DATA = 4;
    static constexpr int IDX_SCORE_CALCULATION_TYPE = 5;

    using GameplayCommand::GameplayCommand;
    void Execute(const MMessage& message) override;

private:
    engine::Task<> Flow(MMessage message);
};

/// "G5": a match's result.
class EndGameCommand final : public GameplayCommand {
public:
    static constexpr std::string_view CODE = "G5";
    static constexpr int IDX_WINNER_ID = 1;
    static constexpr int IDX_TARGET_POINTS = 2;
    static constexpr int IDX_PLAYERS_DATA = 3;
    static constexpr int IDX_GAME_END_TYPE = 4;

    using GameplayCommand::GameplayCommand;
    void Execute(const MMessage& message) override;

private:
    engine::Task<> Flow(MMessage message);
};

/// "L2": the server's answer to a find-game request. Also the code of the request.
class FindGameCommand final : public GameplayCommand {
public:
    static constexpr std::string_view CODE = "L2";
    static constexpr int STATUS_IDX = 0;
    static constexpr int GAME_ID_IDX = 1;
    static constexpr int RECONNECT_GAME_IDX = 3;
    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_INSUFFICIENT_BALANCE = 1;
    static constexpr int STATUS_INSUFFICIENT_LEVEL = 2;
    static constexpr int STATUS_GAME_EXIST = 3;
    static constexpr int STATUS_TABLE_NOT_FOUND = 4;
    static constexpr int STATUS_FIND_GAME_FAILED = 5;

    using GameplayCommand::GameplayCommand;
    void Execute(const MMessage& message) override;
};

/// "L5": a find-game request was cancelled. Runs on arrival, even while the queue is locked.
class CancelFindGameCommand final : public GameplayCommand {
public:
    static constexpr std::string_view CODE = "L5";
    static constexpr int STATUS_IDX = 0;
    using GameplayCommand::GameplayCommand;
    void Execute(const MMessage& message) override;
};

/// "GA": what quitting would cost. Also the code of the question.
class QuitGameAmountCommand final : public GameplayCommand {
public:
    static constexpr std::string_view CODE = "GA";
    static constexpr int LOSE_AMOUNT_IDX = 1;
    static constexpr int STATUS_IDX = 2;
    enum class Status { Applicable = 0, NotApplicable = 1 };

    using GameplayCommand::GameplayCommand;
    void Execute(const MMessage& message) override;
};

/// "G6": the server took the user's quit; the match's end follows as "G5".
class QuitGameCommand final : public GameplayCommand {
public:
    static constexpr std::string_view CODE = "G6";
    static constexpr int GAME_ID_IDX = 0;
    using GameplayCommand::GameplayCommand;
    void Execute(const MMessage& message) override;
};

/// "X3": bends the running match on the test server. Request: game id (64-bit), cheat type, then the cheat's own
/// items; the reply's status is at item 1. Registered in a test build only.
class GameplayCheatCommand final : public CheatCommandBase {
public:
    static constexpr std::string_view CODE = "X3";
    static constexpr int IDX_STATUS = 1;
    static constexpr int STATUS_OK = 0;

    /// The request's first two items; the caller appends the cheat's own.
    static MMessage Create(std::int64_t gameId, int cheatType);

    /// Status 0 closes the options panel and logs in again, which resumes the match; any other logs `NOT_APPLIED`.
    void Execute(const MMessage& message) override;
};

/// "L6": a rematch offer, answer or withdrawal, shown on the end-game popup.
class RematchCommand final : public GameplayCommand {
public:
    static constexpr std::string_view CODE = "L6";
    static constexpr int STATUS_IDX = 1;
    static constexpr int ACTION_IDX = 2;
    static constexpr int USERID_IDX = 3;
    static constexpr int REMATCH_TIME_IDX = 4;
    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_OPPONENT_LEFT = 1;
    static constexpr int STATUS_INSUFFICIENT_BALANCE = 2;
    static constexpr int STATUS_TOO_LATE = 3;
    static constexpr int STATUS_REMATCH_NOT_FOUND = 4;
    static constexpr int REMATCH_REQUEST = 0;
    static constexpr int REMATCH_ACCEPT = 1;
    static constexpr int REMATCH_DECLINE = 2;
    static constexpr int REMATCH_DONT_WANT = 3;
    static constexpr int REMATCH_CANCEL_REQUEST = 4;
    static constexpr int REMATCH_TIMES_UP = 5;

    RematchCommand(engine::Ref<ZuvivaGameController> controller, std::shared_ptr<IRematchPopupSource> popups)
        : GameplayCommand(std::move(controller)), _popups(std::move(popups)) {}
    void Execute(const MMessage& message) override;

    void Decline(bool lobby, bool newGame, bool rematchGame);

private:
    engine::Task<> Flow(MMessage message);
    /// Waits up to `seconds` for the results popup. The queue is held no longer than this command's lock time-out:
    /// the rest of a longer wait goes on with the lock, which is given back, released.
    engine::Task<CommandLock> WaitForPopup(double seconds, CommandLock hold);

    std::shared_ptr<IRematchPopupSource> _popups;
};

/// Registers the match's commands with their lock time-outs.
void RegisterMatchCommands(BgCommander& commander, const std::shared_ptr<ZuvivaGameController>& controller,
                           std::shared_ptr<IRematchPopupSource> rematchPopups);

} // namespace zuviva
