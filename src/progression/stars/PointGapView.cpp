/*
 * Shows a number in one of two looks, swapping the background sprite and switching between two
 * text nodes. `Initialize` does this and also sets the optional title; `SetWinOrLooseState` can be
 * called again alone and leaves the title as it is.
 */
#include "progression/stars/PointGapView.h"

#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"

namespace zuviva {

void PointGapView::Describe(engine::ComponentDescription<PointGapView>& description) {
    using V = PointGapView;
    description.Field("_title", &V::_title)
        .Required("_backgroundImage", &V::_backgroundImage)
        .Required("_winnerSprite", &V::_winnerSprite)
        .Required("_looserSprite", &V::_looserSprite)
        .Required("_winnerText", &V::_winnerText)
        .Required("_looserText", &V::_looserText);
}

void PointGapView::Initialize(int numberToShow, bool shouldShowWinnerColors, bool shouldShowTitle) {
    SetWinOrLooseState(shouldShowWinnerColors, numberToShow);
    if (_title)
        _title->SetActive(shouldShowTitle);
}

void PointGapView::SetWinOrLooseState(bool isWinner, int score) {
    _backgroundImage->SetSprite(isWinner ? _winnerSprite.name : _looserSprite.name);
    _winnerText->GetNode()->SetActive(isWinner);
    // Exactly one of the two texts is active, and only that one gets the new number.
    _looserText->GetNode()->SetActive(!isWinner);
    (isWinner ? _winnerText : _looserText)->SetText(std::to_string(score));
}

} // namespace zuviva
