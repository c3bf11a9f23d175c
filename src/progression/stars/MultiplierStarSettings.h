#pragma once

#include "engine/anim/clips/Clip.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/graphics/Image.h"

namespace zuviva {

/// The look and motion of a multiplier star: its sprites for the leading side, the trailing side and a step not
/// reached, the glow's colour for each side, its scale on a bar and its three clips. One template holds it, and
/// every star's template uses it as a child: `<Use name="Settings"
/// template="progression/stars/multiplier_star_settings"/>`.
class MultiplierStarSettings final : public engine::Component {
public:
    static constexpr const char* kTemplate = "progression/stars/multiplier_star_settings";

    static void Describe(engine::ComponentDescription<MultiplierStarSettings>& description);

    float SizeOnBar = 1;
    engine::ui::SpriteKey YellowStar;
    engine::ui::SpriteKey GreyStar;
    engine::ui::SpriteKey EmptyStar;
    engine::Color BlueGradient{0.36f, 0.76f, 1, 1};
    engine::Color RedGradient{1, 0.42f, 0.36f, 1};
    /// The multiplier changed: the label takes the new number as the clip calls `SetMultiplierText`.
    engine::ClipKey OnMultiplierChange;
    /// The star became the current step.
    engine::ClipKey MultiplierIn;
    /// The star was passed.
    engine::ClipKey MultiplierOut;
};

} // namespace zuviva
