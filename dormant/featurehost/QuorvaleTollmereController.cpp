/*
 * Runs the Tollmere feature on host adapters: the constructor wires up comms, asset loading and
 * the base feature, and message handlers put what arrives into the model and raise change events.
 * Opening a popup goes through `PrepareContent`, which loads the skin and fetches two content
 * containers once and then reuses them. The popup is shown by the host's popup adapter, and its
 * handles are kept until `ExitFeature`. Offers are requested over a REST client of their own.
 * Adapters are optional, so most requests check theirs first.
 */
#include "dormant/featurehost/QuorvaleTollmereController.h"

#include "comms/rest/QuorvaleRestClient.h"
#include "dormant/assets/framework/QuorvaleRemoteAssetManager.h"
#include "dormant/featurehost/FrameworkGameAdapter.h"
#include "dormant/featurehost/QuorvaleBgFeatureCommander.h"
#include "dormant/featurehost/TollmereRestComms.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "features/framework/host/support/SharedContentContainer.h"
#include "features/tollmere/models/TollmereContentContainer.h"
#include "features/tollmere/views/TollmereLoungeViews.h"
#include "features/tollmere/views/TollmerePopup.h"
#include "ui/popups/base/CloseButton.h"
#include "ui/popups/manager/BgPopupManager.h"

#include <fmt/format.h>

#include <stdexcept>

