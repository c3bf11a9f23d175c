#pragma once

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "features/quest/models/QuestModel.h"
#include "features/quest/saga/QuestModelReceiver.h"
#include "lobby/tables/LobbyTableCards.h"
#include "ui/views/BgViewBehaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace zuviva {

class LobbyTableView;

/// The row of the quest's tables inside a quest popup: one lobby table card for each of the quest's tables, kept
/// up to date while the popup is on screen. A tap starts the search for a match there, marked as opened from the
/// quest, so that the lobby opens the quest again after the match.
class TableGroupView final : public BgViewBehaviour, public IModelReceiver<QuestModel> {
public:
    TableGroupView();
    static void Describe(engine::ComponentDescription<TableGroupView>& description);

    void SetModel(std::shared_ptr<QuestModel> model) override;
    /// Builds and fills the cards of the quest's tables; runs on its own.
    void InitTables();
    void InstantiateTables(std::size_t numberOfTables);
    void UpdateTables(const std::vector<TablePtr>& tableModels);

    /// Raised with a card's table when it is played, before the search for a match starts.
    engine::Event<TablePtr> TableClicked;
    const std::vector<engine::Ref<LobbyTableView>>& Tables() const { return _cards.Views(); }

protected:
    void OnRemoved() override;

private:
    engine::Task<> FillTables();
    /// The quest's own tables, in its order, as the lobby holds them now.
    std::vector<TablePtr> QuestTables() const;

    std::string tablePrefab;
    /// The cards made by the last `InstantiateTables`; a played card opens the search marked as from the quest.
    LobbyTableCards _cards;
    bool _cardsHeard = false;
    std::shared_ptr<QuestModel> _model;
    /// The lobby's special-table updates reach the group from `InitTables` until it leaves the screen.
    ViewListeners _specialTablesListener;
};

} // namespace zuviva
