#pragma once

#include "comms/models/lobby/TableModel.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "zuviva/match/model/rules/GameVariant.h"

#include <functional>
#include <memory>
#include <vector>

namespace zuviva {

class LobbyTableView;

/// A row of lobby table cards shown away from the lobby, in a popup or a feature's screen: it fills the cards from
/// the lobby's tables and starts the search for a match at a card's table when its play button is pressed.
///
/// It lives inside the component that shows the cards, its owner: the cards' taps end with the owner, and a fill
/// still running when the owner goes stops there.
class LobbyTableCards {
public:
    /// What a card that no table fills shows.
    enum class Unfilled {
        /// The card is hidden, so that no empty card waits for a tap.
        Hidden,
        /// Filling stops at the first card without a table; it and those after it keep what the template shows.
        AsTemplate,
    };
    using FindGame = std::function<engine::Task<bool>(GameTableData, bool, OpenTableRequestOrigin)>;

    struct Setup {
        /// Where the search for a match says it was opened from.
        OpenTableRequestOrigin origin = OpenTableRequestOrigin::Unknown;
        Unfilled unfilled = Unfilled::Hidden;
        /// Opens the find-game popup for a table; the lobby controller's when not given.
        FindGame findGame;
    };

    explicit LobbyTableCards(engine::Object& owner);
    LobbyTableCards(engine::Object& owner, Setup setup);
    LobbyTableCards(const LobbyTableCards&) = delete;
    LobbyTableCards& operator=(const LobbyTableCards&) = delete;

    /// The lobby's tables of those ids, in their order; ids the lobby lacks are skipped, and with no lobby there are
    /// none.
    static std::vector<TablePtr> TablesOf(const std::vector<int>& ids);

    /// Takes these cards, in order. Each card's play button is heard once for the life of the row, however often
    /// the cards are set or filled, so that one press asks for one game.
    void SetViews(std::vector<engine::Ref<LobbyTableView>> views);
    const std::vector<engine::Ref<LobbyTableView>>& Views() const { return _views; }

    /// Puts table i on card i, without animation; a card that is gone is passed over.
    engine::Task<> Fill(std::vector<TablePtr> tables) const;
    /// Fills the cards with the lobby's tables of those ids.
    engine::Task<> Fill(const std::vector<int>& ids) const { return Fill(TablesOf(ids)); }

    /// Raised with a card's table when its play button is pressed, before the search for a match starts.
    engine::Event<TablePtr> TableClicked;

private:
    void OnTableClicked(const TablePtr& table);
    static engine::Task<> FillCards(std::weak_ptr<engine::Object> owner, std::vector<engine::Ref<LobbyTableView>> views,
                                    std::vector<TablePtr> tables, Unfilled unfilled);

    engine::Object& _owner;
    Setup _setup;
    std::vector<engine::Ref<LobbyTableView>> _views;
    std::vector<std::weak_ptr<LobbyTableView>> _heard;
};

} // namespace zuviva
