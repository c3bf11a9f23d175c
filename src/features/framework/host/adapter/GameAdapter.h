#pragma once

#include "engine/async/Task.h"
#include "features/framework/host/adapter/GameAdapterTypes.h"
#include "features/framework/host/adapter/NotImplementedError.h"

#include <string_view>

namespace engine {
struct Sprite;
}

namespace zuviva {

class CommandLock;

/// The host side through which the app's mini-games and older goods views reach the app: one scene component
/// with a flat list of services. The app's adapter derives from it; what it leaves alone keeps the behaviour here,
/// which for most services is a `NotImplementedError`. One per process: a second one removes its own node.
class GameAdapter : public engine::Component {
public:
    static constexpr std::string_view GET_USER_ID_NOT_IMPLEMENTED =
        "Get User ID method in GameAdapter is not implemented. Please ask your game developers to implement this "
        "function in their Quorvale adapter.";

    static engine::Ref<GameAdapter> Instance() { return _instance; }

    /// Set in the scene; handed out by type.
    std::vector<engine::Ref<QuorvaleContentContainerBase>> contentContainers;

    /// Keeps the first adapter; a later one destroys its own node.
    virtual void ValidateSingleton();

    virtual std::shared_ptr<IQuorvalePopupRef> ShowPopup(const std::string& titleText, bool showCloseButton,
                                                         const engine::Rect& size, const std::string& content) = 0;
    virtual std::shared_ptr<IQuorvalePopupRef> ShowOverlay(const std::string& titleText, bool showCloseButton,
                                                           const std::string& content) = 0;
    /// Shows the loading view; the result takes its progress, 0 to 1.
    virtual std::function<void(float)> ShowLoading() = 0;
    virtual void CloseLoading() = 0;
    virtual void ShowMessagePopup(const std::string& message);
    virtual void TriggerIMSEvent(const std::string& eventID, bool deleteAfterTriggering);
    virtual void AddIMSEvent(const engine::Json& imsJsonObject);
    virtual void RegisterCommand(const std::string& code, std::shared_ptr<Command> command);
    virtual void SendMessage(const MMessage& message);
    virtual engine::Task<engine::Json> SendRequest();
    virtual void LockCommandQueue(QueueTypes queueType);
    virtual void UnlockCommandQueue(QueueTypes queueType);
    /// Locks the command queue for a flow that may outlast the dispatcher's lock time-out: the lock it gives back
    /// frees the queue only while it is still the lock that was taken.
    virtual CommandLock HoldCommandQueue(QueueTypes queueType);
    virtual std::string GetLoginToken();
    virtual void OnNetworkError(const std::string& command) {}
    virtual std::shared_ptr<const engine::Sprite> GetAvatarItemSprite(int itemID);
    virtual std::shared_ptr<const engine::Sprite> GetFakeGoodSprite(int goodID);
    virtual engine::Task<std::shared_ptr<const engine::Sprite>> GetCardDeckSkinSprite(std::string cardDeckSkinPath);
    virtual std::string GetCdnBasePath() = 0;
    virtual void PlayAudioClip(const std::shared_ptr<const engine::AudioClip>& audioClip, bool loop) {}
    virtual void StopAudioClip(const std::shared_ptr<const engine::AudioClip>& audioClip) {}
    virtual void Relogin();
    virtual void InitializePlayerAvatar(const engine::Ref<engine::Node>& playerAvatarObject) {}
    virtual int GetUserID();
    virtual QuorvaleFeatureUserData GetUserData();

    /// The registered command of that code, as a T.
    template <typename T>
    std::shared_ptr<T> GetCommand(const std::string& commandCode) {
        return std::dynamic_pointer_cast<T>(GetCommand(commandCode));
    }

    /// The first container that is a T, or none.
    template <typename T>
    engine::Ref<T> GetContentContainer() const {
        for (const auto& container : contentContainers)
            if (auto found = container.template As<T>())
                return found;
        return {};
    }
    /// Takes the place of the first container that is a T, or joins the list.
    template <typename T>
    void AddContentContainer(const engine::Ref<T>& contentContainer) {
        for (auto& container : contentContainers) {
            if (container.template As<T>()) {
                container = contentContainer;
                return;
            }
        }
        contentContainers.push_back(contentContainer);
    }

protected:
    virtual std::shared_ptr<Command> GetCommand(const std::string& commandCode);

    void OnCreated() override { ValidateSingleton(); }
    void OnDestroyed() override;

private:
    static inline engine::Ref<GameAdapter> _instance;
};

} // namespace zuviva
