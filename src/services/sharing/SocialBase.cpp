/*
 * Runs the share buttons of a view. The view collects the sharers below its node, and its Init
 * configures them with the user id and the view's start and end callbacks. A click calls the
 * sharer's Share at once and the start callbacks after a short delay; the sharers here then
 * compose a picture through PolaroidShare or pass text to the platform's share sheet, and report
 * through OnEnd. SetClickDelegates belongs before Init, because Config copies the callbacks into
 * the sharers. RegisterSharing makes the types and their settings known to the component registry.
 */
#include "services/sharing/SocialBase.h"

#include "common/format/FormatUtils.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/storage/LocalDataController.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/RawImage.h"
#include "platform/PlatformServices.h"
#include "platform/share/PhoneShare.h"
#include "services/analytics/BgTrackingController.h"
#include "services/analytics/TrackingManager.h"
#include "services/sharing/FacebookShareManager.h"
#include "services/sharing/PolaroidShare.h"
#include "services/sharing/SocialChannels.h"
#include "ui/geometry/SceneObjects.h"

#include <algorithm>
#include <filesystem>
#include <ranges>

namespace zuviva {

// The function is held by a shared pointer to give it an identity: copies of a delegate share the
// pointer, and Remove can find it, while std::function objects cannot be compared with each other.
// An empty function adds no entry.
SocialClickDelegate::SocialClickDelegate(std::function<void()> callback) {
    if (callback)
        _callbacks.push_back(std::make_shared<const std::function<void()>>(std::move(callback)));
}

void SocialClickDelegate::Add(const SocialClickDelegate& other) {
    _callbacks.insert(_callbacks.end(), other._callbacks.begin(), other._callbacks.end());
}

// Takes out the last matching entry for each callback given: [a, b, a] less [a] leaves [a, b].
// Matching is by pointer, so a delegate newly built from the same function removes nothing.
void SocialClickDelegate::Remove(const SocialClickDelegate& other) {
    for (const Callback& callback : other._callbacks) {
        const auto last = std::find(_callbacks.rbegin(), _callbacks.rend(), callback);
        // The base of a reverse iterator lies one place behind its element, so the iterator is
        // advanced once before it is converted for erase.
        if (last != _callbacks.rend())
            _callbacks.erase(std::next(last).base());
    }
}

void SocialClickDelegate::operator()() const {
    // A callback may change the list it is called from.
    const auto callbacks = _callbacks;
    for (const Callback& callback : callbacks)
        (*callback)();
}

// The name is also put into the inviting link and the analytics event, so a change to it shows in
// both.
std::string SocialBase::ChannelName() const {
    return ChannelFlagName(static_cast<int>(channel()));
}

void SocialBase::OnClick() {
    (void)DelayedClick();
}

engine::Task<void> SocialBase::DelayedClick() {
    // A sharer that goes within the delay takes its click with it.
    co_await engine::Delay(engine::Seconds{0.01}, DestroyToken());
    if (!OnClickHandler.Empty())
        OnClickHandler();
}

// The button is looked up on each call and may be empty, which callers have to check.
engine::Ref<engine::ui::Button> SharerBase::Button() const {
    const auto node = GetNode();
    return node ? node->GetComponentInChildren<engine::ui::Button>(true) : engine::Ref<engine::ui::Button>{};
}

void SharerBase::Config(const std::string& userID, const SocialClickDelegate& onStartClick,
                        const SocialClickDelegate& onEndClick) {
    // The button is switched off first, so that the early return below leaves it off. That return
    // also keeps the user id and the callbacks as they were.
    SetButtonInteractable(false);
    Initialize();
    if (!initialised || !IsAppInstalled()) {
        engine::LogInfo("sharer {}  initialization succfailedess", ChannelName());
        return;
    }
    SetButtonInteractable(true);
    engine::LogInfo("sharer {} initialization success", ChannelName());
    // The lookup may make the link at once, and the link contains the user id, so the id is stored
    // first.
    sharingConfig.userID = userID;
    StartInvitingLinkLookup();
    // Removing before adding lets Config run repeatedly with the same delegates: after two runs
    // each callback is still listed once. Callbacks of a different, earlier delegate stay in the
    // list.
    OnClickHandler.Remove(onStartClick);
    OnClickHandler.Add(onStartClick);
    OnEndHandler.Remove(onEndClick);
    OnEndHandler.Add(onEndClick);
}

void SharerBase::StartInvitingLinkLookup() {
    // This app never loads the remote settings, so in it the link stays unset.
    const auto settings = LocalDataController::Instance();
    // This return comes before the flag is set, so a later Config can still subscribe once the
    // settings controller exists.
    if (!settings)
        return;
    // Listening once is enough; a later user id still makes a new link from settings that are there already.
    if (std::exchange(_lookingUpInvitingLink, true)) {
        if (settings->IsSettingsLoaded())
            ReadInvitingLink();
        return;
    }
    settings->SubscribeRemoteSettingsLoaded(*this, [this] { ReadInvitingLink(); });
}

void SharerBase::ReadInvitingLink() {
    const auto settings = LocalDataController::Instance();
    if (!settings)
        return;
    // If the text cannot be formatted, the assignment is not reached and the link keeps its former
    // value.
    try {
        sharingConfig.invitingURL =
            PluralFormat(settings->GetSetting("InviteLink", ""), {ChannelName(), sharingConfig.userID});
    } catch (const std::exception& error) {
        engine::LogError("The inviting link of the {} sharer could not be made: {}", ChannelName(), error.what());
    }
}

void SharerBase::OnEnd() {
    if (!OnEndHandler.Empty())
        OnEndHandler();
}

// Without a tracker the share goes unreported and nothing else changes.
void SharerBase::ReportSharing() const {
    if (Bg::HasC() && Bg::C().tracker)
        ReportSharing(Bg::C().tracker->Manager());
}

void SharerBase::ReportSharing(TrackingManager& reporter) const {
    reporter.LogFirebaseEvent(sharingConfig.eventName, {{"type", ChannelName()}});
}

void SharerBase::SetButtonInteractable(bool interactable) {
    if (const auto button = Button())
        SceneObjects::SetButtonInteractable(*button, interactable);
}

// Share does not wait for the start callbacks, which run from the delayed routine of the base.
void SharerBase::OnClick() {
    SocialBase::OnClick();
    Share();
}

void SharerBase::SetActive(bool active) {
    if (const auto node = GetNode())
        node->SetActive(active);
}

// The media pointer is a by-value parameter of the coroutine, so the object lives until its work
// is done even when the caller lets go of it.
engine::Task<void> SharerBase::RunMedia(std::shared_ptr<MediaShareBase> media, std::function<void(bool)> onFinish) {
    co_await media->CreateImageFileMedia(std::move(onFinish));
}

void SocialSharerViewBase::OnStart() {
    CollectSharers();
}

// The list is filled once. Sharers that join the node later are not picked up, while an empty list
// is searched for again on the next call.
void SocialSharerViewBase::CollectSharers() {
    if (!sharers.empty())
        return;
    if (const auto node = GetNode()) {
        for (const auto& sharer : node->GetComponentsInChildren<SharerBase>(true))
            sharers.emplace_back(sharer);
    }
}

// Collecting here as well lets Init be called before OnStart has run.
void SocialSharerViewBase::Init(const std::string& userID) {
    CollectSharers();
    for (const auto& sharer : sharers) {
        if (sharer)
            sharer->Config(userID, OnStartClick, OnEndClick);
    }
}

// Start callbacks accumulate, but the end delegate is replaced: calls with (s1, e1) and (s2, e2)
// leave s1 and s2 as start and e2 alone as end. Sharers that are already configured see the change
// only at the next Init.
void SocialSharerViewBase::SetClickDelegates(const SocialClickDelegate& onStart, const SocialClickDelegate& onEnd) {
    OnStartClick.Add(onStart);
    OnEndClick = onEnd;
}

// The first sharer of the channel wins; without one the reference is empty.
engine::Ref<SharerBase> SocialSharerViewBase::GetSharerByChannel(SocialBase::ChannelOptions channel) const {
    const auto found =
        std::ranges::find_if(sharers, [&](const engine::Ref<SharerBase>& s) { return s && s->channel() == channel; });
    return found == sharers.end() ? engine::Ref<SharerBase>{} : *found;
}

// Config switches a button on only for an initialised sharer whose app is installed, so the answer
// is meaningful after Init. One such button is enough.
bool SocialSharerViewBase::IsSharingAvailable() const {
    return std::ranges::any_of(sharers, [](const engine::Ref<SharerBase>& sharer) {
        if (!sharer)
            return false;
        const auto button = sharer->Button();
        return button && button->Interactable();
    });
}

void CropTestSharer::Share() {
    // The holder may still show the previous result, so it is hidden before the screen is read;
    // otherwise it could appear in the new crop.
    if (sharingConfig.croppedImageHolderForTests)
        sharingConfig.croppedImageHolderForTests->SetEnabled(false);
    // PolaroidShare calls shared_from_this, so it has to be created as a shared object.
    auto polaroid = std::make_shared<PolaroidShare>();
    // The last argument turns rotation off here, whatever the rotateImage setting says.
    polaroid->Init(sharingConfig, engine::Ref<engine::Component>::From(*this), sharingConfig.croppingArea,
                   UseSwipeAssets(), false);
    (void)RunMedia(polaroid, [self = engine::Ref<CropTestSharer>::From(*this)](bool success) {
        // Composing waits for the end of the frame, and the sharer may be gone by the time the
        // result arrives.
        if (self)
            self->OnFinish(success);
    });
}

// The end callbacks run after a failure too; the holder then stays hidden.
void CropTestSharer::OnFinish(bool success) {
    OnEnd();
    if (success)
        ShowResult();
}

// Unlike the base version, a failure here runs no end callbacks.
void CropTestSharer2::OnFinish(bool success) {
    if (!success)
        return;
    OnEnd();
    ShowResult();
}

void CropTestSharer::ShowResult() {
    const auto& holder = sharingConfig.croppedImageHolderForTests;
    if (!holder)
        return;
    // The holder comes back before the file is looked for, so with no file it shows again with the
    // texture it had.
    holder->SetEnabled(true);
    const auto path = engine::Service<engine::DataFolder>().Path() / sharingConfig.shareFileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return;
    try {
        const engine::Image picture = engine::Image::LoadPng(path);
        // The holder takes the picture's pixel size in layout units, for instance 460 by 819 when
        // a background was used, so the picture is not stretched.
        if (const auto rect = holder->GetNode()->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta({static_cast<float>(picture.width), static_cast<float>(picture.height)});
        holder->SetTexture(engine::Texture::FromImage(picture));
    } catch (const std::exception& failure) {
        engine::LogError("The share picture could not be shown: {}", failure.what());
    }
}

void NativeSharer::Share() {
    const auto& link = sharingConfig.invitingURL;
    // A space is added only when both parts exist: "Join" and a link give "Join", a space and the
    // link, while either one alone is sent as it is. The useInvitingURL setting is not consulted.
    NativeShareManager::ShowNativeAndroidShare(link.empty() ? text : text.empty() ? link : text + " " + link, title);
    // The end callbacks follow directly; no result of the share sheet is examined.
    OnEnd();
}

void NativeShareManager::ShowNativeAndroidShare(const std::string& body, const std::string& title) {
    // On a platform without a share sheet the call does nothing, and the sharer's OnEnd still
    // runs.
    if (const auto& sheet = Platform().shareSheet)
        sheet->ShowShare(body, title);
}

} // namespace zuviva

namespace zuviva {

namespace {

/// A field of the sharer's settings, which content sets on the sharer by the setting's name.
template <typename M>
engine::ComponentField SettingField(std::string name, M SharingConfig::* member,
                                    M (*parse)(std::string_view,
                                               engine::BindContext&) = &engine::FieldCodec<M>::Parse) {
    engine::ComponentField field{.name = std::move(name)};
    // The cast is unchecked, so these fields may be registered only for types derived from
    // SharerBase.
    field.bind = [member, parse](engine::Component& self, std::string_view text, engine::BindContext& context) {
        static_cast<SharerBase&>(self).sharingConfig.*member = parse(text, context);
    };
    field.copy = [member](const engine::Component& from, engine::Component& to, const engine::CloneMap& clones) {
        auto& value = static_cast<SharerBase&>(to).sharingConfig.*member;
        value = static_cast<const SharerBase&>(from).sharingConfig.*member;
        // This works on the value just copied and has to follow the assignment, which would
        // otherwise overwrite its result.
        engine::RemapClone(value, clones);
    };
    return field;
}

// Splitting yields an empty piece between two adjacent spaces, which is skipped: "a  b" gives two
// keys, and an empty text gives none.
std::vector<engine::ui::SpriteKey> ParseSprites(std::string_view text, engine::BindContext& context) {
    std::vector<engine::ui::SpriteKey> sprites;
    for (const auto word : std::views::split(text, ' '))
        if (!word.empty())
            sprites.push_back(
                engine::FieldCodec<engine::ui::SpriteKey>::Parse(std::string_view(word.begin(), word.end()), context));
    return sprites;
}

/// Registers a sharer with its own fields and actions and every field of its settings.
template <typename T>
void RegisterSharer(std::string name) {
    engine::ComponentClass sharer{.name = std::move(name), .type = typeid(T)};
    sharer.create = [] { return std::static_pointer_cast<engine::Component>(std::make_shared<T>()); };
    engine::ComponentDescription<T> description(sharer);
    T::Describe(description);
    // The strings are the names by which content sets the values, so renaming one cuts off content
    // that uses it. A new member of SharingConfig needs an entry here, or content cannot set it
    // and this copying of settings to a clone passes it by. The stickers name their own parser
    // because their text is a list.
    sharer.fields.insert(sharer.fields.end(),
                         {
                             SettingField("eventName", &SharingConfig::eventName),
                             SettingField("preferSelfieIfAvailable", &SharingConfig::preferSelfieIfAvailable),
                             SettingField("croppedImageHolderForTests", &SharingConfig::croppedImageHolderForTests),
                             SettingField("croppingArea", &SharingConfig::croppingArea),
                             SettingField("useBackground", &SharingConfig::useBackground),
                             SettingField("useFrame", &SharingConfig::useFrame),
                             SettingField("useSticker", &SharingConfig::useSticker),
                             SettingField("useCaption", &SharingConfig::useCaption),
                             SettingField("caption", &SharingConfig::caption),
                             SettingField("isVideo", &SharingConfig::isVideo),
                             SettingField("videoFileName", &SharingConfig::videoFileName),
                             SettingField("useInvitingURL", &SharingConfig::useInvitingURL),
                             SettingField("rotateImage", &SharingConfig::rotateImage),
                             SettingField("rotateAngle", &SharingConfig::rotateAngle),
                             SettingField("userID", &SharingConfig::userID),
                             SettingField("useScreenshot", &SharingConfig::useScreenshot),
                             SettingField("shareFileName", &SharingConfig::shareFileName),
                             SettingField("stickerFileName", &SharingConfig::stickerFileName),
                             SettingField("stickersFolder", &SharingConfig::stickersFolder),
                             SettingField("baseImagesFolder", &SharingConfig::baseImagesFolder),
                             SettingField("generalFolder", &SharingConfig::generalFolder),
                             SettingField("gameLogoFolder", &SharingConfig::gameLogoFolder),
                             SettingField("bgImagesFolder", &SharingConfig::bgImagesFolder),
                             SettingField("frameImagesFolder", &SharingConfig::frameImagesFolder),
                             SettingField("frameTextAssetsFolder", &SharingConfig::frameTextAssetsFolder),
                             SettingField("topAssetsFolder", &SharingConfig::topAssetsFolder),
                             SettingField("bottomAssetsFolder", &SharingConfig::bottomAssetsFolder),
                             SettingField("bottomSwipeAssetsFolder", &SharingConfig::bottomSwipeAssetsFolder),
                             SettingField("invitingURL", &SharingConfig::invitingURL),
                             SettingField("stickers", &SharingConfig::stickers, &ParseSprites),
                         });
    engine::ComponentRegistry::Add(std::move(sharer));
}

} // namespace

// The three sharers go through RegisterSharer and so receive the settings fields; the view and
// FacebookShareManager are registered without them.
void RegisterSharing() {
    engine::RegisterComponent<SocialSharerViewBase>("SocialSharerViewBase");
    RegisterSharer<CropTestSharer>("CropTestSharer");
    RegisterSharer<CropTestSharer2>("CropTestSharer2");
    RegisterSharer<NativeSharer>("NativeSharer");
    engine::RegisterComponent<FacebookShareManager>("FacebookShareManager");
}

} // namespace zuviva
