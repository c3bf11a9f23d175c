/*
 * Runs the mini-game on the client: it picks the transport, sends the player's actions, applies
 * the replies to the shared `MiniGameModel` and shows the popup. An opening starts in
 * `OpenMiniGamePopup`, which asks for the progress and waits; the reply reaches
 * `OnMiniGameCommandReceived`, which restarts the expiry check, loads the template and texts,
 * shows the view and settles the wait. Actions leave through `SendUserAction` and come back
 * through `OnPlayerAction`, which changes the model and raises its events for the views.
 * `Initialize` must run first, as it creates the single instance.
 */
#include "features/minigames/controllers/MiniGamesController.h"

#include "assets/app/QuorvaleRemoteAssetManager.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/rest/QuorvaleRestClient.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/content/ContentSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "features/framework/host/adapter/GameAdapter.h"
#include "features/minigames/comms/MiniGameRestImpl.h"
#include "features/minigames/comms/MiniGameSocketImpl.h"
#include "features/minigames/comms/SocketDataExtensionMethods.h"
#include "features/minigames/views/MiniGameBoxes.h"
#include "features/minigames/views/MiniGameStages.h"
#include "features/minigames/views/MiniGameView.h"
#include "features/minigames/views/MiniGameWidgets.h"

#include <fmt/format.h>

#include <cmath>

