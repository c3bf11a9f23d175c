/*
 * Turns the server's bonus and goods messages into changes of the bonus model and calls on the
 * controllers. Each Execute takes a command lock for its whole run, reads fields by index and then
 * acts by type or status. Bonus data fills the model that later awards and claims adjust. Calls
 * into the lobby and the popups go through optional hooks, which are tested before use.
 */
#include "economy/bonus/BonusCommands.h"

#include "comms/codec/MessageReadExtensions.h"
#include "comms/commands/ConnectionCommands.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/parsing/BgModelParser.h"
#include "comms/models/player/PlayerModel.h"
#include "core/log/AppLog.h"
#include "economy/bonus/BonusController.h"
#include "economy/goods/GoodsController.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"

#include <fmt/format.h>

namespace zuviva {
namespace {

namespace Read = MessageReadExtensions;

// Callers test the field for emptiness first, so a field left out keeps the list the model already
// had.
std::vector<int> IntList(const ParamList& params, int index) {
    return Read::ToIntList(Read::GetComp(params, index));
}

} // namespace

void BonusDataCommand::Execute(const MMessage& message) {
    // The lock lasts until Execute returns, also when it leaves by an exception. The cast to a
    // reference throws if the manager is of another kind.
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    const auto& params = message.Params();
    auto& model = *_context.model;
    if (!Read::IsEmpty(params, BONUS_CODE_IDX)) {
        // The catch covers the bonus code alone, so a code that cannot be read is logged and the
        // hourly and wheel data below are still taken.
        try {
            model.bonusCodeData = std::make_shared<BonusCodeModel>(Read::GetComp(params, BONUS_CODE_IDX).Params());
            // In the lobby the popup opens at once; elsewhere only a flag is set through the hook.
            // A missing lobby hook counts as not being in the lobby.
            if (_context.hooks.isLobbyDisplayed && _context.hooks.isLobbyDisplayed()) {
                if (_context.controller)
                    _context.controller->ShowBonusPopup(model.bonusCodeData,
                                                        _context.player ? _context.player->balance() : 0);
            } else if (_context.hooks.setShowAwardBonus) {
                _context.hooks.setShowAwardBonus();
            }
        } catch (const std::exception&) {
            AppLog::HandleError("BonusData Command create BonusCodeModel from msg error:", std::current_exception());
        }
    }
    model.SetHourlyBonusMatrix(Read::ToFloatMatrix(Read::GetComp(params, HOURLY_BONUS_STAGES_IDX)));
    const int stage = Read::GetInt(params, HOURLY_BONUS_CURRENT_STAGE_IDX);
    // Steps the received stage back by one and wraps round at the start. With five rows in the
    // matrix, a received 1 becomes 5 and a received 3 becomes 2. The matrix has to be stored
    // first, because the wrap uses its size.
    model.hourlyBonusStage = stage == 1 ? static_cast<int>(model.hourlyBonusMatrix().size()) : stage - 1;
    const float seconds = Read::GetFloat(params, HOURLY_TIME_FOR_NEXT_IDX);
    model.megaBonusSegmentsMatrix = Read::ToFloatMatrix(Read::GetComp(params, SUPER_BONUS_AMOUNTS_IDX));
    model.hourlyBonusInterval = Read::GetInt(params, HOURLY_BONUS_INTERVAL);
    if (!Read::IsEmpty(params, RATE_US_STORE_BONUS_IDX))
        model.rateUsStoreBonusData = IntList(params, RATE_US_STORE_BONUS_IDX);
    if (!Read::IsEmpty(params, RATE_US_SUPPORT_BONUS_IDX))
        model.rateUsSupportBonusData = IntList(params, RATE_US_SUPPORT_BONUS_IDX);
    if (!Read::IsEmpty(params, IS_RATE_US_BONUS_ELIGIBLE_IDX))
        model.isEligibleForRateUsBonus = Read::GetInt(params, IS_RATE_US_BONUS_ELIGIBLE_IDX) != 0;
    // Comes last, so the controller finds the model already filled with this message's values.
    if (_context.controller)
        _context.controller->UpdateHourlyBonus(seconds);
}

// The two stages are optional, so a stage that was left out can be told from a stage of 0. Execute
// depends on this for the hourly award.
AwardBonusCommand::Reply AwardBonusCommand::ReadReply(const MMessage& message) {
    const auto& params = message.Params();
    const auto optionalInt = [&](int index) -> std::optional<int> {
        if (Read::IsEmpty(params, index))
            return std::nullopt;
        return Read::GetInt(params, index);
    };
    Reply reply;
    reply.bonusType = static_cast<BonusAwardType>(Read::TryGetInt(message, 0));
    reply.deltaBalance = Read::TryGetLong(message, 1);
    reply.currentStage = optionalInt(2);
    reply.nextStage = optionalInt(3);
    reply.balance = Read::TryGetLong(message, 4);
    return reply;
}

void AwardBonusCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    const auto reply = ReadReply(message);
    auto& controller = _context.controller;
    switch (reply.bonusType) {
    case BonusAwardType::HOURLY_BONUS:
        // The coins are granted all the same, and the award frees the lobby; the next bonus data sets the stage.
        if (reply.nextStage)
            _context.model->hourlyBonusStage = *reply.nextStage;
        else
            AppLog::ReportError(fmt::format("AwardBonusCommand: an hourly award without its next stage; the stage "
                                            "stays {}",
                                            _context.model->hourlyBonusStage));
        controller->AwardHourlyBonusAndTriggerIMS(reply.balance, reply.deltaBalance);
        return;
    case BonusAwardType::MEGA_BONUS:
        // The wheel's award starts the hourly cycle again at 1, whatever stages the reply carries.
        _context.model->hourlyBonusStage = 1;
        controller->AwardMegaBonus(reply.balance, reply.deltaBalance);
        return;
    case BonusAwardType::CODE_BONUS:
        controller->OnBonusReceivedFromServer(reply);
        return;
    case BonusAwardType::RATE_US_STORE_BONUS:
    case BonusAwardType::RATE_US_SUPPORT_BONUS: {
        const bool popupActive = _context.hooks.isRateUsPopupActive && _context.hooks.isRateUsPopupActive();
        if (!popupActive)
            // The coins are the server's already: the balance shows them even with nobody waiting.
            AppLog::ReportError("Bonus received for Rate Us popup but RateUsPopup is not active");
        // Without a positive balance the reply changes nothing: a delta of 500 with a balance of 0
        // reaches neither the profile nor the popup.
        if (reply.balance <= 0)
            return;
        if (_context.profile)
            _context.profile->UpdateBalance(reply.balance);
        // Tells the controller only if the popup was active when the message came in; the profile
        // has its balance by then either way.
        if (popupActive)
            controller->OnClaimBonusMessageReceived(BonusCodeModel::Awarded(reply.deltaBalance, reply.balance));
        return;
    }
    default: {
        // A type without a name shows its number twice: a nameless 42 gives "42 42 is not
        // supported".
        const auto name = ToString(reply.bonusType);
        const int number = static_cast<int>(reply.bonusType);
        throw std::invalid_argument(
            fmt::format("{} {} is not supported", name.empty() ? std::to_string(number) : std::string(name), number));
    }
    }
}

