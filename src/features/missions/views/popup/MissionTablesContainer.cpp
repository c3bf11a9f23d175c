#include "features/missions/views/popup/MissionTablesContainer.h"

#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/views/popup/IMSMissionOpenTablePopup.h"
#include "features/missions/views/shared/MissionViewRoutines.h"
#include "lobby/LobbyController.h"
#include "lobby/screen/LobbyTableView.h"

namespace zuviva::missions {

namespace {

std::vector<engine::Ref<engine::Node>> Entries(const engine::Ref<engine::Node>& list) {
    return list ? list->Children() : std::vector<engine::Ref<engine::Node>>{};
}

} // namespace

void MissionTablesContainerView::Describe(engine::ComponentDescription<MissionTablesContainerView>& description) {
    description.Required("containers", &MissionTablesContainerView::_containers)
        .Field("questPlaceholders", &MissionTablesContainerView::_questPlaceholders)
        .Field("lockedOverlays", &MissionTablesContainerView::_lockedOverlays);
}

void MissionTablesContainerView::OnCreated() {
    _controller = GetNode()->GetComponent<MissionTablesContainerController>();
}

engine::Task<> MissionTablesContainerView::InitializeTables() {
    InstantiateTables();
    co_await UpdateTablesView();
}

void MissionTablesContainerView::InstantiateTables() {
    _tablesViewList.clear();
    for (const auto& container : Entries(_containers))
        if (auto view = container->GetComponentInChildren<LobbyTableView>(true))
            _tablesViewList.push_back(view);
}

engine::Task<> MissionTablesContainerView::UpdateTablesView() {
    const auto views = _tablesViewList;
    for (std::size_t i = 0; i < views.size(); ++i) {
        const auto& tile = views[i];
        if (!tile || IsDestroyRequested())
            co_return;
        Missions().ShowMissionTableIcon(*tile.Lock());
        const auto tables = _controller ? _controller->TableModelList() : std::vector<TablePtr>{};
        if (i >= tables.size() || !tables[i])
            co_return;
        co_await tile->UpdateView(tables[i], LobbyTableAnimationType::None, 0);
        if (IsDestroyRequested() || !tile)
            co_return;
        // One subscription per card, however often the cards are filled, so that a press asks for one game.
        const auto* key = tile.Lock().get();
        if (const auto old = _clickSubscriptions.find(key); old != _clickSubscriptions.end())
            tile->TableClicked.Unsubscribe(old->second);
        _clickSubscriptions[key] =
            tile->TableClicked.Subscribe(*this, [this](TablePtr table) { std::ignore = MissionTableClicked(table); });
    }
}

engine::Task<> MissionTablesContainerView::MissionTableClicked(TablePtr tableModel) {
    OnMissionTableClicked.Raise();
    if (!tableModel || !Bg::HasC() || !Bg::C().lobby || !Bg::C().lobby->findGame)
        co_return;
    co_await Bg::C().lobby->findGame(LobbyController::GetGameTableDataFromTableModel(*tableModel), true,
                                     OpenTableRequestOrigin::Unknown);
}

void MissionTablesContainerController::Describe(engine::ComponentDescription<MissionTablesContainerController>&) {}

void MissionTablesContainerController::OnCreated() {
    _view = GetNode()->GetComponent<MissionTablesContainerView>();
    if (auto popup = GetNode()->GetComponentInParent<IMSMissionOpenTablePopup>(true)) {
        _tableIds = popup->TableIds();
        _iZone = popup->IZone();
    }
}

void MissionTablesContainerController::OnStart() {
    if (_view)
        std::ignore = _view->InitializeTables();
}

std::vector<TablePtr> MissionTablesContainerController::TableModelList() const {
    if (!Bg::instance().HasM() || !Bg::M().lobby)
        return {};
    return Bg::M().lobby->GetTablesDataByTableIDs(_tableIds);
}

void MissionTablesContainerController::SetLockedOverlay(bool flag) {
    if (!_view)
        return;
    const auto tables = _view->GetTables();
    for (const auto& container : Entries(tables.containers))
        if (auto group = container->GetComponentInChildren<engine::ui::CanvasGroup>(true)) {
            _canvasGroup = group;
            group->SetBlocksRaycasts(!flag);
        }
    for (const auto& overlay : Entries(tables.lockedOverlays))
        overlay->SetActive(flag);
    for (const auto& placeholder : Entries(tables.questPlaceholders))
        placeholder->SetActive(!flag);
}

} // namespace zuviva::missions
