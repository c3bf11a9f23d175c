#pragma once

#include "comms/models/store/WheelForMoneyModel.h"
#include "economy/store/StoreController.h"
#include "engine/anim/clips/Clip.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "ims/model/IMSInteractionZone.h"
#include "ui/popups/base/GameplayPopup.h"

#include <map>
#include <memory>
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

class GoodsGroupView;
class MegaBonusWheelView;

/// The paid spin: twelve wedges of goods and a button that buys one spin. The purchase's goods are the prize: the
/// wheel turns to the wedge that shows their coins and a collect panel shows them. The zone's sheet dresses it: the
/// atlas that ships with the popup cuts the sheet into sprites, each of which goes to the images of its name.
class SpinPOView : public GameplayPopup {
public:
    using SkinSprites = std::map<std::string, engine::Sprite>;

    static void Describe(engine::ComponentDescription<SpinPOView>& description);

    /// Sets the popup up from the wheel offer, `wheel` being the offer that the zone filled. False, with the popup
    /// left hidden, when it has no wheel to show.
    engine::Task<bool> Initialize(IMSInteractionZonePtr interactionZone, std::shared_ptr<WheelForMoneyModel> wheel);
    void PurchaseSpin();
    void OnPurchaseCompleted(const PurchaseSuccessData& purchaseData);
    void ShowCollectPopup(std::shared_ptr<IMSGoodsList> goods);
    void OnCollectClick();
    void OnCloseClick();
    /// Puts each sprite of the sheet on the images of its name; a placeholder drawn clear shows once it is dressed.
    void ApplySkin(const SkinSprites& sprites);

    /// Spins to a random wedge's prize as if it had been bought.
    void SpinWheelWithRandomPrize();
    /// Spins to the first wedge whose prize is coins alone, as if it had been bought.
    void SpinWheelWithCoinsOnlyPrize();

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
    engine::Task<> PlayClip(engine::ClipKey clip);
    engine::Task<> Spin(PurchaseSuccessData purchaseData);
    engine::Task<> Collect();
    /// Dresses the popup in the zone's sheet, hidden behind the preloader until the sheet has come or cannot be had.
    engine::Task<> LoadBackgroundImage();
    /// A wedge's prize as a purchase made at the player's balance.
    void SpinToPrize(const std::shared_ptr<IMSGoodsList>& goods);
    /// The prize is in the balance already: its coins stay off the counters until they fly.
    void HoldCoins(std::int64_t coins);
    void ReleaseCoins();
    /// Sizes the collect panel to the goods it shows.
    void FitCollectBox();

    engine::Ref<MegaBonusWheelView> _wheelView;
    engine::Ref<GoodsGroupView> _goodsView;
    engine::Ref<engine::ui::Text> _collectCoinsText;
    engine::Ref<engine::Node> _collectPanel;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Button> _collectButton;
    engine::Ref<engine::ui::Button> _spinButton;
    engine::Ref<engine::ui::Text> _maxRewardText;
    engine::Ref<engine::ui::Text> _spinPriceText;
    /// The content path of the atlas of the zone's sheet.
    std::string _specialAtlasJson;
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
    /// The collect panel's height as made, with its band for packs and vouchers.
    std::optional<float> _collectBoxHeight;
};

} // namespace zuviva