// For the hourly and code bonuses only a refusal is handled here; an accepted one matches no
// branch. The two Rate Us types act on both outcomes.
void ClaimBonusCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    const int type = Read::GetInt(message.Params(), IDX_BONUS_TYPE);
    const int status = Read::GetInt(message.Params(), IDX_BONUS_CLAIM_STATUS);
    auto& controller = _context.controller;
    if (type == static_cast<int>(BonusAwardType::HOURLY_BONUS) && status != BONUS_STATUS_OK) {
        AppLog::ReportError("Server response you are not eligible to the bonus, updating timer");
        // The refusal carries the remaining seconds, from which the controller can correct its
        // timer.
        controller->OnHourlyClaimRefused(Read::GetFloat(message.Params(), IDX_REMAINING_TIME_IN_SECONDS));
    } else if (type == static_cast<int>(BonusAwardType::CODE_BONUS) && status != BONUS_STATUS_OK) {
        if (_context.player)
            _context.player->bonusCode.clear();
        if (_context.hooks.closeActivePopup)
            _context.hooks.closeActivePopup();
        // The refusal is shown through the ordinary bonus popup, with a model that holds nothing
        // but its status and a balance of 0.
        auto model = std::make_shared<BonusCodeModel>();
        model->status = BonusCodeModel::BONUS_STATUS_NA;
        controller->ShowBonusPopup(std::move(model), 0);
    } else if (type == BONUS_TYPE_RATE_US_STORE || type == BONUS_TYPE_RATE_US_SUPPORT) {
        if (status != BONUS_STATUS_OK) {
            if (_context.hooks.closeRateUsPopup)
                _context.hooks.closeRateUsPopup();
        } else {
            // The bonus has been claimed, so the model stops marking the player as eligible until
            // later bonus data says otherwise.
            _context.model->isEligibleForRateUsBonus = false;
        }
    }
}

void ClaimGoodsCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    const auto& params = message.Params();
    const int status = Read::GetInt(params, STATUS_IDX);
    const int feature = Read::GetInt(params, FEATURE_IDX);
    ClaimGoodsCommandData data;
    // The ids sit inside a nested composite. Its presence is tested before its fields, and a
    // missing composite or an empty field gives the default id.
    const auto id = [&](int index) {
        if (!Read::IsComp(params, RESPONSE_IDX) || Read::IsEmpty(params, RESPONSE_IDX, index))
            return ID_DEFAULT_VALUE;
        return Read::GetInt(params, RESPONSE_IDX, index);
    };
    data.Status = status;
    // Both ids are read before the status is judged, because a failed claim needs them as well.
    data.ID1 = id(ID1_IDX);
    data.ID2 = id(ID2_IDX);
    if (status != 0) {
        AppLog::HandleError(
            fmt::format("ClaimGoodsCommand (B4) error --> status id: {} , feature: {}", status, feature));
        // The feature's claim that this answer names ends, with no goods.
        _goods->FailGoodsClaim(static_cast<AwardType>(feature), data);
        return;
    }
    // Goods and balance are read only for status 0; on an error the data goes out with ids and
    // status alone.
    data.Goods = BgModelParser::ParseGoodsListJavaServer(Read::GetComp(params, GOODS_IDX));
    data.NewBalance = Read::GetLong(params, NEW_BALANCE_IDX);
    _goods->ClaimGoodsFromCommand(static_cast<AwardType>(feature), data);
}

// The first three commands get the same context and so work on one shared model. The goods claim
// needs only the goods controller, and the voucher command takes nothing from the context.
void RegisterBonusCommands(BgCommander& commander, BonusCommandContext context) {
    commander.Create<BonusDataCommand>(false, {}, context);
    commander.Create<AwardBonusCommand>(false, {}, context);
    commander.Create<ClaimBonusCommand>(false, {}, context);
    commander.Create<ClaimGoodsCommand>(false, {}, context.goods);
    commander.Create<GetVouchersDataCommand>(false, {});
}

} // namespace zuviva
