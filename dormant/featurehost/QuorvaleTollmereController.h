#pragma once

#include "dormant/featurehost/QuorvaleBaseFeature.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "features/framework/host/adapter/GameAdapterTypes.h"
#include "features/tollmere/controllers/BaseTollmereController.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class TemplateLibrary;
}

namespace zuviva {

class QuorvaleRestClient;
class SharedContentContainer;
class TollmereContentContainer;
class TollmereRestComms;

namespace framework {
class QuorvaleRemoteAssetManager;
}

/// The framework's host of the board game: the feature's host object over the host application's adapters.
class QuorvaleTollmereFeature final : public QuorvaleBaseFeature {
public:
    using QuorvaleBaseFeature::QuorvaleBaseFeature;
    std::shared_ptr<const FeatureSkin> featureSkin() const override;
};

/// The adapters that a host application lends the board game.
struct TollmereHostAdapters {
    std::shared_ptr<IGeneralGameAdapter> general;
    std::shared_ptr<ICommsGameAdapter> comms;
    std::shared_ptr<IGoodsGameAdapter> goods;
    std::shared_ptr<ISoundsGameAdapter> sounds;
    std::shared_ptr<IIMSGameAdapter> ims;
    std::shared_ptr<IPopupGameAdapter> popups;
    std::shared_ptr<IContentContainerGameAdapter> contentContainers;
    std::shared_ptr<IAdsGameAdapter> ads;
};

/// The board game run by any host of the feature framework: its server over the feature's REST service, its
/// in-app messages over their REST service, and its popup through the host's overlays. Nothing in the app makes
/// one; the app runs the feature through its own controller.
class QuorvaleTollmereController final : public BaseTollmereController {
public:
    static constexpr std::string_view BANNER_TOLLMERE_PRISON_VIDEO_BUTTON = "F5";
    static constexpr std::string_view ALREADY_INITIALIZED_ERROR =
        "The Quorvale Tollmere controller has already been initialized, and cannot be initialized again.";
    static constexpr std::string_view REST_IMS_ENDPOINT = "ims";
    static constexpr float CONTENT_CONTAINER_TIMEOUT_SECONDS = 15;
    static constexpr int INFO_SORTING_ORDER = 30000;
    static constexpr std::string_view NO_SHARED_CONTAINER_ERROR =
        "Unable to get SharedContentContainer. Make sure your IContentContainerGameAdapter implementation can provide "
        "it.";
    static constexpr std::string_view NO_TOLLMERE_CONTAINER_ERROR =
        "Unable to get TollmereContentContainer. Make sure your IContentContainerGameAdapter implementation can "
        "provide it.";

    /// Makes the one controller over the host's adapters; a second call is refused with a logged error.
    static void Initialize(TollmereHostAdapters adapters, std::string imsHost, std::string restHost);

    QuorvaleTollmereController(TollmereHostAdapters adapters, std::string imsHost,
                               std::shared_ptr<ITollmereCommunications> comms);

    std::shared_ptr<IBaseFeature> baseFeature() override { return _baseFeature; }
    bool isPrisonAdAvailable() override;
    bool GetUserImage(std::function<void(std::shared_ptr<const engine::Sprite>)> callback) override;
    void SetUserAvatar(const engine::Ref<engine::Node>& container) override;
    void OnAwardDataReceived(std::shared_ptr<AwardDataModel> model) override;
    void OnPlanProgressMessageReceived(std::shared_ptr<TollmereProgressModel> model) override;
    void OnAwardedTollmereRollsMessageReceived(std::shared_ptr<TollmereAwardedRollModel> model) override;
    void WatchPrisonAd() override;
    engine::Ref<engine::Node> GetTollmereView() override { return _tollmerePopup; }
    void ExitFeature() override;
    void TriggerIms(int imsEventTrigger) override;
    void CheckImsTollmereRolls() override;
    void CheckImsTollmereGems() override;
    void OpenInfo() override;
    void TryUpdateDicesAmountFromGoods(const QuorvaleGoodsList* goods);

