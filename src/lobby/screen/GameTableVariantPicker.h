#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerHandlers.h"
#include "zuviva/match/model/rules/GameVariant.h"

namespace zuviva {

/// One variant toggle of the lobby: pressing it picks its variant, and its mark shows while that variant is on.
class TableVariantToggle final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TableVariantToggle>& description);

    void OnSelect();
    void SetOn(bool on);

    ZuvivaGameVariant Variant = ZuvivaGameVariant::Block;

private:
    engine::Ref<engine::Node> _onMark;
};

/// The lobby's variant toggles, the children of its node that carry a `TableVariantToggle`; exactly one is on.
class GameTableVariantPicker final : public engine::Component {
public:
    /// Switches on the toggle of `variant`; nothing without one.
    void SetVariant(ZuvivaGameVariant variant);
};

/// Turns a horizontal drag over the tables into a page to the next or previous room.
class LobbyTablesSwiper final : public engine::Component, public engine::ui::DragHandler {
public:
    enum class DraggedDirection { Up = 0, Down = 1, Right = 2, Left = 3 };

    static DraggedDirection GetDragDirection(glm::vec2 drag);

    void OnBeginDrag(engine::ui::PointerData&) override {}
    void OnDrag(engine::ui::PointerData&) override {}
    void OnEndDrag(engine::ui::PointerData& data) override;
};

} // namespace zuviva
