/*
 * Keeps a button's image in step with one user's picture. `SetModel` stores the user, and `Setup`
 * runs at once if the view is on screen, otherwise when it is next added. `Setup` listens to the
 * model, shows its picture or the default, and starts a download if there is none. The download's
 * result is ignored here; a new picture arrives through the model's event. `RemoveListeners` ends
 * both the listening and the error report.
 */
#include "ui/views/AvatarView.h"

#include "common/result/Result.h"
#include "comms/models/player/UserModelExtension.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "services/social/BgFacebookController.h"

namespace zuviva {

namespace {

/// What the failure says, without its type.
std::string Message(const std::exception_ptr& error) {
    // Rethrowing is the only standard way to look inside an `exception_ptr`; a failure not derived
    // from `std::exception` falls back to `ErrorText`.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return ErrorText(error);
    }
}

} // namespace

void AvatarView::Describe(engine::ComponentDescription<AvatarView>& description) {
    description.Field("_defaultProfilePicture", &AvatarView::_defaultProfilePicture)
        .Required("_profileImage", &AvatarView::_profileImage)
        .Field("notifyOnImageError", &AvatarView::notifyOnImageError);
}

engine::Event<>& AvatarView::onProfileClick() {
    auto button = _profileImage.Lock();
    // Without a button the caller still gets a valid event to subscribe to, one that nothing in
    // this class raises.
    return button ? button->clicked : _noButton;
}

engine::Ref<engine::ui::Image> AvatarView::image() const {
    auto button = _profileImage.Lock();
    if (!button)
        return {};
    // Before its first frame the button has not yet taken the graphic of its own node as its target.
    if (auto target = button->TargetGraphic())
        return target.As<engine::ui::Image>();
    return button->GetNode()->GetComponent<engine::ui::Image>();
}

void AvatarView::OnStart() {
    // This overrides a value set before the start, so taps must be enabled after it.
    SetInteractable(false);
    // The source has to be in place before the base start, which calls `OnAdded` and so may begin
    // a download. One set earlier is kept.
    if (!socialSource && Bg::HasC())
        socialSource = Bg::C().facebook.get();
    BgViewBehaviour::OnStart();
}

void AvatarView::SetInteractable(bool value) {
    if (auto button = _profileImage.Lock())
        button->SetInteractable(value);
    if (auto picture = image().Lock())
        picture->SetRaycastTarget(value);
}

void AvatarView::SetAlpha(float value) {
    if (auto picture = image().Lock())
        picture->SetAlpha(value);
}

void AvatarView::SetModel(std::string fbId, std::string avatarId) {
    // Each call makes a new model, so repeating the same ids still sets the view up again.
    SetModel(std::make_shared<AnonymousUserModel>(std::move(fbId), std::move(avatarId)));
}

void AvatarView::SetModel(std::shared_ptr<UserModelBase> model) {
    // Only a non-null repeat is skipped; null goes on and brings back the default picture.
    if (model && model == _model)
        return;
    _model = std::move(model);
    if (isAddedToHierarchy())
        Setup();
}

void AvatarView::OnAdded() {
    BgViewBehaviour::OnAdded();
    Setup();
}

void AvatarView::RemoveListeners() {
    BgViewBehaviour::RemoveListeners();
    _pictureToken.reset();
    // `_model` may already be the next user here, so the listener is taken from the model it was
    // added to. That one may be gone if nobody else held it.
    if (auto model = _listenedModel.lock())
        model->onProfilePictureUpdate -= _pictureListener;
    _pictureListener = nullptr;
    _listenedModel.reset();
}

void AvatarView::SetProfilePicture(const SpritePtr& sprite) {
    if (auto picture = image().Lock(); picture && sprite)
        picture->SetSprite(*sprite);
}

void AvatarView::ShowDefault() {
    if (auto picture = image().Lock(); picture && !_defaultProfilePicture.empty())
        picture->SetSprite(_defaultProfilePicture);
}

void AvatarView::Setup() {
    // Comes first because `Setup` runs again at every enable and would otherwise listen twice.
    RemoveListeners();
    if (!_model) {
        ShowDefault();
        return;
    }
    _pictureToken = std::make_shared<int>(0);
    _pictureListener =
        Callback<const SpritePtr&>::Owned(*this, [this](const SpritePtr& picture) { OnProfilePictureUpdate(picture); });
    _listenedModel = _model;
    _model->onProfilePictureUpdate += _pictureListener;
    if (_model->profilePicture()) {
        SetProfilePicture(_model->profilePicture());
        return;
    }
    ShowDefault();
    std::weak_ptr<int> token = _pictureToken;
    std::ignore = UserModelExtension::DownloadImage(_model, socialSource)
                      .Catch([this, token, name = GetNode()->Name()](const std::exception_ptr& error) {
                          // The token must be tested before any member is read: once it has
                          // expired, the view itself may be gone. The node's name was copied for
                          // the same reason.
                          if (!token.expired() && notifyOnImageError)
                              engine::LogError("{} Couldn't download image:{}", name, Message(error));
                          return SpritePtr{};
                      });
}

void AvatarView::OnProfilePictureUpdate(const SpritePtr& picture) {
    // A download that finishes after the user's picture changed again is stale.
    if (picture && _model && picture == _model->profilePicture())
        SetProfilePicture(picture);
}

} // namespace zuviva
