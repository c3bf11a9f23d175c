#pragma once

#include "common/format/Currency.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/views/IGoodsView.h"
#include "economy/goods/views/PackGoodView.h"
#include "engine/scene/Component.h"
#include "engine/ui/graphics/Graphic.h"
#include "ui/views/BgViewBehaviour.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Node;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

/// A card pack among a bundle's goods: its picture by rarity and joker, its card count, minimum, stars and quantity.
/// Any of the texts and nodes but the picture may be left out of a template.
class GoodsItemView_Pack : public PackGoodView {
public:
    static void Describe(engine::ComponentDescription<GoodsItemView_Pack>& description);
    void Init(std::shared_ptr<CollectiblesPackModel> model);

private:
    engine::Ref<engine::ui::Image> packImage;
    engine::Ref<engine::Node> notificationParent;
    engine::Ref<engine::ui::Text> amountText;
    engine::Ref<engine::ui::Text> minText;
    engine::Ref<engine::Node> stars;
    engine::Ref<engine::ui::Text> quantityText;
};

/// The pack that flies from a reward to the packs button.
class PackRecieveView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<PackRecieveView>& description);
    const engine::Ref<engine::Node>& PackRect() const { return _rectTransform; }
    /// Shows the pack picture of that key.
    void SetSprite(const std::string& key);

private:
    engine::Ref<engine::Node> _rectTransform;
    engine::Ref<engine::ui::Image> _multiImage;
    std::string _spritePrefix = "economy/goods/pack";
};

/// Free games at tables of one bet.
class GoodsItemView_Voucher : public GoodsItemView {
public:
    enum class ViewType { Offer = 0, PaymentSuccess = 1, WheelSegment = 2, WheelDashboard = 3 };

    static void Describe(engine::ComponentDescription<GoodsItemView_Voucher>& description);
    void Init(std::int64_t bet, int freeGames);
    void SetBet(std::int64_t bet);

    /// "1 FREE GAME", "5 FREE GAMES"; the payment-success form leaves out the number.
    static std::string FreeGamesText(int freeGames, bool withNumber);

private:
    ViewType _viewType = ViewType::Offer;
    engine::Ref<engine::ui::Text> betText;
    engine::Ref<engine::ui::Text> freeGamesText;
    engine::Ref<engine::ui::Text> amountText;
    engine::Ref<engine::Node> _amountContainer;
};

/// One place of a goods row: a plus sign, a pack or a voucher group.
struct GoodsRowEntry {
    enum class Kind { Plus, Pack, Voucher };
    Kind kind = Kind::Plus;
    std::shared_ptr<CollectiblesPackModel> pack;
    std::shared_ptr<VouchersGroup> voucher;
};

/// The row a group draws for a bundle, in display order: packs (less the highest-ranked one when asked) and voucher
/// groups, with a plus between items and, when the coins are drawn ahead of the row and asked for, before the first.
std::vector<GoodsRowEntry> BuildGoodsRow(const IMSGoodsList& goods, bool disregardHighestCard, bool withPlus,
                                         bool startWithPlus, bool reversed = false);

class GoodsGroupViewExtensions;

/// Draws the non-coin part of a bundle as a row of item views joined by plus signs, beside its coin and gem
/// amounts. A new `Init` replaces the views of the one before.
class GoodsGroupBase : public BgViewBehaviour {
public:
    template <typename T>
    static void DescribeBase(engine::ComponentDescription<T>& description);

    using BgViewBehaviour::Init;
    virtual void Init(std::shared_ptr<IMSGoodsList> goods, CurrencyFormat format);
    bool HasPacks() const { return _goods && _goods->HasPacks(); }
    bool HasJokers() const { return _goods && _goods->HasJokers(); }
    int InventoryCount() const { return _inventoryCount; }
    const std::vector<engine::Ref<GoodsItemView>>& ItemViews() const { return _itemViews; }
    engine::Ref<engine::Node> Container() const;

protected:
    virtual void CreateItems();
    virtual engine::Ref<GoodsItemView> AddVoucher(int size, std::int64_t tableBet, int freeGamesAmount) = 0;
    virtual engine::Ref<GoodsItemView> AddPack(int size, std::shared_ptr<CollectiblesPackModel> pack) = 0;
    virtual bool IsStartingWithPlus() const = 0;
    virtual bool IsReversed() const { return false; }
    void OnAdded() override;
    void Clear();
    static engine::Ref<engine::Node> Make(const engine::Ref<engine::Node>& prototype,
                                          const engine::Ref<engine::Node>& parent);

    engine::Ref<engine::Node> _container;
    engine::Ref<GoodsGroupViewExtensions> _extensions;
    bool _disregardHighestCard = false;
    engine::Ref<engine::ui::Text> _amountText;
    engine::Ref<engine::Node> _coinIcon;
    engine::Ref<engine::ui::Text> _gemsAmountText;
    engine::Ref<engine::Node> _plus;
    std::shared_ptr<IMSGoodsList> _goods;
    int _inventoryCount = 0;
    std::vector<engine::Ref<GoodsItemView>> _itemViews;
    std::vector<engine::Ref<engine::Node>> _pluses;
};

