/*
 * Lays out one lobby table card for each table of a quest and refills the cards when the lobby's
 * special tables change. `SetModel` only stores the quest, so it has to come before `InitTables`,
 * which makes the cards, waits a frame, fills them and starts listening to the lobby. `OnRemoved`
 * ends the listening, and a group shown again follows the lobby only after another `InitTables`.
 */
#include "features/quest/saga/TableGroupView.h"

#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/log/AppLog.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "lobby/screen/LobbyTableView.h"

namespace zuviva {

TableGroupView::TableGroupView() : _cards(*this, {.origin = OpenTableRequestOrigin::FeaturePopup}) {}

void TableGroupView::Describe(engine::ComponentDescription<TableGroupView>& description) {
    description.Required("tablePrefab", &TableGroupView::tablePrefab);
}

void TableGroupView::SetModel(std::shared_ptr<QuestModel> model) {
    _model = std::move(model);
}

// Read from the quest's list at each call and not kept, so that a redraw sees the list as it is
// now. No quest or no list gives no tables.
std::vector<TablePtr> TableGroupView::QuestTables() const {
    if (!_model || !_model->tableList)
        return {};
    return LobbyTableCards::TablesOf(*_model->tableList);
}

void TableGroupView::InitTables() {
    std::ignore = FillTables();
}

engine::Task<> TableGroupView::FillTables() {
    // Read once, before the wait, so that the cards are counted and filled from the same list:
    // three tables ask for three cards.
    const auto tables = QuestTables();
    InstantiateTables(tables.size());
    co_await engine::NextFrame(DestroyToken());
    UpdateTables(tables);
    // Without this a second `InitTables` would leave two listeners, and each lobby update would
    // redraw the cards twice.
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
    auto* app = engine::Application::Current();
    if (!app)
        return;
    // `_cards` outlives the views it holds, so its event is joined once. Joined at each refill,
    // one tap would raise `TableClicked` several times.
    if (!_cardsHeard) {
        _cardsHeard = true;
        _cards.TableClicked.Subscribe(*this, [this](const TablePtr& table) { TableClicked.Raise(table); });
    }
    // A group filled again, for a quest that changed, lays out its tables anew.
    for (const auto& old : _cards.Views())
        if (old)
            old->GetNode()->DestroyAndDetach();
    std::vector<engine::Ref<LobbyTableView>> views;
    for (std::size_t i = 0; i < numberOfTables; ++i) {
        auto node = app->Library().Instantiate(tablePrefab, GetNode());
        auto table = node->GetComponent<LobbyTableView>();
        if (!table) {
            AppLog::ReportError("TableGroupView: the table template " + tablePrefab + " has no lobby table");
            node->DestroyAndDetach();
            continue;
        }
        views.emplace_back(table);
    }
    _cards.SetViews(std::move(views));
}

void TableGroupView::UpdateTables(const std::vector<TablePtr>& tableModels) {
    std::ignore = _cards.Fill(tableModels);
}

void TableGroupView::OnRemoved() {
    BgViewBehaviour::OnRemoved();
    _specialTablesListener.Remove();
}

} // namespace zuviva
