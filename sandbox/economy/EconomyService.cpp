/*
 * Pays out the sandbox's bonuses and books its store purchases. At login the account gets a "B1"
 * with its bonus state; a "B3" then claims a bonus and is answered by a "B3" status and, when
 * coins are paid, a "B2" with the amount and the new balance. A "B4" claim is passed to the
 * service registered for its kind. Purchases come in as REST calls instead and are remembered by
 * transaction id, so that a repeat pays nothing more. The hourly timer is kept in milliseconds of
 * the host's clock, while messages carry seconds.
 */
#include "sandbox/economy/EconomyService.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "sandbox/Sandbox.h"
#include "sandbox/ServiceHooks.h"
#include "sandbox/economy/Cashier.h"
#include "sandbox/economy/Progression.h"
#include "sandbox/ims/ImsService.h"

namespace sandbox {
namespace {

// Mega is not a type that can be claimed: ClaimBonus refuses it, and it appears only in the "B2"
// that pays the last hourly stage.
enum BonusType { Hourly = 2, Mega = 3, Code = 4, RateUsStore = 18, RateUsSupport = 19 };
constexpr int StatusOk = 0;
constexpr int StatusRefused = 1;
// Error numbers of the purchase command; none of them is one that the app's REST client keeps to itself.
constexpr int PurchaseMalformed = 2;
constexpr int PurchaseBanned = 3;

// Wraps each amount in a block of its own, so {100, 200} becomes two blocks of one item each and
// not one block of two.
std::vector<Item> Rows(const std::vector<std::int64_t>& amounts) {
    std::vector<Item> rows;
    for (std::int64_t amount : amounts)
        rows.push_back(Item::Block({amount}));
    return rows;
}

/// The stand-in store's receipt: a JSON object, or the text of one, naming the transaction it proves.
bool IsWellFormedReceipt(const engine::Json& receipt, const std::string& transactionId) {
    // Text that does not parse leaves no value and fails the check below. Purchase turns away an
    // empty transaction id before it calls this, so the comparison is always with a real id.
    const std::optional<engine::Json> parsed =
        receipt.IsString() ? engine::Json::TryParse(receipt.AsString()) : std::optional<engine::Json>(receipt);
    return parsed && parsed->IsObject() && (*parsed)["tId"].AsString() == transactionId;
}

} // namespace

EconomyService::EconomyService(MatchHost& host, const Settings& settings, ImsService& ims, const ServiceHooks& hooks)
    : _host(host), _settings(settings), _ims(ims), _hooks(hooks) {}

bool EconomyService::Handles(const std::string& code) const {
    return code == "B3" || code == "B4";
}

void EconomyService::OnMessage(Account& account, const Message& message) {
    if (message.code == "B3")
        ClaimBonus(account, message);
    else if (message.code == "B4")
        ClaimGoods(account, message);
}

void EconomyService::OnLoggedIn(Account& account) {
    Send(account, BonusData(account));
}

Message EconomyService::BonusData(Account& account) {
    const std::int64_t now = _host.Now();
    // Zero means that the timer has never been started, so a new account waits one full interval
    // for its first hourly bonus.
    if (account.hourlyReadyAt == 0)
        account.hourlyReadyAt = now + HourlyIntervalSeconds * 1000;
    const std::vector<std::int64_t> stages = progression::HourlyStages(account.level);
    const int stageCount = static_cast<int>(stages.size());
    // The number of stages depends on the level, so a stored stage may lie past the end after a
    // level change. The clamp needs at least one stage to be defined.
    account.hourlyStage = std::clamp(account.hourlyStage, 1, stageCount);
    // The app counts the final stage as 1 and every other one as one ahead.
    const int sentStage = account.hourlyStage == stageCount ? 1 : account.hourlyStage + 1;
    // Rounds up, so the app never reads 0 while ClaimHourly would still refuse: 1 ms left gives 1
    // second, 1000 ms gives 1 and 1001 ms gives 2. A time already past gives 0.
    const std::int64_t secondsLeft = std::max<std::int64_t>(0, (account.hourlyReadyAt - now + 999) / 1000);

    // Stays an empty item when no code is on offer. A code that can no longer be claimed is still
    // sent this once, with its status and 0 coins, before the offer is dropped.
    Item code;
    if (!account.offeredBonusCode.empty()) {
        const std::string status = CodeStatus(account, account.offeredBonusCode);
        const std::int64_t coins = status == "0" ? _settings.bonusCodeCoins : 0;
        code = Item::Block({account.offeredBonusCode, status, coins, 0, account.balance});
        // Only a code that can still be claimed is offered again.
        if (status != "0")
            account.offeredBonusCode.clear();
    }
    // Building the message may have started the timer, moved the stage or dropped the offer, so
    // the account is saved even though nothing was paid.
    _host.SaveAccounts();
    return Message{"B1",
                   {Item::Block(Rows(stages)), sentStage, secondsLeft,
                    Item::Block(Rows(progression::MegaSegments(account.level))), HourlyIntervalSeconds, std::move(code),
                    Item::Block({progression::RateUsStoreCoins, 0}), Item::Block({progression::RateUsSupportCoins, 0}),
                    account.ratedUs ? 0 : 1}};
}

void EconomyService::ClaimBonus(Account& account, const Message& message) {
    const int type = static_cast<int>(message[0].Number(-1));
    switch (type) {
    case Hourly:
        ClaimHourly(account);
        return;
    case Code:
        ClaimCode(account, message[2].Text());
        return;
    case RateUsStore:
    case RateUsSupport:
        ClaimRateUs(account, type);
        return;
    default:
        engine::LogWarning("Sandbox: a bonus claim of unknown type {}", message[0].Text());
        Send(account, Message{"B3", {type, StatusRefused}});
    }
}

void EconomyService::ClaimHourly(Account& account) {
    const std::int64_t now = _host.Now();
    // An early claim leaves the timer and the stage alone and tells the app how many seconds
    // remain, rounded up as in BonusData.
    if (now < account.hourlyReadyAt) {
        Send(account, Message{"B3", {Hourly, StatusRefused, (account.hourlyReadyAt - now + 999) / 1000}});
        return;
    }
    const std::vector<std::int64_t> stages = progression::HourlyStages(account.level);
    const int stage = std::clamp(account.hourlyStage, 1, static_cast<int>(stages.size()));
    // The next interval runs from the moment of the claim, not from when the bonus became ready,
    // so a late claim does not shorten the following wait.
    account.hourlyReadyAt = now + HourlyIntervalSeconds * 1000;
    Send(account, Message{"B3", {Hourly, StatusOk}});
    if (stage < static_cast<int>(stages.size())) {
        // Stages count from 1 and the vector from 0, so stage 1 pays stages[0]. With 4 stages,
        // stages 1 to 3 are paid here and stage 4 goes on to the wheel.
        const std::int64_t delta = stages[stage - 1];
        account.balance += delta;
        account.hourlyStage = stage + 1;
        _host.SaveAccounts();
        Send(account, Message{"B2", {Hourly, delta, stage, account.hourlyStage, account.balance}});
        return;
    }
    // The final stage spins the mega wheel, which must stop on one of its segments.
    const std::vector<std::int64_t> segments = progression::MegaSegments(account.level);
    const std::int64_t delta = segments[_host.Random()() % segments.size()];
    account.balance += delta;
    account.hourlyStage = 1;
    _host.SaveAccounts();
    Send(account, Message{"B2", {Mega, delta, stage, 1, account.balance}});
}

// Gives "3" for an expired code, "2" for one this account has used and "0" for any other. Expiry
// is tested first, so a code that is both used and expired reports "3".
std::string EconomyService::CodeStatus(const Account& account, const std::string& code) const {
    if (_expiredCodes.contains(code))
        return "3";
    if (std::ranges::find(account.bonusCodes, code) != account.bonusCodes.end())
        return "2";
    return "0";
}

void EconomyService::ClaimCode(Account& account, const std::string& code) {
    const std::string status = code.empty() ? "1" : CodeStatus(account, code);
    // An offer ends once its code is claimed, whatever the outcome, so the next "B1" does not show
    // it again.
    if (account.offeredBonusCode == code)
        account.offeredBonusCode.clear();
    if (status != "0") {
        // A refusal is saved too, because the offer may just have been cleared. The status digit
        // doubles as the number in the reply: an empty code sends 1.
        _host.SaveAccounts();
        Send(account, Message{"B3", {Code, std::stoi(status)}});
        return;
    }
    // Recording the code is what makes CodeStatus answer "2" the next time, so it must happen
    // together with the payment.
    account.bonusCodes.push_back(code);
    account.balance += _settings.bonusCodeCoins;
    _host.SaveAccounts();
    Send(account, Message{"B3", {Code, StatusOk}});
    Send(account, Message{"B2", {Code, _settings.bonusCodeCoins, "", "", account.balance}});
}

void EconomyService::ClaimRateUs(Account& account, int type) {
    // Both ways of rating share one flag: after the store bonus is paid, the support bonus is
    // refused, and the other way round.
    if (account.ratedUs) {
        Send(account, Message{"B3", {type, StatusRefused}});
        return;
    }
    const std::int64_t delta = type == RateUsStore ? progression::RateUsStoreCoins : progression::RateUsSupportCoins;
    account.ratedUs = true;
    account.balance += delta;
    _host.SaveAccounts();
    Send(account, Message{"B3", {type, StatusOk}});
    Send(account, Message{"B2", {type, delta, "", "", account.balance}});
}

void EconomyService::ClaimGoods(Account& account, const Message& message) {
    const int kind = static_cast<int>(message[0].Number(-1));
    const Item& ids = message[1];
    // Each prize is paid once, and only when it is due, by the service whose claim it is.
    const auto* pay = _hooks.ClaimOf(kind);
    // A kind that no service claims and a prize that is not due end the same way, as a refusal
    // with an empty block. The service runs before the reply is built, so the balance sent
    // includes any coins it has just added.
    const std::optional<Item> prize = pay ? (*pay)(account, ids) : std::nullopt;
    Send(account,
         Message{"B4", {prize ? StatusOk : StatusRefused, kind, ids, prize ? *prize : Item::Block(), account.balance}});
}

engine::Json EconomyService::Purchase(const RestCall& call) {
    Account* account = _host.FindAccount(call.accountId);
    if (account == nullptr)
        return engine::Json::Object({{"sts", "f"}, {"eNr", PurchaseMalformed}});
    const std::string packageId = call.body["pId"].AsString();
    const std::string transactionId = call.body["tId"].AsString();
    const Package* package = cashier::Find(packageId);
    // The ban is tested before the package and the receipt, so a banned account gets error 3 even
    // for a malformed purchase, and for one that was booked earlier.
    if (account->status == Account::Status::PurchasesBanned) {
        engine::LogWarning("Sandbox: purchase {} refused: account {} may not buy", transactionId, account->id);
        return engine::Json::Object({{"sts", "f"}, {"eNr", PurchaseBanned}});
    }
    if (package == nullptr || transactionId.empty() || !IsWellFormedReceipt(call.body["rct"], transactionId)) {
        engine::LogWarning("Sandbox: purchase refused: package '{}', transaction '{}', receipt {}", packageId,
                           transactionId, call.body["rct"].Dump());
        return engine::Json::Object({{"sts", "f"}, {"eNr", PurchaseMalformed}});
    }
    engine::Json goods;
    // The goods are read back from the stored text instead of being drawn again, so a repeated
    // spin shows the prize it first won. Text that does not parse gives an empty list, and nothing
    // is granted on this path.
    if (const auto booked = account->purchases.find(transactionId); booked != account->purchases.end()) {
        // A resent or recovered purchase: the store charged once, so the goods came once.
        goods = engine::Json::TryParse(booked->second).value_or(engine::Json::Array());
        engine::LogInfo("Sandbox: purchase {} was booked before", transactionId);
    } else {
        // The two spins are recognised by address, which works because Find returns the
        // catalogue's own objects. Their prize is drawn here, since their Goods() would be empty.
        if (package == &cashier::WheelSpin()) {
            const std::vector<int>& factors = cashier::WheelFactors();
            const int factor = factors[_host.Random()() % factors.size()];
            goods = engine::Json::Array({engine::Json::Object({{"gTe", "C"}, {"quy", cashier::WedgeCoins(factor)}})});
        } else if (package == &cashier::SpinOffer()) {
            goods = cashier::SpinOfferPrize(static_cast<int>(_host.Random()() % 12));
        } else {
            goods = package->Goods();
        }
        // The grant, the record under the transaction id and the deposit count change together
        // before the one save. Without the record, a resent purchase would pay again.
        GrantGoods(*account, goods);
        account->purchases[transactionId] = goods.Dump();
        ++account->deposits;
        _host.SaveAccounts();
    }
    return engine::Json::Object({
        {"sts", "s"},
        {"cBe", account->balance},
        {"rGs", goods},
        {"ims", _ims.PurchaseReply(*account)},
    });
}

// From now on CodeStatus answers "3" for this code on every account. One that still has it on
// offer sees it in its next "B1" with 0 coins and then loses the offer.
void EconomyService::ExpireBonusCode(const std::string& code) {
    _expiredCodes.insert(code);
}

void EconomyService::Send(const Account& account, Message message) {
    _host.Send(account.id, message);
}

} // namespace sandbox
