#include "features/quest/saga/TableGroupView.h"

#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/lobby/TableModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/log/AppLog.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "lobby/LobbyController.h"
#include "lobby/screen/LobbyTableView.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

namespace zuviva {

void TableGroupView::Describe(engine::ComponentDescription<TableGroupView>& description) {
    description.Required("tablePrefab", &TableGroupView::tablePrefab);
}

void TableGroupView::SetModel(std::shared_ptr<QuestModel> model) {
    _model = std::move(model);
}

std::vector<TablePtr> TableGroupView::QuestTables() const {
    if (!_model || !_model->tableList || !Bg::instance().HasM() || !Bg::M().lobby)
        return {};
    return Bg::M().lobby->GetTablesDataByTableIDs(*_model->tableList);
}

void TableGroupView::InitTables() {
    std::ignore = FillTables();
}

engine::Task<> TableGroupView::FillTables() {
    const auto tables = QuestTables();
    InstantiateTables(tables.size());
    co_await engine::NextFrame(DestroyToken());
    UpdateTables(tables);
    _specialTablesListener.Remove();
    if (Bg::instance().HasM() && Bg::M().lobby)
        // The lobby's special tables change with every tables reply, whoever asked: the group redraws its own.
        _specialTablesListener.Add(Bg::M().lobby->OnSpecialTablesUpdated,
                                   [self = engine::Ref<TableGroupView>::From(*this)] {
                                       if (self)
                                           self->UpdateTables(self->QuestTables());
                                   });
}

void TableGroupView::InstantiateTables(std::size_t numberOfTables) {
    _tables.clear();
    auto* app = engine::Application::Current();
    if (!app)
        return;
    const auto self = engine::Ref<TableGroupView>::From(*this);
    for (std::size_t i = 0; i < numberOfTables; ++i) {
        auto node = app->Library().Instantiate(tablePrefab, GetNode());
        auto table = node->GetComponent<LobbyTableView>();
        if (!table) {
            AppLog::ReportError("TableGroupView: the table template " + tablePrefab + " has no lobby table");
            node->DestroyAndDetach();
            continue;
        }
        table->TableClicked.Subscribe(*this, [self](const TablePtr& tableModel) {
            if (self)
                self->OnTableClicked(tableModel);
        });
        _tables.emplace_back(table);
    }
}

void TableGroupView::UpdateTables(const std::vector<TablePtr>& tableModels) {
    for (std::size_t i = 0; i < _tables.size(); ++i) {
        auto table = _tables[i].Lock();
        if (!table)
            continue;
        const bool shown = i < tableModels.size() && tableModels[i];
        table->GetNode()->SetActive(shown);
        if (shown)
            std::ignore = table->UpdateView(tableModels[i], LobbyTableAnimationType::None, 0);
    }
}

void TableGroupView::OnTableClicked(const TablePtr& tableModel) {
    TableClicked.Raise(tableModel);
    if (!tableModel || !Bg::HasC() || !Bg::C().game)
        return;
    std::ignore = Bg::C().game->TryShowFindGamePopup(LobbyController::GetGameTableDataFromTableModel(*tableModel), true,
                                                     OpenTableRequestOrigin::Quest);
}

void TableGroupView::OnRemoved() {
    BgViewBehaviour::OnRemoved();
    _specialTablesListener.Remove();
}

} // namespace zuviva
