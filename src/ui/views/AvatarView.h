#pragma once

#include "comms/models/player/UserModelBase.h"
#include "engine/async/Event.h"
#include "ui/views/BgViewBehaviour.h"

#include <memory>
#include <string>

namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

namespace zuviva {

class SocialPictureSource;

/// A user's picture as a button: the default picture until the user's own is there, a download when it is
/// missing, and the new picture whenever the user's changes. Taps reach `onProfileClick` only once made
/// interactable.
class AvatarView : public BgViewBehaviour {
public:
    /// A user known only by a social-network id and an avatar id.
    class AnonymousUserModel : public UserModelBase {
    public:
        AnonymousUserModel(std::string fbId, std::string avatarId)
            : fbId(std::move(fbId)), avatarId(std::move(avatarId)) {}
        std::optional<std::string> GetFbId() const override { return fbId; }
        std::optional<std::string> GetAvatarId() const override { return avatarId; }
        std::string TypeName() const override { return "AnonymousUserModel"; }

        std::string fbId;
        std::string avatarId;
    };

    static void Describe(engine::ComponentDescription<AvatarView>& description);

    engine::Event<>& onProfileClick();
    /// The picture the button shows, or none.
    engine::Ref<engine::ui::Image> image() const;
    const std::shared_ptr<UserModelBase>& model() const { return _model; }

    void SetInteractable(bool value);
    void SetAlpha(float value);
    void SetModel(std::string fbId, std::string avatarId);
    /// Shows another user; the same one again changes nothing.
    void SetModel(std::shared_ptr<UserModelBase> model);
    void SetProfilePicture(const SpritePtr& sprite);

    bool notifyOnImageError = false;
    /// Where social-network pictures come from; the app's social controller when there is an app.
    SocialPictureSource* socialSource = nullptr;

protected:
    void OnStart() override;
    void OnAdded() override;
    void RemoveListeners() override;

private:
    void Setup();
    void ShowDefault();
    void OnProfilePictureUpdate(const SpritePtr& picture);

    std::string _defaultProfilePicture;
    engine::Ref<engine::ui::Button> _profileImage;
    std::shared_ptr<UserModelBase> _model;
    /// Ends the download's report when this view stops listening.
    std::shared_ptr<int> _pictureToken;
    /// What this view added to its model's picture listeners, taken out again when it stops listening.
    Callback<const SpritePtr&> _pictureListener;
    std::weak_ptr<UserModelBase> _listenedModel;
    engine::Event<> _noButton;
};

} // namespace zuviva