namespace zuviva {

namespace {

/// Keeps the one framework-hosted controller alive; the app never fills it.
std::shared_ptr<QuorvaleTollmereController>& Hosted() {
    // Built on first use; returning a reference lets `Initialize` put the controller in.
    static std::shared_ptr<QuorvaleTollmereController> controller;
    return controller;
}

// The client and the adapter are held by value, so both stay alive until the reply arrives even if
// the controller goes first.
engine::Task<> PostIms(std::shared_ptr<QuorvaleRestClient> client, engine::Json body,
                       std::shared_ptr<IIMSGameAdapter> ims) {
    auto reply = co_await client->SendRequest(std::string(QuorvaleTollmereController::REST_IMS_ENDPOINT),
                                              std::move(body), {}, true);
    // A failed request is dropped: the offer simply does not come.
    if (reply && reply->Success() && ims)
        ims->AddIMSEvent(reply->node);
}

} // namespace

// Asks the current controller at each call, so the feature follows a skin that is loaded later.
// Until then the result is null and sounds requested by name are skipped.
std::shared_ptr<const FeatureSkin> QuorvaleTollmereFeature::featureSkin() const {
    auto controller = BaseTollmereController::Instance();
    return controller ? controller->skin() : nullptr;
}

// The first controller wins; a later call logs an error and leaves it untouched. `restHost` serves
// the feature's own commands, `imsHost` the offer requests.
void QuorvaleTollmereController::Initialize(TollmereHostAdapters adapters, std::string imsHost, std::string restHost) {
    if (BaseTollmereController::Instance()) {
        engine::LogError("{}", ALREADY_INITIALIZED_ERROR);
        return;
    }
    auto comms = std::make_shared<TollmereRestComms>(std::move(restHost));
    Hosted() =
        engine::Object::Create<QuorvaleTollmereController>(std::move(adapters), std::move(imsHost), std::move(comms));
}

// The body reads `_adapters` and not the parameter, which has been moved from by then.
QuorvaleTollmereController::QuorvaleTollmereController(TollmereHostAdapters adapters, std::string imsHost,
                                                       std::shared_ptr<ITollmereCommunications> comms)
    : _adapters(std::move(adapters)), _ownedComms(std::move(comms)) {
    // If a commander already exists it stays in place, with the adapter it was first given.
    QuorvaleBgFeatureCommanderImpl::Initialize(_adapters.comms);
    _remoteAssetManager = engine::Object::Create<framework::QuorvaleRemoteAssetManager>(
        _adapters.general ? _adapters.general->GetCdnBasePath() : std::string());
    _baseFeature = std::make_shared<QuorvaleTollmereFeature>(_adapters.goods, _adapters.sounds, _adapters.general,
                                                             _adapters.comms);
    _imsRestClient = std::make_shared<QuorvaleRestClient>(std::move(imsHost), std::string());
    // The token comes from the scene's `GameAdapter` and not from the adapters passed in. It is
    // read once here, and skipped when no such component is alive.
    if (auto adapter = framework::GameAdapter::Instance().Lock())
        QuorvaleRestClient::SetLoginToken(adapter->GetLoginToken());
    // The base class gets a plain pointer, so `_ownedComms` must hold the object for as long as it
    // is in use.
    SetComms(_ownedComms.get());
}

bool QuorvaleTollmereController::isPrisonAdAvailable() {
    return _adapters.ads && _adapters.ads->IsRewardedVideoAdAvailable(std::string(BANNER_TOLLMERE_PRISON_VIDEO_BUTTON));
}

void QuorvaleTollmereController::WatchPrisonAd() {
    if (_adapters.ads)
        _adapters.ads->PlayRewardedVideoAd(std::string(BANNER_TOLLMERE_PRISON_VIDEO_BUTTON));
}

// Offers no sprite: the callback runs with null before this returns false. The avatar is shown as
// a view through `SetUserAvatar` instead.
bool QuorvaleTollmereController::GetUserImage(std::function<void(std::shared_ptr<const engine::Sprite>)> callback) {
    if (callback)
        callback(nullptr);
    return false;
}

// Prefers the feature's own avatar view and falls back to the shared one. Both containers are
// filled by `GetContentContainers`, so before that has run nothing is created.
void QuorvaleTollmereController::SetUserAvatar(const engine::Ref<engine::Node>& container) {
    std::string avatar;
    if (_tollmereContentContainer)
        avatar = _tollmereContentContainer->AvatarView();
    if (avatar.empty() && _sharedContentContainer)
        avatar = _sharedContentContainer->AvatarView();
    if (avatar.empty() || !container)
        return;
    auto view = Library().Instantiate(avatar, container);
    // The new view is only a template instance; the host fills in the player's picture.
    if (view && _adapters.general)
        _adapters.general->InitializePlayerAvatar(view);
}

void QuorvaleTollmereController::OnAwardDataReceived(std::shared_ptr<AwardDataModel> model) {
    if (!model) {
        baseFeature()->ReportEvent("TopicalActivityController --> OnAwardDateReceived --> model is null", {});
        return;
    }
    // The model is stored before the event is raised, so listeners that read it see the new data.
    tollmereModel().awardData = std::move(model);
    onAwardDataChanged.Raise();
    // Requests only what is still missing, so further award data does not ask again once the table
    // configuration and the plan are there.
    if (!tollmereModel().tableConfigs && comms())
        comms()->SendGetTableConfigCommand();
    if (!activePlan() && comms())
        comms()->SendGetTollmerePlanCommand();
}

void QuorvaleTollmereController::OnPlanProgressMessageReceived(std::shared_ptr<TollmereProgressModel> model) {
    if (!model) {
        // No progress will follow a null model, so the host's loading view is taken down here.
        if (_adapters.popups)
            _adapters.popups->CloseLoading();
        return;
    }
    UpdateProgress(std::move(model));
    // Progress also arrives while the popup is up or when nobody asked for it; then only the model
    // is updated.
    if (!_shouldOpenPopup || _tollmerePopup)
        return;
    auto self = std::static_pointer_cast<QuorvaleTollmereController>(SharedFromThis());
    // The lambda captures nothing because its closure is gone before the coroutine ends. The
    // controller comes in as a parameter, which the coroutine keeps and so holds alive.
    std::ignore = [](std::shared_ptr<QuorvaleTollmereController> host) static -> engine::Task<> {
        // Progress has just arrived, so it is not requested again; asking here could lead straight
        // back into this handler.
        co_await host->OpenPopup({}, QuorvalePopupAddMode::AddToQueueEnd, false);
        // The wish to open is dropped only once a popup exists. After a failed attempt the next
        // progress message tries again.
        if (host->_tollmerePopup)
            host->_shouldOpenPopup = false;
    }(std::move(self));
}

// Adds to the amount held locally: 5 dice and 3 awarded rolls give 8. Without progress there is
// nothing to add to, and the award is ignored.
void QuorvaleTollmereController::OnAwardedTollmereRollsMessageReceived(
    std::shared_ptr<TollmereAwardedRollModel> model) {
    auto current = progress();
    if (!model || !current)
        return;
    current->diceAmount += model->awardedRolls;
    onDicesAmountChanged.Raise();
}

void QuorvaleTollmereController::ExitFeature() {
    BaseTollmereController::ExitFeature();
    _tollmerePopup = {};
    // The member is emptied before `Close` runs, so if closing leads back here, the second pass
    // finds no popup to close.
    if (auto popup = std::exchange(_popupRef, nullptr))
        popup->Close();
}

void QuorvaleTollmereController::TriggerIms(int imsEventTrigger) {
    // The false keeps the event from being deleted after it has been triggered.
    if (_adapters.ims)
        _adapters.ims->TriggerIMSEvent(std::to_string(imsEventTrigger), false);
}

void QuorvaleTollmereController::CheckImsTollmereRolls() {
    GetIMSData("33", 0);
}

// Sends the shortfall, and only when there is one: a cost of 50 with a balance of 30 sends 20,
// while a balance of 50 sends nothing.
void QuorvaleTollmereController::CheckImsTollmereGems() {
    if (gemBalance() < prisonGemCost())
        GetIMSData("34", prisonGemCost() - gemBalance());
}

void QuorvaleTollmereController::OpenInfo() {
    std::ignore = OpenInfoPopup(QuorvalePopupAddMode::ShowImmediatelyOverCurrent);
}

// Sends the request without waiting for it; an offer in a successful reply reaches the host
// through `AddIMSEvent`. The amount travels as text, not as a number.
void QuorvaleTollmereController::GetIMSData(std::string eventId, std::int64_t missingGems) {
    auto body = engine::Json::Object();
    body.Set("eId", std::move(eventId));
    body.Set("mSRv", std::to_string(missingGems));
    std::ignore = PostIms(_imsRestClient, std::move(body), _adapters.ims);
}

// Adds up the rolls among the goods and raises a single change event for the total, so entries of
// 5 and 3 add 8 at once. Null goods count as having no rolls, and `_dontUpdateRolls` turns the
// whole update off.
void QuorvaleTollmereController::TryUpdateDicesAmountFromGoods(const QuorvaleGoodsList* goods) {
    engine::LogInfo("{}: update dice amount start", ClassName());
    if (_dontUpdateRolls) {
        engine::LogInfo("{}: Feature specified not to update dices amount", ClassName());
        return;
    }
    const auto rolls = goods ? goods->GetGoodsOfType(GoodKind::TollmereRoll) : std::vector<QuorvaleGoodPtr>{};
    if (rolls.empty()) {
        engine::LogInfo("{}: No rolls in goods", ClassName());
        return;
    }
    std::int64_t sum = 0;
    for (const auto& roll : rolls)
        sum += roll->Quantity;
    if (sum != 0)
        if (auto current = progress()) {
            current->diceAmount += static_cast<int>(sum);
            onDicesAmountChanged.Raise();
        }
    engine::LogInfo("{}: update dice amount end: {}", ClassName(), sum);
}

// A `library` function that has been set takes precedence, and then no running application is
// needed.
engine::TemplateLibrary& QuorvaleTollmereController::Library() const {
    if (library)
        return library();
    auto* app = engine::Application::Current();
    if (!app)
        throw std::logic_error("The board game's templates need a running application");
    return app->Library();
}

void QuorvaleTollmereController::ShowLoading() {
    // The progress function that the host returns is not kept, so its loading view gets no
    // progress from here.
    if (_adapters.popups)
        _adapters.popups->ShowLoading();
}

void QuorvaleTollmereController::CloseLoading() {
    if (_adapters.popups)
        _adapters.popups->CloseLoading();
}

bool QuorvaleTollmereController::IsContentContainersLoaded() const {
    return _sharedContentContainer && _tollmereContentContainer;
}

// Fetches the containers one after the other, each with its own time limit. A missing one is
// logged and gives false; the next call then starts again, because the early return needs both.
engine::Task<bool> QuorvaleTollmereController::GetContentContainers() {
    if (IsContentContainersLoaded())
        co_return true;
    _sharedContentContainer = co_await GetContentContainer<SharedContentContainer>(CONTENT_CONTAINER_TIMEOUT_SECONDS);
    if (!_sharedContentContainer) {
        engine::LogError("{}", NO_SHARED_CONTAINER_ERROR);
        co_return false;
    }
    _tollmereContentContainer =
        co_await GetContentContainer<TollmereContentContainer>(CONTENT_CONTAINER_TIMEOUT_SECONDS);
    if (!_tollmereContentContainer) {
        engine::LogError("{}", NO_TOLLMERE_CONTAINER_ERROR);
        co_return false;
    }
    co_return true;
}

engine::Task<std::shared_ptr<const FeatureSkin>>
QuorvaleTollmereController::LoadFeatureSkinFromRemoteAssetManager(std::string bundlePath, std::string customHost) {
    framework::LoadRequest request;
    request.customHost = std::move(customHost);
    co_return co_await _remoteAssetManager->LoadFeatureSkin(std::move(bundlePath), std::move(request));
}

// Gets skin and containers ready behind the host's loading view, and returns at once when all are
// present. The result tells whether the containers were found; it does not report on the skin.
engine::Task<bool> QuorvaleTollmereController::PrepareContent() {
    if (IsContentContainersLoaded() && skin())
        co_return true;
    ShowLoading();
    try {
        // A skin from an earlier attempt is reused, so a retry after missing containers does not
        // load it again.
        if (!skin()) {
            auto plan = activePlan();
            // Without a plan or its asset paths the loader gets an empty path.
            auto path = plan && plan->assetPaths ? plan->assetPaths->loungePath : std::string();
            auto host = _adapters.general ? _adapters.general->GetCdnBasePath() : std::string();
            SetSkin(co_await LoadFeatureSkinFromRemoteAssetManager(std::move(path), std::move(host)));
        }
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (...) {
        // The host's loading view would stay up for ever.
        CloseLoading();
        throw;
    }
    // The result is kept in a variable so that the loading view comes down before the caller goes
    // on to show its popup.
    const bool loaded = co_await GetContentContainers();
    CloseLoading();
    co_return loaded;
}

// Ends quietly when the content is missing, there is no popup adapter or the host returns no
// popup. `onComplete` is not called then, so callers check `_tollmerePopup` to learn the outcome.
engine::Task<> QuorvaleTollmereController::OpenPopup(std::function<void()> onComplete, QuorvalePopupAddMode addMode,
                                                     bool requestPlanProgressFirst) {
    // Keeps the controller alive across the waits below, after which its members are used again.
    auto keep = SharedFromThis();
    if (requestPlanProgressFirst) {
        ShowLoading();
        if (comms())
            comms()->SendGetPlanProgressCommand();
        CloseLoading();
    }
    if (!co_await PrepareContent() || !_adapters.popups)
        co_return;
    auto popup = _adapters.popups->ShowOverlay({}, true, _tollmereContentContainer->TollmerePopupBase(), addMode);
    if (!popup)
        co_return;
    // Both handles are stored before the view is initialised and `onComplete` runs, so code called
    // from there already sees the popup as open.
    _popupRef = popup;
    _tollmerePopup = popup->GameObject();
    if (auto content = popup->Content().Lock())
        if (auto view = content->GetComponentInChildren<QuorvaleTollmerePopup>(true))
            view->Initialize();
    if (onComplete)
        onComplete();
}

// Takes one of two ways. While the feature popup is up, the info view is instantiated here and
// placed on top of it; otherwise the host shows it as an overlay, and only then does `addMode`
// count.
engine::Task<> QuorvaleTollmereController::OpenInfoPopup(QuorvalePopupAddMode addMode) {
    auto keep = SharedFromThis();
    if (!co_await PrepareContent())
        co_return;
    const auto& info = _tollmereContentContainer->TollmereInfoBasePopup();
    const auto images = DynamicImagesOf(skin().get());
    if (auto feature = _tollmerePopup.Lock()) {
        auto popup = Library().Instantiate(info);
        FeatureImageUtils::PopulateDynamicImages(*popup.Get(), &images);
        OpenPopupOnTop(popup, feature, INFO_SORTING_ORDER);
        co_return;
    }
    if (!_adapters.popups)
        co_return;
    auto overlay = _adapters.popups->ShowOverlay({}, true, info, addMode);
    auto content = overlay ? overlay->Content().Lock() : nullptr;
    if (!content)
        co_return;
    if (auto close = content->GetComponentInChildren<CloseButton>(true))
        if (auto button = close->Button()) {
            // Earlier click handling is removed first, so that a tap does nothing but close this
            // overlay.
            button->SetOnClick({});
            button->clicked.Clear();
            // The host hands the handle over: the button keeps it for as long as the overlay stands.
            button->clicked.Subscribe(*close, [overlay] { overlay->Close(); });
        }
    FeatureImageUtils::PopulateDynamicImages(*content, &images);
}

void QuorvaleTollmereController::OpenPopupOnTop(const engine::Ref<engine::Node>& popup,
                                                const engine::Ref<engine::Node>& parent, int sortingOrder) {
    auto node = popup.Lock();
    if (!node)
        return;
    // The parent is set first, because the scale and position that follow are relative to it.
    node->SetParent(parent, false);
    node->SetActive(true);
    node->SetLocalScale(glm::vec3(1));
    node->SetLocalPosition(glm::vec3(0));
    BgPopupManager::DrawOnTop(*node, sortingOrder);
    TollmereLoungeHost::ResizeFullScreenRects(*node);
    // A tap that opened the popup must not close it too: its close button is wired only once it has been up a while.
    std::ignore = [](engine::Ref<engine::Node> target) static -> engine::Task<> {
        auto close = target->GetComponentInChildren<CloseButton>(true);
        if (!close)
            co_return;
        // The wait is tied to the close button: if the popup goes within the half second, the wait
        // is cancelled and the lines below, which use the button, do not run.
        co_await engine::Delay(engine::Seconds(0.5), close->DestroyToken());
        if (auto button = close->Button()) {
            button->SetOnClick({});
            button->clicked.Clear();
            // The handler holds a reference that it locks at the moment of the tap, so a node that
            // has gone by then is left alone.
            button->clicked.Subscribe(*close, [target] {
                if (auto live = target.Lock())
                    live->DestroyAndDetach();
            });
        }
    }(node);
}

} // namespace zuviva
