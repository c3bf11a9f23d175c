#pragma once

#include "engine/ui/events/PointerHandlers.h"

#include <optional>

namespace engine::ui {
class EventSystem;
}

namespace zuviva {

/// The UI's event system, with two questions about the pointer's last events.
class GlobalPointerInputModule {
public:
    /// The event system of the UI service.
    GlobalPointerInputModule();
    explicit GlobalPointerInputModule(const engine::ui::EventSystem& events) : _events(&events) {}

    /// The last event data of pointer `id` while it holds an element pressed, else none.
    std::optional<engine::ui::PointerData> GetLastPointerPressEventData(int id) const;
    /// The last event data of pointer `id` while it is moving, else none.
    std::optional<engine::ui::PointerData> GetLastPointerMoveEventData(int id) const;

private:
    const engine::ui::EventSystem* _events;
};

} // namespace zuviva