namespace zuviva {

namespace {

GameAdapter& Adapter() {
    auto adapter = GameAdapter::Instance();
    if (!adapter)
        throw std::logic_error("The mini-games need the app's game adapter");
    return *adapter;
}

// Texts may carry a line break as two characters, a backslash and an n; each pair becomes one real
// line break. The search goes on one character further because the replacement is one character
// long.
std::string ReplaceEscapedLineBreaks(std::string text) {
    for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

} // namespace

void MiniGamesController::Initialize(bool useSocket, std::string miniGameHost, std::string miniGameDp,
                                     std::string loginHost, std::string loginDp) {
    // The old controller goes first, so its waits are cancelled and its socket destroyed before a
    // new transport registers commands for the same codes.
    Release();
    _instance = engine::Object::Create<MiniGamesController>(useSocket, std::move(miniGameHost), std::move(miniGameDp),
                                                            std::move(loginHost), std::move(loginDp));
}

void MiniGamesController::Release() {
    // Emptied before `Destroy`, so `_instance` no longer points to a controller that is being
    // taken down.
    if (auto previous = std::exchange(_instance, nullptr))
        previous->Destroy();
}

MiniGamesController::MiniGamesController(bool useSocket, std::string miniGameHost, std::string miniGameDp,
                                         std::string loginHost, std::string loginDp)
    : _remoteAssetManager(engine::Object::Create<app::QuorvaleRemoteAssetManager>()) {
    // The login client needs both values. Without it the mini-game still runs, but the
    // not-enough-gems offer throws.
    if (!loginHost.empty() && !loginDp.empty())
        restClient = std::make_shared<QuorvaleRestClient>(std::move(loginHost), std::move(loginDp));
    if (useSocket)
        comms = engine::Object::Create<MiniGameSocketImpl>();
    else
        comms = engine::Object::Create<MiniGameRestImpl>(std::move(miniGameHost), std::move(miniGameDp));
}

// Ends what still waits on this controller: the expiry check, the socket transport and a pending
// opening.
void MiniGamesController::OnDestroyed() {
    CancelExpirationCheck();
    if (auto socket = std::dynamic_pointer_cast<MiniGameSocketImpl>(comms))
        socket->Destroy();
    CancelOpening();
}

// Clears a closed popup even from this const method, so callers get a popup that is open or null,
// never a stale one.
std::shared_ptr<IQuorvalePopupRef> MiniGamesController::MiniGamePopupRef() const {
    // A popup that closed, whoever closed it, is no popup.
    if (_popup && !_popup->GameObject())
        _popup.reset();
    return _popup;
}

void MiniGamesController::CloseMiniGamePopup() {
    // The local pointer keeps the popup alive through `Close`, whatever happens to `_popup`
    // meanwhile.
    if (auto popup = MiniGamePopupRef())
        popup->Close();
    _popup.reset();
}

engine::Ref<engine::Node> MiniGamesController::PopupRoot() const {
    auto popup = MiniGamePopupRef();
    return popup ? popup->GameObject() : engine::Ref<engine::Node>{};
}

// Lets a request run with nobody waiting for it. A cancellation ends it quietly; any other
// exception is reported under the name in `what`, as no caller is left to catch it.
void MiniGamesController::Start(engine::Task<> send, std::string_view what) {
    // Captures nothing and takes its values as parameters: the lambda object is gone after this
    // statement, while parameters live on in the coroutine.
    std::ignore = [](engine::Task<> running, std::string name) static -> engine::Task<> {
        try {
            co_await running;
        } catch (const engine::TaskCanceled&) {
        } catch (const std::exception& error) {
            Bg::ReportError(fmt::format("[MiniGame] {} failed: {}", name, error.what()));
        }
    }(std::move(send), std::string(what));
}

engine::Task<> MiniGamesController::SendMiniGameGetActivePlansCommand() {
    co_await comms->GetActivePlans();
}

engine::Task<> MiniGamesController::SendMiniGameGetUserPlanProgressCommand(PlanType type, bool openPopup) {
    // The reply does not say whether a popup was wanted, so the wish is kept here until
    // `OnMiniGameCommandReceived` takes it. It is set before sending, and each new request
    // replaces it: the refresh after a quit sets false.
    _openMiniGamePopup = openPopup;
    co_await comms->GetUserPlanProgress(type);
}

// Asks for the progress with the popup wanted, then copies the gems balance to the player model.
engine::Task<> MiniGamesController::SendNACommandAndCacheDisplayedGems() {
    const auto& model = MiniGameModel::Instance();
    co_await SendMiniGameGetUserPlanProgressCommand(model->Plan, true);
    // Read after the wait, because the reply is what writes the new balance.
    if (Bg::instance().HasM() && Bg::M().player)
        Bg::M().player->DisplayedGemsBalance = model->SecondaryItemCurrency.balance;
}

// Returns without waiting for the result. Nothing in the model changes until the reply reaches
// `OnPlayerAction`.
void MiniGamesController::SendUserAction(PlanType type, UserAction userAction) {
    Start(comms->UserPlay(type, userAction), "The mini-game action");
}

// Picks the currency by the kind of plan. A collectibles plan has no payment, so nothing is sent
// for it.
void MiniGamesController::SendStartPayment() {
    switch (MiniGameModel::Instance()->Plan) {
    case PlanType::Ticket:
        SendTicketPlanPayment();
        break;
    case PlanType::Lobby:
        SendLobbyPlanPayment();
        break;
    case PlanType::Collectibles:
        break;
    }
}

void MiniGamesController::SendLobbyPlanPayment() {
    const auto& model = *MiniGameModel::Instance();
    // The cooldown end and the clock are compared in whole units: an end of 1000 at 1000 leaves 0
    // and pays with the main currency, while at 999 one is left and the secondary currency is
    // used.
    if (model.CooldownEndDate() - MiniGameModel::UnixTimestamp() < 1)
        SendPayWithMainCurrency();
    else
        SendPayWithSecondaryCurrency();
}

void MiniGamesController::SendTicketPlanPayment() {
    const auto& tickets = MiniGameModel::Instance()->MainCurrency;
    // Asks for at least one ticket even when the fee is 0. With a fee of 5, a balance of 3 falls
    // back to gems and a balance of 5 pays with tickets.
    if (tickets.balance < 1 || tickets.balance < tickets.entryFeeThreshold)
        SendPayWithSecondaryCurrency();
    else
        SendPayWithMainCurrency();
}

// Serves lobby plans as well, so `PAY_WITH_TICKETS` also stands for a lobby play after its
// cooldown.
void MiniGamesController::SendPayWithMainCurrency() {
    SendUserAction(MiniGameModel::Instance()->Plan, UserAction::PAY_WITH_TICKETS);
}

void MiniGamesController::SendPayWithSecondaryCurrency() {
    const auto& model = *MiniGameModel::Instance();
    // A balance equal to the fee is enough. A smaller one shows the offer and sends no action to
    // the server.
    if (model.SecondaryItemCurrency.balance < model.SecondaryItemCurrency.entryFeeThreshold) {
        CreateInsufficientFundsIMSPopup(model.SecondaryItemCurrency.entryFeeThreshold);
        return;
    }
    SendUserAction(model.Plan, UserAction::PAY_WITH_GEMS);
}

// Checks the price against the client's own balance first, so a revive the player cannot pay leads
// to the offer and sends nothing. A null model is ignored.
void MiniGamesController::SendRevive(ModelPtr model) {
    if (!model)
        return;
    const int cost = model->GetRevivalCost();
    if (model->SecondaryItemCurrency.balance < cost) {
        CreateInsufficientFundsIMSPopup(cost);
        return;
    }
    SendUserAction(model->Plan, UserAction::REVIVE);
}

void MiniGamesController::SendAwardGems(int gemsAmount) {
    Start(comms->AwardGemsCheat(MiniGameModel::Instance()->Plan, gemsAmount), "The gems cheat");
}

void MiniGamesController::SendAwardTickets(int ticketsNumber) {
    // Names the ticket plan outright, where the other cheats go to the model's current plan.
    Start(comms->AwardTicketsCheat(PlanType::Ticket, ticketsNumber), "The tickets cheat");
}

void MiniGamesController::SendPurgeUserPlan() {
    Start(comms->PurgeUserPlanCheat(MiniGameModel::Instance()->Plan), "The purge cheat");
}

void MiniGamesController::SendSkipStages(int stageId) {
    Start(comms->SkipStagesCheat(MiniGameModel::Instance()->Plan, stageId), "The skip-stages cheat");
}

void MiniGamesController::SendSkipTiers(int tierId) {
    Start(comms->SkipTiersCheat(MiniGameModel::Instance()->Plan, tierId), "The skip-tiers cheat");
}

void MiniGamesController::CreateInsufficientFundsIMSPopup(std::int64_t fee) {
    // Checked here because `SendDynamicIMSTrigger` uses the client without a test, and a throw at
    // this point reaches the caller directly.
    if (!restClient)
        throw std::logic_error("Login server rest client was not initialized.");
    const auto& model = *MiniGameModel::Instance();
    const int level = Adapter().GetUserData().Level;
    // Passes on the gems that are missing: a fee of 50 with a balance of 20 gives 30. Coins, wins,
    // losses and games played go out as 0.
    Start(SendDynamicIMSTrigger(std::string(MiniGameModel::TRIGGER_INSUFFICIENT_GEMS_BALANCE), 0, level, 0, 0, 0,
                                fee - model.SecondaryItemCurrency.balance, true),
          "The not-enough-gems offer");
}

engine::Task<> MiniGamesController::SendDynamicIMSTrigger(std::string eventID, std::int64_t coinBalance, int userLv,
                                                          int consecutiveWins, int consecutiveLosses, int gamesPlayed,
                                                          std::int64_t missingGems, bool deleteAfterTriggering) {
    // The missing gems are written as a string, unlike the other counts, which stay numbers.
    auto request = engine::Json::Object({{"eId", eventID},
                                         {"cBe", coinBalance},
                                         {"lel", userLv},
                                         {"wIRs", consecutiveWins},
                                         {"lIRs", consecutiveLosses},
                                         {"nGSn", gamesPlayed},
                                         {"mSRv", std::to_string(missingGems)}});
    // An own pointer keeps the client alive until the reply is in.
    auto client = restClient;
    const auto reply =
        co_await client->SendRequest(std::string(REST_COMMAND_GET_IMS_EVENT), std::move(request), {}, true);
    if (!reply || reply->node.IsNull()) {
        engine::LogWarning("[MiniGame] The not-enough-gems offer came back without a reply");
        co_return;
    }
    const auto* events = reply->node.Find("ims");
    // The event must be added before it is triggered below. A reply without a usable "ims" object
    // adds an empty one, and the trigger still follows.
    Adapter().AddIMSEvent(events && events->IsObject() ? *events : engine::Json::Object());
    SendIMSTrigger(eventID, deleteAfterTriggering);
}

void MiniGamesController::SendIMSTrigger(const std::string& eventID, bool deleteAfterTriggering) {
    Adapter().TriggerIMSEvent(eventID, deleteAfterTriggering);
}

engine::Task<> MiniGamesController::OpenMiniGamePopup() {
    // A later opening takes the place of an earlier one, which then ends as cancelled rather than waiting for ever.
    if (_openMiniGameTask)
        _openMiniGameTask->SetCanceled();
    // A fresh source for this opening, since the earlier one has been cancelled and cannot be
    // waited on again.
    _openMiniGameTask.emplace();
    // Taken before the request starts, so this call goes on waiting for its own task even if a
    // later opening replaces `_openMiniGameTask`.
    auto wait = _openMiniGameTask->GetTask();
    Start(SendMiniGameGetUserPlanProgressCommand(MiniGameModel::Instance()->Plan, true), "The mini-game progress");
    co_await wait;
}

void MiniGamesController::CancelOpening() {
    if (_openMiniGameTask)
        _openMiniGameTask->SetCanceled();
}

// Takes a progress reply after the model has been filled. A bad status just cancels the opening; a
// good one restarts the expiry check, opens the popup if one was asked for, and then refreshes the
// views.
engine::Task<> MiniGamesController::OnMiniGameCommandReceived(ModelPtr model, bool isStatusOK) {
    if (!isStatusOK) {
        CancelOpening();
        co_return;
    }
    // Settles whatever waited for this reply, also when the opening below fails.
    auto waiter = _openMiniGameTask;
    // Works on a copy taken at the start, so an opening begun during the loading below is not
    // settled by this reply.
    engine::ScopeGuard settle([waiter]() mutable {
        if (waiter)
            waiter->SetResult();
    });
    auto source = std::make_shared<engine::CancellationSource>();
    // The earlier check is stopped first, or two of them would wait for the same end date and each
    // would call `OnExpired`.
    CancelExpirationCheck();
    expirationCheckTokenSource = source;
    // Comes before the opening on purpose: for a plan that is already over, `OnExpired` clears
    // `_openMiniGamePopup`, and the branch below then opens nothing.
    std::ignore = ExpirationCheck(source);
    // Taken and cleared in one step, so one request opens one popup and a later refresh does not
    // open another.
    if (std::exchange(_openMiniGamePopup, false)) {
        try {
            co_await OpenMiniGame(model, true);
        } catch (const engine::TaskCanceled&) {
            throw;
        } catch (const std::exception& error) {
            // A failed opening ends its waiter as cancelled and is reported here; the refresh
            // below still runs.
            if (waiter)
                waiter->SetCanceled();
            Bg::ReportError(fmt::format("[MiniGameLoading] {}", error.what()));
        }
    }
    model->onRefreshModel.Raise();
}

// Waits until the end date has passed, then calls `OnExpired` once. Holding the source by value
// keeps it alive for the whole wait.
engine::Task<> MiniGamesController::ExpirationCheck(std::shared_ptr<engine::CancellationSource> source) {
    const auto token = source->Token();
    if (!IsExpired()) {
        try {
            co_await engine::Until([this] { return IsExpired(); }, token);
        } catch (const engine::TaskCanceled&) {
            // A newer progress reply or the controller's end stopped this check, so the plan must
            // not be treated as over.
            co_return;
        }
    }
    OnExpired();
}

void MiniGamesController::OnExpired() {
    // A press that asked to open an ended plan is told so, as a player whose game the end closes is.
    const bool opening = std::exchange(_openMiniGamePopup, false);
    MiniGameModel::Instance()->CallOnExpiration();
    // Read before closing, because `CloseMiniGamePopup` clears the popup and the message below
    // depends on it.
    const bool shown = bool(MiniGamePopupRef());
    if (shown)
        CloseMiniGamePopup();
    if (shown || opening)
        Adapter().ShowMessagePopup(std::string(EXPIRATION_MESSAGE));
}

// The pointer is emptied before cancelling, so a second call does nothing.
void MiniGamesController::CancelExpirationCheck() {
    if (auto source = std::exchange(expirationCheckTokenSource, nullptr))
        source->Cancel();
}

// The plan type plays no part: any active plan in the model counts.
bool MiniGamesController::HasActiveMiniGame(PlanType) const {
    return MiniGameModel::Instance()->ActivePlan.has_value();
}

// Rounds to the nearest second, so 1499 milliseconds give 1 and 1500 give 2.
std::int64_t MiniGamesController::GetCurrentUnixTimestamp() {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(engine::Time::UtcMilliseconds()) / 1000.0));
}

