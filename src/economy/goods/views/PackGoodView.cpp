/*
 * Passes fading and greying out to the shared goods helpers for the view's whole node, and picks
 * the pack's picture from its model.
 */
#include "economy/goods/views/PackGoodView.h"

#include "economy/goods/PackModel.h"
#include "engine/scene/Node.h"

namespace zuviva {

void PackGoodView::SetViewState(bool shouldEnable) {
    SetGoodsEnabledState(GetNode(), shouldEnable);
}

glm::vec3 PackGoodView::GoodsTweenStartPosition() const {
    return GetNode()->WorldPosition();
}

void PackGoodView::Fade(float duration) {
    FadeGoodView(GetNode(), duration);
}

// Without a model the sprite is never looked up and the image stays untouched.
bool PackGoodView::ShowPackSprite(engine::ui::Image& image) const {
    return _model && SetPackSprite(image, _spritePrefix, _model->spriteId());
}

} // namespace zuviva
