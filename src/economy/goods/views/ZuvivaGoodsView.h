#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "engine/scene/Component.h"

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

/// An amount of coins or gems in a goods row.
class CurrencyGoodsView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CurrencyGoodsView>& description);
    void Initialize(std::int64_t quantity);

private:
    engine::Ref<engine::ui::Text> _amountText;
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

protected:
    void OnDestroyed() override;

private:
    std::string _gemsBig;
    std::string _gemsSmall;
    std::map<GoodsType, engine::Ref<engine::Node>> _gameObjectByGoodType;
};

} // namespace zuviva
