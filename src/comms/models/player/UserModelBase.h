#pragma once

#include "common/events/Callback.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
struct Sprite;
}

namespace zuviva {

/// A user's downloaded picture; models only carry it.
using SpritePtr = std::shared_ptr<const engine::Sprite>;

/// One person of the social network: the player's own record travels in the login request.
struct FacebookData {
    std::string user_id;
    std::string first_name;
    std::string last_name;
    std::string middle_name;
    std::string email;
    /// One upper-case letter when known.
    std::string gender;
    std::string image_url;
    /// For list views.
    bool selected = false;

    std::string FullName() const;
    /// Names only: the e-mail address stays out of logs.
    std::string ToString() const;
};

/// What views need of any user: ids and the picture.
class UserModelBase {
public:
    virtual ~UserModelBase() = default;

    virtual std::optional<std::string> GetFbId() const = 0;
    virtual std::optional<std::string> GetAvatarId() const = 0;
    /// Rejects the text "0", which the server sends for "no id".
    virtual bool HasValidFbId() const {
        auto id = GetFbId();
        return id && !id->empty() && *id != "0";
    }
    bool HasValidAvatarId() const {
        auto id = GetAvatarId();
        return id && !id->empty();
    }

    const SpritePtr& profilePicture() const { return _profilePicture; }
    /// Tells every listener on every set, also of the same or no picture.
    void SetProfilePicture(SpritePtr picture) {
        _profilePicture = std::move(picture);
        onProfilePictureUpdate.Invoke(_profilePicture);
    }
    /// Every view that shows the user listens here: two views of one user both show the new picture.
    CallbackList<const SpritePtr&> onProfilePictureUpdate;

    /// The name of the kind of user, for error texts.
    virtual std::string TypeName() const = 0;

private:
    SpritePtr _profilePicture;
};

/// A player shown at the table: the local player or the opponent.
class IPlayerModel : public UserModelBase {
public:
    virtual const std::string& nickname() const = 0;
    virtual const std::string& country() const = 0;
    virtual int level() const = 0;
    virtual std::int64_t balance() const = 0;
    virtual void SetBalance(std::int64_t balance) = 0;
    virtual int cupId() const = 0;
    virtual int bestRing() const = 0;
    virtual bool IsOpponent() const { return false; }
};

/// A player name that is not a generated one ("pl" and three digits).
bool HasNickname(const IPlayerModel& player);
bool HasNickname(std::string_view nickname);

} // namespace zuviva
