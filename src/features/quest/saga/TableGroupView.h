#pragma once

#include "comms/models/quests/QuestModel.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "features/quest/saga/QuestModelReceiver.h"
#include "ui/views/BgViewBehaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace zuviva {

class LobbyTableView;
struct TableModel;
using TablePtr = std::shared_ptr<TableModel>;

/// The row of the quest's tables inside a quest popup: one lobby table card for each of the quest's tables, kept
/// up to date while the popup is on screen. A tap starts the search for a match there, marked as opened from the
/// quest, so that the lobby opens the quest again after the match.
class TableGroupView final : public BgViewBehaviour, public IModelReceiver<QuestModel> {
public:
    static void Describe(engine::ComponentDescription<TableGroupView>& description);

    void SetModel(std::shared_ptr<QuestModel> model) override;
    /// Builds and fills the cards of the quest's tables; runs on its own.
    void InitTables();
    void InstantiateTables(std::size_t numberOfTables);
    void UpdateTables(const std::vector<TablePtr>& tableModels);
    void OnTableClicked(const TablePtr& tableModel);

    engine::Event<TablePtr> TableClicked;
    const std::vector<engine::Ref<LobbyTableView>>& Tables() const { return _tables; }

protected:
    void OnRemoved() override;

private:
    engine::Task<> FillTables();
    /// The quest's own tables, in its order, as the lobby holds them now.
    std::vector<TablePtr> QuestTables() const;

    std::string tablePrefab;
    std::vector<engine::Ref<LobbyTableView>> _tables;
    std::shared_ptr<QuestModel> _model;
    /// The lobby's special-table updates reach the group from `InitTables` until it leaves the screen.
    ViewListeners _specialTablesListener;
};

} // namespace zuviva
