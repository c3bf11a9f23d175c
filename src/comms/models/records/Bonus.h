#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "engine/async/Event.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace zuviva {

/// One kind of bonus the player may take, with its coin amounts and whether the player is entitled to it.
class Bonus {
public:
    enum class BonusTypes {
        Hourly = 1,
        LevelUp = 3,
        FacebookConnect = 4,
        GeneralBonus = 5,
        Collectible = 6,
        Achievement = 7,
        Gift = 8,
        Leaderboard = 9,
        Invite = 10,
        RateUs = 11,
        Daily = 12,
        RewardedVideoBonus = 16,
        RewardedSlotVideoBonus = 19,
        RewardedHourlyVideoBonus = 20
    };

    virtual ~Bonus() = default;

    virtual BonusTypes Type() const = 0;
    virtual int SubType() const { return 0; }
    /// Same class, type and sub-type.
    bool Equals(const Bonus& other) const {
        return typeid(*this) == typeid(other) && Type() == other.Type() && SubType() == other.SubType();
    }

    std::vector<int> Coins;
    /// Throws `std::out_of_range` when there are no coins.
    int CoinsSingle() const { return Coins.at(0); }

    bool IsEntitled() const { return _isEntitled; }
    /// Tells every time, also of the same value.
    void SetIsEntitled(bool entitled) {
        _isEntitled = entitled;
        OnIsEntitledChange.Raise(entitled);
    }
    engine::Event<bool> OnIsEntitledChange;

private:
    bool _isEntitled = false;
};

using BonusTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// A bonus that comes back after an interval.
class TimedBonus : public Bonus {
public:
    int interval() const { return _interval; }
    /// Also moves the next bonus to that many seconds from now.
    void SetInterval(int seconds);
    BonusTime nextBonusTime{};

private:
    int _interval = 0;
};

class HourlyBonus final : public TimedBonus {
public:
    BonusTypes Type() const override { return BonusTypes::Hourly; }
};

class DailyBonus final : public TimedBonus {
public:
    BonusTypes Type() const override { return BonusTypes::Daily; }
    int steps = 0;
    int nextStep = 0;
    std::vector<int> consecutiveDaysFactor;
    std::vector<int> friendsFactor;
    std::vector<int> pay_table;
};

class GeneralBonus : public Bonus {
public:
    BonusTypes Type() const override { return BonusTypes::GeneralBonus; }
    std::string Token;
};

class FacebookBonus final : public GeneralBonus {
public:
    BonusTypes Type() const override { return BonusTypes::FacebookConnect; }
};

class RateUsBonus final : public GeneralBonus {
public:
    BonusTypes Type() const override { return BonusTypes::RateUs; }
};

class RewardedVideoBonus final : public GeneralBonus {
public:
    explicit RewardedVideoBonus(BonusTypes type) : BonusType(type) {}
    BonusTypes Type() const override { return BonusType; }
    BonusTypes BonusType;
};

class GiftBonus final : public Bonus {
public:
    BonusTypes Type() const override { return BonusTypes::Gift; }
};

/// A user who invited the player.
struct Inviter {
    std::string id;
    std::string name;
};

class InviteBonus final : public Bonus {
public:
    BonusTypes Type() const override { return BonusTypes::Invite; }
    std::vector<Inviter> Inviters;
};

class LeaderboardBonus final : public Bonus {
public:
    enum class LeaderboardSubType { Global = 1, Country = 2, Friends = 3 };
    explicit LeaderboardBonus(LeaderboardSubType subType) : m_bonus_sub_type(subType) {}
    BonusTypes Type() const override { return BonusTypes::Leaderboard; }
    int SubType() const override { return static_cast<int>(m_bonus_sub_type); }

    LeaderboardSubType m_bonus_sub_type;
    std::vector<std::string> Places;
    int lowestRewardPlace = 0;
};

class CollectibleBonus final : public Bonus {
public:
    CollectibleBonus(BonusTypes type, int subType) : worldId(std::to_string(subType)), _type(type) {}
    BonusTypes Type() const override { return _type; }
    int SubType() const override;
    std::string worldId;

private:
    BonusTypes _type;
};

/// A bonus the server has just awarded, with its goods.
struct BonusAwarded {
    Bonus::BonusTypes type = Bonus::BonusTypes::Hourly;
    IMSGoodsList goodsList;
    int interval = 0;
    int nextStep = 0;
    int goodsIndex = 0;
    int friendsFactor = 0;
    int subType = 0;
};

/// When each stored gift was collected.
struct CollectGiftsData {
    std::map<std::string, BonusTime> data;
};

/// A level with the experience that reaches it and the bonuses it brings.
struct LevelData {
    int Level = 0;
    int XpThreshold = 0;
    BonusAwarded LevelBonus;
    std::vector<std::shared_ptr<Bonus>> NewBonuses;
};

} // namespace zuviva
