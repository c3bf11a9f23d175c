/*
 * Fills a ribbon with a variant's name, a plain or joker background and an optional dark overlay,
 * all set in a single call.
 */
#include "lobby/screen/GameTypeRibbonView.h"

#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "zuviva/match/model/rules/Helper.h"

#include <string>

namespace zuviva {

void GameTypeRibbonView::Describe(engine::ComponentDescription<GameTypeRibbonView>& description) {
    using V = GameTypeRibbonView;
    description.Required("_ribbonImage", &V::_ribbonImage)
        .Field("_jokerIcon", &V::_jokerIcon)
        .Field("_gameTypeDarkenOverlay", &V::_gameTypeDarkenOverlay)
        .Required("_variantName", &V::_variantName)
        .Required("BasicBackground", &V::_basicBackground)
        .Required("JokerBackground", &V::_jokerBackground);
}

// Sets both states of each part, never just the joker one, so a ribbon reused for another table
// keeps nothing of the last. The overlay and icon are optional and skipped when absent; the image
// and name are required.
void GameTypeRibbonView::Initialize(ZuvivaGameVariant gameVariant, bool shouldEnableDarkOverlay, bool isJoker) {
    if (auto overlay = _gameTypeDarkenOverlay.Lock())
        overlay->SetActive(shouldEnableDarkOverlay);
    _ribbonImage->SetSprite(isJoker ? _jokerBackground : _basicBackground);
    if (auto icon = _jokerIcon.Lock())
        icon->SetActive(isJoker);
    _variantName->SetText(std::string(Helper::GetFormattedGameVariantName(gameVariant)));
}

} // namespace zuviva
