#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zuviva {

/// The popups that are made by type from the popup table. The values are the wire's and not contiguous; a feature
/// takes a value of its own with `RegisterPopupType`.
enum class PopupType {
    Disconnect = 0,
    Purchase_Success = 1,
    Purchase_Fail = 2,
    Find_Game = 3,
    End_Game = 4,
    Quit_Game = 5,
    Player_Profile = 6,
    Rate_Us = 7,
    Generic_Message = 8,
    Player_Profile_Should_Save_Changes = 9,
    Facebook_Logout = 10,
    Gameplay_Rules_Block = 11,
    Gameplay_Rules_Draw = 12,
    Gameplay_Rules_All5s = 13,
    Level_Up = 14,
    Gameplay_Rules_Lobby = 15,
    HourlyBonusInfo = 16,
    Mega_Bonus = 17,
    ChooseYourGameType = 18,
    UpdateVersion = 19,
    Stars_BarAndPointGap = 21,
    Tutorial_1 = 22,
    Tutorial_2 = 23,
    Insufficient_Funds = 24,
    Reconnect = 25,
    ClaimVideoReward = 26,
    Tutorial_3 = 27,
    SpinPO = 28,
    StarsUnlocked = 30,
    MGAP = 31,
    AppleDeleteAccount = 40,
    AppleDelteAccountCode = 41,
    AppleDeleteAccountStarted = 42,
    Player_Settings = 43,
};

/// Adds a feature's popup type, by the name the popup table and the logs use, with the template the table falls back
/// to when no row names it. Its value sets its place beside the others, as the app's own. Registering the same type
/// again changes nothing; a name or value that another type holds throws `std::logic_error`.
void RegisterPopupType(std::string_view name, PopupType type, std::string_view templateId);
/// The template that a feature registered for its popup type; none for the app's own types.
std::optional<std::string> RegisteredPopupTemplate(PopupType type);

std::string_view PopupTypeName(PopupType type);
std::optional<PopupType> ParsePopupType(std::string_view name);

} // namespace zuviva
