#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/views/IGoodsView.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace zuviva {

/// Which templates draw one kind of good in a goods container, and where its views go. Sits on the container's node,
/// one per kind.
class GoodsViewDataByGoodType : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<GoodsViewDataByGoodType>& description);

    zuviva::GoodType GoodType = zuviva::GoodType::Coins;
    std::string SmallGoodsTemplate;
    std::string BigGoodsTemplate;
    /// None puts the views under the container itself.
    engine::Ref<engine::Node> Parent;
};

/// A group node of a goods container that shows only when the bundle holds one of its kinds ("Coins, Gems").
class GoodsParent : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<GoodsParent>& description);
    std::vector<zuviva::GoodType> GoodTypes() const;

    engine::Ref<engine::Node> Parent;
    std::string Types;
};

/// Lays a whole goods bundle out inside a reward or offer view, one view per good in the order coins, gems, packs,
/// tile skin, rolls; a bundle of many goods takes the small templates.
class GoodsContainer : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<GoodsContainer>& description);

    /// Replaces the views of the bundle before.
    void Initialize(const IMSGoodsList& goods);
    /// Greys the goods out, or gives them their colours back.
    void ChangeGoodsEnabledState(bool shouldEnable);
    const std::vector<engine::Ref<engine::Node>>& GoodViews() const { return _goodViews; }

    /// Coins, gems and packs count; tile skins and rolls do not.
    static int GetNumOfGoods(const IMSGoodsList& goods);
    static bool HasGoodOfType(const IMSGoodsList& goods, zuviva::GoodType type);

private:
    template <typename View>
    engine::Ref<View> GetGoodViewComponent(const IMSGoodsList& goods, zuviva::GoodType type);

    int _minNumOfGoodsForSmallTemplate = 2;
    std::vector<engine::Ref<engine::Node>> _goodViews;
};

} // namespace zuviva
