/*
 * Builds an avatar from a nickname, mode, flat image and FB id, with its seven part names left
 * empty, and passes change notices to a callback if one is set.
 */
#include "dormant/comms/models/records/AvatarRecords.h"

namespace zuviva {

MAvatarModel::MAvatarModel(std::string nickName, MAvatarMode mode, std::string flatAvatarImage, std::string fbId)
    : NickName(std::move(nickName)),
      Hair(""),
      Face(""),
      Outfit(""),
      Accessory(""),
      Trophy(""),
      Body(""),
      Costume(""),
      Mode(mode),
      FB_ID(std::move(fbId)),
      FlatAvatarImage(std::move(flatAvatarImage)) {}

void MAvatarModel::FireOnModelChangedEvent(bool fullChange) {
    if (OnModelChanged)
        OnModelChanged(*this, fullChange);
}

} // namespace zuviva
