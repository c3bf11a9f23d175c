#pragma once

#include "comms/models/store/Cashier.h"
#include "economy/store/PurchaseTrackingData.h"
#include "economy/store/StoreController.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "ims/model/IMSInteractionZone.h"
#include "ui/views/BgViewBehaviour.h"
#include "zuviva/match/services/SfxType.h"

#include <functional>
#include <memory>
#include <optional>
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

class GoodsContainer;
class GoodsGroupBase;
class MultiImage;
class GoodsGroupView;
class Timer;
class ZuvivaGoodsView;

/// What offer views need of the app: buying, reading a zone's offers and the loaded zones. Set once by the app;
/// an empty hook means the service is not there.
struct OfferServices {
    std::function<void(std::string packageId, PurchaseTrackingData tracking)> buyPackage;
    /// Buys with no popup of the store's own; `completed` gets the granted purchase.
    std::function<void(std::string packageId, PurchaseTrackingData tracking,
                       std::function<void(const PurchaseSuccessData&)> completed)>
        buyPackageThen;
    std::function<void(const PurchaseSuccessData&)> openSuccessPopup;
    std::function<void()> refreshLobby;
    std::function<CashierItemPtr(const IMSInteractionZone& zone, int offerIndex)> parseCashierItem;
    /// Reads a "gLt" goods array.
    std::function<std::shared_ptr<IMSGoodsList>(const engine::Json& goods)> parseGoodList;
    std::function<IMSInteractionZonePtr(const std::string& location)> zoneAt;
    /// Puts the zone's picture on the image once it has loaded; true when it is there, false, with the image as it
    /// was, when the picture cannot be had. Callers that need not wait may drop the task.
    std::function<engine::Task<bool>(const IMSInteractionZone& zone, engine::Ref<engine::ui::Image> image)>
        loadZoneImage;
    std::function<void(const IMSInteractionZonePtr& zone)> trackImpression;
    /// Runs the zone's action, such as claiming its bonus.
    std::function<void(const IMSInteractionZonePtr& zone)> executeAction;
    std::function<void(const std::string& name)> reportEvent;
    /// The text of a key in the player's language.
    std::function<std::string(const std::string& key)> text;
    std::function<void(SfxType sound)> playSound;
    std::function<void(float alpha)> showPreloader;
    std::function<void()> hidePreloader;

    static OfferServices& Instance();
};

/// The texts an offer view shows for a package, one per text field.
struct OfferTexts {
    std::optional<std::string> prize;
    std::string cost;
    std::optional<std::string> crossedCost;
    std::string percentage;
    std::string costDiscount;
    std::optional<std::string> gems;

    /// `beforePrize` gets its trailing space first; a crossed price of "0" is hidden when asked.
    static OfferTexts For(const CashierItem& item, std::string& beforePrize, const std::string& beforeCost,
                          const std::string& beforePercentage, bool hideZeroCrossedCost);
};

/// The pictures a cashier's sheet gives an offer view; one left out keeps the template's own.
struct OfferPictures {
    engine::Sprite buy_btn;
    std::optional<engine::Sprite> buy_btn_over;
    std::optional<engine::Sprite> btn_buy_pressed;
    std::optional<engine::Sprite> coin;
    std::optional<engine::Sprite> row;
    std::optional<engine::Sprite> icon_popular;
    std::optional<engine::Sprite> icon_best;
    std::optional<engine::Sprite> moreCoinsBadge;
};

/// One purchasable package of the cashier or an in-app message offer: coins, gems, prices, badges, the goods of its
/// bundle and the wheel icon; its button buys it through the store.
class IMSOfferView : public BgViewBehaviour {
public:
    enum class OfferSource { IMS = 0, Cashier = 1 };

    static void Describe(engine::ComponentDescription<IMSOfferView>& description);

