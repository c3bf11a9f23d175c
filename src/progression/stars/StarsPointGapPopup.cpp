/*
 * Fills and animates the popup that explains a point gap. Initialize sets the bar, the titles, the
 * score text and the gap from one set of bar data, while OnStart and PlayCloseAnimation scale and
 * fade the panel over the same duration. The leader flag in the bar data, not the scores, decides
 * which side counts as the winner.
 */
#include "progression/stars/StarsPointGapPopup.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "progression/stars/PointGapView.h"
#include "progression/stars/StarsBarView.h"

#include <algorithm>

#include <fmt/format.h>

namespace zuviva {

StarsPointGapPopup::Calculation StarsPointGapPopup::PointsCalculation(int playerScore, int opponentScore,
                                                                      bool isWinner) {
    // The larger score comes first whichever side holds it, so the difference is never negative:
    // 40 and 65 give "65Pt. - 40Pt. = ". The titles follow `isWinner` alone.
    return {fmt::format("{}Pt. - {}Pt. = ", std::max(playerScore, opponentScore), std::min(playerScore, opponentScore)),
            isWinner ? YOU : OPPONENT, isWinner ? OPPONENT : YOU};
}

void StarsPointGapPopup::Describe(engine::ComponentDescription<StarsPointGapPopup>& description) {
    using P = StarsPointGapPopup;
    // The code below uses the required references without a null test; `_canvasGroup` is not among
    // them and is tested before each use.
    description.Required("_bar", &P::_bar)
        .Required("_pointGap", &P::_pointGap)
        .Required("_tooltip", &P::_tooltip)
        .Required("_winnerText", &P::_winnerText)
        .Required("_loserText", &P::_loserText)
        .Required("_firstTitle", &P::_firstTitle)
        .Required("_secondTitle", &P::_secondTitle)
        .Field("_duration", &P::_duration)
        .Action("ClosePopup", &P::ClosePopup);
}

void StarsPointGapPopup::OnStart() {
    GameplayPopup::OnStart();
    // The start scale has to be set before the tween, which grows the panel from 0.8 to 1.
    _tooltip->SetLocalScale(glm::vec3(0.8f, 0.8f, 1));
    std::ignore = engine::Tweens::Scale(_tooltip, 1, engine::Seconds(_duration)).SetEase(engine::Ease::OutBack);
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(0);
        std::ignore = engine::Tweens::Fade(_canvasGroup, 1, engine::Seconds(_duration));
    }
}

engine::Task<> StarsPointGapPopup::PlayCloseAnimation() {
    std::ignore = engine::Tweens::Scale(_tooltip, 0.8f, engine::Seconds(_duration)).SetEase(engine::Ease::InQuad);
    if (_canvasGroup)
        std::ignore = engine::Tweens::Fade(_canvasGroup, 0, engine::Seconds(_duration));
    // The tweens are not awaited, so this delay of equal length keeps the task running until they
    // are done.
    co_await engine::Delay(engine::Seconds(_duration), DestroyToken());
}

void StarsPointGapPopup::Initialize(const StarsBarData& barData, int playerScore, int opponentScore,
                                    bool shouldAnimate) {
    _bar->Initialize(barData, false);
    _bar->FillBar(shouldAnimate, 0);
    const bool isWinner = barData.IsLeadingInPoints;
    const auto calculation = PointsCalculation(playerScore, opponentScore, isWinner);
    _firstTitle->SetText(std::string(calculation.firstTitle));
    _secondTitle->SetText(std::string(calculation.secondTitle));
    // Both score texts exist at once in different looks; one is filled and switched on and the
    // other switched off, so a second call with the other result leaves no old text showing.
    auto& shown = isWinner ? _winnerText : _loserText;
    shown->SetText(calculation.text);
    shown->GetNode()->SetActive(true);
    (isWinner ? _loserText : _winnerText)->GetNode()->SetActive(false);
    _pointGap->Initialize(barData.PointGap, isWinner, true);
}

void StarsPointGapPopup::SetTooltipPosition(glm::vec3 position) {
    _tooltip->SetWorldPosition(position);
    // A UI node's rectangle owns its position and would put it back.
    if (auto rect = _tooltip->GetComponent<engine::RectTransform>())
        rect->AdoptPosition();
}

void StarsPointGapPopup::OnPointerClick(engine::ui::PointerData&) {
    ClosePopup();
}

} // namespace zuviva
