#pragma once

#include "engine/anim/clips/Clip.h"
#include "engine/async/Task.h"
#include "ui/popups/base/GameplayPopup.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Node;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class MGAPController;
class MegaBonusWheelView;
struct WheelForMoneyModel;

/// The multiplier wheel after a purchase: twelve factors, the price of one spin, a quit panel that asks again and an
/// info panel with a worked example. The spin's purchase names the factor; the wheel turns to it during the spin
/// button's clip, and the collect button ends the flow once its own clip has played.
class MGAPPopup : public GameplayPopup {
public:
    static constexpr const char* USD_TEXT = "USD";
    static constexpr int INFO_POPUP_MULTIPLIER = 25;

    static void Describe(engine::ComponentDescription<MGAPPopup>& description);

    /// Called before the popup starts.
    void Initialize(engine::Ref<MGAPController> controller, std::int64_t firstPurchaseCoins);
    void SetFirstPurchaseCoinsPrize(std::int64_t coins) { _firstPurchaseCoinsAmountPrize = coins; }
    void Spin(std::int64_t firstPurchasePrize, float selectedFactor);
    void SetAfterPurchaseTitleText(std::int64_t firstPurchasePrize, float multiplier);

    void OnSpinClick();
    void OnCloseClick();
    void OnQuitClick();
    void OnQuitSpinClick();
    void OnInfoClick();
    void OnInfoCloseClick();
    void OnCollectClick();

    /// Moments of the clips: the wheel starts turning, and the win-up-to amount counts up from nothing.
    void StartWheelSpin();
    void StartUpToTweenCounter();
    /// The end of a collected spin: the wheel's exit clip, then it goes at once.
    engine::Task<> PlayCloseAnimationAndClosePopup();

    engine::Ref<MegaBonusWheelView> Wheel() const { return _wheel; }
    /// Runs after the popup has gone.
    std::function<void()> MGAPClose;

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Task<> SpinAsync(std::int64_t firstPurchasePrize, float selectedFactor);
    engine::Task<> CollectAsync();
    engine::Task<> CountUpTo(std::int64_t amount);

    engine::Ref<MegaBonusWheelView> _wheel;
    engine::ClipKey _spinButtonAnimation;
    engine::ClipKey _closeAnimation;
    engine::ClipKey _onCollectClickAnimation;
    float _upToCounterTweenTime = 2;
    engine::Ref<engine::ui::Text> _txtWinUpTo;
    engine::Ref<engine::ui::Text> _txtPrize;
    engine::Ref<engine::Node> _offerPanel;
    engine::Ref<engine::Node> _afterPurchasePanel;
    engine::Ref<engine::ui::Text> _txtFirstPurchaseCoins;
    engine::Ref<engine::ui::Text> _txtSelectedMultiplier;
    engine::Ref<engine::ui::Text> _txtNewPrize;
    engine::Ref<engine::ui::Button> _spinButton;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Button> _collectButton;
    engine::Ref<engine::Node> _quitPopup;
    engine::Ref<engine::ui::Text> _QuitPopupWinUpToText;
    engine::Ref<engine::ui::Text> _QuitPopupPrizeText;
    engine::Ref<engine::Node> _infoPopup;
    engine::Ref<engine::ui::Text> _txtInfoPopupFirstPurchaseCoinsPrize;
    engine::Ref<engine::ui::Text> _txtInfoPopupMultiplier;
    engine::Ref<engine::ui::Text> _txtInfoPopupMuliplicationResult;

    engine::Ref<MGAPController> _controller;
    std::int64_t _firstPurchaseCoinsAmountPrize = 0;
    /// The wheel's turn once a clip has started it.
    std::optional<engine::Task<bool>> _turn;
};

/// The texts of the wheel's panels for a wheel offer and a first purchase, as the popup shows them.
struct MGAPTexts {
    std::string winUpTo;
    std::string price;
    std::string quitWinUpTo;
    std::string quitPrice;
    std::string infoFirstPurchase;
    std::string infoMultiplier;
    std::string infoResult;

    static MGAPTexts For(const WheelForMoneyModel& wheel, std::int64_t firstPurchaseCoins);
};

} // namespace zuviva
