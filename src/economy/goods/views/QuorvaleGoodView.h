#pragma once

#include "engine/async/Task.h"

#include "economy/goods/framework/QuorvaleGoodsList.h"
#include "economy/goods/views/IGoodsView.h"
#include "economy/goods/views/PackGoodView.h"
#include "engine/scene/Component.h"
#include "engine/ui/graphics/Graphic.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
struct Sprite;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class CurrencyGoodsView;

/// A view of one good of the mini-games' goods: `index` is its place among the goods of the view's kind.
class IQuorvaleGoodView {
public:
    virtual ~IQuorvaleGoodView() = default;
    virtual void Init(const QuorvaleGoodsList& goods, std::optional<int> index) = 0;
};

/// The `index`-th good of the code, or none.
QuorvaleGoodPtr GoodAt(const QuorvaleGoodsList& goods, std::string_view typeCode, std::optional<int> index);
/// "X3"; empty for a count of one or less, which the views hide.
std::string CountText(std::int64_t count);

/// A card pack of the mini-games: its picture, its count and the cards it holds.
class QuorvaleGoodCollectiblePackView : public PackGoodView, public IQuorvaleGoodView {
public:
    static void Describe(engine::ComponentDescription<QuorvaleGoodCollectiblePackView>& description);
    void Init(const QuorvaleGoodsList& goods, std::optional<int> index) override;
    /// Only the pack's picture fades.
    void Fade(float duration) override;

private:
    engine::Ref<engine::ui::Image> _packImage;
    engine::Ref<engine::ui::Text> quantityText;
    engine::Ref<engine::Node> notificationHolder;
    engine::Ref<engine::ui::Text> notificationText;
};

/// A voucher: its entry cost and count; a party voucher has a picture of its own and no cost.
class QuorvaleGoodVoucherView : public engine::Component, public IQuorvaleGoodView {
public:
    static constexpr const char* VOUCHER_TYPE_PARTY = "P";
    static constexpr const char* VOUCHER_TYPE_CLASSIC = "C";

    static void Describe(engine::ComponentDescription<QuorvaleGoodVoucherView>& description);
    void Init(const QuorvaleGoodsList& goods, std::optional<int> index) override;

private:
    engine::Ref<engine::ui::Text> voucherValue;
    engine::Ref<engine::ui::Text> quantityText;
    engine::Ref<engine::Node> defaultVoucherImage;
    engine::Ref<engine::Node> partyVoucherImage;
};

/// Goods shown by an amount alone: tickets, placeholders and bags (whose picture goes by rarity).
class QuorvaleGoodAmountView : public engine::Component, public IQuorvaleGoodView {
public:
    static void Describe(engine::ComponentDescription<QuorvaleGoodAmountView>& description);
    void Init(const QuorvaleGoodsList& goods, std::optional<int> index) override;

private:
    std::string _typeCode;
    engine::Ref<engine::ui::Text> quantityText;
    engine::Ref<engine::ui::Image> image;
    /// Bags: one sprite per rarity from 1.
    std::string _raritySprites;
};

/// The first good of one currency in the list, as an amount: coins and gems differ only in how they write it.
class QuorvaleGoodCurrencyView : public engine::Component, public IQuorvaleGoodView {
public:
    void Init(const QuorvaleGoodsList& goods, std::optional<int> index) final;

protected:
    QuorvaleGoodCurrencyView(std::string_view typeCode, std::string (*format)(std::int64_t))
        : _typeCode(typeCode), _format(format) {}
    template <typename T>
    static void DescribeCurrencyView(engine::ComponentDescription<T>& description) {
        description.Required("coinsBalanceText", engine::ui::Inherited<T>(&QuorvaleGoodCurrencyView::coinsBalanceText));
    }

private:
    std::string_view _typeCode;
    std::string (*_format)(std::int64_t);
    engine::Ref<engine::ui::Text> coinsBalanceText;
};

/// The first coins good of the list, written short ("25K").
class QuorvaleGoodCoinsView final : public QuorvaleGoodCurrencyView {
public:
    QuorvaleGoodCoinsView();
    static void Describe(engine::ComponentDescription<QuorvaleGoodCoinsView>& description);
};

/// The first gems good of the list, written in full ("1,500").
class QuorvaleGoodGemsView final : public QuorvaleGoodCurrencyView {
public:
    QuorvaleGoodGemsView();
    static void Describe(engine::ComponentDescription<QuorvaleGoodGemsView>& description);
};

/// An avatar item: the avatar whose id the good carries, as the avatar catalogue names its pictures.
class QuorvaleGoodAvatarItemView : public engine::Component, public IQuorvaleGoodView {
public:
    static void Describe(engine::ComponentDescription<QuorvaleGoodAvatarItemView>& description);
    void Init(const QuorvaleGoodsList& goods, std::optional<int> index) override;
    /// "progression/avatars/07" for id 7; none for an id the catalogue cannot have.
    static std::optional<std::string> AvatarSprite(std::string_view folder, int id);

private:
    engine::Ref<engine::ui::Image> avatarItemImage;
    std::string _spriteFolder = "progression/avatars";
};

/// A card-deck skin: its name, darkened while it is the one in use.
class QuorvaleGoodCardDeckSkinView : public engine::Component, public IQuorvaleGoodView {
public:
    static void Describe(engine::ComponentDescription<QuorvaleGoodCardDeckSkinView>& description);
    void Init(const QuorvaleGoodsList& goods, std::optional<int> index) override;

    /// Where the host that shows these goods finds a skin's picture by its address; unset, the picture stays as it is.
    static inline std::function<engine::Task<std::shared_ptr<const engine::Sprite>>(std::string address)> skinSprite;

private:
    /// The host's picture of the skin; one it cannot give is reported, and the picture stays as it was.
    engine::Task<> LoadSkinSprite(std::string goodsViewAddress);

    engine::Ref<engine::ui::Text> skinNameText;
    engine::Ref<engine::ui::Image> skinImage;
};

/// One good of the mini-games: shows only the child of its kind and fills it.
class QuorvaleGoodView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<QuorvaleGoodView>& description);

    void Init(const std::string& typeCode, const QuorvaleGoodsList& goods, std::optional<int> index = {});
    /// The child that stands for the code, by kind; none for a code without one.
    engine::Ref<engine::Node> ChildFor(std::string_view typeCode) const;
    const std::string& GoodTypeCode() const { return _goodTypeCode; }
    /// What was filled last: "C", "G" or "K", or none.
    const std::string& ActiveView() const { return _activeView; }
    /// The goods view that stands for "C", "G" or "K"; throws `std::invalid_argument` for any other code.
    IGoodsView& GetActiveView(std::string_view typeCode) const;

private:
    void EnableView(std::string_view typeCode);

    std::string _goodTypeCode;
    std::string _activeView;
    engine::Ref<engine::Node> avatarView;
    engine::Ref<engine::Node> cardDeckSkinView;
    engine::Ref<CurrencyGoodsView> coinsView;
    engine::Ref<QuorvaleGoodCollectiblePackView> collectiblePackView;
    engine::Ref<engine::Node> fakeGoodView;
    engine::Ref<engine::Node> ticketView;
    engine::Ref<engine::Node> voucherView;
    engine::Ref<CurrencyGoodsView> gemsView;
    engine::Ref<engine::Node> bagView;
};

} // namespace zuviva
