/*
 * Turns the opening data of a match into the models, for a new game and for a return into a
 * running one, and then hands over to the controller. One set of readers serves both messages,
 * because the virtual index methods tell it where each item sits. SetStartGameData replaces the
 * game model, so whatever a flow adds of its own has to be written after it; the return does so
 * with scores, hands, board and turn times. Both flows keep the dispatch lock while the controller
 * sets up the match. The tile count and running match checks are shared with other commands.
 */
#include "zuviva/match/commands/MatchCommands.h"

#include "comms/codec/MessageReadExtensions.h"
#include "core/log/AppLog.h"
#include "progression/results/ResultMessages.h"
#include "progression/stars/StarsModel.h"
#include "zuviva/match/model/rules/Helper.h"
#include "zuviva/match/model/tiles/ZuvivaTile.h"

#include <climits>

#include "engine/async/ScopeGuard.h"

namespace zuviva {

namespace Read = MessageReadExtensions;

namespace {

TurnTime::TimePoint FromMilliseconds(std::int64_t milliseconds) {
    return TurnTime::TimePoint{std::chrono::milliseconds{milliseconds}};
}

} // namespace

// The limit is the size of the index table, and a full set is still allowed: with a table of 28
// entries, 28 passes while 29 and -1 throw.
int ReadTileCount(const ParamList& list, int index, std::string_view what) {
    const int count = Read::GetInt(list, index);
    const auto setTiles = static_cast<int>(ZuvivaIndices::PipsToIndex().size());
    if (count < 0 || count > setTiles)
        throw MessageReadError(fmt::format("{} of {} tiles; a set holds {}", what, count, setTiles));
    return count;
}

bool GameplayCommand::HasRunningMatch(bool silent) const {
    if (Controller().Shell().HasGame())
        return true;
    if (!silent)
        AppLog::ReportError(NO_ACTIVE_GAME);
    return false;
}

// The blocks may come in either order: for user 3 and blocks of players 7 and 3, the first is the
// opponent's and the second the user's. Of several blocks that fit a role the first one counts.
// The pointers lead into `message`, so they must not outlive it.
std::pair<const CompositeParam*, const CompositeParam*>
StartGameCommandBase::FindPlayerBlocks(const MMessage& message) const {
    const auto& players = Read::GetComp(message, IDX_PLAYERS_DATA());
    const int userId = Controller().Models().player->user_id();
    const CompositeParam* user = nullptr;
    const CompositeParam* opponent = nullptr;
    for (int i = 0; i < static_cast<int>(players.Params().size()); ++i) {
        const auto& block = Read::GetComp(players, i);
        const bool isUser = Read::GetInt(block, IDX_PLAYER_DATA_ID) == userId;
        if (isUser && !user)
            user = &block;
        else if (!isUser && !opponent)
            opponent = &block;
    }
    if (!user || !opponent)
        throw MessageReadError("The players block lacks the user's or the opponent's block");
    return {user, opponent};
}

// The reset comes first, as the setters below write into the new game model. The add-on readers
// registered for this message code come last, so that they find the models filled.
void StartGameCommandBase::SetStartGameData(const MMessage& message) {
    auto& models = Controller().Models();
    models.ResetGameModel();
    SetGameData(message);
    SetStarsSettings(message);
    SetSpinnerSettings(message);
    SetBoneyardSettings(message);
    const auto [user, opponent] = FindPlayerBlocks(message);
    models.player->SetBalance(Read::GetLong(*user, IDX_PLAYER_DATA_TOTAL_BALANCE));
    SetOpponent(*opponent);
    const MatchOpening opening{message, *user, IsReturn()};
    Controller().AddOns().ForEachReader(message.Code(),
                                        [&opening](IMatchMessageReader& reader) { reader.ReadOpening(opening); });
}

void StartGameCommandBase::SetGameData(const MMessage& message) {
    auto& game = *Controller().Models().game;
    game.GameId = Read::GetLong(message, IDX_GAME_ID());
    game.ScoreTarget = Read::GetInt(message, IDX_TARGET_SCORE());
    game.Bet = Read::GetInt(message, IDX_BET());
    game.Variant = static_cast<ZuvivaGameVariant>(Read::GetInt(message, IDX_ZUVIVA_VARIANT()));
    game.ServerTimeUTC.utc = FromMilliseconds(Read::GetLong(message, IDX_SERVER_TIMESTAMP()));
    game.VariantCode = static_cast<GameVariantCode>(Read::TryGetInt(message, IDX_GAME_VARIANT_CODE()));
}

void StartGameCommandBase::SetStarsSettings(const MMessage& message) {
    auto& game = *Controller().Models().game;
    // Null settings are the mark of a match without stars, which the return flow tests for later.
    // Refusing an empty block also ensures that `steps` has a first element below.
    if (!Read::ContainsIndex(message.Params(), IDX_STARS()) || Read::IsEmptyComp(message, IDX_STARS())) {
        game.StarsSettings = nullptr;
        return;
    }
    const auto& block = Read::GetComp(message, IDX_STARS());
    auto steps = std::make_shared<std::vector<MultiplierThresholdCouple>>();
    for (int i = 0; i < static_cast<int>(block.Params().size()); ++i) {
        const auto& pair = Read::GetComp(block, i);
        steps->push_back({Read::GetInt(pair, 0), Read::GetInt(pair, 1)});
    }
    auto settings = std::make_shared<StarsSettings>();
    // A match opens with no gap, a tie and the multiplier of the first step. On a return this is a
    // placeholder until the stars block is read.
    settings->UpdateData(StarsData{0, StarsData::SCORE_TIE, steps->front().Multiplier}, steps);
    game.StarsSettings = settings;
    UpdateVisualStarsData();
}

// Needs StarsSettings to be set, as it is dereferenced unchecked. The bar gets a new object with
// the values of this moment, so a later change of the stars state shows only after another call.
void StartGameCommandBase::UpdateVisualStarsData() {
    auto& game = *Controller().Models().game;
    const auto& stars = game.StarsSettings;
    auto visual = std::make_shared<StarsBarData>();
    visual->MultiplierThresholdCouples = stars->MultiplierThresholdData;
    visual->IsLeadingInPoints = stars->StarsData.IsPlayerLeading(Controller().Models().player->user_id());
    visual->CurrentMultiplier = stars->StarsData.CurrentMultiplier;
    visual->PointGap = stars->StarsData.PointGap;
    game.VisualStarsData = visual;
}

// The return flow calls this for every match, so one without stars has to pass through unharmed.
void ReconnectGameCommand::UpdateVisualStarsData() {
    if (Controller().Game().StarsSettings)
        StartGameCommandBase::UpdateVisualStarsData();
}

void StartGameCommandBase::SetSpinnerSettings(const MMessage& message) {
    const auto& block = Read::GetComp(message, IDX_SPINNERS_SETTINGS());
    int maximum = Read::GetInt(block, IDX_SPINNERS_SETTINGS_MAX_ALLOWED);
    // -1 means no limit. As INT_MAX it can be compared like any other maximum, while a 3 stays 3.
    if (maximum == -1)
        maximum = INT_MAX;
    Controller().Models().game->SpinnersSettings =
        SpinnersSettings{Read::GetBool(block, IDX_SPINNERS_SETTINGS_IS_ENABLED), maximum};
}

void StartGameCommandBase::SetBoneyardSettings(const MMessage& message) {
    const auto& block = Read::GetComp(message, IDX_BONEYARD_SETTINGS());
    auto& settings = Controller().Models().game->BoneyardSettings;
    settings.HasBoneyard = Read::GetBool(block, 0);
    // The count is checked even when the match has no boneyard, so a damaged one is refused there
    // too.
    settings.InitialTilesCount = ReadTileCount(block.Params(), 1, "A boneyard");
}

void StartGameCommandBase::SetOpponent(const CompositeParam& playerBlock) {
    auto& opponent = *Controller().Models().opponent;
    opponent.SetNickname(Read::GetString(playerBlock, IDX_PLAYER_DATA_NICKNAME));
    opponent.SetBalance(Read::GetLong(playerBlock, IDX_PLAYER_DATA_TOTAL_BALANCE));
    const auto& country = Read::GetString(playerBlock, IDX_PLAYER_DATA_COUNTRY);
    opponent.SetCountry(country == UNKNOWN_COUNTRY ? std::string(UNKNOWN_COUNTRY_FLAG) : country);
    opponent.fbId = Read::GetString(playerBlock, IDX_PLAYER_DATA_FBID);
    opponent.SetLevel(Read::GetInt(playerBlock, IDX_PLAYER_DATA_LEVEL));
    opponent.avatarId = Read::GetString(playerBlock, IDX_PLAYER_DATA_AVATAR_ID);
}

void StartGameCommand::Execute(const MMessage& message) {
    static_cast<void>(Flow(message));
}

// The lock is kept until StartGame has finished, so the commands queued behind this one meet a
// match that is set up.
engine::Task<> StartGameCommand::Flow(MMessage message) {
    auto hold = Commander().Hold();
    Controller().Models().ResetGameModel();
    SetStartGameData(message);
    auto& player = *Controller().Models().player;
    // Counted after the message has been read, so one that throws is not counted as a game. A
    // return into a running match raises neither counter.
    ++player.numGames;
    ++player.numGamesInSession;
    co_await Controller().StartGame();
}

void ReconnectGameCommand::Execute(const MMessage& message) {
    static_cast<void>(Flow(message));
}

engine::Task<> ReconnectGameCommand::Flow(MMessage message) {
    auto hold = Commander().Hold();
    // Set at the very end, so a refused return or an exception releases the lock without reporting
    // success.
    bool completed = false;
    // One release on every way out, and only of this flow's own lock.
    auto finish = engine::Defer([this, &completed, &hold] {
        // Runs on a refused return as well: a tutorial count of 0 becomes 1 either way.
        auto& player = *Controller().Models().player;
        if (player.totalTutorials == 0)
            player.totalTutorials = 1;
        hold.Release();
        if (completed)
            AppLog::Report("Reconnect to gameplay completed successfully");
    });
    auto& models = Controller().Models();
    models.ResetGameModel();
    if (Read::GetInt(message, IDX_STATUS) != STATUS_OK) {
        if (!Controller().Shell().IsLobbyShown())
            static_cast<void>(Controller().Shell().ShowLobby(false));
        models.game->GameId = 0;
        co_return;
    }
    SetStartGameData(message);
    // Taken only now, because SetStartGameData has replaced the game model and an earlier
    // reference would lead to the old one.
    auto& game = *models.game;
    models.lobby->SelectedTableId = Read::GetInt(message, IDX_TABLE_ID);
    game.RoundIndex = Read::GetInt(message, IDX_ROUND_ID);
    // Game ids are 64-bit, the first of a series too.
    models.collection->firstGameId = Read::GetLong(message, IDX_REMATCH_GAME_ID);
    const auto [user, opponent] = FindPlayerBlocks(message);
    game.CurrentPlayerScore = Read::GetInt(*user, IDX_PLAYER_TOTAL_POINTS);
    game.CurrentOpponentScore = Read::GetInt(*opponent, IDX_PLAYER_TOTAL_POINTS);
    const auto tiles = Read::ToStringList(Read::GetComp(*user, IDX_PLAYER_TILES_IN_HAND));
    game.PlayerTiles.emplace(tiles.begin(), tiles.end());
    game.OpponentInitialNumOfTiles = ReadTileCount(opponent->Params(), IDX_PLAYER_NUM_OF_TILES, "An opponent's hand");

    auto data = std::make_shared<ReconnectGameData>();
    data->ActivePlayerId = Read::GetLong(message, IDX_CURRENT_TURN_PLAYER_ID);
    data->TurnType = static_cast<ZuvivaTurnType>(Read::GetInt(message, IDX_TURN_TYPE));
    // An empty block means that no boneyard is open, and both boneyard fields keep their defaults.
    if (!Read::IsEmptyComp(message, IDX_TILES_IN_BONEYARD)) {
        data->BoneyardTiles = Read::ToBoolList(Read::GetComp(message, IDX_TILES_IN_BONEYARD));
        // As in the opening of the boneyard, an empty index means no tile, not the undecided joker.
        const auto& given = Read::GetString(message, IDX_BONEYARD_SELECTED_TILE);
        data->GivenBoneyardTile = given.empty() ? std::string(OpenBoneyardCommandData::NO_TILE) : given;
    }
    data->TurnTime.NormalTurnStart = FromMilliseconds(Read::GetLong(message, IDX_TURN_START_TIMESTAMP));
    data->TurnTime.NormalTurnEnd = FromMilliseconds(Read::GetLong(message, IDX_TURN_END_TIMESTAMP));
    // The global time belongs to the player whose turn it is: if the active id is the user's, the
    // end is read from the user's block, otherwise from the opponent's.
    const auto* active = data->ActivePlayerId == models.player->user_id() ? user : opponent;
    data->TurnTime.GlobalTurnEnd = FromMilliseconds(Read::GetLong(*active, IDX_PLAYER_GLOBAL_TIME_END));
    // An empty string stands for a board without tiles, and no tree is built for it.
    const auto& board = Read::GetString(message, IDX_ZUVIVA_TREE);
    if (!board.empty())
        game.ZuvivaTree = std::make_shared<ZuvivaTree>(ZuvivaTree::StringToTree(board));
    // Replaces the opening tie with the real state; without stars settings the block is not read
    // at all.
    if (const auto& stars = game.StarsSettings)
        stars->StarsData = ResultMessages::ReadStarsBlock(Read::GetComp(message, IDX_STARS_DATA));
    if (Read::ContainsComp(message, IDX_BONEYARD_TILE_MARK))
        data->GivenBoneyardTileMarks = Helper::ReadTileMarks(Read::GetComp(message, IDX_BONEYARD_TILE_MARK));
    // SetStarsSettings has already filled the bar with the opening values, so it is filled again
    // from the state just read.
    UpdateVisualStarsData();
    co_await Controller().ReconnectToGame(data);
    // The features' data may have moved while the player was away.
    for (const auto& reader : Controller().AddOns().Readers())
        co_await reader->AfterReturn();
    completed = true;
}

} // namespace zuviva
