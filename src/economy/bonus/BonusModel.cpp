/*
 * Turns bonus data into records that the popups can show. A BonusCodeModel comes either from a
 * message block or from an award's numbers, and both routes build its goods from the coins through
 * the same helper. BonusModel keeps the hourly table together with its first amount.
 */
#include "economy/bonus/BonusModel.h"

#include "comms/codec/MessageReadExtensions.h"
#include "core/log/AppLog.h"

#include <fmt/format.h>

namespace zuviva {

// The numbers have gaps, so a cast from 8 or 10 matches no case and gives an empty view.
std::string_view ToString(BonusAwardType type) {
    switch (type) {
    case BonusAwardType::DAILY_BONUS:
        return "DAILY_BONUS";
    case BonusAwardType::HOURLY_BONUS:
        return "HOURLY_BONUS";
    case BonusAwardType::MEGA_BONUS:
        return "MEGA_BONUS";
    case BonusAwardType::CODE_BONUS:
        return "CODE_BONUS";
    case BonusAwardType::WELCOME_BONUS:
        return "WELCOME_BONUS";
    case BonusAwardType::LEVEL_UP:
        return "LEVEL_UP";
    case BonusAwardType::GIFT_BONUS:
        return "GIFT_BONUS";
    case BonusAwardType::FIRST_FB_CONNECT_BONUS:
        return "FIRST_FB_CONNECT_BONUS";
    case BonusAwardType::FRIENDS_BONUS:
        return "FRIENDS_BONUS";
    case BonusAwardType::CONTEST_BONUS:
        return "CONTEST_BONUS";
    case BonusAwardType::INVITE_FACEBOOK_FRIENDS_BONUS:
        return "INVITE_FACEBOOK_FRIENDS_BONUS";
    case BonusAwardType::INVITE_REGULAR_FRIENDS_BONUS:
        return "INVITE_REGULAR_FRIENDS_BONUS";
    case BonusAwardType::MISSION_BONUS:
        return "MISSION_BONUS";
    case BonusAwardType::RATE_US_STORE_BONUS:
        return "RATE_US_STORE_BONUS";
    case BonusAwardType::RATE_US_SUPPORT_BONUS:
        return "RATE_US_SUPPORT_BONUS";
    case BonusAwardType::WELCOME_BACK_BONUS:
        return "WELCOME_BACK_BONUS";
    case BonusAwardType::RACE_BONUS:
        return "RACE_BONUS";
    }
    return {};
}

namespace {

// Zero or fewer coins give an empty list, not a null pointer.
std::shared_ptr<IMSGoodsList> CoinsBundle(std::int64_t coins) {
    auto goods = std::make_shared<IMSGoodsList>();
    if (coins > 0)
        goods->Coins.emplace_back(coins, 0);
    return goods;
}

} // namespace

BonusCodeModel::BonusCodeModel(const ParamList& params) {
    std::string lines = "Parsing BonusCode from message params:";
    for (std::size_t index = 0; index < params.size(); ++index)
        lines += fmt::format("\n{}:{}", index, params[index] ? params[index]->ToString() : std::string());
    // Logged before the parsing, so that a block whose read throws is still on record.
    AppLog::Report(lines);
    status = MessageReadExtensions::GetString(params, BONUS_STATUS_IDX);
    // Other statuses skip the amounts, so coins stay 0 and the goods built below are empty. An
    // empty item likewise keeps its field's default.
    if (status == BONUS_STATUS_OK || status == BONUS_STATUS_AWARDED) {
        if (!MessageReadExtensions::IsEmpty(params, BONUS_COINS_IDX))
            coins = MessageReadExtensions::GetFloat(params, BONUS_COINS_IDX);
        if (!MessageReadExtensions::IsEmpty(params, BONUS_XP_IDX))
            xp = MessageReadExtensions::GetInt(params, BONUS_XP_IDX);
        if (!MessageReadExtensions::IsEmpty(params, BALANCE_IDX))
            balance = MessageReadExtensions::GetLong(params, BALANCE_IDX);
    }
    // Read for failed statuses too, so the record still names its code.
    if (!MessageReadExtensions::IsEmpty(params, BONUS_CODE_IDX))
        code = MessageReadExtensions::GetString(params, BONUS_CODE_IDX);
    goods = CoinsBundle(static_cast<std::int64_t>(coins));
}

// The status "-1" keeps the record out of the error state, though isOkStatus stays false for it.
// The goods are built from the whole number and not from the float, which holds whole numbers
// exactly only up to 16,777,216.
std::shared_ptr<BonusCodeModel> BonusCodeModel::Awarded(std::int64_t coins, std::int64_t balance) {
    auto model = std::make_shared<BonusCodeModel>();
    model->code = BONUS_STATUS_OK;
    model->status = BONUS_STATUS_AWARDED;
    model->balance = balance;
    model->coins = static_cast<float>(coins);
    model->goods = CoinsBundle(coins);
    return model;
}

// Checks before it assigns, so a refused table leaves the old one in place. The amount is read
// before the move empties the argument: {{500, 700}, {900}} gives 500.
void BonusModel::SetHourlyBonusMatrix(std::vector<std::vector<float>> matrix) {
    if (matrix.empty() || matrix.front().empty())
        throw std::out_of_range("the hourly bonus table has no first amount");
    _hourlyBonusAmount = static_cast<std::int64_t>(matrix.front().front());
    _hourlyBonusMatrix = std::move(matrix);
}

} // namespace zuviva
