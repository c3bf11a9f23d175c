/*
 * Fills the lobby's row of cards from the selected room and runs the unlock celebration over them.
 * A refresh reads the room from the lobby model, filters its tables, locks the row's input and
 * pairs the results with the cards by index. The celebration picks the shown cards among the
 * unlocked ids, darkens the screen, lifts those cards above the darkening, plays their clips and
 * waits for a tap. Both paths get their cards from Tables() and undo their temporary state through
 * a scope guard.
 */
#include "lobby/screen/ZuvivaRoomsView.h"

#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "engine/app/Application.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/WhenAll.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "lobby/LobbyController.h"
#include "lobby/screen/LobbyTableFilter.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "ui/views/pointer/UiClickCatcher.h"

#include <algorithm>

namespace zuviva {

void ZuvivaRoomsView::Describe(engine::ComponentDescription<ZuvivaRoomsView>& description) {
    description.Required("_tablesRow", &ZuvivaRoomsView::_tablesRow)
        .Field("_lobbyTableVisualSettings", &ZuvivaRoomsView::_lobbyTableVisualSettings)
        .Field("_darkeningTemplate", &ZuvivaRoomsView::_darkeningTemplate);
}

// The row is searched until it yields cards, and the result is then kept, so each card's click is
// subscribed to once. Cards added to the row after that are not picked up.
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
    // Each card needs a table: with 5 cards, 4 matches leave the row as it was, while 6 matches
    // fill it with the first 5. Returning before the counter is raised leaves the input lock
    // untouched.
    if (matching.size() < tables.size()) {
        Bg::ReportError("Error - Not enough tables are configured for the lobby");
        co_return;
    }
    // Refreshes overlap when the player picks quickly; input comes back with the last one.
    ++_pendingRefreshes;
    LockInput(true);
    // Two overlapping refreshes raise the counter to 2; the first to end brings it to 1 and input
    // stays locked, the second brings it to 0 and unlocks. The reference is checked because the
    // view may be gone by the time the guard runs.
    auto unlock = engine::ScopeGuard([self = engine::Ref<ZuvivaRoomsView>::From(*this)] {
        if (self && --self->_pendingRefreshes == 0)
            self->LockInput(false);
    });
    const auto settings = LobbyVisualSettings::Load(_lobbyTableVisualSettings);
    const int stagger = settings ? settings->DelayBetweenTablesUpdateAnimationInMS()
                                 : LobbyVisualSettings::DEFAULT_DELAY_BETWEEN_TABLES_MS;
    std::vector<engine::Task<>> updates;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        // With a stagger of 50 the cards get delays of 0, 50, 100 and so on; the other animation
        // types use no delay.
        const int delay = animationType == LobbyTableAnimationType::Filtering ? static_cast<int>(i) * stagger : 0;
        updates.push_back(tables[i]->UpdateView(matching[i], animationType, delay));
    }
    // With None nothing is awaited, so the guard gives up its hold on the input lock right away.
    if (animationType != LobbyTableAnimationType::None)
        co_await engine::WhenAll(std::move(updates));
}

void ZuvivaRoomsView::OnTableClicked(const TablePtr& table) {
    if (!table || !Bg::HasC() || !Bg::C().lobby)
        return;
    Bg::C().lobby->OnTableChosen(LobbyController::GetGameTableDataFromTableModel(*table));
}

engine::Task<> ZuvivaRoomsView::PlayTablesUnlocked(std::vector<int> newlyUnlockedTableIds) {
    std::vector<engine::Ref<LobbyTableView>> tablesToUnlock;
    for (const auto& view : Tables())
        if (view->TableData() &&
            std::ranges::find(newlyUnlockedTableIds, view->TableData()->id) != newlyUnlockedTableIds.end())
            tablesToUnlock.push_back(view);
    EnableAndInitializeLobbyDarkening(tablesToUnlock);
    auto self = engine::Ref<ZuvivaRoomsView>::From(*this);
    // The darkening goes with the sequence however it ends.
    auto lighten = engine::ScopeGuard([self] {
        if (self)
            self->DisableLobbyDarkening();
    });
    co_await PlayUnlockAnimationForTables(std::move(tablesToUnlock));
    // Without a click catcher the celebration ends together with the clips.
    if (auto catcher = UiClickCatcher::Current())
        co_await catcher->WaitForClick();
}

