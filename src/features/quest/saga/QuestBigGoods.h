#pragma once

#include "economy/goods/GoodsItem.h"
#include "engine/scene/Component.h"
#include "features/quest/models/QuestModel.h"
#include "features/quest/saga/QuestModelReceiver.h"
#include "ui/views/BgViewBehaviour.h"

#include <array>
#include <memory>
#include <utility>

template <>
struct engine::EnumNames<zuviva::BigGoodsType> {
    using B = zuviva::BigGoodsType;
    static constexpr std::array values{
        std::pair{"None", B::None},   std::pair{"Board", B::Board}, std::pair{"Dice", B::Dice},
        std::pair{"Joker", B::Joker}, std::pair{"Card", B::Card},
    };
};

namespace zuviva {

/// One picture of a kind of final prize; its node shows while the prize is of that kind.
class BigGoodsContainer final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<BigGoodsContainer>& description) {
        description.Required("type", &BigGoodsContainer::type);
    }

    BigGoodsType type = BigGoodsType::None;
};

/// A large picture of the kind of a quest's final prize: a board, dice, a joker pack or a card pack.
class QuestBigGoods final : public BgViewBehaviour, public IModelReceiver<QuestModel> {
public:
    static void Describe(engine::ComponentDescription<QuestBigGoods>&) {}

    void SetModel(std::shared_ptr<QuestModel> model) override { _model = std::move(model); }
    BigGoodsType Type() const { return _type; }

protected:
    void OnAdded() override;

private:
    std::shared_ptr<QuestModel> _model;
    BigGoodsType _type = BigGoodsType::None;
};

} // namespace zuviva