    const CashierItemPtr& Item() const { return _cashierItem; }
    using BgViewBehaviour::Init;
    void Init(IMSInteractionZonePtr zone, CashierItemPtr cashierItem);
    void Init(CashierPtr cashier, CashierItemPtr cashierItem);
    void PopulateImages(const OfferPictures& pictures);
    /// What a tap on the buy button sends to the store.
    PurchaseTrackingData TrackingData() const;
    void OnBuyClick();

protected:
    void OnAdded() override;

private:
    void Fill(OfferSource source, IMSInteractionZonePtr zone, CashierPtr cashier, CashierItemPtr item);
    void UpdateView(int percentage);
    void UpdateGoodsView();
    void InterchangeCoinsWithGoods();

    std::string _textBeforePrize;
    std::string _textBeforeCost;
    std::string _textBeforePercentage;
    engine::Ref<engine::ui::Text> _textPrize;
    engine::Ref<engine::ui::Text> _textCost;
    engine::Ref<engine::ui::Text> _textCrossedCost;
    engine::Ref<engine::ui::Text> _textPercentage;
    engine::Ref<engine::ui::Text> _textCostDiscount;
    engine::Ref<engine::ui::Text> _textGemsPrize;
    engine::Ref<engine::ui::Button> _actionBtn;
    engine::Ref<GoodsGroupBase> _voucherGroupView;
    engine::Ref<ZuvivaGoodsView> _zuvivaGoodsView;
    engine::Ref<engine::Node> _goodsParent;
    /// The wheel's pictures, one per wheel offer id.
    engine::Ref<MultiImage> _spinIcon;
    bool _interchangeCoinsWithGoods = false;
    /// When set, it draws the whole bundle in place of the group, gems and parent views.
    engine::Ref<GoodsContainer> _goodsContainer;
    bool _shouldDynamicallySetCrossedTextState = false;
    engine::Ref<engine::ui::Image> _coin;
    engine::Ref<engine::ui::Image> _icon_popular;
    engine::Ref<engine::ui::Image> _icon_best;
    engine::Ref<engine::ui::Image> _row;
    engine::Ref<engine::ui::Image> _moreCoinsBadge;

    OfferSource _source = OfferSource::IMS;
    int _action = 0;
    CashierItemPtr _cashierItem;
    IMSInteractionZonePtr _iZone;
    CashierPtr _cashier;
};

/// Fills the offer view beside it from the zone at a fixed location, with a countdown to the zone's end.
class IMSOfferInitiator : public BgViewBehaviour {
public:
    static void Describe(engine::ComponentDescription<IMSOfferInitiator>& description);

protected:
    void OnAdded() override;
    void OnRemoved() override;

private:
    void SetTimer();

    std::string iZoneKey = "L4";
    engine::Ref<engine::ui::Image> _bgImage;
    engine::Ref<engine::ui::Text> _timerTxt;
    IMSInteractionZonePtr _iZone;
    std::shared_ptr<Timer> _timer;
};

/// One layout of an offer: its coins and, when it has them, its goods.
class MultipleGoodsOfferView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MultipleGoodsOfferView>& description);
    void Initialize(const CashierItem& cashierItem);

private:
    engine::Ref<engine::ui::Text> _coinsText;
    engine::Ref<GoodsGroupView> _goodsView;
};

/// Picks the coins-only, single-pack or multiple-packs layout of the offer view beside it.
class MultipleViewsForGoodsOfferViewHandler : public engine::Component {
public:
    static constexpr int PACKS_AMOUNT_ZERO = 0;
    static constexpr int PACKS_AMOUNT_ONE = 1;

    static void Describe(engine::ComponentDescription<MultipleViewsForGoodsOfferViewHandler>& description);

protected:
    void OnStart() override;

private:
    engine::Ref<MultipleGoodsOfferView> _coinsOnlyView;
    engine::Ref<MultipleGoodsOfferView> _coinsAndSinglePackView;
    engine::Ref<MultipleGoodsOfferView> _coinsAndMultiplePacksView;
};

/// Counts a zone's end down in the short days-hours-minutes-seconds form; `onEnd` runs when it is over. A time
/// below one second starts nothing and answers false.
bool StartOfferCountdown(std::shared_ptr<Timer>& timer, engine::Object& owner, engine::Ref<engine::ui::Text> text,
                         std::int64_t expires, std::function<void()> onEnd);

} // namespace zuviva
