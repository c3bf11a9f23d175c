#pragma once

#include "assets/images/DownloadedImage.h"
#include "assets/web/WebRequests.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/object/Object.h"
#include "features/minigames/comms/IMiniGameComm.h"
#include "features/minigames/models/MiniGameModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Bundle;
class Node;
} // namespace engine

namespace zuviva {

class IQuorvalePopupRef;
class QuorvaleRestClient;
namespace app {
class QuorvaleRemoteAssetManager;
}

/// The mini-games' one controller: it owns the transport to their server, loads a mini-game's view and narrator
/// texts from the content server, shows it over the app through the game adapter, applies the server's replies to
/// the model, decides how an entry or a revive is paid, and watches the plan's end. The server decides every
/// outcome; this only forwards the player's choices and shows what comes back.
class MiniGamesController final : public engine::Object {
public:
    using PlanType = MiniGameModel::PlanType;
    using UserAction = MiniGameModel::UserAction;
    using ModelPtr = std::shared_ptr<MiniGameModel>;

    static constexpr std::string_view EXPIRATION_MESSAGE =
        "Oh no! Looks like it's already ended.\nPlease try again later...";
    static constexpr std::string_view REST_COMMAND_GET_IMS_EVENT = "ims";
    static constexpr std::string_view ASSISTANT_TEXT_KEY = "mini game narrator {} txt";

    /// Makes the controller that `Instance` names from then on. The keys sign requests: the mini-game service's
    /// only over REST, the in-app messages service's for the not-enough-gems offer.
    static void Initialize(bool useSocket, std::string miniGameHost, std::string miniGameDp, std::string loginHost,
                           std::string loginDp);
    static std::shared_ptr<MiniGamesController> Instance() { return _instance; }
    /// Forgets the controller, as a reset of the app does.
    static void Release();

    MiniGamesController(bool useSocket, std::string miniGameHost, std::string miniGameDp, std::string loginHost,
                        std::string loginDp);

    /// The popup that shows the running mini-game, or none once it has closed.
    std::shared_ptr<IQuorvalePopupRef> MiniGamePopupRef() const;
    void SetMiniGamePopupRef(std::shared_ptr<IQuorvalePopupRef> popup) { _popup = std::move(popup); }
    /// Closes the mini-game's popup when one is open, and forgets it.
    void CloseMiniGamePopup();

    std::shared_ptr<IMiniGameComm> comms;
    IMiniGameComm& Comms() const { return *comms; }
    /// The running watch of the plan's end; the root view cancels it when the popup closes.
    std::shared_ptr<engine::CancellationSource> expirationCheckTokenSource;
    /// The app's bridge, told after each active-plans reply.
    std::function<void()> activePlansReceived;
    /// Where a downloaded mini-game's templates join the app's content; by default the running app's library.
    std::function<void(std::shared_ptr<engine::Bundle>)> addContentSource;

    engine::Task<> SendMiniGameGetActivePlansCommand();
    engine::Task<> SendMiniGameGetUserPlanProgressCommand(PlanType type, bool openPopup);
    /// The lobby button's way in: the progress, opening the game, then the gems it brought on the lobby's counter.
    engine::Task<> SendNACommandAndCacheDisplayedGems();
    void SendUserAction(PlanType type, UserAction userAction);
    void SendStartPayment();
    void SendPayWithSecondaryCurrency();
    void SendRevive(ModelPtr model);
    void SendAwardGems(int gemsAmount);
    void SendAwardTickets(int ticketsNumber);
    void SendPurgeUserPlan();
    void SendSkipStages(int stageId);
    void SendSkipTiers(int tierId);

    /// Ends when the next progress reply has been handled; cancelled when that reply, the request or the opening
    /// fails, or a later opening takes its place.
    engine::Task<> OpenMiniGamePopup();
    engine::Task<> OpenMiniGame(ModelPtr model, bool showLoadingPopup);
    engine::Task<> OpenMiniGameInfo(ModelPtr model, bool showLoadingPopup);
    engine::Task<> GetAssistantText(ModelPtr model, bool ignoreCache, ProgressCallback onProgress);
    engine::Task<std::shared_ptr<const engine::Sprite>> GetSpriteFromCDN(std::string cdnPath);

    engine::Task<> OnMiniGameCommandReceived(ModelPtr model, bool isStatusOK);
    void OnPlayerAction(MiniGameActionModel userAction);
    void OnPlansMessageReceived(std::optional<PlanType> plan);
    /// The progress request of an opening failed: its waiter ends as cancelled.
    void CancelOpening();

    void CancelExpirationCheck();
    bool HasActiveMiniGame(PlanType plan) const;
    /// Unix seconds, rounded to the nearest second.
    static std::int64_t GetCurrentUnixTimestamp();
    bool IsExpired() const;

    /// Progress p of one of `totalParts` equal parts, passed on as a share of the whole.
    static ProgressCallback ProgressSplit(ProgressCallback sink, int usingPart, int totalParts);
    /// The narrator's sentence for a prompt, or none when the texts lack it (logged).
    static std::optional<std::string> AssistantSentence(const MiniGameModel& model, const std::string& sentenceId);

protected:
    void OnDestroyed() override;

private:
    void SendLobbyPlanPayment();
    void SendTicketPlanPayment();
    void SendPayWithMainCurrency();
    /// `fee` is what was just refused: the entry or the revive.
    void CreateInsufficientFundsIMSPopup(std::int64_t fee);
    engine::Task<> SendDynamicIMSTrigger(std::string eventID, std::int64_t coinBalance, int userLv, int consecutiveWins,
                                         int consecutiveLosses, int gamesPlayed, std::int64_t missingGems,
                                         bool deleteAfterTriggering);
    void SendIMSTrigger(const std::string& eventID, bool deleteAfterTriggering);
    engine::Task<> ExpirationCheck(std::shared_ptr<engine::CancellationSource> source);
    void OnExpired();
    engine::Task<std::optional<std::string>> GetMiniGameFromAssetBundle(ModelPtr model, bool ignoreCache,
                                                                        ProgressCallback onProgress);
    engine::Task<> LoadAndShow(ModelPtr model, bool showLoadingPopup);
    engine::Task<> RevealStage(MiniGameActionModel userAction);
    engine::Task<> OnPrizeSelected(MiniGameActionModel userAction);
    void ApplyAction(const MiniGameActionModel& userAction);
    /// Runs a send that nobody awaits, reporting how it failed.
    void Start(engine::Task<> send, std::string_view what);
    engine::Ref<engine::Node> PopupRoot() const;

    static inline std::shared_ptr<MiniGamesController> _instance;

    mutable std::shared_ptr<IQuorvalePopupRef> _popup;
    bool _openMiniGamePopup = false;
    std::shared_ptr<app::QuorvaleRemoteAssetManager> _remoteAssetManager;
    std::shared_ptr<QuorvaleRestClient> restClient;
    std::optional<engine::TaskCompletionSource<>> _openMiniGameTask;
};

} // namespace zuviva
