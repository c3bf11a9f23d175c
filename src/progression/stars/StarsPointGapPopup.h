#pragma once

#include "engine/ui/events/PointerHandlers.h"
#include "progression/stars/StarsModel.h"
#include "ui/popups/base/GameplayPopup.h"

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace engine::ui {
class Text;
}

namespace zuviva {

class PointGapView;
class StarsBarView;

/// The results' stars explained: both scores, their gap and the bar it fills, next to the button that opened it.
/// It comes through the popup queue over the results, and a tap anywhere closes it.
class StarsPointGapPopup : public GameplayPopup, public engine::ui::PointerClickHandler {
public:
    static constexpr std::string_view YOU = "You";
    static constexpr std::string_view OPPONENT = "Opponent";

    struct Calculation {
        std::string text;
        std::string_view firstTitle;
        std::string_view secondTitle;
    };
    /// "{larger}Pt. - {smaller}Pt. = ", the winner named first: "You" over "Opponent" when `isWinner`.
    static Calculation PointsCalculation(int playerScore, int opponentScore, bool isWinner);

    static void Describe(engine::ComponentDescription<StarsPointGapPopup>& description);

    /// `barData.IsLeadingInPoints` picks the winner's or the loser's colours.
    void Initialize(const StarsBarData& barData, int playerScore, int opponentScore, bool shouldAnimate);
    void SetTooltipPosition(glm::vec3 position);
    void OnPointerClick(engine::ui::PointerData& data) override;

protected:
    void OnStart() override;
    /// The panel shrinks and fades back the way it came.
    engine::Task<> PlayCloseAnimation() override;

private:
    engine::Ref<StarsBarView> _bar;
    engine::Ref<PointGapView> _pointGap;
    engine::Ref<engine::Node> _tooltip;
    engine::Ref<engine::ui::Text> _winnerText;
    engine::Ref<engine::ui::Text> _loserText;
    engine::Ref<engine::ui::Text> _firstTitle;
    engine::Ref<engine::ui::Text> _secondTitle;
    float _duration = 0.15f;
};

} // namespace zuviva
