#pragma once

#include "features/framework/host/adapter/GameAdapterTypes.h"
#include "features/framework/host/base/QuorvaleBaseFeature.h"
#include "features/tollmere/controllers/BaseTollmereController.h"

#include <memory>
#include <string>
#include <string_view>

namespace zuviva {

class QuorvaleRestClient;
class TollmereRestComms;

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
    /// Asks the in-app message service for the event, with the gems missing; what comes back joins the host's events.
    void GetIMSData(std::string eventId, std::int64_t missingGems);

protected:
    std::string ClassName() const override { return "QuorvaleTollmereController"; }

private:
    TollmereHostAdapters _adapters;
    std::shared_ptr<ITollmereCommunications> _ownedComms;
    std::shared_ptr<QuorvaleTollmereFeature> _baseFeature;
    std::shared_ptr<QuorvaleRestClient> _imsRestClient;
    bool _shouldOpenPopup = false;
    engine::Ref<engine::Node> _tollmerePopup;
    std::shared_ptr<IQuorvalePopupRef> _popupRef;
};

} // namespace zuviva
