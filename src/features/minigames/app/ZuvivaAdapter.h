#pragma once

#include "features/framework/host/adapter/GameAdapter.h"
#include "ui/popups/base/BgPopupBase.h"

namespace engine::ui {
class Text;
}

namespace zuviva {

/// The frame in which a feature's overlay content is placed: a popup of the app's queue.
class ZuvivaQuorvaleOverlayWrapper final : public BgPopupBase, public IQuorvalePopupRef {
public:
    static void Describe(engine::ComponentDescription<ZuvivaQuorvaleOverlayWrapper>& description);

    ReferenceResolution GetReferenceResolution() const override { return ReferenceResolution::FullHD; }
    void Close() override;
    void SetTitle(const std::string& titleText) override;
    void SetCloseButtonState(bool state) override;
    void AddContent(const std::string& content) override;
    engine::Ref<engine::Node> Content() const override { return _content; }
    engine::Ref<engine::Node> GameObject() const override;

private:
    engine::Ref<engine::Node> _content;
    bool _closed = false;
};

/// The loading view of a mini-game: its progress as a percentage and a bar.
class LoadingPrefab final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<LoadingPrefab>& description);

    /// "50%" and half the bar for 0.5; halves round to the even percentage.
    void UpdateProgress(float progress);
    float progressBarWidth = 0;

protected:
    void OnStart() override;

private:
    engine::Ref<engine::ui::Text> loadingText;
    engine::Ref<engine::Node> progressBar;
    float _progress = 0;
};

/// The app's answer to the host services that the mini-games and older goods views ask for: overlays and the
/// loading view through the popup queue, their socket commands through the app's dispatcher, in-app message events,
/// sounds, the player's data and a restart for a new login.
class ZuvivaAdapter final : public GameAdapter {
public:
    static void Describe(engine::ComponentDescription<ZuvivaAdapter>& description);

    std::shared_ptr<IQuorvalePopupRef> ShowPopup(const std::string& titleText, bool showCloseButton,
                                                 const engine::Rect& size, const std::string& content) override;
    std::shared_ptr<IQuorvalePopupRef> ShowOverlay(const std::string& titleText, bool showCloseButton,
                                                   const std::string& content) override;
    std::function<void(float)> ShowLoading() override;
    /// Closes the loading view itself, shown or still waiting in the queue, and no other popup.
    void CloseLoading() override;
    /// In the app's message box.
    void ShowMessagePopup(const std::string& message) override;
    void TriggerIMSEvent(const std::string& eventID, bool deleteAfterTriggering) override;
    void AddIMSEvent(const engine::Json& imsJsonObject) override;
    void RegisterCommand(const std::string& code, std::shared_ptr<Command> command) override;
    void SendMessage(const MMessage& message) override;
    void LockCommandQueue(QueueTypes queueType) override;
    void UnlockCommandQueue(QueueTypes queueType) override;
    CommandLock HoldCommandQueue(QueueTypes queueType) override;
    void OnNetworkError(const std::string& command) override;
    std::string GetCdnBasePath() override;
    void PlayAudioClip(const std::shared_ptr<const engine::AudioClip>& audioClip, bool loop) override;
    void StopAudioClip(const std::shared_ptr<const engine::AudioClip>& audioClip) override;
    void Relogin() override;
    QuorvaleFeatureUserData GetUserData() override;

protected:
    void OnCreated() override;
    void OnStart() override { CollectContainers(); }

private:
    /// The containers the adapter's template holds, which the scene may wake after the adapter itself.
    void CollectContainers();

    std::string _miniGameLoadingPrefab;
    std::shared_ptr<IQuorvalePopupRef> _loading;
};

} // namespace zuviva
