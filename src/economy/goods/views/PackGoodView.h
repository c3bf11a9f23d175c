#pragma once

#include "economy/goods/views/IGoodsView.h"
#include "engine/scene/Component.h"
#include "engine/ui/graphics/Graphic.h"

#include <memory>
#include <string>

namespace engine::ui {
class Image;
}

namespace zuviva {

/// The view of one item of a goods bundle inside a row of goods.
class GoodsItemView : public engine::Component {};

/// What every view of one card pack is to the rest of the app: the pack it shows, goods that fly from where it stands,
/// that grey out when they cannot be had and fade as their copy flies away. The app's bundle rows and the mini-games'
/// goods each lay the pack out in their own way on top of it.
class PackGoodView : public GoodsItemView, public IPackView, public IFlyableGoodView, public IFadeableGoodView {
public:
    const std::shared_ptr<CollectiblesPackModel>& Model() const override { return _model; }
    zuviva::GoodType GoodType() const final { return zuviva::GoodType::Packs; }
    void SetViewState(bool shouldEnable) final;
    glm::vec3 GoodsTweenStartPosition() const final;
    /// The whole view fades, unless a view fades only its picture.
    void Fade(float duration) override;

protected:
    template <typename T>
    static void DescribePackGoodView(engine::ComponentDescription<T>& description);

    /// Puts the pack's picture, chosen by its picture key, on `image`; false, with the image as it was, for a key
    /// without a picture.
    bool ShowPackSprite(engine::ui::Image& image) const;

    std::shared_ptr<CollectiblesPackModel> _model;
    /// The pictures are sprites named by this prefix and the pack's picture key.
    std::string _spritePrefix = "economy/goods/pack";
};

template <typename T>
void PackGoodView::DescribePackGoodView(engine::ComponentDescription<T>& description) {
    description.Field("_spritePrefix", engine::ui::Inherited<T>(&PackGoodView::_spritePrefix));
}

} // namespace zuviva