engine::Task<> ZuvivaRoomsView::PlayUnlockAnimationForTables(std::vector<engine::Ref<LobbyTableView>> tablesToUnlock) {
    std::vector<engine::Task<>> clips;
    for (const auto& view : tablesToUnlock) {
        // The table listed by the unlock flow goes first; the card's own table is used when the
        // hook is not set or does not know the id.
        const TablePtr listed =
            newlyUnlockedTableById && view->TableData() ? newlyUnlockedTableById(view->TableData()->id) : nullptr;
        clips.push_back(view->PlayTableUnlockedSequence(listed ? listed : view->TableData()));
    }
    co_await engine::WhenAll(std::move(clips));
}

void ZuvivaRoomsView::EnableAndInitializeLobbyDarkening(
    const std::vector<engine::Ref<LobbyTableView>>& tablesToUnlock) {
    // An earlier darkening has to go first, as the fields below are the only record of its node
    // and of the canvases added to the cards.
    DisableLobbyDarkening();
    auto* app = engine::Application::Current();
    if (!app)
        return;
    // Over the whole lobby screen: the node that carries it, or the rooms view's parent.
    engine::Ref<engine::Node> screen = GetNode()->Parent();
    for (auto node = screen; node; node = node->Parent())
        if (node->GetComponent<ZuvivaLobbyView>()) {
            screen = node;
            break;
        }
    _lobbyDarkening = app->Library().Instantiate(_darkeningTemplate, screen);
    if (!_lobbyDarkening)
        return;
    // Above every canvas of the screen, the one that holds it included.
    int highest = 0;
    for (const auto& canvas : screen->GetComponentsInChildren<engine::ui::Canvas>())
        if (canvas->IsActiveAndEnabled())
            highest = std::max(highest, canvas->SortingOrder());
    for (auto node = screen; node; node = node->Parent())
        if (auto canvas = node->GetComponent<engine::ui::Canvas>(); canvas && canvas->IsActiveAndEnabled())
            highest = std::max(highest, canvas->SortingOrder());
    // If the highest active canvas is at 10, the darkening gets 11 and the lit cards get 12. The
    // search starts at 0, so the darkening never sorts below 1.
    if (auto canvas = _lobbyDarkening->GetComponent<engine::ui::Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(highest + 1);
    }
    for (const auto& view : tablesToUnlock) {
        // A canvas of its own lets the card be sorted apart from the rest of the row. It is
        // remembered so that DisableLobbyDarkening removes just the canvases added here.
        auto canvas = view->GetNode()->AddComponent<engine::ui::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(highest + 2);
        _tablesCanvasList.emplace_back(canvas);
    }
}

// Can be called when nothing is darkened, and after the nodes have gone: each reference is locked
// before its object is destroyed.
void ZuvivaRoomsView::DisableLobbyDarkening() {
    if (auto darkening = _lobbyDarkening.Lock())
        darkening->Destroy();
    _lobbyDarkening = {};
    for (const auto& canvas : _tablesCanvasList)
        if (auto alive = canvas.Lock())
            alive->Destroy();
    _tablesCanvasList.clear();
}

// Input is blocked through the canvas group on this node; without one the call has no effect.
void ZuvivaRoomsView::LockInput(bool isLocked) {
    if (auto group = GetNode()->GetComponent<engine::ui::CanvasGroup>())
        group->SetBlocksRaycasts(!isLocked);
}

} // namespace zuviva
