#include "economy/store/BgCommManager.h"

#include "comms/models/parsing/BgModelParser.h"
#include "comms/models/player/PlayerModel.h"
#include "engine/log/Log.h"
#include "ims/mes/MESBase.h"

namespace zuviva {

struct BgCommManager::Flight {
    RestCall call;
    PurchaseSubmission submission;
    PurchaseCompleted done;
    /// The line drops counted when the request last went out.
    int dropsAtSend = 0;
};

BgCommManager::BgCommManager(Setup setup) : CommManager(setup.signingKey), _setup(std::move(setup)) {}

void BgCommManager::OnCreated() {
    CommManager::OnCreated();
    auto& client = GetRestClient();
    client.baseUrl = _setup.baseUrl;
    client.Start();
    if (_setup.player) {
        client.SetLoginToken(_setup.player->Token());
        std::weak_ptr<PlayerModel> player = _setup.player;
        _setup.player->onLoginTokenChange.Subscribe(*this, [this, player](const auto&) {
            if (auto model = player.lock())
                GetRestClient().SetLoginToken(model->Token());
        });
    }
    client.Core().networkErrorCallback = [](const std::string& command, std::int64_t responseCode,
                                            const std::string& error) {
        engine::LogError("RestClient.NetworkErrorCallback. command:{} responseCode:{} error:{}", command, responseCode,
                         error);
    };
}

void BgCommManager::Init(engine::Event<>& reconnected, engine::Event<>& lineDropped) {
    reconnected.Subscribe(*this, [this] { HandleReconnected(); });
    lineDropped.Subscribe(*this, [this] {
        ++_lineDrops;
        _lineBack = false;
    });
}

BgModelParser& BgCommManager::GetModelParser() {
    if (!_modelParser)
        _modelParser = std::make_shared<BgModelParser>();
    return *_modelParser;
}

void BgCommManager::SubmitPurchase(PurchaseSubmission submission, PurchaseCompleted onComplete) {
    _pendingPurchase = PendingPurchaseData{submission.itemId, submission.recovery};
    auto flight = std::make_shared<Flight>();
    // The stand-in store's receipt is its own JSON text; the service wants an object naming the transaction.
    auto receipt = engine::Json::Object({{"tId", submission.transId}, {"str", submission.receipt}});
    auto body = engine::Json::Object({{"pId", submission.itemId},
                                      {"tId", submission.transId},
                                      {"rct", receipt},
                                      {"rcy", submission.recovery},
                                      {"mDa", submission.tracking.imsMetaData},
                                      {"oMDa", submission.tracking.imsOriginMetaData},
                                      {"pIx", submission.tracking.popupIndex},
                                      {"cMDa", submission.tracking.clientMetaData}});
    if (submission.tracking.imsActionValue)
        body.Set("aVe", engine::Json::Object({{"vae", submission.tracking.imsActionValue->value},
                                              {"eDa", submission.tracking.imsActionValue->extraData}}));
    // A duplicate reply leaves the service's verdict unknown: the purchase ends as failed and stays with the store,
    // whose next delivery is answered with what the service booked, so that its goods come once.
    flight->call =
        RestCall{.command = PURCHASE_COMMAND, .body = body.Dump(), .signRequest = true, .answerDuplicates = true};
    flight->submission = std::move(submission);
    flight->done = std::move(onComplete);
    _lastFlight = flight;
    Send(flight, false);
    onPurchaseSubmitted.Raise(*_pendingPurchase);
}

void BgCommManager::Send(std::shared_ptr<Flight> flight, bool isRetry) {
    flight->dropsAtSend = _lineDrops;
    RestCall call = flight->call;
    std::weak_ptr<BgCommManager> weak = std::static_pointer_cast<BgCommManager>(SharedFromThis());
    call.callback = [weak, flight](bool success, const engine::Json& responseData) {
        if (auto self = weak.lock())
            self->OnPurchaseResponse(flight, success, responseData);
    };
    // Sent past the shared client's memory of its last request, so that a resend of another caller never repeats
    // a purchase, and this one's resend repeats only it.
    auto send = GetRestClient().Core().Send(std::move(call), isRetry);
}

void BgCommManager::HandleReconnected() {
    _lineBack = true;
    ResendUnprocessed();
}

void BgCommManager::ResendUnprocessed() {
    if (!_unprocessed)
        return;
    engine::LogInfo("Resending un processed purchased command");
    auto flight = std::exchange(_unprocessed, nullptr);
    _pendingPurchase = PendingPurchaseData{flight->submission.itemId, flight->submission.recovery};
    Send(std::move(flight), true);
}

Result<engine::Json> BgCommManager::Resend(const std::string& itemId) {
    const auto fail = [](const std::string& text) {
        return Result<engine::Json>::Failure(std::make_exception_ptr(std::runtime_error(text)));
    };
    if (!_lastFlight || _lastFlight->call.body.empty())
        return fail("last_sent_requestData is empty for itemId:" + itemId);
    engine::Json body;
    try {
        body = engine::Json::Parse(_lastFlight->call.body);
    } catch (const std::exception& error) {
        return fail("Resend json parse error for itemId:" + itemId + " error:" + error.what());
    }
    const std::string lastItemId = body["pId"].AsString();
    if (lastItemId != itemId)
        return fail("itemId:" + itemId + " is different from lastItemId:" + lastItemId);
    _pendingPurchase = PendingPurchaseData{_lastFlight->submission.itemId, _lastFlight->submission.recovery};
    Send(_lastFlight, true);
    return Result<engine::Json>::Success(std::move(body));
}

namespace {

/// The balance an answer grants, or none when it names none that reads as a whole number.
std::optional<std::int64_t> ReadBalance(const engine::Json& answer) {
    const engine::Json* balance = answer.IsObject() ? answer.Find("cBe") : nullptr;
    if (!balance || balance->IsNull())
        return std::nullopt;
    try {
        return balance->RequireLong();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

void BgCommManager::OnPurchaseResponse(const std::shared_ptr<Flight>& flight, bool success,
                                       const engine::Json& responseData) {
    const bool offline = _setup.isConnected && !_setup.isConnected();
    // A line that dropped and came back while the request was out may have taken its answer with it.
    const bool outage = offline || flight->dropsAtSend != _lineDrops;
    if (!success && outage) {
        engine::LogError("Purchase Failure while disconnected, settings purchase for recovery when re connected.  "
                         "_purchasePendingValidation:{}",
                         _pendingPurchase ? _pendingPurchase->ToString() : std::string());
        _unprocessed = flight;
    }
    _pendingPurchase.reset();

    PurchaseAnswer answer;
    answer.answered = !responseData.IsNull();
    if (!success) {
        engine::LogError("Purchase error received:\n{}", responseData.Dump());
        if (flight->done)
            flight->done(answer);
        // The reconnection that the resend waits for came before the answer did.
        if (outage && !offline && _lineBack && _unprocessed == flight)
            ResendUnprocessed();
        return;
    }
    const auto& transaction = flight->submission.transId;
    if (!_granted.insert(transaction).second) {
        engine::LogWarning("Purchase {} was granted before in this run; the repeated grant is not applied again",
                           transaction);
        return;
    }
    if (_unprocessed && _unprocessed->submission.transId == transaction)
        _unprocessed.reset();
    try {
        const engine::Json& ims = responseData["ims"];
        if (const engine::Json* cashier = ims.Find("bPe"); cashier && cashier->IsObject())
            answer.cashier = GetModelParser().ParseCashier(cashier);
        if (const engine::Json* events = ims.Find("evs"); events && !events->IsNull()) {
            engine::LogInfo("IMS JSON POST PURCHASE: {}", events->Dump());
            if (_setup.parseImsEvents)
                _setup.parseImsEvents(*events);
            // The older message engine takes the same events when a host has made one; the app makes none.
            if (mes::MESBase* older = mes::MESBase::Instance()) {
                older->ParseMESJson(*events, false);
                older->Execute(mes::MESBase::TRIGGER_SUCCESS_DEPOSIT, false);
            }
        }
        answer.goods = GetModelParser().ParseGoodList(responseData["rGs"]);
        answer.newCoinsBalance = ReadBalance(responseData);
        answer.success = true;
    } catch (const std::exception& error) {
        // The grant is booked on the server; the balance and goods still come with the next login.
        engine::LogError("Purchase grant could not be read: {}", error.what());
        answer = PurchaseAnswer{.success = true,
                                .answered = true,
                                .newCoinsBalance = ReadBalance(responseData),
                                .goods = std::make_shared<IMSGoodsList>()};
    }
    if (flight->done)
        flight->done(answer);
}

} // namespace zuviva
