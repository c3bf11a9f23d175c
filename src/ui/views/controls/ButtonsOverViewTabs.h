#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerHandlers.h"

namespace zuviva {

/// Pointer feedback on a tab: the hand pointer and a highlight while the pointer is over it.
class ButtonsOverViewTabs final : public engine::Component,
                                  public engine::ui::PointerEnterHandler,
                                  public engine::ui::PointerExitHandler,
                                  public engine::ui::PointerClickHandler {
public:
    static void Describe(engine::ComponentDescription<ButtonsOverViewTabs>& description);

    void OnPointerEnter(engine::ui::PointerData& data) override;
    void OnPointerExit(engine::ui::PointerData& data) override;
    void OnPointerClick(engine::ui::PointerData& data) override;

    void SetOverObject(engine::Ref<engine::Node> highlight) { m_over_object = std::move(highlight); }

    bool m_selectedTab = false;

private:
    void ShowOver(bool over);

    engine::Ref<engine::Node> m_over_object;
};

} // namespace zuviva
