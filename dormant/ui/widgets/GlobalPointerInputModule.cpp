/*
 * Answers both questions from the event system's single last-pointer record, returned as a copy.
 * Any id other than 0 gets none.
 */
#include "dormant/ui/widgets/GlobalPointerInputModule.h"

#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/events/EventSystem.h"

namespace zuviva {
namespace {

// The mouse, or the one finger it stands for.
constexpr int OnlyPointer = 0;

} // namespace

GlobalPointerInputModule::GlobalPointerInputModule() : _events(&engine::Service<engine::ui::Ui>().Events()) {}

std::optional<engine::ui::PointerData> GlobalPointerInputModule::GetLastPointerPressEventData(int id) const {
    const auto& data = _events->LastPointer();
    // Both the system's pressed flag and a pressed element in the record are required, so a press
    // that hit no element gives none.
    if (id != OnlyPointer || !_events->IsPressed() || !data.pressed)
        return std::nullopt;
    return data;
}

std::optional<engine::ui::PointerData> GlobalPointerInputModule::GetLastPointerMoveEventData(int id) const {
    const auto& data = _events->LastPointer();
    // Only an exactly zero delta counts as standing still.
    if (id != OnlyPointer || (data.delta.x == 0 && data.delta.y == 0))
        return std::nullopt;
    return data;
}

} // namespace zuviva
