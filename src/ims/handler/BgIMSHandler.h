#pragma once

#include "economy/store/PurchaseTrackingData.h"
#include "engine/async/Event.h"
#include "engine/async/Promise.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "ims/IMSController.h"
#include "lobby/commands/BgCommandQueue.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zuviva {

class BgIMSController;
class UrlOpener;

/// A popup that a decision or an action asks for; the app's popup factory makes it.
enum class IMSPopupKind { Zone, Cashier, PlayerProfile, RateUs, SpinOffer };

/// What a feature does for the decisions of one code, such as the board game opening its popup.
struct IMSDecisionHandler {
    /// Waits its turn in the lobby's command queue, and holds the queue until `run` settles; else runs at once and
    /// its failure is reported.
    bool queued = false;
    std::function<engine::Promise<>()> run;
};

/// What a feature does for the actions of one code, such as the albums opening one of their screens.
struct IMSActionHandler {
    /// Whether the action can run now; unset, it always can.
    std::function<bool()> validate;
    /// Runs the action, whether or not it validates; the handling waits for the promise and reports its failure.
    /// Unset, the action validates but is not handled in this app, which is reported when it is tapped.
    std::function<engine::Promise<>(IMSInteractionZonePtr zone, int actionParamIndex)> run;
};

struct IMSPopupRequest {
    IMSPopupKind kind = IMSPopupKind::Zone;
    IMSInteractionZonePtr zone;
    int actionParamIndex = 0;
};

/// The app's in-app message engine: what each decision and action does here, whether an action can run now, and the
/// purchase of a package straight from a banner. Decisions that show something wait their turn in the lobby's command
/// queue; actions run at once, since someone tapped.
class BgIMSHandler final : public IMSController {
public:
    /// A feature's handling of the decisions and actions of one code, in place of one set before. The features are
    /// made after the messages and hand their handlers over then; a code that nobody handles is reported.
    void SetDecisionHandler(int code, IMSDecisionHandler handler) { _decisions[code] = std::move(handler); }
    void SetActionHandler(int code, IMSActionHandler handler) { _actions[code] = std::move(handler); }

    struct Setup {
        std::shared_ptr<BgCommandQueue> commandQueue;
        engine::Ref<BgIMSController> client;
        std::shared_ptr<UrlOpener> urlOpener;

        std::function<bool()> hasEndGamePopup;
        std::function<bool()> reconnecting;
        std::function<bool()> gameDisplayed;
        /// The text of the active popup when it belongs to the match's group, none otherwise.
        std::function<std::optional<std::string>()> activeGamePopup;
        std::function<bool()> lobbyDisplayed;
        std::function<bool()> userLoggedIn;

        /// Shows the popup in that mode; settles when it has closed, and fails when it could not be made.
        std::function<engine::Promise<>(IMSPopupRequest request, PopupDisplayMode mode)> showPopup;
        /// Whether that popup can be shown now.
        std::function<bool(const IMSPopupRequest& request)> validatePopup;
        std::function<void()> closeActivePopup;

        std::function<bool(int roomId)> isRoomAvailable;
        std::function<void(int roomId)> loadRoom;
        std::function<bool(int tableId)> hasTable;
        std::function<void(int tableId)> openTable;
        std::function<void(float alpha)> showPreloader;
        std::function<void()> hidePreloader;

        std::function<void(std::string packageId, PurchaseTrackingData tracking, bool showPurchasePopup)> buyPackage;
        /// The social-network login with its dialog; true when the user is now signed in.
        std::function<engine::Task<bool>()> socialLogin;
        std::function<void()> switchToSocialUser;

        std::function<bool()> videoAvailable;
        std::function<void(IMSInteractionZonePtr zone, std::string bonusCode)> showRewardedVideo;
        std::function<void()> showVideoNotAvailable;
        /// The "H4" banner becomes the rewarded video's zone.
        std::function<void(IMSInteractionZonePtr zone)> setRewardedVideoZone;
        /// The offer tracking addresses; either may be empty.
        std::string impressionsUrl;
        std::string clicksUrl;
    };

    explicit BgIMSHandler(Setup setup) : _setup(std::move(setup)) {}

    Setup& EditSetup() { return _setup; }

    void ParseEvents(const engine::Json& eventsJson, bool fireChangeEvent) override;
    void TriggerEvent(const std::string& eventId, bool deleteAfterTriggering) override;
    void ExecuteDecision(const IMSDecisionPtr& decision) override;
    void ExecuteAction(IMSInteractionZonePtr zone, int actionParamIndex) override;
    /// Resolves at once; what the action awaits goes on behind it.
    engine::Promise<> ExecuteActionAsync(IMSInteractionZonePtr zone, int actionParamIndex);
    bool ValidateAction(const IMSInteractionZonePtr& zone, int actionParamIndex);
    void ExecuteDirectBuyAction(IMSInteractionZonePtr zone, int actionParamIndex, bool showPurchasePopup) override;
    std::string GetImpressionsTrackingURL() override { return _setup.impressionsUrl; }
    std::string GetClicksTrackingURL() override { return _setup.clicksUrl; }

    /// Why decisions may not show now, or none when they may.
    std::optional<std::string> DecisionsBlockedReason() const;
    /// The popup queue's mode for the popups of a show-popups decision of that event.
    PopupDisplayMode ResolvePopupDisplayMode(const std::string& eventId) const;

    /// Raised with the event id after each triggered event.
    engine::Event<std::string> onEventTriggered;
    /// Raised with a banner's location for each banner that a show-banners decision keeps.
    engine::Event<std::string> OnNewBannerDataArrived;

protected:
    void OnCreated() override;

private:
    void ValidateAndShowBanners(const IMSDecision& decision);
    void RunDecision(const IMSDecisionHandler& handler);
    void QueuePopup(IMSPopupRequest request, PopupDisplayMode mode);
    void ShowPopupNow(IMSPopupRequest request);
    engine::Task<> HandleAction(IMSInteractionZonePtr zone, int actionParamIndex);
    engine::Task<> ExecuteOpenTable(IMSInteractionZonePtr zone, std::optional<int> selectedTableId);
    engine::Task<> ConnectSocialNetwork();
    /// A paid bonus banner leaves its place, so that its button is not left offering what is gone.
    void ClaimBonus(IMSInteractionZonePtr zone);
    void LogNotImplemented(const IMSInteractionZone& zone) const;
    static const IMSActionValue& ValueAt(const IMSInteractionZone& zone, int actionParamIndex);

    Setup _setup;
    std::map<int, IMSDecisionHandler> _decisions;
    std::map<int, IMSActionHandler> _actions;
};

/// For logs: the purchase's metadata, popup index and action value.
std::string GetDescription(const PurchaseTrackingData& data);
/// Percent-decodes a server text; a "%" not followed by two hex digits stays as it is.
std::string PercentDecode(std::string_view text);

} // namespace zuviva
