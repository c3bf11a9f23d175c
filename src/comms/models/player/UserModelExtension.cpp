/*
 * Picks the picture source for a user and reports the result as a promise. A valid social-network
 * id comes first and an avatar id second; with neither, the promise is rejected with a text naming
 * the kind of user.
 */
#include "comms/models/player/UserModelExtension.h"

#include <stdexcept>

namespace zuviva {

namespace UserModelExtension {

namespace {

engine::Promise<SpritePtr> Reject(std::string text) {
    return engine::Promise<SpritePtr>::Rejected(std::make_exception_ptr(std::runtime_error(text)));
}

} // namespace

engine::Promise<SpritePtr> DownloadImage(const std::shared_ptr<UserModelBase>& user, SocialPictureSource* social) {
    // Listeners drop the old picture at once, even if the request is then rejected.
    user->SetProfilePicture(nullptr);
    if (user->HasValidFbId())
        return DownloadFacebookImage(user, social);
    if (user->HasValidAvatarId())
        return DownloadAvatarImage(user);
    return Reject(user->TypeName() + " doesn't have a valid fb id:" + user->GetFbId().value_or("") +
                  " or a valid avatar id:" + user->GetAvatarId().value_or(""));
}

engine::Promise<SpritePtr> DownloadFacebookImage(const std::shared_ptr<UserModelBase>& user,
                                                 SocialPictureSource* social) {
    // Repeated for direct callers; by way of DownloadImage, listeners hear of the empty picture
    // twice.
    user->SetProfilePicture(nullptr);
    if (!user->HasValidFbId())
        return Reject(user->TypeName() + " doesn't have a valid fb id:" + user->GetFbId().value_or(""));
    if (!social)
        return Reject("No social network to download the picture of " + *user->GetFbId());
    // The callback holds a shared pointer, which keeps the user alive until the picture arrives.
    // It stores the picture on the user before passing it on.
    return social->GetUserPicture(*user->GetFbId(), 200, 200, true).Then([user](SpritePtr picture) {
        user->SetProfilePicture(picture);
        return picture;
    });
}

engine::Promise<SpritePtr> DownloadAvatarImage(const std::shared_ptr<UserModelBase>&) {
    return engine::Promise<SpritePtr>::Resolved(SpritePtr{});
}

} // namespace UserModelExtension

} // namespace zuviva