// The end date is in seconds and is itself already past the plan: at exactly `EndDate` this is
// true.
bool MiniGamesController::IsExpired() const {
    return GetCurrentUnixTimestamp() >= MiniGameModel::Instance()->EndDate;
}

// Maps one step's progress from 0 to 1 onto its share of a longer bar, with parts counted from 1.
// Halfway through part 2 of 2 gives (1 + 0.5) / 2 = 0.75. An empty sink gives an empty callback.
ProgressCallback MiniGamesController::ProgressSplit(ProgressCallback sink, int usingPart, int totalParts) {
    if (!sink)
        return {};
    return [sink = std::move(sink), usingPart, totalParts](float progress) {
        sink((static_cast<float>(usingPart - 1) + progress) / static_cast<float>(totalParts));
    };
}

// Gives no value, rather than an empty text, when the sentence is unknown, so a caller can tell
// the two apart.
std::optional<std::string> MiniGamesController::AssistantSentence(const MiniGameModel& model,
                                                                  const std::string& sentenceId) {
    const auto key = fmt::format(fmt::runtime(ASSISTANT_TEXT_KEY), sentenceId);
    const auto found = model.assistantText.find(key);
    if (found == model.assistantText.end()) {
        engine::LogWarning("[MiniGame] The narrator texts have no sentence {}", key);
        return std::nullopt;
    }
    return found->second;
}

