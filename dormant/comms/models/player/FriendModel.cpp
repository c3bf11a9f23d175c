/*
 * Builds a friend from Facebook data through the three-string constructor, which fills every
 * field.
 */
#include "dormant/comms/models/player/FriendModel.h"

#include "comms/models/player/PlayerModel.h"

namespace zuviva {

FriendModel::FriendModel(const FacebookData& user) : FriendModel(user.user_id, user.first_name, user.last_name) {}

} // namespace zuviva