    /// Shows the feature popup as a host overlay, with the plan's skin and the host's containers fetched first
    /// behind the loading view; without the containers no popup comes. A failed skin load fails the task.
    engine::Task<> OpenPopup(std::function<void()> onComplete, QuorvalePopupAddMode addMode,
                             bool requestPlanProgressFirst);
    /// Shows the info over the open feature popup, or as an overlay of its own when none is open.
    engine::Task<> OpenInfoPopup(QuorvalePopupAddMode addMode);
    /// Fetches both containers once; false, with the error logged, when the host has either not.
    engine::Task<bool> GetContentContainers();
    bool IsContentContainersLoaded() const;
    /// The host's container of that type, none when it does not come within the time-out.
    template <typename T>
    engine::Task<engine::Ref<T>> GetContentContainer(float timeoutSeconds);
    virtual engine::Task<std::shared_ptr<const FeatureSkin>>
    LoadFeatureSkinFromRemoteAssetManager(std::string bundlePath, std::string customHost);
    /// Places the popup over `parent` in a canvas of its own, drawn at `sortingOrder`; its close button takes it
    /// down, once it has been up for half a second.
    void OpenPopupOnTop(const engine::Ref<engine::Node>& popup, const engine::Ref<engine::Node>& parent,
                        int sortingOrder);
    const std::shared_ptr<IQuorvalePopupRef>& TollmerePopupReference() const { return _popupRef; }
    /// Where the info and avatar templates are looked up: the running app's unless replaced.
    std::function<engine::TemplateLibrary&()> library;

    /// Asks for the feature popup on the next progress.
    void SetShouldOpenPopup(bool value) { _shouldOpenPopup = value; }
    /// Asks the in-app message service for the event, with the gems missing; what comes back joins the host's events.
    void GetIMSData(std::string eventId, std::int64_t missingGems);

protected:
    std::string ClassName() const override { return "QuorvaleTollmereController"; }

private:
    /// Loads the skin and the containers behind the loading view; false when the containers cannot be had.
    engine::Task<bool> PrepareContent();
    void ShowLoading();
    void CloseLoading();
    engine::TemplateLibrary& Library() const;

    TollmereHostAdapters _adapters;
    engine::Ref<SharedContentContainer> _sharedContentContainer;
    engine::Ref<TollmereContentContainer> _tollmereContentContainer;
    std::shared_ptr<framework::QuorvaleRemoteAssetManager> _remoteAssetManager;
    std::shared_ptr<ITollmereCommunications> _ownedComms;
    std::shared_ptr<QuorvaleTollmereFeature> _baseFeature;
    std::shared_ptr<QuorvaleRestClient> _imsRestClient;
    bool _shouldOpenPopup = false;
    engine::Ref<engine::Node> _tollmerePopup;
    std::shared_ptr<IQuorvalePopupRef> _popupRef;
};

template <typename T>
engine::Task<engine::Ref<T>> QuorvaleTollmereController::GetContentContainer(float timeoutSeconds) {
    auto found = std::make_shared<engine::Ref<T>>();
    auto arrived = std::make_shared<bool>(false);
    if (_adapters.contentContainers)
        _adapters.contentContainers->template GetContentContainer<T>([found, arrived](engine::Ref<T> container) {
            *found = std::move(container);
            *arrived = true;
        });
    auto timedOut = std::make_shared<bool>(false);
    std::ignore = [](std::shared_ptr<bool> flag, float seconds) static -> engine::Task<> {
        co_await engine::Delay(engine::Seconds(seconds));
        *flag = true;
    }(timedOut, timeoutSeconds);
    co_await engine::Until([arrived, timedOut] { return *arrived || *timedOut; });
    co_return *found;
}

} // namespace zuviva
