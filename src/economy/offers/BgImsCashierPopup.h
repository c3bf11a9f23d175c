#pragma once

#include "comms/models/store/Cashier.h"
#include "economy/offers/IMSOfferView.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "ui/popups/base/BgPopupBase.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

/// The sprites cut from a cashier's downloaded sheet, by name.
using CashierSprites = std::map<std::string, engine::Sprite>;

/// The sheet's names that one package's offer view wears.
struct CashierDress {
    std::string buyButton;
    std::string buyButtonOver;
    std::string buyButtonPressed;
    std::string coin;
    std::string row;
};

/// One look of the cashier: its id and position, its rows in display order, its backgrounds and level band.
class CashierLayout final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CashierLayout>& description);

    std::string id;
    PositionLayout positionLayout = PositionLayout::Center;
    std::vector<engine::Ref<IMSOfferView>> Offers() const;
    engine::Ref<engine::ui::Image> bg;
    engine::Ref<engine::ui::Image> levelsBG;
    engine::Ref<engine::ui::Text> levelsTxt;
    engine::Ref<engine::Node> offersRoot;
    /// The content file of the atlas that cuts a downloaded sheet for this look; empty for a look that wears none.
    std::string layoutJson;
};

/// The store's price list: picks the layout that the cashier names, dresses it with its downloaded sheet and fills an
/// offer view per package; an offer's button buys through the store.
class BgImsCashierPopup final : public BgPopupBase {
public:
    static constexpr const char* ANALYTICS_EVENT_CASHIER_DISPLAYED = "Cashier popup displayed";
    /// The in-app message event of a cashier closed by its X.
    static constexpr int EVENT_CLOSE_CASHIER = 6;
    static constexpr int ACTION_BUY_ITEM = 39;

    static void Describe(engine::ComponentDescription<BgImsCashierPopup>& description);

    /// "LEVELS " and the band of the level.
    static std::string GetCashierLevels(int level);
    /// Makes the popup for the model's cashier and the player's level, with its sheet when the cashier names one.
    /// Fails, with nothing left on screen, when the cashier cannot be shown.
    static engine::Task<engine::Ref<BgImsCashierPopup>> CreateAsync(bool showPreloader);
    /// A sheet path that stays under the content root: relative, without "..", backslashes or a scheme.
    static bool IsSafeSheetPath(std::string_view path);
    static const char* PositionName(PositionLayout position);
    /// The names a package's offer view takes from a sheet; throws `std::invalid_argument` for one the sheet must
    /// hold and lacks.
    static CashierDress DressFor(const CashierSprites& sprites, int index, bool promoted);

    /// Chooses the cashier's layout, shows only it and fills its rows; throws when the cashier cannot be shown.
    void Populate(CashierPtr cashier, int level);
    /// Dresses the chosen layout from the sheet; throws when a sprite that must be there is missing.
    void PopulateSpritesToElements(const CashierSprites& sprites);
    std::vector<std::string> GetTemplates() const;
    const engine::Ref<CashierLayout>& CurrentTemplate() const { return _currTemplate; }

    void OnCloseClick() override;

    std::function<void(const std::string& name)> reportEvent;
    std::function<void(int eventId)> triggerImsEvent;

protected:
    void OnAdded() override;

private:
    std::vector<engine::Ref<CashierLayout>> Layouts() const;

    CashierPtr _cashier;
    int _level = 0;
    engine::Ref<CashierLayout> _currTemplate;
};

} // namespace zuviva

template <>
struct engine::EnumNames<zuviva::PositionLayout> {
    static constexpr std::array values{std::pair{"Center", zuviva::PositionLayout::Center},
                                       std::pair{"Right", zuviva::PositionLayout::Right},
                                       std::pair{"Left", zuviva::PositionLayout::Left}};
};
