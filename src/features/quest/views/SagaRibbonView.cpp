/*
 * Writes the stage number as given, with no offset, into a text that the view's description marks
 * as required.
 */
#include "features/quest/views/SagaRibbonView.h"

#include "engine/ui/text/Text.h"

#include <string>

namespace zuviva {

void SagaRibbonView::Describe(engine::ComponentDescription<SagaRibbonView>& description) {
    description.Required("_stage", &SagaRibbonView::_stage);
}

void SagaRibbonView::UpdateStageText(int stage) {
    _stage->SetText(std::to_string(stage));
}

} // namespace zuviva
