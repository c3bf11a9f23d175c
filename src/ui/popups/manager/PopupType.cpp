/*
 * Maps popup types to names and back, over a fixed list of built-in types and a map that features
 * add to at run time. Registration keeps the two apart: it refuses a name or value that either
 * already holds, so a lookup gives the same answer whichever it searches first. Parsing the popup
 * table and finding a fallback template both read this registry, so registration has to come
 * before them.
 */
#include "ui/popups/manager/PopupType.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>
#include <string>

namespace zuviva {

namespace {

// A built-in enumerator needs its row here: without one its name comes out as "Unknown", the popup
// table can't refer to it, and a feature could register its value. The strings are matched
// exactly, case and underscores included.
constexpr std::array kNames{
    std::pair{"Disconnect", PopupType::Disconnect},
    std::pair{"Purchase_Success", PopupType::Purchase_Success},
    std::pair{"Purchase_Fail", PopupType::Purchase_Fail},
    std::pair{"Find_Game", PopupType::Find_Game},
    std::pair{"End_Game", PopupType::End_Game},
    std::pair{"Quit_Game", PopupType::Quit_Game},
    std::pair{"Player_Profile", PopupType::Player_Profile},
    std::pair{"Rate_Us", PopupType::Rate_Us},
    std::pair{"Generic_Message", PopupType::Generic_Message},
    std::pair{"Player_Profile_Should_Save_Changes", PopupType::Player_Profile_Should_Save_Changes},
    std::pair{"Facebook_Logout", PopupType::Facebook_Logout},
    std::pair{"Gameplay_Rules_Block", PopupType::Gameplay_Rules_Block},
    std::pair{"Gameplay_Rules_Draw", PopupType::Gameplay_Rules_Draw},
    std::pair{"Gameplay_Rules_All5s", PopupType::Gameplay_Rules_All5s},
    std::pair{"Level_Up", PopupType::Level_Up},
    std::pair{"Gameplay_Rules_Lobby", PopupType::Gameplay_Rules_Lobby},
    std::pair{"HourlyBonusInfo", PopupType::HourlyBonusInfo},
    std::pair{"Mega_Bonus", PopupType::Mega_Bonus},
    std::pair{"ChooseYourGameType", PopupType::ChooseYourGameType},
    std::pair{"UpdateVersion", PopupType::UpdateVersion},
    std::pair{"Stars_BarAndPointGap", PopupType::Stars_BarAndPointGap},
    std::pair{"Tutorial_1", PopupType::Tutorial_1},
    std::pair{"Tutorial_2", PopupType::Tutorial_2},
    std::pair{"Insufficient_Funds", PopupType::Insufficient_Funds},
    std::pair{"Reconnect", PopupType::Reconnect},
    std::pair{"ClaimVideoReward", PopupType::ClaimVideoReward},
    std::pair{"Tutorial_3", PopupType::Tutorial_3},
    std::pair{"SpinPO", PopupType::SpinPO},
    std::pair{"StarsUnlocked", PopupType::StarsUnlocked},
    std::pair{"MGAP", PopupType::MGAP},
    std::pair{"AppleDeleteAccount", PopupType::AppleDeleteAccount},
    std::pair{"AppleDelteAccountCode", PopupType::AppleDelteAccountCode},
    std::pair{"AppleDeleteAccountStarted", PopupType::AppleDeleteAccountStarted},
    std::pair{"Player_Settings", PopupType::Player_Settings},
};

struct Registered {
    std::string name;
    std::string templateId;
};

/// The features' types, registered at start; the map's nodes keep the names that `PopupTypeName` hands out.
std::map<PopupType, Registered>& RegisteredTypes() {
    // Built on the first call, so a registration that runs during another source's static
    // initialisation still finds a live map.
    static std::map<PopupType, Registered> types;
    return types;
}

} // namespace

// Checks the value among the features, then the name everywhere, then the value among the built-in
// types, and adds the entry only when all three pass, so a throw leaves the registry as it was.
void RegisterPopupType(std::string_view name, PopupType type, std::string_view templateId) {
    auto& types = RegisteredTypes();
    if (const auto found = types.find(type); found != types.end()) {
        // Only an exact repeat is let through; the same name and value with another template
        // throws.
        if (found->second.name == name && found->second.templateId == templateId)
            return;
        throw std::logic_error(
            fmt::format("The popup type {} is {} already", static_cast<int>(type), found->second.name));
    }
    if (const auto known = ParsePopupType(name))
        throw std::logic_error(fmt::format("The popup type {} is {} already", name, static_cast<int>(*known)));
    // A new name with a built-in value gets past both checks above. Value 4 under a new name, for
    // instance, stops here with "The popup type 4 is End_Game already".
    for (const auto& [builtInName, value] : kNames)
        if (value == type)
            throw std::logic_error(fmt::format("The popup type {} is {} already", static_cast<int>(type), builtInName));
    types.emplace(type, Registered{std::string(name), std::string(templateId)});
}

std::optional<std::string> RegisteredPopupTemplate(PopupType type) {
    const auto found = RegisteredTypes().find(type);
    return found == RegisteredTypes().end() ? std::nullopt : std::optional(found->second.templateId);
}

std::string_view PopupTypeName(PopupType type) {
    for (const auto& [name, value] : kNames)
        if (value == type)
            return name;
    if (const auto found = RegisteredTypes().find(type); found != RegisteredTypes().end())
        return found->second.name;
    // Reached by a value cast to the enum that no list holds; callers get text they can log rather
    // than an exception.
    return "Unknown";
}

std::optional<PopupType> ParsePopupType(std::string_view name) {
    for (const auto& [known, value] : kNames)
        if (name == known)
            return value;
    for (const auto& [value, registered] : RegisteredTypes())
        if (registered.name == name)
            return value;
    return std::nullopt;
}

} // namespace zuviva
