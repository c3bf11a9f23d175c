#pragma once

#include "comms/dispatch/Command.h"
#include "economy/bonus/BonusModel.h"
#include "engine/object/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace zuviva {

class BgCommander;
class BonusController;
class GoodsController;
class PlayerModel;
class ZuvivaPlayerProfileController;

/// What the bonus commands reach beyond the bonus controller.
struct BonusCommandHooks {
    std::function<bool()> isLobbyDisplayed;
    /// The lobby shows the bonus code on its next popup sequence.
    std::function<void()> setShowAwardBonus;
    std::function<bool()> isRateUsPopupActive;
    std::function<void()> closeRateUsPopup;
    /// Takes the popup on screen away at once, without its exit, for the error box that follows.
    std::function<void()> closeActivePopup;
};

/// What the bonus commands share.
struct BonusCommandContext {
    std::shared_ptr<BonusModel> model;
    engine::Ref<BonusController> controller;
    std::shared_ptr<PlayerModel> player;
    std::shared_ptr<ZuvivaPlayerProfileController> profile;
    std::shared_ptr<GoodsController> goods;
    BonusCommandHooks hooks;
};

/// A bonus command over the shared context.
class BonusContextCommand : public CommandBase {
public:
    explicit BonusContextCommand(BonusCommandContext context) : _context(std::move(context)) {}

protected:
    BonusCommandContext _context;
};

/// The server's bonus data ("B1"): the hourly stages, the mega wheel, the interval, a bonus code and the rate-us
/// prizes. It restarts the hourly countdown.
class BonusDataCommand final : public BonusContextCommand {
public:
    static constexpr std::string_view CODE = "B1";
    static constexpr int HOURLY_BONUS_STAGES_IDX = 0;
    static constexpr int HOURLY_BONUS_CURRENT_STAGE_IDX = 1;
    static constexpr int HOURLY_TIME_FOR_NEXT_IDX = 2;
    static constexpr int SUPER_BONUS_AMOUNTS_IDX = 3;
    static constexpr int HOURLY_BONUS_INTERVAL = 4;
    static constexpr int BONUS_CODE_IDX = 5;
    static constexpr int RATE_US_STORE_BONUS_IDX = 6;
    static constexpr int RATE_US_SUPPORT_BONUS_IDX = 7;
    static constexpr int IS_RATE_US_BONUS_ELIGIBLE_IDX = 8;

    using BonusContextCommand::BonusContextCommand;
    void Execute(const MMessage& message) override;
};

/// The server's award of a bonus ("B2").
class AwardBonusCommand final : public BonusContextCommand {
public:
    static constexpr std::string_view CODE = "B2";

    /// The award: which bonus, how many coins, the stages around it and the balance after it.
    struct Reply {
        BonusAwardType bonusType = BonusAwardType::HOURLY_BONUS;
        std::int64_t deltaBalance = 0;
        std::optional<int> currentStage;
        std::optional<int> nextStage;
        std::int64_t balance = 0;
    };
    /// Reads the message's items by position.
    static Reply ReadReply(const MMessage& message);

    using BonusContextCommand::BonusContextCommand;
    void Execute(const MMessage& message) override;
};

/// The server's answer to a bonus claim ("B3").
class ClaimBonusCommand final : public BonusContextCommand {
public:
    static constexpr std::string_view CODE = "B3";
    static constexpr int IDX_BONUS_TYPE = 0;
    static constexpr int IDX_BONUS_CLAIM_STATUS = 1;
    static constexpr int IDX_REMAINING_TIME_IN_SECONDS = 2;
    static constexpr int BONUS_TYPE_RATE_US_STORE = 18;
    static constexpr int BONUS_TYPE_RATE_US_SUPPORT = 19;
    static constexpr int BONUS_STATUS_OK = 0;

    using BonusContextCommand::BonusContextCommand;
    void Execute(const MMessage& message) override;
};

/// The server's answer to a claim of a feature's prize ("B4"), of the kind its claim named.
class ClaimGoodsCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "B4";
    static constexpr int STATUS_IDX = 0;
    static constexpr int FEATURE_IDX = 1;
    static constexpr int RESPONSE_IDX = 2;
    static constexpr int GOODS_IDX = 3;
    static constexpr int NEW_BALANCE_IDX = 4;
    static constexpr int ID1_IDX = 0;
    static constexpr int ID2_IDX = 1;
    static constexpr int ID_DEFAULT_VALUE = -1;

    explicit ClaimGoodsCommand(std::shared_ptr<GoodsController> goods) : _goods(std::move(goods)) {}
    void Execute(const MMessage& message) override;

private:
    std::shared_ptr<GoodsController> _goods;
};

/// The server's voucher data ("V1"). The player's voucher list is filled by no flow, so the answer is let go.
class GetVouchersDataCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "V1";
    void Execute(const MMessage&) override {}
};

void RegisterBonusCommands(BgCommander& commander, BonusCommandContext context);

} // namespace zuviva
