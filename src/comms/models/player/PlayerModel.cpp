/*
 * Stores the local user's data and tells listeners about it. A setter with an event writes its
 * field before raising, so a listener that reads the model finds the new value. User id, token,
 * nickname, avatar and tile skin raise only on a change, while balance, xp and level raise on
 * every set.
 */
#include "comms/models/player/PlayerModel.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

#include <algorithm>
#include <cctype>

namespace zuviva {

std::string FacebookData::FullName() const {
    if (middle_name.empty())
        return fmt::format("{} {}", first_name, last_name);
    return fmt::format("{} {} {}", first_name, middle_name, last_name);
}

std::string FacebookData::ToString() const {
    return fmt::format("[FacebookData: user_id={}, first_name={}, last_name={}]", user_id, first_name, last_name);
}

void PlayerModel::SetUserId(int id) {
    const int old = std::exchange(_userId, id);
    if (old != id)
        onUserIdChange.Raise({id, old});
}

void PlayerModel::SetLoginToken(std::string token) {
    std::string old = std::exchange(_token, std::move(token));
    // Compares with the member, because `token` has been moved from by now.
    if (old != _token)
        onLoginTokenChange.Raise({_token, old});
}

void PlayerModel::SetNickname(std::string nickname) {
    if (nickname == _nickname)
        return;
    _nickname = std::move(nickname);
    NameChanged.Raise(_nickname);
}

void PlayerModel::SetAvatarId(std::optional<std::string> id) {
    if (id == _avatarId)
        return;
    _avatarId = std::move(id);
    // Listeners get "" both for no avatar and for an empty id, although a switch between the two
    // counts as a change.
    AvatarChanged.Raise(_avatarId.value_or(""));
}

void PlayerModel::SetBalance(std::int64_t balance) {
    _balance = balance;
    onBalanceUpdate.Raise(_balance);
}

void PlayerModel::SetXp(float xp) {
    _xp = xp;
    XpUpdated.Raise(_xp);
}

void PlayerModel::SetLevel(int level) {
    _level = level;
    LevelUpdated.Raise(_level);
}

void PlayerModel::SetSelectedTileSkinId(int id) {
    if (id == _selectedTileSkinId)
        return;
    _selectedTileSkinId = id;
    TileSkinChanged.Raise(id);
}

void PlayerModel::SetShouldShowStarsUnlockedPopupInSession(bool due) {
    _starsUnlockedPopupDue = due;
    engine::LogInfo("Should show Stars Unlocked Popup in this session = {}", due ? "True" : "False");
}

std::optional<std::string> PlayerModel::GetFbId() const {
    if (!fbUserData)
        return std::nullopt;
    return fbUserData->user_id;
}

bool PlayerModel::CheckUserIsLoggedIn(std::string_view command) const {
    // Only logs and reports; stopping the request is up to the caller.
    if (!userLoggedIn)
        engine::LogError(" USER NOT LOGGED IN ERROR while:{}", command);
    return userLoggedIn;
}

void PlayerModel::UpdateSpecialNewUser() {
    // A new user at level 2 or above qualifies with any campaign; at level 1 the campaign id must
    // match.
    if (isNewUser && (cid == specialUserCampaignId || _level >= 2))
        isSpecialNewUser = true;
}

std::string PlayerModel::TakeBonusCodeForLogin() {
    if (bonusCode.empty() || bonusCode == bonusCodeSent)
        return {};
    // Marked as sent when taken, before the login's outcome is known. Only the latest code is
    // remembered, so an earlier one can go out again after a different one.
    bonusCodeSent = bonusCode;
    return bonusCode;
}

bool HasNickname(std::string_view nickname) {
    // True for an empty name too, so empty and blank names both count as none.
    if (std::ranges::all_of(nickname, [](unsigned char c) { return std::isspace(c) != 0; }))
        return false;
    const bool startsWithPl = nickname.size() >= 2 && std::tolower(static_cast<unsigned char>(nickname[0])) == 'p' &&
                              std::tolower(static_cast<unsigned char>(nickname[1])) == 'l';
    if (!startsWithPl || nickname.size() < 5)
        return true;
    // Only the three characters after the prefix decide: "PL123" and "pl1234x" count as generated,
    // "pl12a" and the shorter "pl12" as real names.
    const auto digits = nickname.substr(2, 3);
    return !std::ranges::all_of(digits, [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool HasNickname(const IPlayerModel& player) {
    return HasNickname(player.nickname());
}

} // namespace zuviva