// Wraps the loading so that a failure at any step takes the overlay down and then goes on to the
// caller. The clean-up tests the adapter itself instead of calling `Adapter()`, whose throw would
// hide the first error.
engine::Task<> MiniGamesController::OpenMiniGame(ModelPtr model, bool showLoadingPopup) {
    try {
        co_await LoadAndShow(model, showLoadingPopup);
    } catch (...) {
        // The loading overlay never outlives a failed opening.
        if (showLoadingPopup)
            if (auto adapter = GameAdapter::Instance())
                adapter->CloseLoading();
        throw;
    }
}

engine::Task<> MiniGamesController::LoadAndShow(ModelPtr model, bool showLoadingPopup) {
    ProgressCallback sink;
    if (showLoadingPopup) {
        Bg::Report("[MiniGameLoading] Showing loading popup for mini game");
        sink = Adapter().ShowLoading();
    }
    // The template fills the first half of the loading bar and the texts the second.
    const auto view = co_await GetMiniGameFromAssetBundle(model, false, ProgressSplit(sink, 1, 2));
    // Empty both when the bundle did not load and when it holds no usable template.
    if (!view)
        throw std::runtime_error("No mini game view template could be loaded");
    co_await GetAssistantText(model, false, ProgressSplit(sink, 2, 2));
    if (model->assistantText.empty())
        throw std::runtime_error("No mini game assistant text");
    Bg::Report("[MiniGameLoading] Showing mini game");
    // Kept in `_popup` before the view is looked up, so the popup can be found and closed from now
    // on.
    _popup = Adapter().ShowOverlay({}, true, *view);
    if (!_popup)
        throw std::runtime_error("The mini game's overlay did not open");
    auto content = _popup->Content();
    auto root = content ? content->GetComponentInChildren<MiniGameView>(true) : nullptr;
    if (!root)
        throw std::runtime_error("No MiniGameView component on mini game popup");
    // The view gets its model while the loading overlay is still up, so the player does not see it
    // unfilled.
    root->SetModel(model);
    if (showLoadingPopup)
        Adapter().CloseLoading();
}

