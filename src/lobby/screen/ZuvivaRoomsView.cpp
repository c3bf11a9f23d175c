#include "lobby/screen/ZuvivaRoomsView.h"

#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/WhenAll.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "lobby/LobbyController.h"
#include "lobby/screen/LobbyTableFilter.h"

namespace zuviva {

void ZuvivaRoomsView::Describe(engine::ComponentDescription<ZuvivaRoomsView>& description) {
    description.Required("_tablesRow", &ZuvivaRoomsView::_tablesRow)
        .Field("_delayBetweenTablesUpdateAnimationInMS", &ZuvivaRoomsView::_delayBetweenTablesUpdateAnimationInMS);
}

std::vector<engine::Ref<LobbyTableView>> ZuvivaRoomsView::Tables() {
    if (_tables.empty() && _tablesRow) {
        for (const auto& child : _tablesRow->Children())
            if (auto view = child->GetComponent<LobbyTableView>()) {
                _tables.emplace_back(view);
                view->TableClicked.Subscribe(*this, [this](const TablePtr& table) { OnTableClicked(table); });
            }
    }
    return _tables;
}

engine::Task<> ZuvivaRoomsView::RefreshTablesAsync(ZuvivaGameVariant variant, int target,
                                                   LobbyTableAnimationType animationType) {
    const LobbyModel& lobby = *Bg::M().lobby;
    const auto& rooms = lobby.Rooms();
    if (!rooms || lobby.SelectedRoomIndex < 0 || lobby.SelectedRoomIndex >= static_cast<int>(rooms->size())) {
        Bg::ReportError("Rooms data does not contain current room index");
        co_return;
    }
    const auto tables = Tables();
    const auto matching = LobbyTableFilter::Matching((*rooms)[lobby.SelectedRoomIndex], variant, target);
    if (matching.size() < tables.size()) {
        Bg::ReportError("Error - Not enough tables are configured for the lobby");
        co_return;
    }
    // Refreshes overlap when the player picks quickly; input comes back with the last one.
    ++_pendingRefreshes;
    LockInput(true);
    auto unlock = engine::ScopeGuard([self = engine::Ref<ZuvivaRoomsView>::From(*this)] {
        if (self && --self->_pendingRefreshes == 0)
            self->LockInput(false);
    });
    std::vector<engine::Task<>> updates;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const int delay = animationType == LobbyTableAnimationType::Filtering
                              ? static_cast<int>(i) * _delayBetweenTablesUpdateAnimationInMS
                              : 0;
        updates.push_back(tables[i]->UpdateView(matching[i], animationType, delay));
    }
    if (animationType != LobbyTableAnimationType::None)
        co_await engine::WhenAll(std::move(updates));
}

void ZuvivaRoomsView::OnTableClicked(const TablePtr& table) {
    if (!table || !Bg::HasC() || !Bg::C().lobby)
        return;
    Bg::C().lobby->OnTableChosen(LobbyController::GetGameTableDataFromTableModel(*table));
}

void ZuvivaRoomsView::LockInput(bool isLocked) {
    if (auto group = GetNode()->GetComponent<engine::ui::CanvasGroup>())
        group->SetBlocksRaycasts(!isLocked);
}

} // namespace zuviva
