#pragma once

#include "economy/goods/IMSGoodsList.h"
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/clips/Clip.h"
#include "engine/async/Task.h"
#include "ui/popups/base/BgPopupBase.h"

namespace engine {
class ClipPlayer;
class Node;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class BonusModel;
class MegaBonusWheelView;
class GoodsContainer;
class UICoinsView;
struct BonusCodeModel;

/// Explains the hourly bonus: what the next claim pays and the most the mega wheel can award.
class HourlyBonusInfoPopup final : public BgPopupBase {
public:
    static void Describe(engine::ComponentDescription<HourlyBonusInfoPopup>& description);

    /// The first value of the current stage's row, and the largest value anywhere in the wheel's rows.
    static std::int64_t HourlyAmount(const BonusModel& model);
    static std::int64_t MegaMaxAmount(const BonusModel& model);

    /// The model it reads on its first frame; the app's own when none is given.
    std::shared_ptr<BonusModel> model;

protected:
    void Init() override;

private:
    engine::Ref<engine::ui::Text> _topHourlyBonusAmountText;
    engine::Ref<engine::ui::Text> _topMegaBonusMaxAmountText;
    engine::Ref<engine::ui::Text> _bottomHourlyBonusAmountText;
    engine::Ref<engine::ui::Text> _bottomMegaBonusMaxAmountText;
};

/// Where won coins fly to, and what a collect tells the rest of the app.
struct BonusPopupContext {
    std::function<void()> playHeavyHaptic;
    std::function<void(const std::string&, const std::map<std::string, std::string>&)> reportEvent;
};

/// The mega bonus: a wheel of twelve coin amounts. Spin sends the claim; the award turns the wheel to its amount and
/// a collect panel shows the prize, whose coins fly to the balance when collected.
class MegaBonusPopup final : public BgPopupBase {
public:
    static void Describe(engine::ComponentDescription<MegaBonusPopup>& description);

    /// Fills the wheel from the first value of each row of `megaBonusSegmentsMatrix`; `sendClaim` sends the claim.
    void Initialize(const BonusModel& model, std::function<void()> sendClaim, BonusPopupContext context);
    void OnSpinClick();
    void SetRewardAndUpdatedBalance(std::int64_t awardedCoins);
    void StartSpinFlow();
    void OnCollectClick();
    void OnCloseButtonClicked();
    void ShowCollectPopup();
    void SetSpinButtonInteractable(bool interactable);
    /// A claim that gets no award: close works again.
    void FreeCloseButton();

    std::int64_t AwardedCoins() const { return _awardedCoins; }
    const engine::Ref<MegaBonusWheelView>& Wheel() const { return _wheel; }

protected:
    void Init() override;
    void OnDestroyed() override;
    bool HasCloseAnimation() const override { return true; }
    /// Plays `_wheelOut`.
    engine::Task<> PlayCloseAnimation() override;

private:
    engine::Task<> Enter();
    engine::Task<> SpinFlow();
    /// The award is in the balance already: its coins stay off the counters until they fly.
    void ReleaseCoins();
    engine::Task<> ShowCollectPopupAsync();
    engine::Task<> Collect();
    engine::ClipPlayer& Animation() const;

    engine::Ref<MegaBonusWheelView> _wheel;
    engine::Ref<engine::Node> _collectPanel;
    engine::Ref<GoodsContainer> _goodsContainer;
    engine::ClipKey _wheelIn;
    engine::ClipKey _wheelSpin;
    engine::ClipKey _wheelLoop;
    engine::ClipKey _collectPopupIn;
    engine::ClipKey _collectOnHit;
    engine::ClipKey _wheelOut;
    engine::Ref<engine::ui::Button> _spinButton;
    engine::Ref<engine::ui::Button> _collectButton;
    engine::Ref<engine::ui::Button> _xButton;

    std::int64_t _awardedCoins = 0;
    std::int64_t _heldCoins = 0;
    std::shared_ptr<IMSGoodsList> _awardedGoods = std::make_shared<IMSGoodsList>();
    std::function<void()> _sendClaim;
    BonusPopupContext _context;
};

/// A granted or offered reward of a bonus code or an in-app message: its coins, the balance before it, and collect,
/// which claims a valid code from the server or flies a granted reward's coins to the balance.
class ClaimVideoRewardPopup final : public BgPopupBase {
public:
    static void Describe(engine::ComponentDescription<ClaimVideoRewardPopup>& description);

    /// `claimCode` sends the code claim; it returns false when it could not be sent.
    void Initialize(std::shared_ptr<BonusCodeModel> bonusCodeModel, std::int64_t currentBalance,
                    std::function<bool()> claimCode, std::function<void()> clearStoredCode, BonusPopupContext context);
    void OnCollectButtonClick();
    /// Adds the model's whole coins to its goods once, then flies them; ends when they have landed.
    engine::Task<> PlayCoinsAndGoodsAnimationAndUpdateBalance();
    void Collect();

    const std::shared_ptr<BonusCodeModel>& Model() const { return _bonusCodeModel; }

protected:
    void Init() override;
    void OnDestroyed() override;
    bool HasCloseAnimation() const override { return true; }
    /// Plays `_outAnimation`.
    engine::Task<> PlayCloseAnimation() override;

private:
    engine::Task<> Enter();
    engine::ClipPlayer& Animation() const;
    /// The coins of a granted reward are in the balance already: they stay off the counters until they fly, or until
    /// the popup goes without them.
    void ReleaseCoins(bool flying);

    engine::Ref<engine::ui::Button> _collectButton;
    engine::Ref<GoodsContainer> _goodsContainer;
    engine::Ref<UICoinsView> _balance;
    engine::ClipKey _inAnimation;
    engine::ClipKey _outAnimation;

    std::shared_ptr<BonusCodeModel> _bonusCodeModel;
    std::int64_t _balanceBefore = 0;
    std::int64_t _heldCoins = 0;
    bool _coinsAdded = false;
    std::function<bool()> _claimCode;
    std::function<void()> _clearStoredCode;
    BonusPopupContext _context;
};

} // namespace zuviva
