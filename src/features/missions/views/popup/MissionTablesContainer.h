#pragma once

#include "comms/models/lobby/TableModel.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "ims/model/IMSInteractionZone.h"
#include "lobby/tables/LobbyTableCards.h"

#include <vector>

namespace engine::ui {
class CanvasGroup;
}

namespace zuviva::missions {

class MissionTablesContainerController;

/// The mission popup's table slots: lobby table cards for the tables the zone names, each starting the search for
/// a match at its table when played.
class MissionTablesContainerView final : public engine::Component {
public:
    /// The slots: each entry of `containers` holds one lobby table card; the other two lists are shown and hidden
    /// with the lock. Each list is the children of its node, in order.
    struct Table {
        engine::Ref<engine::Node> containers;
        engine::Ref<engine::Node> placeholders;
        engine::Ref<engine::Node> lockedOverlays;
    };

    static void Describe(engine::ComponentDescription<MissionTablesContainerView>& description);

    engine::Task<> InitializeTables();
    void InstantiateTables();
    /// Fills the cards from the zone's tables in their order; cards beyond them keep what the template shows. A
    /// played card raises `OnMissionTableClicked`, then opens the search for a match at its table.
    engine::Task<> UpdateTablesView();

    Table GetTables() const { return {_containers, _placeholders, _lockedOverlays}; }
    const std::vector<engine::Ref<LobbyTableView>>& TableViews() const { return _cards.Views(); }

    engine::Event<> OnMissionTableClicked;

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::Node> _containers;
    engine::Ref<engine::Node> _placeholders;
    engine::Ref<engine::Node> _lockedOverlays;
    LobbyTableCards _cards{*this, {.unfilled = LobbyTableCards::Unfilled::AsTemplate}};
    engine::Ref<MissionTablesContainerController> _controller;
};

/// Takes the table ids and the zone from the mission popup above it and has its view fill the table slots.
class MissionTablesContainerController final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MissionTablesContainerController>& description);

    /// The lobby's tables of those ids, in their order; a new list on each read.
    std::vector<TablePtr> TableModelList() const;
    /// Locks the slots (input off, overlays up) or opens them.
    void SetLockedOverlay(bool flag);

    const std::vector<int>& TableIds() const { return _tableIds; }
    void SetTableIds(std::vector<int> ids) { _tableIds = std::move(ids); }
    const IMSInteractionZonePtr& IZone() const { return _iZone; }
    void SetIZone(IMSInteractionZonePtr zone) { _iZone = std::move(zone); }

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    std::vector<int> _tableIds;
    IMSInteractionZonePtr _iZone;
    engine::Ref<MissionTablesContainerView> _view;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};

} // namespace zuviva::missions