// Returns the name of the plan's view template, downloading the bundle if the cached name no
// longer serves. A failed download is reported and gives no value; it does not throw.
engine::Task<std::optional<std::string>>
MiniGamesController::GetMiniGameFromAssetBundle(ModelPtr model, bool ignoreCache, ProgressCallback onProgress) {
    if (!ignoreCache)
        if (const auto found = model->ViewTemplateDictionary.find(model->Plan);
            found != model->ViewTemplateDictionary.end()) {
            // The model outlives a window, whose library held the bundle: a new window fetches it again.
            auto* app = engine::Application::Current();
            // The cached name alone is enough when the library cannot be asked, which is the case
            // with a custom `addContentSource` or no running application.
            if (addContentSource || !app || app->Library().Has(found->second))
                co_return found->second;
        }
    auto loader = _remoteAssetManager;
    auto [bundle, error] =
        co_await loader->LoadAssetBundle(model->assetBundlePath, 0, true, onProgress, Adapter().GetCdnBasePath());
    if (!bundle) {
        Bg::ReportError(fmt::format("Failed getting minigame asset bundle. {}", error));
        co_return std::nullopt;
    }
    std::optional<std::string> first;
    // Takes the first XML file in the bundle's own order, leaving out "sprites.xml", and drops the
    // extension: "board.xml" gives "board". With several such files, their order decides.
    for (const auto& file : bundle->Files())
        if (file.ends_with(".xml") && file != "sprites.xml") {
            first = file.substr(0, file.size() - 4);
            break;
        }
    if (!first)
        co_return std::nullopt;
    // The source is handed over before the name is cached, so a cached name is one whose bundle
    // has been added.
    if (addContentSource)
        addContentSource(bundle);
    else if (auto* app = engine::Application::Current())
        app->Library().AddSource(std::make_shared<engine::BundleSource>(bundle));
    model->ViewTemplateDictionary[model->Plan] = *first;
    co_return first;
}

