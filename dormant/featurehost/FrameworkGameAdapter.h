#pragma once

#include "features/framework/host/adapter/GameAdapterTypes.h"

#include <string_view>

namespace zuviva::framework {

/// The framework's own host side: every family of host services in one scene component, each member logging that
/// the host must provide it and answering with an empty result. The goods members still call their callbacks, so
/// that a feature waiting on them goes on. One per process: a second one removes its own node.
class GameAdapter : public engine::Component,
                    public IPopupGameAdapter,
                    public ICommsGameAdapter,
                    public IContentContainerGameAdapter,
                    public ISoundsGameAdapter,
                    public IGeneralGameAdapter,
                    public IGoodsGameAdapter,
                    public IIMSGameAdapter,
                    public IAdsGameAdapter {
public:
    static constexpr std::string_view NOT_IMPLEMENTED_ERROR =
        "Quorvale Adapter error - the method {0} needs to be overridden in the GameAdapter implementation.";

    static engine::Ref<GameAdapter> Instance() { return _instance; }

    /// Set in the scene; `GetContentContainer` hands them out by type.
    std::vector<engine::Ref<QuorvaleContentContainerBase>> contentContainers;

    std::shared_ptr<IQuorvalePopupRef> ShowPopup(const std::string& titleText, bool showCloseButton,
                                                 const engine::Rect& size, const std::string& content,
                                                 QuorvalePopupAddMode addMode) override;
    std::shared_ptr<IQuorvalePopupRef> ShowOverlay(const std::string& titleText, bool showCloseButton,
                                                   const std::string& content, QuorvalePopupAddMode addMode) override;
    std::function<void(float)> ShowLoading() override;
    void CloseLoading() override;
    void ShowMessagePopup(const std::string& message) override;

    void RegisterCommand(const std::string& code, std::function<void(const MMessage&)> executeDelegate,
                         QueueTypes queueType) override;
    void SendMessage(const MMessage& message) override;
    void LockCommandQueue(QueueTypes queueType) override;
    void UnlockCommandQueue(QueueTypes queueType) override;
    std::string GetLoginToken() override;
    void OnCommsError(const std::string& command) override;

    using IContentContainerGameAdapter::GetContentContainer;
    void GetContentContainer(const ContainerTest& isWanted, ContainerCallback onContentContainerFetched) override;

    std::string GetCdnBasePath() override;
    void PlayAudioClip(const std::shared_ptr<const engine::AudioClip>& audioClip, bool loop) override;
    void StopAudioClip(const std::shared_ptr<const engine::AudioClip>& audioClip) override;
    void PlayAudioClip(const std::string& soundName, bool loop) override;
    void StopAudioClip(const std::string& soundName) override;
    void Relogin() override;
    void InitializePlayerAvatar(const engine::Ref<engine::Node>& playerAvatarObject) override;
    QuorvaleFeatureUserData GetUserData() override;
    void HideLobby() override;
    void ShowLobby() override;

    void PopulateGoods(const QuorvaleGoodsList& goods, GoodsCallback callback, const std::string& location) override;
    void PopulateGoods(const QuorvaleGoodsList& goods, const engine::Ref<engine::Node>& container,
                       GoodsCallback callback, const std::string& location) override;
    void OnGoodsClaimed(const QuorvaleGoodsList& goods, const engine::Ref<engine::Node>& parent,
                        std::function<void()> callback, bool playAnimation) override;
    void ReportEvent(const std::string& eventName, const EventParameters& eventData,
                     std::optional<int> eventId) override;

    std::shared_ptr<IMSInteractionZone> GetIZone(const std::string& iZoneKey) override;
    /// Buys a package by its id rather than through an interaction zone.
    virtual void BuyPackage(int packageId, std::function<void()> onPurchaseSuccessful);
    void BuyPackage(const std::shared_ptr<IMSInteractionZone>& iZone, int actionParamIndex,
                    std::function<void()> onPurchaseSuccessful) override;
    void ClaimBonus(const std::shared_ptr<IMSInteractionZone>& iZone, int actionParamIndex,
                    std::function<void()> onClaimSuccessful) override;
    void TriggerIMSEvent(const std::string& eventID, bool deleteAfterTriggering) override;
    void AddIMSEvent(const engine::Json& imsJsonObject) override;
    bool HasEvent(const std::string& eventID) override;

    bool IsRewardedVideoAdAvailable(const std::string& bannerLocation) override;
    void PlayRewardedVideoAd(const std::string& bannerLocation) override;
    /// -1: the host has no store id to give.
    int GetAppStoreID() override { return -1; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

    /// Writes `NOT_IMPLEMENTED_ERROR` for `method` at the error level of the framework's logger.
    static void NotImplemented(std::string_view method);

private:
    static inline engine::Ref<GameAdapter> _instance;
};

} // namespace zuviva::framework
