/*
 * Handles the two inputs that change what the lobby shows: variant toggles and sideways drags.
 * Both only pass the request up to the `ZuvivaLobbyView` above them and change nothing themselves;
 * the marks move when `SetVariant` is called on the picker.
 */
#include "lobby/screen/GameTableVariantPicker.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/Node.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "zuviva/match/model/rules/GameVariantNames.h"

namespace zuviva {

void TableVariantToggle::Describe(engine::ComponentDescription<TableVariantToggle>& description) {
    description.Required("Variant", &TableVariantToggle::Variant)
        .Field("_onMark", &TableVariantToggle::_onMark)
        .Action("OnSelect", &TableVariantToggle::OnSelect);
}

void TableVariantToggle::OnSelect() {
    if (auto lobby = GetNode()->GetComponentInParent<ZuvivaLobbyView>())
        lobby->OnNewVariantSelected(static_cast<int>(Variant));
}

void TableVariantToggle::SetOn(bool on) {
    if (_onMark)
        _onMark->SetActive(on);
}

void GameTableVariantPicker::SetVariant(ZuvivaGameVariant variant) {
    std::vector<engine::Ref<TableVariantToggle>> toggles;
    for (const auto& child : GetNode()->Children())
        if (auto toggle = child->GetComponent<TableVariantToggle>())
            toggles.emplace_back(toggle);
    // Checked before any mark is touched: without a matching toggle, the loop below would switch
    // all of them off.
    if (std::ranges::none_of(toggles, [variant](const auto& toggle) { return toggle->Variant == variant; }))
        return;
    for (const auto& toggle : toggles)
        toggle->SetOn(toggle->Variant == variant);
}

// A tie counts as vertical: (5, 5) gives `Up`, and no movement at all gives `Down`.
LobbyTablesSwiper::DraggedDirection LobbyTablesSwiper::GetDragDirection(glm::vec2 drag) {
    if (std::abs(drag.x) > std::abs(drag.y))
        return drag.x > 0 ? DraggedDirection::Right : DraggedDirection::Left;
    return drag.y > 0 ? DraggedDirection::Up : DraggedDirection::Down;
}

void LobbyTablesSwiper::OnEndDrag(engine::ui::PointerData& data) {
    const glm::vec2 drag = data.position - data.pressPosition;
    // Measured from press to release, so the path between does not matter. Ties are dropped, as in
    // `GetDragDirection`.
    if (std::abs(drag.x) <= std::abs(drag.y))
        return;
    auto lobby = GetNode()->GetComponentInParent<ZuvivaLobbyView>();
    if (!lobby)
        return;
    // Dragging the cards to the right brings the room on the left into view.
    if (drag.x > 0)
        lobby->MoveToPreviousRoom();
    else
        lobby->MoveToNextRoom();
}

} // namespace zuviva
