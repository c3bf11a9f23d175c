/*
 * Binds a given set of cards to lobby tables and turns a press on a card into a search for a
 * match. SetViews takes the cards and subscribes to their clicks, Fill then puts tables on them
 * one after another, and a press goes through OnTableClicked to the listeners and on to the
 * find-game function.
 */
#include "lobby/tables/LobbyTableCards.h"

#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "engine/scene/Node.h"
#include "lobby/LobbyController.h"
#include "lobby/screen/LobbyTableView.h"

#include <algorithm>

namespace zuviva {

LobbyTableCards::LobbyTableCards(engine::Object& owner) : LobbyTableCards(owner, Setup{}) {}

LobbyTableCards::LobbyTableCards(engine::Object& owner, Setup setup) : _owner(owner), _setup(std::move(setup)) {}

std::vector<TablePtr> LobbyTableCards::TablesOf(const std::vector<int>& ids) {
    if (!Bg::instance().HasM() || !Bg::M().lobby)
        return {};
    return Bg::M().lobby->GetTablesDataByTableIDs(ids);
}

void LobbyTableCards::SetViews(std::vector<engine::Ref<LobbyTableView>> views) {
    _views = std::move(views);
    for (const auto& view : _views) {
        const auto card = view.Lock();
        // Weak, so that a new card made where a gone one was is still heard.
        const auto heard = std::ranges::any_of(_heard, [&](const auto& held) { return held.lock() == card; });
        // Setting cards A and B and later B and C subscribes to A, B and C once each; A is still
        // heard although it has left the row.
        if (!card || heard)
            continue;
        _heard.push_back(card);
        card->TableClicked.Subscribe(_owner, [this](const TablePtr& table) { OnTableClicked(table); });
    }
}

// The coroutine gets its own copies and no pointer to this row, so a running fill keeps its cards
// even when SetViews changes them.
engine::Task<> LobbyTableCards::Fill(std::vector<TablePtr> tables) const {
    return FillCards(_owner.WeakFromThis(), _views, std::move(tables), _setup.unfilled);
}

engine::Task<> LobbyTableCards::FillCards(std::weak_ptr<engine::Object> owner,
                                          std::vector<engine::Ref<LobbyTableView>> views, std::vector<TablePtr> tables,
                                          Unfilled unfilled) {
    for (std::size_t i = 0; i < views.size(); ++i) {
        // Checked again for each card, because the owner may go during the wait below. The lock
        // itself keeps the object in memory over that wait, hence the extra question about a
        // destroy request.
        const auto alive = owner.lock();
        if (!alive || alive->IsDestroyRequested())
            co_return;
        const auto card = views[i].Lock();
        if (!card)
            continue;
        const bool filled = i < tables.size() && tables[i];
        // With tables for cards 1 and 3 but a null for card 2, AsTemplate stops after card 1,
        // while Hidden hides card 2 and still fills card 3.
        if (!filled && unfilled == Unfilled::AsTemplate)
            co_return;
        if (unfilled == Unfilled::Hidden)
            card->GetNode()->SetActive(filled);
        if (filled)
            co_await card->UpdateView(tables[i], LobbyTableAnimationType::None, 0);
    }
}

void LobbyTableCards::OnTableClicked(const TablePtr& table) {
    TableClicked.Raise(table);
    if (!table)
        return;
    // The function from the setup wins; the lobby controller's is looked up at each press, so one
    // set later is found too.
    auto findGame = _setup.findGame;
    if (!findGame && Bg::HasC() && Bg::C().lobby)
        findGame = Bg::C().lobby->findGame;
    if (findGame)
        std::ignore = findGame(LobbyController::GetGameTableDataFromTableModel(*table), true, _setup.origin);
}

} // namespace zuviva
