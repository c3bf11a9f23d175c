#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "services/sharing/SharingConfig.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
}

namespace zuviva {

class MediaShareBase;
class TrackingManager;

/// A list of callbacks without arguments that are added and removed by identity: adding one that is held already
/// holds it twice, removing takes its last copy out.
class SocialClickDelegate {
public:
    using Callback = std::shared_ptr<const std::function<void()>>;

    SocialClickDelegate() = default;
    explicit SocialClickDelegate(std::function<void()> callback);

    void Add(const SocialClickDelegate& other);
    void Remove(const SocialClickDelegate& other);
    bool Empty() const { return _callbacks.empty(); }
    std::size_t Count() const { return _callbacks.size(); }
    void operator()() const;

private:
    std::vector<Callback> _callbacks;
};

/// A share button of one channel.
class SocialBase : public engine::Component {
public:
    enum class ChannelOptions : int {
        TestCropping = -1,
        None = 0,
        Facebook = 1,
        Whatsapp = 2,
        Messenger = 4,
        Mail = 8,
        Twitter = 16,
        Sms = 32,
        Native = 64,
        GMail = 128,
        Instagram = 256,
        Snapchat = 512,
    };
    enum class MediaOptions : int {
        None = 0,
        Text = 1,
        Image = 2,
        Video = 4,
        TextLink = 8,
        ImageLink = 16,
        Voice = 32
    };

    virtual ChannelOptions channel() const = 0;
    virtual MediaOptions mediaOptions() const = 0;
    virtual bool IsAppInstalled() = 0;
    /// Calls `OnClickHandler` a hundredth of a second later.
    virtual void OnClick();

    /// The channel's name, such as "Whatsapp".
    std::string ChannelName() const;

    SocialClickDelegate OnClickHandler;
    SocialClickDelegate OnEndHandler;

protected:
    engine::Task<void> DelayedClick();
};

/// A share button that shares through its channel once `Config` has found the channel's app.
class SharerBase : public SocialBase {
public:
    static constexpr int SHARER_OPTIONS_SET =
        static_cast<int>(ChannelOptions::Instagram) | static_cast<int>(ChannelOptions::Snapchat);

    /// The click; `RegisterSharing` adds every field of `sharingConfig` under its own name.
    template <typename T>
    static void Describe(engine::ComponentDescription<T>& description) {
        description.Action("onClick", static_cast<void (T::*)()>(&SharerBase::OnClick));
    }

    virtual void Share() = 0;
    /// Turns the button on when the channel can be used, looks up the inviting link, and holds the two callbacks once
    /// each.
    virtual void Config(const std::string& userID, const SocialClickDelegate& onStartClick,
                        const SocialClickDelegate& onEndClick);
    virtual void Initialize() { initialised = true; }
    virtual void OnEnd();
    /// The first button on the sharer's object or below it.
    virtual void SetButtonInteractable(bool interactable);
    void OnClick() override;

    void SetActive(bool active);
    ChannelOptions socialChannel() const { return channel(); }
    bool isInitialized() const { return initialised; }
    engine::Ref<engine::ui::Button> Button() const;

    SharingConfig sharingConfig;

protected:
    /// Reports a share through the app's analytics: the event that the settings name, with the channel as its
    /// "type". Without the app's analytics nothing is sent.
    void ReportSharing() const;
    void ReportSharing(TrackingManager& reporter) const;
    /// Awaits the media's composition as this sharer's own routine, so that it ends with the sharer.
    engine::Task<void> RunMedia(std::shared_ptr<MediaShareBase> media, std::function<void(bool)> onFinish);

    bool initialised = false;

private:
    /// Sets the inviting link whenever the remote settings load, for as long as the sharer lives.
    void StartInvitingLinkLookup();
    void ReadInvitingLink();

    bool _lookingUpInvitingLink = false;
};

/// A row of share buttons that a share screen configures together.
class SocialSharerViewBase : public engine::Component {
public:
    void Init(const std::string& userID);
    /// Adds `onStart` to the start callbacks and makes `onEnd` the only end callback.
    void SetClickDelegates(const SocialClickDelegate& onStart, const SocialClickDelegate& onEnd);
    engine::Ref<SharerBase> GetSharerByChannel(SocialBase::ChannelOptions channel) const;
    /// Whether any sharer's own button takes taps.
    bool IsSharingAvailable() const;

    /// The sharers below the row, in their order, unless the screen sets others.
    std::vector<engine::Ref<SharerBase>> sharers;
    SocialClickDelegate OnStartClick;
    SocialClickDelegate OnEndClick;

protected:
    void OnStart() override;

private:
    void CollectSharers();
};

/// Composes the share picture and shows it in the settings' test holder; ends before it looks at the result.
class CropTestSharer : public SharerBase {
public:
    ChannelOptions channel() const override { return ChannelOptions::TestCropping; }
    MediaOptions mediaOptions() const override { return MediaOptions::None; }
    bool IsAppInstalled() override { return true; }
    void Share() override;

protected:
    virtual bool UseSwipeAssets() const { return true; }
    virtual void OnFinish(bool success);
    void ShowResult();
};

/// Like `CropTestSharer` without the swipe bottom, and ending only once a picture was made.
class CropTestSharer2 final : public CropTestSharer {
protected:
    bool UseSwipeAssets() const override { return false; }
    void OnFinish(bool success) override;
};

/// Hands a text, and the inviting link when there is one, to the phone's share sheet, where the player picks the app.
class NativeSharer final : public SharerBase {
public:
    static void Describe(engine::ComponentDescription<NativeSharer>& description) {
        SharerBase::Describe(description);
        description.Field("title", &NativeSharer::title).Field("text", &NativeSharer::text);
    }
    ChannelOptions channel() const override { return ChannelOptions::Native; }
    MediaOptions mediaOptions() const override { return MediaOptions::TextLink; }
    /// The share sheet is the phone's own.
    bool IsAppInstalled() override { return true; }
    void Share() override;

    std::string title;
    std::string text;
};

/// The phone's share sheet with a text ready.
struct NativeShareManager {
    static void ShowNativeAndroidShare(const std::string& body, const std::string& title);
};

/// The share buttons' components that templates name.
void RegisterSharing();

} // namespace zuviva
