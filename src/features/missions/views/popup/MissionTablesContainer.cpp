/*
 * Fills the mission popup's slots with lobby table cards and switches their lock. The view and the
 * controller sit on the same node and look each other up when created. The controller copies the
 * table ids and the zone from the popup above, and its start makes the view collect its cards and
 * ask the controller back for the table models. Ids set after that reach the cards only through
 * another UpdateTablesView.
 */
#include "features/missions/views/popup/MissionTablesContainer.h"

#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/views/popup/IMSMissionOpenTablePopup.h"
#include "features/missions/views/shared/MissionViewRoutines.h"
#include "lobby/screen/GameTypeRibbonView.h"
#include "lobby/screen/LobbyTableFilter.h"
#include "lobby/screen/LobbyTableView.h"

namespace zuviva::missions {

namespace {

// A list node that the template leaves out reads as an empty list, so the loops over the slots
// need no check of their own.
std::vector<engine::Ref<engine::Node>> Entries(const engine::Ref<engine::Node>& list) {
    return list ? list->Children() : std::vector<engine::Ref<engine::Node>>{};
}

} // namespace

void MissionTablesContainerView::Describe(engine::ComponentDescription<MissionTablesContainerView>& description) {
    description.Required("containers", &MissionTablesContainerView::_containers)
        .Field("placeholders", &MissionTablesContainerView::_placeholders)
        .Field("lockedOverlays", &MissionTablesContainerView::_lockedOverlays);
}

void MissionTablesContainerView::OnCreated() {
    _cards.TableClicked.Subscribe(*this, [this](const TablePtr&) { OnMissionTableClicked.Raise(); });
    _controller = GetNode()->GetComponent<MissionTablesContainerController>();
}

engine::Task<> MissionTablesContainerView::InitializeTables() {
    InstantiateTables();
    co_await UpdateTablesView();
}

void MissionTablesContainerView::InstantiateTables() {
    std::vector<engine::Ref<LobbyTableView>> views;
    // A slot without a card is skipped, so tables are matched to cards and not to slots: if the
    // second of three slots has no card, the second table goes to the third slot.
    for (const auto& container : Entries(_containers))
        if (auto view = container->GetComponentInChildren<LobbyTableView>(true))
            views.push_back(view);
    _cards.SetViews(std::move(views));
}

engine::Task<> MissionTablesContainerView::UpdateTablesView() {
    const auto tables = _controller ? _controller->TableModelList() : std::vector<TablePtr>{};
    // The mark goes on each card up to the first that no table fills, which keeps the template's look.
    const auto& views = _cards.Views();
    // With four cards and two tables, cards 0, 1 and 2 get the mark here, while the ribbon loop
    // below stops after cards 0 and 1. With no tables at all, card 0 is still marked.
    for (std::size_t i = 0; i < views.size() && i <= tables.size(); ++i)
        if (const auto card = views[i].Lock())
            Missions().ShowMissionTableIcon(*card);
    co_await _cards.Fill(tables);
    // The mission's tables often differ by their rules alone: each card names its variant on its ribbon.
    const int playerLevel = Bg::instance().HasM() && Bg::M().player ? Bg::M().player->level() : 0;
    for (std::size_t i = 0; i < views.size() && i < tables.size(); ++i) {
        // Cards can go away while the fill is awaited, so each is locked anew here and not kept
        // from the first loop.
        const auto card = views[i].Lock();
        if (!card || !tables[i])
            continue;
        if (auto ribbon = card->GetNode()->GetComponentInChildren<GameTypeRibbonView>(true)) {
            ribbon->GetNode()->SetActive(true);
            ribbon->Initialize(tables[i]->variant, LobbyTableFilter::IsLocked(*tables[i], playerLevel),
                               GameVariantCodeTool::IsVariantCodeJoker(tables[i]->VariantCode));
        }
    }
}

void MissionTablesContainerController::Describe(engine::ComponentDescription<MissionTablesContainerController>&) {}

void MissionTablesContainerController::OnCreated() {
    _view = GetNode()->GetComponent<MissionTablesContainerView>();
    if (auto popup = GetNode()->GetComponentInParent<IMSMissionOpenTablePopup>(true)) {
        // These are copies taken once, so the popup must have been filled before this component is
        // created. Outside a mission popup the ids stay empty.
        _tableIds = popup->TableIds();
        _iZone = popup->IZone();
    }
}

void MissionTablesContainerController::OnStart() {
    if (_view)
        std::ignore = _view->InitializeTables();
}

std::vector<TablePtr> MissionTablesContainerController::TableModelList() const {
    // Without a model or a lobby the list is empty, which the view treats like a zone that has no
    // tables.
    if (!Bg::instance().HasM() || !Bg::M().lobby)
        return {};
    return Bg::M().lobby->GetTablesDataByTableIDs(_tableIds);
}

// Overlays and placeholders are opposites: locking shows the former and hides the latter, and
// opening does the reverse. A slot without a canvas group is passed over.
void MissionTablesContainerController::SetLockedOverlay(bool flag) {
    if (!_view)
        return;
    const auto tables = _view->GetTables();
    for (const auto& container : Entries(tables.containers))
        if (auto group = container->GetComponentInChildren<engine::ui::CanvasGroup>(true)) {
            _canvasGroup = group;
            // A group that blocks no raycasts receives no taps, which is what makes a locked card
            // unplayable while it stays visible.
            group->SetBlocksRaycasts(!flag);
        }
    for (const auto& overlay : Entries(tables.lockedOverlays))
        overlay->SetActive(flag);
    for (const auto& placeholder : Entries(tables.placeholders))
        placeholder->SetActive(!flag);
}

} // namespace zuviva::missions
