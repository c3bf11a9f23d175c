#include "lobby/footer/ChooseYourGameTypePopup.h"

#include "core/app/Bg.h"
#include "core/app/BgView.h"
#include "engine/scene/Node.h"
#include "lobby/screen/ZuvivaLobbyView.h"

namespace zuviva {

void ChooseYourGameTypePopup::Describe(engine::ComponentDescription<ChooseYourGameTypePopup>& description) {
    using P = ChooseYourGameTypePopup;
    DescribePopupBase(description);
    description.Action("OnBlockClick", &P::OnBlockClick)
        .Action("OnDrawClick", &P::OnDrawClick)
        .Action("OnAllFivesClick", &P::OnAllFivesClick);
}

void ChooseYourGameTypePopup::ChooseVariant(ZuvivaGameVariant variant) {
    // The lobby flips its tables to the variant behind the closing popup; without a lobby there is nothing to set.
    if (auto node = Bg::V().lobby().Lock())
        if (auto lobby = node->GetComponent<ZuvivaLobbyView>())
            lobby->OnNewVariantSelected(static_cast<int>(variant));
    Close();
}

} // namespace zuviva
