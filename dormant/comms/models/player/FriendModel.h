/*
 * Holds a social friend's id and two names, and answers the base class's questions about identity
 * from them.
 */
#pragma once

#include "comms/models/player/UserModelBase.h"

#include <optional>
#include <string>

namespace zuviva {

/// A friend from the social network.
class FriendModel final : public UserModelBase {
public:
    FriendModel(std::string fbId, std::string name, std::string lname)
        : fbId(std::move(fbId)), name(std::move(name)), lname(std::move(lname)) {}
    explicit FriendModel(const FacebookData& user);

    // Always holds a value, even when the id is an empty string.
    std::optional<std::string> GetFbId() const override { return fbId; }
    // A friend has no avatar id of its own.
    std::optional<std::string> GetAvatarId() const override { return std::nullopt; }
    std::string TypeName() const override { return "FriendModel"; }

    std::string fbId;
    std::string name;
    std::string lname;
};

} // namespace zuviva
