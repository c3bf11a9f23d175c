#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zuviva {

class MMessage;
class PlayerModel;

/// A profile change that the player asked for.
struct UpdatePlayerDetails {
    UpdatePlayerDetails(std::string newName, std::string newAvatarId)
        : NewName(std::move(newName)), NewAvatarId(std::move(newAvatarId)) {}

    std::string NewName;
    std::string NewAvatarId;
};

/// The server's answer to a profile change.
enum class UpdateDetailsResponseStatus { OK = 0, ILLEGAL_CHARACTERS = 1, OFFENSIVE_WORD = 2 };

/// The message popup that answers a profile change.
struct UpdateDetailsMessage {
    std::string description;
    std::string buttonCaption = "OK";
    /// The button clears every popup; otherwise it only closes its own.
    bool buttonClearsAllPopups = false;
    bool showCloseButton = true;
};

/// The one path through which the main player's balance, level, name and avatar change in the player model, and
/// through which a new name and avatar go to the server.
class ZuvivaPlayerProfileController {
public:
    struct Hooks {
        std::function<void(MMessage)> send;
        std::function<void(std::string_view eventName)> reportAnalyticsEvent;
        std::function<void(UpdateDetailsMessage)> showMessagePopup;
    };

    ZuvivaPlayerProfileController(std::shared_ptr<PlayerModel> player, Hooks hooks);

    void UpdateBalance(std::int64_t newBalance);
    void AddToBalance(std::int64_t balanceToAdd);
    void UpdateLevel(int newLevel);

    void UpdateModelWithNewDetails(const UpdatePlayerDetails& updatedDetails);
    /// Sends "L4" with the name and the avatar id; a new avatar is reported at once, before the server answers.
    void SendUpdatePlayerDetailsCommand(const UpdatePlayerDetails& updatedDetails);
    void SendUpdatePlayerDetailsCommandAndUpdateModel(const UpdatePlayerDetails& updatedDetails);

    /// The server accepted the last requested change: it becomes the player's name and avatar.
    void ApplyAcceptedDetails();
    /// Tells the server's answer to a change in a message popup.
    void HandleUpdateDetailsResponseStatus(int status);
    static UpdateDetailsMessage DescribeUpdateDetailsStatus(int status);

private:
    std::shared_ptr<PlayerModel> _player;
    Hooks _hooks;
};

} // namespace zuviva
