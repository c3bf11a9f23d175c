#pragma once

#include "engine/anim/clips/ClipPlayer.h"
#include "engine/scene/Component.h"
#include "engine/ui/graphics/Image.h"
#include "progression/stars/MultiplierStarSettings.h"

#include <string>
#include <string_view>

namespace engine::ui {
class Text;
}

namespace zuviva {

/// One star of the stars multiplier with its "x" label, on a bar or alone. Its sprites, glow colours, size on a
/// bar and clips come from the star settings.
class MultiplierStarView : public engine::Component {
public:
    enum class StarState { Achieved = 0, Current = 1, NotAchieved = 2 };
    static constexpr std::string_view X_STR = "x";

    static void Describe(engine::ComponentDescription<MultiplierStarView>& description);

    void UpdateMultiplier(int newMultiplier, bool shouldSetText);
    void SetMultiplierText();
    void ChangeStarState(StarState newState, bool isWinning, bool shouldAnimate);
    /// The leading side's sprite and glow colour, or the trailing side's.
    void SetWinOrLooseState(bool isWinning);
    /// Plays the change clip, which writes the new number into the label as it goes.
    void PlayMultiplierChangeAnimation();
    /// The sprite of the side the star is on; the star's clips call it.
    void SetToFullNormalSprite() { SetWinOrLooseState(_isWinningStar); }
    /// The star's size on a bar.
    void SetStarToOnBarSize();

    int Multiplier() const { return _multiplier; }
    StarState State() const { return _state; }
    bool IsWinningStar() const { return _isWinningStar; }

private:
    engine::Ref<engine::ui::Text> _multiplierText;
    engine::Ref<engine::ui::Image> _starImage;
    /// Both optional: the glow marks the multiplier reached, the dimming the ones already passed.
    engine::Ref<engine::ui::Image> _gradient;
    engine::Ref<engine::ui::Image> _darkEffect;
    engine::Ref<engine::ClipPlayer> _animation;
    engine::Ref<MultiplierStarSettings> _settings;
    int _multiplier = 0;
    bool _isWinningStar = true;
    StarState _state = StarState::NotAchieved;
};

} // namespace zuviva
