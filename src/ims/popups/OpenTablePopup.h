#pragma once

#include "comms/models/lobby/TableModel.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "ims/model/IMSInteractionZone.h"
#include "lobby/tables/LobbyTableCards.h"
#include "ui/popups/base/BgPopupBase.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Image;
}

namespace zuviva {

class LobbyTableView;

/// The tables of an open-table popup: lobby table cards that start the search for a match when tapped.
class OpenTableTemplateView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<OpenTableTemplateView>& description);

    /// Shows the lobby's tables of those ids.
    void Init(const std::vector<int>& tableIds);
    /// Fills the cards in order; cards beyond the tables are hidden.
    void InitTables(const std::vector<TablePtr>& tables);
    std::size_t TableViewCount() const { return _cards.Views().size(); }

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void CollectTables();

    LobbyTableCards _cards{*this};
    bool _collected = false;
    engine::SubscriptionId _specialTablesSubscription = 0;
};

/// A server picture with a few lobby tables that the zone names; tapping one starts the search for a match there.
/// The zone's template id picks which of the popup's table layouts shows.
class OpenTablePopup : public BgPopupBase {
public:
    static void Describe(engine::ComponentDescription<OpenTablePopup>& description);

    /// Checks that the popup has the zone's layout, asks for the zone's tables and loads its picture. A zone that the
    /// popup cannot show fails, and no popup is made.
    static engine::Task<engine::Ref<OpenTablePopup>> CreateAsync(IMSInteractionZonePtr zone, bool showPreloader);
    /// The ids of the table layouts, in the template's order.
    std::vector<std::string> GetTemplates() const;

    void Fill(IMSInteractionZonePtr zone, std::vector<int> tableIds, std::optional<engine::Sprite> picture);
    /// The layout for the zone; none, with the reason logged, when the popup has none of its id.
    engine::Ref<OpenTableTemplateView> GetTemplate();
    /// Puts the zone's tables on the layout's cards.
    void ShowTables();

protected:
    void OnAdded() override;
    void PlayOpeningSound() override;

private:
    engine::Ref<engine::ui::Image> _bgImage;
    engine::Ref<engine::Node> _templates;
    IMSInteractionZonePtr _iZone;
    engine::Ref<OpenTableTemplateView> _template;
    std::vector<int> _tableIds;
};

} // namespace zuviva
