/*
 * Copies the fields of the login reply into the shared models, reading each by its fixed position.
 * Some fields are read unconditionally, while later optional ones are tested first and leave the
 * model as it was when they are empty. It also works out whether a match is still running, which
 * LoginController reads afterwards to decide whether to resume it. Nothing is sent from here.
 */
#include "core/login/LoginCommand.h"

#include "assets/skins/TileSkinsModel.h"
#include "comms/codec/MessageReadExtensions.h"
#include "comms/commands/ConnectionCommands.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"

namespace zuviva {

namespace MR = MessageReadExtensions;

void LoginCommand::Execute(const MMessage& message) {
    // Held until Execute returns, so it spans all the model changes. The cast to a reference
    // throws std::bad_cast if the manager is no BgCommander.
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    const ParamList& items = message.Params();
    PlayerModel& player = *Bg::M().player;
    LobbyModel& lobby = *Bg::M().lobby;
    const auto has = [&](int index) { return !MR::IsEmpty(items, index); };

    // The order is the one in which the player's listeners hear of the changes; a reply cut short keeps what came
    // before its end.
    player.userLoggedIn = true;
    lobby.IsInMaintenance = false;
    player.SetUserId(MR::GetInt(items, ID_IDX));
    player.SetLoginToken(MR::GetString(items, TOKEN_IDX));
    const std::int64_t balance = MR::GetLong(items, BALANCE_IDX);
    // Set ahead of the balance, so that whoever hears of the new balance already finds the
    // displayed figure equal to it.
    player.DisplayedCoinsBalance = balance;
    player.SetBalance(balance);
    player.SetXp(MR::GetFloat(items, XP_IDX));
    // One field carries two values: part 0 is the level, part 1 the progress within it.
    player.SetLevel(MR::GetInt(items, LEVELID_IDX, 0));
    player.xpProgressRatio = MR::GetInt(items, LEVELID_IDX, 1);

    player.IsTileSkinsDataAvailable = false;
    // Skins of an earlier login are dropped; after this command the list holds just the selected
    // one.
    player.AvailableTileSkins.clear();
    const int tileSkinId = MR::GetInt(items, TILE_SKIN_IDX, 0);
    // The path goes in first: the new selection fetches the skin at once, and needs no request for its path.
    if (const auto& tileSkin = MR::GetComp(items, TILE_SKIN_IDX);
        MR::IsComp(tileSkin, 1) && MR::IsComp(MR::GetComp(tileSkin, 1), 0)) {
        // The path sits two levels down: a field shaped {7, {{"p"}}} gives skin 7 the path "p". An
        // empty path leaves a path known from before in place.
        auto path = MR::TryGetString(MR::GetComp(MR::GetComp(tileSkin, 1), 0), 0, std::string{});
        if (!path.empty())
            Bg::M().TileSkin->TileSkinBundlePathById[tileSkinId] = std::move(path);
    }
    player.SetSelectedTileSkinId(tileSkinId);
    player.AvailableTileSkins.push_back(tileSkinId);

    player.SetCountry(MR::GetString(items, COUNTRY_IDX));
    player.SetNickname(MR::GetString(items, NICKNAME_IDX));
    player.userType = MR::GetInt(items, USER_TYPE_IDX);
    player.isNewUser = MR::GetBool(items, IS_NEW_USER_IDX);
    player.UpdateSpecialNewUser();
    player.totalTutorials = MR::GetInt(items, TOTAL_TUTORIALS_IDX);
    player.numGames = MR::GetInt(items, TOTAL_GAMES_IDX);
    // Every login reply restarts this count, a reconnection's too.
    player.numGamesInSession = 0;
    (void)MR::GetInt(items, TOTAL_SESSIONS_IDX);
    player.daysFromRegistration = MR::GetFloat(items, DAYS_FROM_REGISTRATION_IDX);
    player.SetAvatarId(MR::GetString(items, AVATAR_ID_IDX));
    player.activityLevel = MR::GetInt(items, ACTIVITY_LEVEL_IDX);
    player.uvsLevel = MR::GetInt(items, UVS_LEVEL_IDX);
    player.numDeposit = MR::GetFloat(items, NUM_DEPOSIT_IDX);

    // From here on an empty field keeps the value of the previous login instead of resetting it.
    if (has(GPS_IDX))
        player.gpsLevel = MR::GetFloat(items, GPS_IDX);
    // Read to check them; the app keeps neither.
    if (has(DPS_IDX))
        (void)MR::GetFloat(items, DPS_IDX);
    if (has(AVG_DEPOSIT_IDX))
        (void)MR::GetFloat(items, AVG_DEPOSIT_IDX);
    if (has(LOGIN_ACCOUNT_STATUS_IDX))
        player.loginAccountStatus =
            static_cast<PlayerModel::LoginAccountStatus>(MR::GetInt(items, LOGIN_ACCOUNT_STATUS_IDX));
    if (has(DAYS_FROM_REACTIVATED_IDX))
        player.daysFromReactivated = MR::GetInt(items, DAYS_FROM_REACTIVATED_IDX);

    // The size is compared before reading: a reply of 8 items has the game at index 7 but no index
    // 8, so only the game id decides. Either value being nonzero marks a reconnection.
    const bool hasActiveGame = static_cast<int>(items.size()) > ACTIVE_GAME_IDX;
    lobby.IsReconnectingToGame =
        (static_cast<int>(items.size()) > ACTIVE_TOURNY_IDX && MR::GetInt(items, ACTIVE_TOURNY_IDX) != 0) ||
        (hasActiveGame && MR::GetLong(items, ACTIVE_GAME_IDX) != 0);
    // 0 stands for no running match, and also overwrites the id left from an earlier login.
    Bg::M().game->GameId = hasActiveGame ? MR::GetLong(items, ACTIVE_GAME_IDX) : 0;
}

} // namespace zuviva
