#pragma once

#include "comms/models/store/Cashier.h"
#include "economy/store/PurchaseTrackingData.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "ui/popups/BgPopupBase.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

/// The sprites cut from a cashier's downloaded sheet, by name.
using CashierSprites = std::map<std::string, engine::Sprite>;

/// One package row of the cashier: coins, extra percent, marks, price and the button that buys it.
class CashierRowView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CashierRowView>& description);

    /// The sprites a row wears from a sheet; none keeps the template's own picture.
    struct Dress {
        std::string buyButton;
        std::string buyButtonOver;
        std::string buyButtonPressed;
        std::string coin;
        std::string row;
    };
    /// The names a package's row takes from a sheet; throws `std::invalid_argument` for one the sheet must hold and
    /// lacks.
    static Dress DressFor(const CashierSprites& sprites, int index, bool promoted);

    void Init(const Cashier& cashier, CashierItemPtr item);
    void PopulateImages(const CashierSprites& sprites, const Dress& dress);
    void OnBuyClick();

    /// Buys the row's package.
    std::function<void(const CashierItem&)> buy;
    const CashierItemPtr& Item() const { return _item; }

private:
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::ui::Image> _coinImage;
    engine::Ref<engine::ui::Text> _amountText;
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<engine::ui::Image> _buyImage;
    engine::Ref<engine::Node> _popularMark;
    engine::Ref<engine::Node> _bestMark;
    engine::Ref<engine::Node> _moreCoinsBadge;
    engine::Ref<engine::ui::Text> _moreCoinsText;
    CashierItemPtr _item;
};

/// One look of the cashier: its id and position, its rows in display order, its backgrounds and level band.
class CashierLayout final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CashierLayout>& description);

    std::string id;
    PositionLayout positionLayout = PositionLayout::Center;
    std::vector<engine::Ref<CashierRowView>> Offers() const;
    engine::Ref<engine::ui::Image> bg;
    engine::Ref<engine::ui::Image> levelsBG;
    engine::Ref<engine::ui::Text> levelsTxt;
    engine::Ref<engine::Node> offersRoot;
};

/// The store's price list: picks the layout that the cashier names, dresses it with its downloaded sheet and fills a
/// row per package; a row's button buys through the store.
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
    /// A sheet path that stays under the content root: relative, without "..".
    static bool IsSafeSheetPath(std::string_view path);
    static const char* PositionName(PositionLayout position);

    /// Chooses the cashier's layout, shows only it and fills its rows; throws when the cashier cannot be shown.
    void Populate(CashierPtr cashier, int level);
    /// Dresses the chosen layout from the sheet; throws when a sprite that must be there is missing.
    void PopulateSpritesToElements(const CashierSprites& sprites);
    std::vector<std::string> GetTemplates() const;
    const engine::Ref<CashierLayout>& CurrentTemplate() const { return _currTemplate; }

    void OnCloseClick() override;

    /// Buys a row's package with its tracking.
    std::function<void(const std::string& packageId, PurchaseTrackingData tracking)> buy;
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
