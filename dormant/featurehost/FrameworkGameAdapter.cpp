/*
 * Answers framework features from a scene component whose service members mostly log an error and
 * hand back an empty value, so that a concrete host overrides what it supports. The lifecycle
 * hooks guard the shared `_instance`: creation claims it or removes the newcomer's node, and
 * destruction gives it up. Content containers are the service worked out here, by a search through
 * the component's own list. Callers come in through `Instance()` or one of the narrow adapter
 * interfaces, and the goods callbacks run before the call returns.
 */
#include "dormant/featurehost/FrameworkGameAdapter.h"

#include "dormant/core/QuorvaleLogger.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace zuviva::framework {

void GameAdapter::NotImplemented(std::string_view method) {
    QuorvaleLogger::ErrorFormat(NOT_IMPLEMENTED_ERROR, method);
}

// The first live adapter keeps the place. A later one destroys its own node and leaves before
// touching `_instance`, so references handed out by `Instance()` stay valid.
void GameAdapter::OnCreated() {
    if (auto live = _instance.Lock(); live && live.get() != this) {
        GetNode()->Destroy();
        return;
    }
    _instance = engine::Ref<GameAdapter>::From(*this);
    // Only a node without a parent is kept across scene loads; one placed under another node
    // shares the fate of its parent.
    if (auto node = GetNode().Lock(); node && !node->Parent())
        engine::Scene::KeepAcrossLoads(node);
}

void GameAdapter::OnDestroyed() {
    // A rejected duplicate also passes through here while `_instance` still names the first
    // adapter, so the check keeps it from clearing a reference that is not its own.
    if (_instance.Is(this) || !_instance)
        _instance.Reset();
}

std::shared_ptr<IQuorvalePopupRef> GameAdapter::ShowPopup(const std::string&, bool, const engine::Rect&,
                                                          const std::string&, QuorvalePopupAddMode) {
    NotImplemented("ShowPopup");
    return {};
}

std::shared_ptr<IQuorvalePopupRef> GameAdapter::ShowOverlay(const std::string&, bool, const std::string&,
                                                            QuorvalePopupAddMode) {
    NotImplemented("ShowOverlay");
    return {};
}

std::function<void(float)> GameAdapter::ShowLoading() {
    NotImplemented("ShowLoading");
    // The returned function is empty, and calling an empty std::function throws, so a caller has
    // to test it first.
    return {};
}

void GameAdapter::CloseLoading() {
    NotImplemented("CloseLoading");
}

void GameAdapter::ShowMessagePopup(const std::string&) {
    NotImplemented("ShowMessagePopup");
}

void GameAdapter::RegisterCommand(const std::string&, std::function<void(const MMessage&)>, QueueTypes) {
    NotImplemented("RegisterCommand");
}

void GameAdapter::SendMessage(const MMessage&) {
    NotImplemented("SendMessage");
}

void GameAdapter::LockCommandQueue(QueueTypes) {
    NotImplemented("LockCommandQueue");
}

void GameAdapter::UnlockCommandQueue(QueueTypes) {
    NotImplemented("UnlockCommandQueue");
}

std::string GameAdapter::GetLoginToken() {
    NotImplemented("GetLoginToken");
    return {};
}

void GameAdapter::OnCommsError(const std::string&) {
    NotImplemented("OnCommsError");
}

// Searches in list order and hands over the first live container that `isWanted` accepts. The
// callback runs once, within this call, and gets an empty reference when nothing matches, so a
// waiting caller is always answered.
void GameAdapter::GetContentContainer(const ContainerTest& isWanted, ContainerCallback onContentContainerFetched) {
    if (!onContentContainerFetched)
        return;
    for (const auto& container : contentContainers) {
        // Entries whose container has been destroyed fail the lock and are passed over; `isWanted`
        // sees live objects only.
        if (auto live = container.Lock(); live && isWanted(*live)) {
            onContentContainerFetched(container);
            return;
        }
    }
    onContentContainerFetched({});
}

std::string GameAdapter::GetCdnBasePath() {
    NotImplemented("GetCdnBasePath");
    return {};
}

void GameAdapter::PlayAudioClip(const std::shared_ptr<const engine::AudioClip>&, bool) {
    NotImplemented("PlayAudioClip");
}

void GameAdapter::StopAudioClip(const std::shared_ptr<const engine::AudioClip>&) {
    NotImplemented("StopAudioClip");
}

void GameAdapter::PlayAudioClip(const std::string&, bool) {
    NotImplemented("PlayAudioClip");
}

void GameAdapter::StopAudioClip(const std::string&) {
    NotImplemented("StopAudioClip");
}

void GameAdapter::Relogin() {
    NotImplemented("Relogin");
}

void GameAdapter::InitializePlayerAvatar(const engine::Ref<engine::Node>&) {
    NotImplemented("InitializePlayerAvatar");
}

QuorvaleFeatureUserData GameAdapter::GetUserData() {
    NotImplemented("GetUserData");
    return {};
}

void GameAdapter::HideLobby() {
    NotImplemented("HideLobby");
}

void GameAdapter::ShowLobby() {
    NotImplemented("ShowLobby");
}

void GameAdapter::PopulateGoods(const QuorvaleGoodsList&, GoodsCallback callback, const std::string&) {
    NotImplemented("PopulateGoods");
    // The callback gets an empty result, which lets the caller go on without populated goods.
    if (callback)
        callback({});
}

void GameAdapter::PopulateGoods(const QuorvaleGoodsList&, const engine::Ref<engine::Node>&, GoodsCallback callback,
                                const std::string&) {
    NotImplemented("PopulateGoods");
    if (callback)
        callback({});
}

void GameAdapter::OnGoodsClaimed(const QuorvaleGoodsList&, const engine::Ref<engine::Node>&,
                                 std::function<void()> callback, bool) {
    NotImplemented("OnGoodsClaimed");
    // Running the callback at once sets the claimed flag in `QuorvaleBaseFeature`'s delivery
    // routine before its first check, so that routine ends without waiting a frame.
    if (callback)
        callback();
}

void GameAdapter::ReportEvent(const std::string&, const EventParameters&, std::optional<int>) {
    NotImplemented("ReportEvent");
}

std::shared_ptr<IMSInteractionZone> GameAdapter::GetIZone(const std::string&) {
    NotImplemented("GetIZone");
    return {};
}

// The success callback is left alone, because nothing has been bought.
void GameAdapter::BuyPackage(int, std::function<void()>) {
    NotImplemented("BuyPackage");
}

void GameAdapter::BuyPackage(const std::shared_ptr<IMSInteractionZone>&, int, std::function<void()>) {
    NotImplemented("BuyPackage");
}

void GameAdapter::ClaimBonus(const std::shared_ptr<IMSInteractionZone>&, int, std::function<void()>) {
    NotImplemented("ClaimBonus");
}

void GameAdapter::TriggerIMSEvent(const std::string&, bool) {
    NotImplemented("TriggerIMSEvent");
}

void GameAdapter::AddIMSEvent(const engine::Json&) {
    NotImplemented("AddIMSEvent");
}

bool GameAdapter::HasEvent(const std::string&) {
    NotImplemented("HasEvent");
    return false;
}

bool GameAdapter::IsRewardedVideoAdAvailable(const std::string&) {
    NotImplemented("IsRewardedVideoAdAvailable");
    // With this answer `QuorvaleTollmereController::isPrisonAdAvailable` reports no ad.
    return false;
}

void GameAdapter::PlayRewardedVideoAd(const std::string&) {
    NotImplemented("PlayRewardedVideoAd");
}

} // namespace zuviva::framework
