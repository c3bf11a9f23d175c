#pragma once

#include "economy/goods/views/IGoodsView.h"
#include "engine/scene/Component.h"

#include <memory>

#include <string>

namespace engine {
class Node;
namespace ui {
class Image;
}
} // namespace engine

namespace zuviva {

struct CollectiblesPackModel;

/// One card pack won in a match, on the results: its picture by rarity and at most one badge for what is special
/// about it.
class EndGamePackView final : public engine::Component,
                              public IPackView,
                              public IFlyableGoodView,
                              public IFadeableGoodView {
public:
    static void Describe(engine::ComponentDescription<EndGamePackView>& description);

    void SetModel(std::shared_ptr<CollectiblesPackModel> pack) { _model = std::move(pack); }
    const std::shared_ptr<CollectiblesPackModel>& Model() const override { return _model; }
    zuviva::GoodType GoodType() const override { return zuviva::GoodType::Packs; }
    void SetViewState(bool shouldEnable) override;
    glm::vec3 GoodsTweenStartPosition() const override;
    void Fade(float duration) override;

    /// Shows the picture of that key: the rarity, plus 10 for a joker pack. An unknown key keeps the template's.
    void SetPacksView(int rarity);
    /// Shows the first badge that applies, in this order: joker rush, rarity mania, ace boost, card boom.
    void SetCardSpecial(const CollectiblesPackModel& packModel);

private:
    engine::Ref<engine::ui::Image> multi;
    engine::Ref<engine::Node> rarityMania;
    engine::Ref<engine::Node> jokerRush;
    engine::Ref<engine::Node> cardBoom;
    engine::Ref<engine::Node> aceBoost;
    std::string _spritePrefix = "economy/goods/pack";
    std::shared_ptr<CollectiblesPackModel> _model;
};

} // namespace zuviva
