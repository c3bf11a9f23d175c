#pragma once

#include "comms/models/player/UserModelBase.h"
#include "engine/async/Promise.h"

#include <memory>
#include <string>

namespace zuviva {

/// Where pictures of social-network users come from; the account services provide it.
class SocialPictureSource {
public:
    virtual ~SocialPictureSource() = default;
    virtual engine::Promise<SpritePtr> GetUserPicture(const std::string& fbId, int width, int height,
                                                      bool allowCache) = 0;
};

/// Fetching a user's picture into `profilePicture`.
namespace UserModelExtension {

/// The social-network picture when the user has a valid id, else the avatar's; rejected when there is neither.
engine::Promise<SpritePtr> DownloadImage(const std::shared_ptr<UserModelBase>& user, SocialPictureSource* social);
engine::Promise<SpritePtr> DownloadFacebookImage(const std::shared_ptr<UserModelBase>& user,
                                                 SocialPictureSource* social);
/// Avatars are drawn from the app's own art, so there is nothing to download.
engine::Promise<SpritePtr> DownloadAvatarImage(const std::shared_ptr<UserModelBase>& user);

} // namespace UserModelExtension

} // namespace zuviva
