#pragma once

#include "ui/popups/base/BgPopupBase.h"
#include "zuviva/match/model/rules/GameVariant.h"

namespace zuviva {

/// Offers the three variants side by side, each with a line on how it plays; the one picked becomes the lobby's
/// variant, as if its toggle had been pressed, and the popup closes.
class ChooseYourGameTypePopup final : public BgPopupBase {
public:
    static void Describe(engine::ComponentDescription<ChooseYourGameTypePopup>& description);

    void ChooseVariant(ZuvivaGameVariant variant);
    void OnBlockClick() { ChooseVariant(ZuvivaGameVariant::Block); }
    void OnDrawClick() { ChooseVariant(ZuvivaGameVariant::Draw); }
    void OnAllFivesClick() { ChooseVariant(ZuvivaGameVariant::AllFives); }
};

} // namespace zuviva
