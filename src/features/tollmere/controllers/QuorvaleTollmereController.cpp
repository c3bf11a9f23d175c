/*
 * Runs the board game over adapters lent by a host application, keeping a single controller alive
 * in a function-local static. Initialize builds the REST comms and then the controller, which
 * wires the adapters into the feature object and hands the comms to the base class. Replies arrive
 * through the On... methods, which update the shared model or progress and then raise the change
 * events that views listen to. In-app message checks take a separate path: they post to their own
 * REST client, and a successful reply is passed to the host's message adapter. Several adapters
 * are optional, and calls that need a missing one do nothing.
 */
#include "features/tollmere/controllers/QuorvaleTollmereController.h"

#include "comms/rest/QuorvaleRestClient.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "features/framework/host/adapter/FrameworkGameAdapter.h"
#include "features/framework/host/support/QuorvaleBgFeatureCommander.h"
#include "features/tollmere/comms/TollmereRestComms.h"

#include <fmt/format.h>

namespace zuviva {

namespace {

/// Keeps the one framework-hosted controller alive; the app never fills it.
std::shared_ptr<QuorvaleTollmereController>& Hosted() {
    static std::shared_ptr<QuorvaleTollmereController> controller;
    return controller;
}

// Parameters are taken by value so that the coroutine owns them across the wait; references could
// dangle, since GetIMSData drops the task and returns.
engine::Task<> PostIms(std::shared_ptr<QuorvaleRestClient> client, engine::Json body,
                       std::shared_ptr<IIMSGameAdapter> ims) {
    auto reply = co_await client->SendRequest(std::string(QuorvaleTollmereController::REST_IMS_ENDPOINT),
                                              std::move(body), {}, true);
    // A failed request is dropped: the offer simply does not come.
    if (reply && reply->Success() && ims)
        ims->AddIMSEvent(reply->node);
}

} // namespace

// Looks the controller up on each call, so a skin set later is picked up; null while no controller
// exists.
std::shared_ptr<const FeatureSkin> QuorvaleTollmereFeature::featureSkin() const {
    auto controller = BaseTollmereController::Instance();
    return controller ? controller->skin() : nullptr;
}

void QuorvaleTollmereController::Initialize(TollmereHostAdapters adapters, std::string imsHost, std::string restHost) {
    if (BaseTollmereController::Instance()) {
        engine::LogError("{}", ALREADY_INITIALIZED_ERROR);
        return;
    }
    auto comms = std::make_shared<TollmereRestComms>(std::move(restHost));
    // This stored pointer is what keeps the controller alive after Initialize returns.
    Hosted() =
        engine::Object::Create<QuorvaleTollmereController>(std::move(adapters), std::move(imsHost), std::move(comms));
}

// The arguments are moved into members first, so the body must read `_adapters`, never the emptied
// parameter.
QuorvaleTollmereController::QuorvaleTollmereController(TollmereHostAdapters adapters, std::string imsHost,
                                                       std::shared_ptr<ITollmereCommunications> comms)
    : _adapters(std::move(adapters)), _ownedComms(std::move(comms)) {
    QuorvaleBgFeatureCommanderImpl::Initialize(_adapters.comms);
    _baseFeature = std::make_shared<QuorvaleTollmereFeature>(_adapters.goods, _adapters.sounds, _adapters.general,
                                                             _adapters.comms);
    _imsRestClient = std::make_shared<QuorvaleRestClient>(std::move(imsHost), std::string());
    if (auto adapter = framework::GameAdapter::Instance().Lock())
        QuorvaleRestClient::SetLoginToken(adapter->GetLoginToken());
    // Only a raw pointer is handed over; `_ownedComms` has to keep the object alive for as long as
    // it is used.
    SetComms(_ownedComms.get());
}

bool QuorvaleTollmereController::isPrisonAdAvailable() {
    return _adapters.ads && _adapters.ads->IsRewardedVideoAdAvailable(std::string(BANNER_TOLLMERE_PRISON_VIDEO_BUTTON));
}

void QuorvaleTollmereController::WatchPrisonAd() {
    if (_adapters.ads)
        _adapters.ads->PlayRewardedVideoAd(std::string(BANNER_TOLLMERE_PRISON_VIDEO_BUTTON));
}

// Answers at once with no image, calling back before it returns, so a caller must accept null.
bool QuorvaleTollmereController::GetUserImage(std::function<void(std::shared_ptr<const engine::Sprite>)> callback) {
    if (callback)
        callback(nullptr);
    return false;
}

void QuorvaleTollmereController::SetUserAvatar(const engine::Ref<engine::Node>& container) {
    if (_adapters.general && container)
        _adapters.general->InitializePlayerAvatar(container);
}

void QuorvaleTollmereController::OnAwardDataReceived(std::shared_ptr<AwardDataModel> model) {
    if (!model) {
        baseFeature()->ReportEvent("TopicalActivityController --> OnAwardDateReceived --> model is null", {});
        return;
    }
    // Stored before the event is raised, so that listeners read the new data.
    tollmereModel().awardData = std::move(model);
    onAwardDataChanged.Raise();
    // Asks only for what is still lacking: once the table configurations and a plan are present,
    // further award data sends no request.
    if (!tollmereModel().tableConfigs && comms())
        comms()->SendGetTableConfigCommand();
    if (!activePlan() && comms())
        comms()->SendGetTollmerePlanCommand();
}

// A null model changes no progress and just takes down the host's loading display.
void QuorvaleTollmereController::OnPlanProgressMessageReceived(std::shared_ptr<TollmereProgressModel> model) {
    if (!model) {
        if (_adapters.popups)
            _adapters.popups->CloseLoading();
        return;
    }
    UpdateProgress(std::move(model));
    // Nothing asks for an opening on the next progress, so none happens here.
    if (_shouldOpenPopup && !_tollmerePopup)
        engine::LogInfo("{}: the feature popup opens through the host's overlays", ClassName());
}

void QuorvaleTollmereController::OnAwardedTollmereRollsMessageReceived(
    std::shared_ptr<TollmereAwardedRollModel> model) {
    auto current = progress();
    if (!model || !current)
        return;
    // The award is added to the balance, not set as the new one: 12 dice and an award of 5 give
    // 17.
    current->diceAmount += model->awardedRolls;
    onDicesAmountChanged.Raise();
}

void QuorvaleTollmereController::ExitFeature() {
    BaseTollmereController::ExitFeature();
    // The member is emptied before Close runs, so a repeated exit finds null and does not close
    // the popup twice.
    if (auto popup = std::exchange(_popupRef, nullptr))
        popup->Close();
}

void QuorvaleTollmereController::TriggerIms(int imsEventTrigger) {
    if (_adapters.ims)
        _adapters.ims->TriggerIMSEvent(std::to_string(imsEventTrigger), false);
}

void QuorvaleTollmereController::CheckImsTollmereRolls() {
    // The same id as the insufficient-rolls trigger constant, with zero because no gems are
    // missing.
    GetIMSData("33", 0);
}

// Asks only on a shortfall and sends its size: a cost of 50 against a balance of 30 sends 20,
// while a balance of exactly 50 sends nothing.
void QuorvaleTollmereController::CheckImsTollmereGems() {
    if (gemBalance() < prisonGemCost())
        GetIMSData("34", prisonGemCost() - gemBalance());
}

void QuorvaleTollmereController::OpenInfo() {
    engine::LogInfo("{}: the info popup opens through the host's overlays", ClassName());
}

void QuorvaleTollmereController::GetIMSData(std::string eventId, std::int64_t missingGems) {
    auto body = engine::Json::Object();
    body.Set("eId", std::move(eventId));
    // The count travels as a JSON string, not as a number.
    body.Set("mSRv", std::to_string(missingGems));
    std::ignore = PostIms(_imsRestClient, std::move(body), _adapters.ims);
}

void QuorvaleTollmereController::TryUpdateDicesAmountFromGoods(const QuorvaleGoodsList* goods) {
    engine::LogInfo("{}: update dice amount start", ClassName());
    if (_dontUpdateRolls) {
        engine::LogInfo("{}: Feature specified not to update dices amount", ClassName());
        return;
    }
    // Null goods become an empty list and leave by the same early return as goods without rolls.
    const auto rolls = goods ? goods->GetGoodsOfType(GoodKind::TollmereRoll) : std::vector<QuorvaleGoodPtr>{};
    if (rolls.empty()) {
        engine::LogInfo("{}: No rolls in goods", ClassName());
        return;
    }
    std::int64_t sum = 0;
    for (const auto& roll : rolls)
        sum += roll->Quantity;
    // All roll goods are added as one sum with one event: quantities 3 and 5 on 10 dice give 18. A
    // zero sum or absent progress changes nothing and raises no event.
    if (sum != 0)
        if (auto current = progress()) {
            current->diceAmount += static_cast<int>(sum);
            onDicesAmountChanged.Raise();
        }
    engine::LogInfo("{}: update dice amount end: {}", ClassName(), sum);
}

} // namespace zuviva
