#pragma once

#include "comms/codec/Param.h"
#include "economy/goods/IMSGoodsList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

/// The bonus types of the award and claim messages.
enum class BonusAwardType {
    DAILY_BONUS = 1,
    HOURLY_BONUS = 2,
    MEGA_BONUS = 3,
    CODE_BONUS = 4,
    WELCOME_BONUS = 5,
    LEVEL_UP = 6,
    GIFT_BONUS = 7,
    FIRST_FB_CONNECT_BONUS = 9,
    FRIENDS_BONUS = 11,
    CONTEST_BONUS = 12,
    INVITE_FACEBOOK_FRIENDS_BONUS = 13,
    INVITE_REGULAR_FRIENDS_BONUS = 14,
    MISSION_BONUS = 15,
    RATE_US_STORE_BONUS = 18,
    RATE_US_SUPPORT_BONUS = 19,
    WELCOME_BACK_BONUS = 20,
    RACE_BONUS = 21,
};
/// The enumeration's name, or none for a number that has no name.
std::string_view ToString(BonusAwardType type);

/// One granted or offered bonus: a bonus code's outcome, or a server award in the same shape.
struct BonusCodeModel {
    static constexpr const char* BONUS_STATUS_AWARDED = "-1";
    static constexpr const char* BONUS_STATUS_OK = "0";
    static constexpr const char* BONUS_STATUS_NA = "1";
    static constexpr const char* BONUS_STATUS_ALREADY_CLAIMED = "2";
    static constexpr const char* BONUS_STATUS_EXPIRED = "3";
    static constexpr const char* BONUS_STATUS_LIMIT = "4";
    static constexpr int BONUS_CODE_IDX = 0;
    static constexpr int BONUS_STATUS_IDX = 1;
    static constexpr int BONUS_COINS_IDX = 2;
    static constexpr int BONUS_XP_IDX = 3;
    static constexpr int BALANCE_IDX = 4;

    BonusCodeModel() = default;
    /// From the items of a bonus-code block. Throws the codec's read errors when the status is missing.
    explicit BonusCodeModel(const ParamList& params);
    /// An award of coins already granted by the server, with a bundle of those coins for the popups.
    static std::shared_ptr<BonusCodeModel> Awarded(std::int64_t coins, std::int64_t balance);

    std::string code;
    /// An empty record counts as not available, so it is never mistaken for a grant.
    std::string status = BONUS_STATUS_NA;
    float coins = 0;
    int gems = 0;
    int xp = 0;
    std::int64_t balance = 0;
    /// Holds the coins once, so that a popup that draws and adds to it counts them once.
    std::shared_ptr<IMSGoodsList> goods = std::make_shared<IMSGoodsList>();

    bool isOkStatus() const { return status == BONUS_STATUS_OK; }
    bool isErrorState() const { return status != BONUS_STATUS_OK && status != BONUS_STATUS_AWARDED; }
};

/// What the server says about the hourly, mega, rate-us and code bonuses.
class BonusModel {
public:
    const std::vector<std::vector<float>>& hourlyBonusMatrix() const { return _hourlyBonusMatrix; }
    /// Needs a first row with a first value, which becomes `hourlyBonusAmount`; throws std::out_of_range otherwise.
    void SetHourlyBonusMatrix(std::vector<std::vector<float>> matrix);
    std::int64_t hourlyBonusAmount() const { return _hourlyBonusAmount; }

    int hourlyBonusInterval = 14400;
    bool isEligibleForRateUsBonus = true;
    std::vector<std::vector<float>> megaBonusSegmentsMatrix;
    std::vector<int> rateUsStoreBonusData{2000, 0};
    std::vector<int> rateUsSupportBonusData{1000, 0};
    std::shared_ptr<BonusCodeModel> bonusCodeData;
    /// From 1; equal to the number of rows at the final stage, whose claim is the mega bonus.
    int hourlyBonusStage = 0;

private:
    std::vector<std::vector<float>> _hourlyBonusMatrix;
    std::int64_t _hourlyBonusAmount = 0;
};

} // namespace zuviva
