#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

#include <string_view>

namespace engine::ui {
class Text;
}

namespace zuviva {

/// One star of the stars multiplier with its "x" label, on a bar or alone.
class MultiplierStarView : public engine::Component {
public:
    enum class StarState { Achieved = 0, Current = 1, NotAchieved = 2 };
    static constexpr std::string_view X_STR = "x";

    static void Describe(engine::ComponentDescription<MultiplierStarView>& description);

    void UpdateMultiplier(int newMultiplier, bool shouldSetText);
    void SetMultiplierText();
    void ChangeStarState(StarState newState, bool isWinning, bool shouldAnimate);
    void SetWinOrLooseState(bool isWinning);
    /// The star's change: it takes its new number as it pops.
    void PlayMultiplierChangeAnimation();
    int Multiplier() const { return _multiplier; }
    StarState State() const { return _state; }
    bool IsWinningStar() const { return _isWinningStar; }

private:
    engine::Ref<engine::ui::Text> _multiplierText;
    engine::Ref<engine::ui::Image> _starImage;
    engine::ui::SpriteKey _yellowStar;
    engine::ui::SpriteKey _greyStar;
    engine::ui::SpriteKey _emptyStar;
    /// Both optional: the glow marks the multiplier reached, the dimming the ones already passed.
    engine::Ref<engine::Node> _gradient;
    engine::Ref<engine::Node> _darkEffect;
    int _multiplier = 0;
    bool _isWinningStar = true;
    StarState _state = StarState::NotAchieved;
    engine::Tween _pop;
};

} // namespace zuviva
