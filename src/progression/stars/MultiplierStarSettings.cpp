/*
 * Registers the star settings with the component system, binding each name that a template may set
 * to its member.
 */
#include "progression/stars/MultiplierStarSettings.h"

namespace zuviva {

// The scale and the two glow colours have defaults in the class and use `Field`; the sprites and
// clips are `Required`.
void MultiplierStarSettings::Describe(engine::ComponentDescription<MultiplierStarSettings>& description) {
    using S = MultiplierStarSettings;
    description.Field("SizeOnBar", &S::SizeOnBar)
        .Required("YellowStar", &S::YellowStar)
        .Required("GreyStar", &S::GreyStar)
        .Required("EmptyStar", &S::EmptyStar)
        .Field("BlueGradient", &S::BlueGradient)
        .Field("RedGradient", &S::RedGradient)
        .Required("OnMultiplierChange", &S::OnMultiplierChange)
        .Required("MultiplierIn", &S::MultiplierIn)
        .Required("MultiplierOut", &S::MultiplierOut);
}

} // namespace zuviva
