/*
 * Fills in the coins result for a winner or a loser, treating each part as optional so that
 * templates may leave any of them out.
 */
#include "progression/endgame/EndGameCoinsView.h"

#include "common/format/FormatUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "progression/stars/MultiplierStarView.h"

namespace zuviva {

void EndGameCoinsView::Describe(engine::ComponentDescription<EndGameCoinsView>& description) {
    using V = EndGameCoinsView;
    description.Field("_starView", &V::_starView)
        .Field("_winnerText", &V::_winnerText)
        .Field("_loserText", &V::_loserText)
        .Field("_coinGreyEffect", &V::_coinGreyEffect);
}

// Both texts receive the same amount and only their visibility differs, so a later call with the
// other result shows no stale number. The grey effect follows the loser's side, and the star gets
// the multiplier before its win or lose look.
void EndGameCoinsView::SetCoinsView(bool isWinner, std::int64_t coins, int finalMultiplier) {
    const auto amount = FormatUtils::FormatBalance(coins);
    // A template that shows the amount elsewhere draws only the star.
    if (_winnerText) {
        _winnerText->GetNode()->SetActive(isWinner);
        _winnerText->SetText(amount);
    }
    if (_loserText) {
        _loserText->GetNode()->SetActive(!isWinner);
        _loserText->SetText(amount);
    }
    if (_coinGreyEffect)
        _coinGreyEffect->SetActive(!isWinner);
    if (_starView) {
        _starView->UpdateMultiplier(finalMultiplier, true);
        _starView->SetWinOrLooseState(isWinner);
    }
}

} // namespace zuviva