// The texts stay in the model, and a map that is not empty counts as loaded. A failed load throws,
// as the opening cannot go on without them.
engine::Task<> MiniGamesController::GetAssistantText(ModelPtr model, bool ignoreCache, ProgressCallback onProgress) {
    if (!ignoreCache && !model->assistantText.empty())
        co_return;
    auto loader = _remoteAssetManager;
    const auto reply =
        co_await loader->LoadJSON(model->assistantTextPath, true, Adapter().GetCdnBasePath(), {}, onProgress);
    // A reply that says nothing about success counts as failed.
    if (!reply.success.value_or(false) || !reply.node.IsObject())
        throw std::runtime_error("Failed getting minigame assistant text.");
    for (const auto& [key, value] : reply.node.Members()) {
        if (model->assistantText.contains(key))
            throw std::runtime_error(fmt::format("The mini game assistant text {} is given twice", key));
        model->assistantText.emplace(key, ReplaceEscapedLineBreaks(value.AsString()));
    }
}

// A missing image gives null and no exception, so the caller must be ready for an empty picture.
engine::Task<std::shared_ptr<const engine::Sprite>> MiniGamesController::GetSpriteFromCDN(std::string cdnPath) {
    auto loader = _remoteAssetManager;
    const auto image = co_await loader->LoadSprite(std::move(cdnPath), {}, Adapter().GetCdnBasePath(), false);
    if (!image)
        co_return nullptr;
    co_return std::make_shared<const engine::Sprite>(image->Sprite());
}

// Opens the game first if no popup is up. The popup is looked up again afterwards, since it may
// have closed or never opened, and then there is no window to show.
engine::Task<> MiniGamesController::OpenMiniGameInfo(ModelPtr model, bool showLoadingPopup) {
    if (!MiniGamePopupRef())
        co_await OpenMiniGame(model, showLoadingPopup);
    auto root = PopupRoot();
    if (!root)
        co_return;
    if (auto info = root->GetComponentInChildren<MiniGameInfoView>(true))
        info->OpenInfoWindow();
}

void MiniGamesController::OnPlansMessageReceived(std::optional<PlanType>) {
    // The model exists from its first use, so the progress request that waits for its absence never goes out.
}

