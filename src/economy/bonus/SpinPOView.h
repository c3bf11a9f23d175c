#pragma once

#include "comms/models/store/WheelForMoneyModel.h"
#include "economy/store/StoreController.h"
#include "engine/anim/Clip.h"
#include "engine/async/Task.h"
#include "ims/model/IMSInteractionZone.h"
#include "ui/popups/GameplayPopup.h"

#include <memory>
#include <string>

namespace engine {
class Node;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class GoodsGroupView;
class MegaBonusWheelView;

/// The paid spin: twelve wedges of goods and a button that buys one spin. The purchase's goods are the prize: the
/// wheel turns to the wedge that shows their coins and a collect panel shows them.
class SpinPOView : public GameplayPopup {
public:
    static void Describe(engine::ComponentDescription<SpinPOView>& description);

    /// Sets the popup up from the wheel offer and shows it; `wheel` is the offer the zone filled.
    engine::Task<> Initialize(IMSInteractionZonePtr interactionZone, std::shared_ptr<WheelForMoneyModel> wheel);
    void PurchaseSpin();
    void OnPurchaseCompleted(const PurchaseSuccessData& purchaseData);
    void ShowCollectPopup(std::shared_ptr<IMSGoodsList> goods);
    void OnCollectClick();
    void OnCloseClick();

    /// The price as the button shows it: always two decimals.
    static std::string PriceText(float price);
    /// The largest coins among the wedges' goods.
    static std::int64_t MaxReward(const WheelForMoneyModel& wheel);

protected:
    void OnDestroyed() override;
    void PlayOpeningSound() override;
    /// Plays `_wheelOut`.
    engine::Task<> PlayCloseAnimation() override;

private:
    /// The wheel comes in with the spin button held, then idles on its loop.
    engine::Task<> Enter();
    /// Plays a clip to its end; a clip stopped by another, or by the popup going, ends the wait quietly.
    engine::Task<> PlayClip(engine::ClipKey clip);
    engine::Task<> Spin(PurchaseSuccessData purchaseData);
    engine::Task<> Collect();
    /// Puts the zone's picture on the popup, hidden behind the preloader until it has come or cannot be had.
    engine::Task<> LoadBackgroundImage();
    /// The prize is in the balance already: its coins stay off the counters until they fly.
    void HoldCoins(std::int64_t coins);
    void ReleaseCoins();

    engine::Ref<MegaBonusWheelView> _wheelView;
    engine::Ref<GoodsGroupView> _goodsView;
    engine::Ref<engine::ui::Text> _collectCoinsText;
    engine::Ref<engine::Node> _collectPanel;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Button> _collectButton;
    engine::Ref<engine::ui::Button> _spinButton;
    engine::Ref<engine::ui::Text> _maxRewardText;
    engine::Ref<engine::ui::Text> _spinPriceText;
    engine::Ref<engine::ui::Image> _background;
    engine::ClipKey _wheelIn;
    engine::ClipKey _wheelOut;
    engine::ClipKey _wheelLoop;
    engine::ClipKey _wheelSpin;
    engine::ClipKey _wheelCollectIn;
    engine::ClipKey _wheelCollectOnHit;

    std::string _priceText;
    IMSInteractionZonePtr _interactionZone;
    std::shared_ptr<WheelForMoneyModel> _wheel;
    std::shared_ptr<IMSGoodsList> _goods;
    bool _collected = false;
    std::int64_t _heldCoins = 0;
};

} // namespace zuviva
