/*
 * Binds the image of the domino's upper half as a required field and swaps its sprite on request.
 */
#include "zuviva/screen/tiles/UITileView.h"

#include "engine/ui/graphics/Image.h"

namespace zuviva {

void UITileView::Describe(engine::ComponentDescription<UITileView>& description) {
    description.Required("_upPip", &UITileView::_upPip);
}

void UITileView::SetUpSprite(std::string_view sprite) {
    _upPip->SetSprite(std::string(sprite));
}

} // namespace zuviva
