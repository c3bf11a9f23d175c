#pragma once

#include "comms/codec/MMessage.h"
#include "comms/dispatch/Command.h"
#include "engine/scene/Component.h"
#include "platform/analytics/AnalyticsService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Json;
class Node;
struct Rect;
template <typename T>
class Ref;
} // namespace engine

namespace zuviva {

class QuorvaleGoodsList;
struct IMSInteractionZone;

/// The handle of a popup or overlay that a host shows for a feature.
class IQuorvalePopupRef {
public:
    virtual ~IQuorvalePopupRef() = default;
    virtual void Close() = 0;
    virtual void SetTitle(const std::string& titleText) = 0;
    virtual void SetCloseButtonState(bool state) = 0;
    /// Places a copy of the template `content` in the popup.
    virtual void AddContent(const std::string& content) = 0;
    virtual engine::Ref<engine::Node> Content() const = 0;
    virtual engine::Ref<engine::Node> GameObject() const = 0;
};

/// How a feature's popup joins the host's popups; passed through, never read here.
enum class QuorvalePopupAddMode {
    AddToQueueStart = 0,
    AddToQueueEnd = 1,
    ShowImmediatelyAndRemoveOther = 2,
    ShowImmediatelyAndKeepOther = 3,
    ShowImmediatelyAndCloseAllOthers = 4,
    ShowImmediatelyOverCurrent = 5,
};

/// The player as a feature sees them. A host that knows less leaves the rest at zero.
struct QuorvaleFeatureUserData {
    int ID = 0;
    int Level = 0;
    std::string Nickname;
    bool AllowedToPurchase = false;
    std::int64_t CoinsBalance = 0;
    int DaysSinceReg = 0;
    bool IsPaying = false;
};

/// Content that a host keeps for features and hands to them by type: a component on a node of the host's scene.
class QuorvaleContentContainerBase : public engine::Component {};

/// What the host's popups give features.
class IPopupGameAdapter {
public:
    virtual ~IPopupGameAdapter() = default;
    virtual std::shared_ptr<IQuorvalePopupRef> ShowPopup(const std::string& titleText, bool showCloseButton,
                                                         const engine::Rect& size, const std::string& content,
                                                         QuorvalePopupAddMode addMode) = 0;
    virtual std::shared_ptr<IQuorvalePopupRef> ShowOverlay(const std::string& titleText, bool showCloseButton,
                                                           const std::string& content,
                                                           QuorvalePopupAddMode addMode) = 0;
    /// Shows the loading view; the result takes its progress, 0 to 1.
    virtual std::function<void(float)> ShowLoading() = 0;
    virtual void CloseLoading() = 0;
    virtual void ShowMessagePopup(const std::string& message) = 0;
};

/// The host's socket connection and its command queue.
class ICommsGameAdapter {
public:
    virtual ~ICommsGameAdapter() = default;
    virtual void RegisterCommand(const std::string& code, std::function<void(const MMessage&)> executeDelegate,
                                 QueueTypes queueType) = 0;
    virtual void SendMessage(const MMessage& message) = 0;
    virtual void LockCommandQueue(QueueTypes queueType) = 0;
    virtual void UnlockCommandQueue(QueueTypes queueType) = 0;
    virtual void OnCommsError(const std::string& command) = 0;
};

/// The content that the host keeps for features, by type.
class IContentContainerGameAdapter {
public:
    virtual ~IContentContainerGameAdapter() = default;
    using ContainerCallback = std::function<void(engine::Ref<QuorvaleContentContainerBase>)>;
    using ContainerTest = std::function<bool(const QuorvaleContentContainerBase&)>;
    /// Calls back with the first container that passes `isWanted`, or with none.
    virtual void GetContentContainer(const ContainerTest& isWanted, ContainerCallback onContentContainerFetched) = 0;

    /// Calls back with the first container that is a T, or with none.
    template <typename T>
    void GetContentContainer(std::function<void(engine::Ref<T>)> onContentContainerFetched) {
        const ContainerTest isT = [](const QuorvaleContentContainerBase& container) {
            return dynamic_cast<const T*>(&container) != nullptr;
        };
        GetContentContainer(
            isT, [callback = std::move(onContentContainerFetched)](engine::Ref<QuorvaleContentContainerBase> found) {
                if (callback)
                    callback(found.template As<T>());
            });
    }
};

class ISoundsGameAdapter {
public:
    virtual ~ISoundsGameAdapter() = default;
    virtual void PlayAudioClip(const std::shared_ptr<const engine::AudioClip>& audioClip, bool loop) = 0;
    virtual void PlayAudioClip(const std::string& soundName, bool loop) = 0;
    virtual void StopAudioClip(const std::shared_ptr<const engine::AudioClip>& audioClip) = 0;
    virtual void StopAudioClip(const std::string& soundName) = 0;
};

class IGeneralGameAdapter {
public:
    virtual ~IGeneralGameAdapter() = default;
    virtual std::string GetLoginToken() = 0;
    virtual std::string GetCdnBasePath() = 0;
    virtual void Relogin() = 0;
    virtual void InitializePlayerAvatar(const engine::Ref<engine::Node>& playerAvatarObject) = 0;
    virtual QuorvaleFeatureUserData GetUserData() = 0;
    virtual void HideLobby() = 0;
    virtual void ShowLobby() = 0;
    virtual void ReportEvent(const std::string& eventName, const EventParameters& eventData,
                             std::optional<int> eventId) = 0;
    virtual int GetAppStoreID() = 0;
};

class IGoodsGameAdapter {
public:
    virtual ~IGoodsGameAdapter() = default;
    /// The callback receives the nodes made for the goods.
    using GoodsCallback = std::function<void(std::vector<engine::Ref<engine::Node>>)>;
    virtual void PopulateGoods(const QuorvaleGoodsList& goods, GoodsCallback callback, const std::string& location) = 0;
    virtual void PopulateGoods(const QuorvaleGoodsList& goods, const engine::Ref<engine::Node>& container,
                               GoodsCallback callback, const std::string& location) = 0;
    virtual void OnGoodsClaimed(const QuorvaleGoodsList& goods, const engine::Ref<engine::Node>& parent,
                                std::function<void()> callback, bool playAnimation) = 0;
};

class IIMSGameAdapter {
public:
    virtual ~IIMSGameAdapter() = default;
    virtual std::shared_ptr<IMSInteractionZone> GetIZone(const std::string& iZoneKey) = 0;
    virtual void BuyPackage(const std::shared_ptr<IMSInteractionZone>& iZone, int actionParamIndex,
                            std::function<void()> onPurchaseSuccessful) = 0;
    virtual void ClaimBonus(const std::shared_ptr<IMSInteractionZone>& iZone, int actionParamIndex,
                            std::function<void()> onClaimSuccessful) = 0;
    virtual void TriggerIMSEvent(const std::string& eventID, bool deleteAfterTriggering) = 0;
    virtual void AddIMSEvent(const engine::Json& imsJsonObject) = 0;
    virtual bool HasEvent(const std::string& eventID) = 0;
};

class IAdsGameAdapter {
public:
    virtual ~IAdsGameAdapter() = default;
    virtual bool IsRewardedVideoAdAvailable(const std::string& bannerLocation) = 0;
    virtual void PlayRewardedVideoAd(const std::string& bannerLocation) = 0;
};

} // namespace zuviva