/// Placement of one item of a freely placed row.
struct GoodsViewSettings {
    float XPosition = 0;
    float YAxisOffset = 0;
    float Rotation = 0;
};

/// A group with one voucher and one pack template, an optional enlargement of a lone item and an optional free
/// placement of each item.
class GoodsGroupView : public GoodsGroupBase {
public:
    static void Describe(engine::ComponentDescription<GoodsGroupView>& description);
    void Init(std::shared_ptr<IMSGoodsList> goods, CurrencyFormat format) override;
    void SetGoodsView();
    void SetPlacements(std::vector<GoodsViewSettings> settings) { _goodsViewSettings = std::move(settings); }

protected:
    void CreateItems() override;
    engine::Ref<GoodsItemView> AddVoucher(int size, std::int64_t tableBet, int freeGamesAmount) override;
    engine::Ref<GoodsItemView> AddPack(int size, std::shared_ptr<CollectiblesPackModel> pack) override;
    bool IsStartingWithPlus() const override { return _createFirstPlus; }
    void OnAdded() override;

private:
    engine::Ref<engine::Node> _voucherTemplate;
    engine::Ref<engine::Node> _packTemplate;
    bool _deactivateContainer = false;
    bool _createFirstPlus = false;
    bool _enlargeIfOnlyOneGoodIsPresented = false;
    float _additionalScale = 0;
    bool _instantiateGoodsInHorizontalLayoutGroup = true;
    std::vector<GoodsViewSettings> _goodsViewSettings;
};

/// A group that picks big, medium or small item templates by the number of goods, optionally in reverse.
class VoucherGroupView : public GoodsGroupBase {
public:
    static void Describe(engine::ComponentDescription<VoucherGroupView>& description);
    void Init(std::shared_ptr<IMSGoodsList> goods, CurrencyFormat format) override;

    /// Big for one good, medium (else big) for two, small for more.
    enum class Size { Big, Medium, Small };
    static Size SizeFor(int inventoryCount, bool hasMedium);

protected:
    void CreateItems() override;
    engine::Ref<GoodsItemView> AddVoucher(int size, std::int64_t tableBet, int freeGamesAmount) override;
    engine::Ref<GoodsItemView> AddPack(int size, std::shared_ptr<CollectiblesPackModel> pack) override;
    bool IsStartingWithPlus() const override { return _createFirstPlus; }
    bool IsReversed() const override { return _reversedOrder; }

private:
    engine::Ref<engine::Node> Pick(int size, const engine::Ref<engine::Node>& big,
                                   const engine::Ref<engine::Node>& medium,
                                   const engine::Ref<engine::Node>& small) const;

    engine::Ref<engine::Node> _voucherTemplateBig;
    engine::Ref<engine::Node> _voucherTemplateMedium;
    engine::Ref<engine::Node> _voucherTemplateSmall;
    engine::Ref<engine::Node> _packTemplateBig;
    engine::Ref<engine::Node> _packTemplateMedium;
    engine::Ref<engine::Node> _packTemplateSmall;
    bool _reversedOrder = false;
    bool _createFirstPlus = false;
};

/// Shrinks a group or hides its coins area when the bundle has no coins.
class GoodsGroupViewExtensions : public BgViewBehaviour {
public:
    static void Describe(engine::ComponentDescription<GoodsGroupViewExtensions>& description);
    void Initialize(const std::shared_ptr<IMSGoodsList>& goods, GoodsGroupBase& goodsView);

private:
    bool _scaleIfHasNoCoins = false;
    float _scaleFactor = 1;
    bool _deactivateCoinsContainer = false;
    engine::Ref<engine::Node> _coinsContainer;
};

template <typename T>
void GoodsGroupBase::DescribeBase(engine::ComponentDescription<T>& description) {
    using B = GoodsGroupBase;
    description.Field("_container", engine::ui::Inherited<T>(&B::_container))
        .Field("_extensions", engine::ui::Inherited<T>(&B::_extensions))
        .Field("_disregardHighestCard", engine::ui::Inherited<T>(&B::_disregardHighestCard))
        .Field("_amountText", engine::ui::Inherited<T>(&B::_amountText))
        .Field("_coinIcon", engine::ui::Inherited<T>(&B::_coinIcon))
        .Field("_gemsAmountText", engine::ui::Inherited<T>(&B::_gemsAmountText))
        .Field("_plus", engine::ui::Inherited<T>(&B::_plus));
}

} // namespace zuviva

namespace engine {
template <>
struct EnumNames<zuviva::GoodsItemView_Voucher::ViewType> {
    using V = zuviva::GoodsItemView_Voucher::ViewType;
    static constexpr std::array values{std::pair{"Offer", V::Offer}, std::pair{"PaymentSuccess", V::PaymentSuccess},
                                       std::pair{"WheelSegment", V::WheelSegment},
                                       std::pair{"WheelDashboard", V::WheelDashboard}};
};
} // namespace engine
