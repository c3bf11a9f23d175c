#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace zuviva {

enum class PlatformId { IOS = 1, ANDROID = 2, FACEBOOK = 3, WEB_STAND_ALONE = 4 };
enum class UserAgent { IPHONE_USER_AGENT = 1, IPAD_USER_AGENT = 2, ANDROID_USER_AGENT = 3, WEB_USER_AGENT = 4 };

/// The device as the login request describes it.
struct DeviceModel {
    std::optional<std::string> deviceId;
    std::optional<std::string> advertiserId;
    std::optional<std::string> pushToken;
    int webPlatform = 3;
    static constexpr PlatformId platformId = PlatformId::ANDROID;
    static constexpr UserAgent userAgent = UserAgent::ANDROID_USER_AGENT;
};

/// The last level-up, which drives the new-content flow of the lobby.
struct LevelUpModel {
    int bonusCoins = 0;
    int bonusXp = 0;
    float totalBalance = 0;
    float totalXP = 0;
    int unlockedContentId = 0;
    int unlockedContentTableId = 0;
    std::optional<std::string> unlockedContentType;
    int unlockedContentIndex = 0;
    int unlockedContentCurrentTableIndex = 0;
    bool isNewContentUnlocked = false;
    bool newgameRequest = false;
};

/// The player's statistics as a record of their own. The statistics message keeps its few figures on the player
/// model instead, so the record holds nothing yet.
struct UserStats {};

/// Which screen the app shows, for the state log. `FeatureScreen` is a feature's own full screen, such as the
/// albums.
enum class BgViewState { Lobby = 0, Game = 1, SeriesFindPlayer = 2, FeatureScreen = 3 };
std::string_view ToText(BgViewState state);

/// Refuses every state: no screen is opened from a state.
[[noreturn]] void ToView(BgViewState state);

/// The side of a two-colour board game.
enum class BgColor { Black = -1, NoOwner = 0, White = 1 };

/// Conversions of `BgColor`; a bad value throws `std::invalid_argument`.
namespace BgColors {

BgColor FromServerValue(int value);
int ToServerValue(BgColor color);
BgColor FromCheckerValue(int value);
inline bool IsWhite(BgColor color) {
    return color == BgColor::White;
}
inline bool IsBlack(BgColor color) {
    return color == BgColor::Black;
}
BgColor Opposite(BgColor color);
inline int Sign(BgColor color) {
    return color == BgColor::Black ? -1 : 1;
}

template <typename T>
T IfWhite(BgColor color, T a, T b) {
    if (color == BgColor::NoOwner)
        throw std::invalid_argument("NoOwner has no first or second");
    return color == BgColor::White ? a : b;
}
template <typename T>
T IfBlack(BgColor color, T a, T b) {
    if (color == BgColor::NoOwner)
        throw std::invalid_argument("NoOwner has no first or second");
    return color == BgColor::Black ? a : b;
}
template <typename T>
std::pair<T, T> OrderWhite(BgColor color, T a, T b) {
    if (color == BgColor::NoOwner)
        throw std::invalid_argument("NoOwner has no first or second");
    return color == BgColor::White ? std::pair{a, b} : std::pair{b, a};
}

} // namespace BgColors

/// A request that another player sent, such as a gift to accept.
struct RequestModel {
    RequestModel(std::string id, std::string message, std::pair<std::string, std::string> from,
                 std::chrono::system_clock::time_point date, std::string data)
        : id(std::move(id)),
          message(std::move(message)),
          fromId(std::move(from.first)),
          fromName(std::move(from.second)),
          date(date),
          data(std::move(data)) {}

    /// Tells whoever listens that the request is done with.
    void Remove() const {
        if (onRequestRemoved)
            onRequestRemoved();
    }

    std::string id;
    std::string message;
    std::string fromId;
    std::string fromName;
    std::chrono::system_clock::time_point date;
    std::string data;
    std::function<void()> onRequestRemoved;
};

} // namespace zuviva