// Applies an action's reply in a fixed order: balances, lives, state and prompts first, then what
// the action itself brings. Listeners to the later events thus find the numbers already updated. A
// negative balance or life count means none was given, and the model keeps its own.
void MiniGamesController::OnPlayerAction(MiniGameActionModel a) {
    const auto& m = MiniGameModel::Instance();
    // An invalid action carries at most new prompts; balances and state are left alone.
    if (a.ActionType == UserAction::INVALID) {
        if (!a.Assistant.empty())
            m->SetAssistant(std::move(a.Assistant));
        return;
    }
    // An unchanged balance raises no update. The second argument is false for a collect and true
    // for the other actions.
    if (a.SecondaryItemCurrency >= 0 && a.SecondaryItemCurrency != m->SecondaryItemCurrency.balance)
        m->UpdateItemCurrencyBalance(a.SecondaryItemCurrency, a.ActionType != UserAction::COLLECT);
    if (a.MainCurrency >= 0 && a.MainCurrency != m->MainCurrency.balance)
        m->UpdateMainCurrencyBalance(a.MainCurrency);
    if (a.RevivesLeft >= 0) {
        m->RevivesLeft = a.RevivesLeft;
        m->onLivesChanged.Raise();
    }
    // A completed tier is kept: later actions do not overwrite that state here.
    if (m->State != MiniGameModel::MINIGAME_STATE_COMPLETED_TIER)
        m->SetState(a.State);
    Bg::Report(fmt::format("[MiniGame] Action: {}", SocketDataExtensionMethods::ActionName(a.ActionType)));
    // Copied, not moved, because `a` is still handed on below. An action without prompts clears
    // the old ones.
    m->SetAssistant(a.Assistant);
    switch (a.ActionType) {
    case UserAction::COLLECT: {
        // The tickets come from the tier goods held in the model, not from the reply. They are
        // added up to the capacity: a balance of 8 with 5 won and a limit of 10 ends at 10.
        if (const auto tickets = m->TierGoods.GetGood(TypeCodeOf(GoodKind::Ticket))) {
            const auto balance =
                std::min<std::int64_t>(m->MainCurrencyMaxCapacity, m->MainCurrency.balance + tickets->Quantity);
            m->UpdateMainCurrencyBalance(balance);
        }
        m->onPrizesCollected.Raise();
        break;
    }
    case UserAction::PAY_WITH_GEMS:
    case UserAction::PAY_WITH_TICKETS:
        m->SetGoods(std::move(a.WonGoods), std::move(a.OtherGoods));
        break;
    case UserAction::PLAY_NEXT_STAGE:
        // The reveal waits for the box to open, so it runs on its own and takes the action with
        // it. Until then the model keeps the goods of the stage just played.
        std::ignore = RevealStage(std::move(a));
        break;
    case UserAction::REVIVE:
        // The new boxes are in the model before the event, so the views that answer it can show
        // them.
        m->SetGoods(std::move(a.WonGoods), std::move(a.OtherGoods));
        m->onGameRevived.Raise();
        Bg::Report(fmt::format("[MiniGame] Revives left: {}", m->RevivesLeft));
        break;
    case UserAction::QUIT:
        // Reads the progress again from the server, without opening a popup.
        Start(SendMiniGameGetUserPlanProgressCommand(m->Plan, false), "The mini-game progress");
        break;
    case UserAction::INVALID:
        break;
    }
}

// Needs an open popup with its prize boxes. Without them, or if the box reports that it was not
// revealed, the rest of the action is not applied.
engine::Task<> MiniGamesController::RevealStage(MiniGameActionModel a) {
    auto root = PopupRoot();
    if (!root)
        co_return;
    auto boxes = root->GetComponentInChildren<MiniGamePrizeBoxesView>();
    if (!boxes) {
        engine::LogWarning("[MiniGame] No prize boxes are shown for the stage's reveal");
        co_return;
    }
    const bool revealed = co_await boxes->OnBoxOpened();
    if (revealed)
        co_await OnPrizeSelected(std::move(a));
}

// Finishes a stage once its box is open. The model still holds the played stage's goods here, and
// they decide between losing, finishing the tier and going on.
engine::Task<> MiniGamesController::OnPrizeSelected(MiniGameActionModel a) {
    const auto& m = MiniGameModel::Instance();
    // A losing box ends the game before the tier goods are updated, so the action's tier goods are
    // not taken over.
    if (MiniGameGoodsUtilities::IsFakeFailItem(m->NextStageWonGoods)) {
        m->CallOnDisqualify();
        co_return;
    }
    m->UpdateTierGoods(std::move(a.TierGoods));
    // Tested after the tier goods are updated, so the final prize is counted. No further boxes are
    // set, as no stage follows.
    if (m->IsLastStage()) {
        m->CallOnFinalLevelCompleted();
        co_return;
    }
    // The avatar finishes its move before the stage event and the new boxes, so the next stage
    // does not appear ahead of it. With no popup or avatar the step is skipped.
    if (auto root = PopupRoot())
        if (auto avatar = root->GetComponentInChildren<MiniGameAvatar>())
            co_await avatar->MoveAvatar();
    m->onMaxStageUpdated.Raise();
    m->SetGoods(std::move(a.WonGoods), std::move(a.OtherGoods));
}

} // namespace zuviva
