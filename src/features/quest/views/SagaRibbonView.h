#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
} // namespace engine::ui

namespace zuviva {

/// The ribbon of the quest bar with the number of the stage in progress.
class SagaRibbonView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<SagaRibbonView>& description);

    void UpdateStageText(int stage);

private:
    engine::Ref<engine::ui::Text> _stage;
};

} // namespace zuviva
