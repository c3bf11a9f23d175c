#pragma once

#include "comms/models/player/UserModelBase.h"
#include "engine/async/Event.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zuviva {

/// How the last connection ended, as the login request tells the server.
enum class DisconnectionType { Login = 0, Regular = 1, Force = 2 };

/// The result of a Sign in with Apple attempt. The token and the code are secrets: nothing logs them.
struct AppleData {
    bool SignedIn = false;
    std::string UserId;
    std::string FirstName;
    std::string LastName;
    std::string Email;
    std::string IdentityToken;
    std::string AuthorizationCode;
};

/// The local user as the app knows it: identity, coins, level, profile, login counters and launch parameters.
class PlayerModel final : public IPlayerModel {
public:
    enum class LoginAccountStatus { BANNED = 0, OK = 1, PURCHASES_BANNED = 2, COUNTRY_BANNED = 3 };

    int user_id() const { return _userId; }
    void SetUserId(int id);
    const std::string& Token() const { return _token; }
    /// Stores the token even when it is the same; tells only of a change.
    void SetLoginToken(std::string token);

    const std::string& nickname() const override { return _nickname; }
    void SetNickname(std::string nickname);
    const std::optional<std::string>& avatarId() const { return _avatarId; }
    void SetAvatarId(std::optional<std::string> id);
    const std::string& country() const override { return _country; }
    void SetCountry(std::string country) { _country = std::move(country); }

    std::int64_t balance() const override { return _balance; }
    void SetBalance(std::int64_t balance) override;
    float xp() const { return _xp; }
    void SetXp(float xp);
    int level() const override { return _level; }
    void SetLevel(int level);
    int cupId() const override { return _cupId; }
    void SetCupId(int id) { _cupId = id; }
    int bestRing() const override { return _bestRing; }
    void SetBestRing(int ring) { _bestRing = ring; }

    int SelectedTileSkinId() const { return _selectedTileSkinId; }
    void SetSelectedTileSkinId(int id);

    bool ShouldShowStarsUnlockedPopupInSession() const { return _starsUnlockedPopupDue; }
    void SetShouldShowStarsUnlockedPopupInSession(bool due);

    std::optional<std::string> GetFbId() const override;
    std::optional<std::string> GetAvatarId() const override { return _avatarId; }
    /// Unlike other users, "0" is a valid social-network id here.
    bool HasValidFbId() const override { return fbUserData && !fbUserData->user_id.empty(); }
    bool IsConnectedToFacebook() const { return HasValidFbId(); }
    std::string TypeName() const override { return "PlayerModel"; }

    /// Senders of requests that need a login ask this first; false is reported with the command's name.
    bool CheckUserIsLoggedIn(std::string_view command) const;

    /// Worked out at login once `isNewUser`, `cid` and the level are known; never cleared.
    void UpdateSpecialNewUser();
    /// The bonus code for the next login request: each code goes out once.
    std::string TakeBonusCodeForLogin();

    int xpProgressRatio = 0;
    int ftueGroupOverride = -1;
    std::optional<FacebookData> fbUserData;
    std::optional<AppleData> appleConnectUser;
    std::string ip;
    int userType = 0;
    bool isNewUser = false;
    bool isSpecialNewUser = false;
    std::string specialUserCampaignId = "21212";
    std::optional<std::string> selectedAvatarId;
    std::optional<std::string> selectedNickName;
    int gamePlayed = 0;
    int totalTutorials = 0;
    DisconnectionType disconnectType = DisconnectionType::Login;
    LoginAccountStatus loginAccountStatus = LoginAccountStatus::OK;
    int numGames = 0;
    int numGamesInSession = 0;
    float daysFromRegistration = 0;
    float numDeposit = 0;
    int activityLevel = 0;
    int uvsLevel = 0;
    float gpsLevel = 0;
    int daysFromReactivated = -1;
    bool isLeveledUp = false;
    int numWinRow = 0;
    int numLooseRow = 0;
    std::vector<int> AvailableTileSkins;
    bool IsTileSkinsDataAvailable = false;
    std::string sid = "0";
    std::string cid = "0";
    std::string agid = "0";
    std::string adid = "0";
    std::string extData;
    std::string appsFlayerId;
    std::string bonusCode;
    std::string bonusCodeSent;
    bool userLoggedIn = false;
    std::int64_t DisplayedCoinsBalance = 0;
    std::int64_t DisplayedGemsBalance = 0;

    engine::Event<std::string> NameChanged;
    /// The new avatar id, empty for none.
    engine::Event<std::string> AvatarChanged;
    engine::Event<int> TileSkinChanged;
    /// (new token, old token).
    engine::Event<std::pair<std::string, std::string>> onLoginTokenChange;
    /// (new id, old id).
    engine::Event<std::pair<int, int>> onUserIdChange;
    engine::Event<int> LevelUpdated;
    engine::Event<float> XpUpdated;
    engine::Event<std::int64_t> onBalanceUpdate;

private:
    int _userId = 0;
    std::string _token;
    std::string _nickname;
    std::optional<std::string> _avatarId;
    std::string _country;
    std::int64_t _balance = 0;
    float _xp = 0;
    int _level = 1;
    int _cupId = 0;
    int _bestRing = 0;
    int _selectedTileSkinId = 0;
    bool _starsUnlockedPopupDue = false;
};

} // namespace zuviva
