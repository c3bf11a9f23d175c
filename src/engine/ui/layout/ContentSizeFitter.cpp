/*
 * Registers each axis's fit mode as a described field; LayoutRebuilder reads the modes and does
 * the sizing.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

namespace engine::ui {

void ContentSizeFitter::Describe(ComponentDescription<ContentSizeFitter>& description) {
    description.Field("horizontal", &ContentSizeFitter::_horizontal).Field("vertical", &ContentSizeFitter::_vertical);
}

} // namespace engine::ui
