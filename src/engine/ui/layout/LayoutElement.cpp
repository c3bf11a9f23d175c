/*
 * Registers the overrides as described fields; a size left at its default of -1 overrides nothing,
 * as LayoutRebuilder::SizesOf applies only components of zero or more.
 */
#include "engine/ui/layout/LayoutElement.h"

namespace engine::ui {

void LayoutElement::Describe(ComponentDescription<LayoutElement>& description) {
    description.Field("ignoreLayout", &LayoutElement::_ignoreLayout)
        .Field("minSize", &LayoutElement::_min)
        .Field("preferredSize", &LayoutElement::_preferred)
        .Field("flexibleSize", &LayoutElement::_flexible);
}

} // namespace engine::ui
