#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/views/IGoodsView.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

#include <array>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Node;
namespace ui {
class Text;
}
} // namespace engine

namespace zuviva {

/// An amount of coins, gems or dice rolls among a bundle's goods, written in the form its template chooses; a flying
/// copy of the currency starts from its icon.
class CurrencyGoodsView : public engine::Component,
                          public IGoodsView,
                          public IFlyableGoodView,
                          public IFadeableGoodView {
public:
    enum class FormatType {
        Regular = 0,
        Short = 1,
        Round = 2,
        Challenge = 3,
        Mission = 4,
        Tollmere = 5,
        Abbreviated = 6,
        Detailed = 7,
        Shortened = 8
    };

    static void Describe(engine::ComponentDescription<CurrencyGoodsView>& description);
    /// The amount in `format`; an unknown form gives an empty text.
    static std::string FormattedText(std::int64_t amount, FormatType format);

    void Initialize(std::int64_t quantity);
    void SetTextFormatType(FormatType format) { _formatType = format; }
    void SetGoodType(zuviva::GoodType type) { _goodType = type; }

    zuviva::GoodType GoodType() const override { return _goodType; }
    void SetViewState(bool shouldEnable) override;
    glm::vec3 GoodsTweenStartPosition() const override;
    void Fade(float duration) override;

private:
    engine::Ref<engine::ui::Text> _amountText;
    engine::Ref<engine::Node> _currencyIcon;
    FormatType _formatType = FormatType::Regular;
    zuviva::GoodType _goodType = zuviva::GoodType::Coins;
};

/// The gems of an offer, drawn from a separate template: the big one beside fewer than two packs, else the small.
/// A new `Initialize` replaces the view of the one before.
class ZuvivaGoodsView : public engine::Component {
public:
    enum class GoodsType { Packs = 0, Gems = 1 };
    enum class GoodViewSize { Small = 0, Big = 1 };

    static void Describe(engine::ComponentDescription<ZuvivaGoodsView>& description);

    static GoodViewSize SizeFor(const IMSGoodsList& goods) {
        return goods.Packs.size() < 2 ? GoodViewSize::Big : GoodViewSize::Small;
    }
    void Initialize(const IMSGoodsList& goods);
    /// The template of that type and size; none, reported, for a type without templates.
    std::optional<std::string> GetGoodViewByTypeAndSize(GoodsType type, GoodViewSize size) const;
    engine::Ref<engine::Node> ViewOf(GoodsType type) const;
    /// Where the view of that type stands, for goods to fly from; the origin when there is none.
    glm::vec3 GetGoodsPositionByType(GoodsType type) const;

protected:
    void OnDestroyed() override;

private:
    std::string _gemsBig;
    std::string _gemsSmall;
    std::map<GoodsType, engine::Ref<engine::Node>> _gameObjectByGoodType;
};

} // namespace zuviva

template <>
struct engine::EnumNames<zuviva::CurrencyGoodsView::FormatType> {
    using F = zuviva::CurrencyGoodsView::FormatType;
    static constexpr std::array values{
        std::pair{"Regular", F::Regular},
        std::pair{"Short", F::Short},
        std::pair{"Round", F::Round},
        std::pair{"Challenge", F::Challenge},
        std::pair{"Mission", F::Mission},
        std::pair{"Tollmere", F::Tollmere},
        std::pair{"Abbreviated", F::Abbreviated},
        std::pair{"Detailed", F::Detailed},
        std::pair{"Shortened", F::Shortened},
    };
};
