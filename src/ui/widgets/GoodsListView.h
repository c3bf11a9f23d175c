#pragma once

#include "economy/goods/GoodsItem.h"
#include "economy/goods/IMSGoodsList.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "ui/tooltips/InfoBubbles.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
namespace ui {
class Text;
}
} // namespace engine

namespace zuviva {

/// One cell of a goods grid: an inventory item shown as an avatar, or a voucher group shown by its value. Each kind
/// has a holder of its own, by the kind's number; the cell shows the holder of its kind.
class GoodsListItemView : public engine::Component {
public:
    /// The avatar template every inventory item asks for.
    static constexpr const char* kItemAvatarId = "1_hm03";

    static void Describe(engine::ComponentDescription<GoodsListItemView>& description);

    void Init(std::shared_ptr<const IMSGoodsList> iMSGoodsList, GoodsListType goodsListType, int itemIndex);
    void Visualize();

    GoodsListType Type() const { return m_goodsListType; }
    int ItemIndex() const { return m_itemIndex; }
    /// By the kind's number: coins, vouchers, items.
    std::vector<engine::Ref<engine::Node>> Holders() const { return {m_coinsHolder, m_vouchersHolder, m_itemsHolder}; }

private:
    /// The uniform scale that fits a picture of that size into the cell by its longer side.
    float FitFactor(glm::vec2 size) const;

    engine::Ref<engine::Node> m_coinsHolder;
    engine::Ref<engine::Node> m_vouchersHolder;
    engine::Ref<engine::Node> m_itemsHolder;
    std::shared_ptr<const IMSGoodsList> m_imsGoodsList;
    GoodsListType m_goodsListType = GoodsListType::Items;
    engine::Ref<engine::RectTransform> m_rect;
    engine::Ref<engine::ui::Text> m_voucherValue;
    engine::Ref<engine::RectTransform> m_voucherImage;
    int m_itemIndex = 0;
};

/// A bundle's inventory items and voucher groups as a grid of cells inside a background, with a "+n" mark for the
/// cells that do not fit, and a tooltip that lists the bundle.
class GoodsListView : public engine::Component {
public:
    using ToolTipPosition = legacy::ToolTipPosition;

    static void Describe(engine::ComponentDescription<GoodsListView>& description);

    void InitGoodsListView(std::shared_ptr<const IMSGoodsList> iMSGoodsList, glm::vec2 bgSize, int col, int row,
                           bool centerMode);
    void BuildMenuItems(int numItems, bool center);
    void RebuildClickedCenter() { BuildMenuItems(m_numItems, true); }
    void RebuildClickedFlow() { BuildMenuItems(m_numItems, false); }
    /// The template's proportions, as large as fit one slot of the grid.
    glm::vec2 GetAdjustedCellSize();
    void ShowToolTip();
    void HideToolTip();
    /// Sample goods: three inventory items and a group of two vouchers of 1,000.
    void BuildFakeData();

    GoodsListType GetTypeByIndex(int n) const {
        return n < m_numInventoryItems ? GoodsListType::Items : GoodsListType::Vouchers;
    }
    int GetAdjustedIndex(int n) const { return n < m_numInventoryItems ? n : n - m_numInventoryItems; }
    int NumItems() const { return m_numItems; }
    const engine::Ref<engine::Node>& ItemsHolder() const { return m_itemsHolder; }
    const engine::Ref<engine::Node>& OverFlowHolder() const { return m_overFlowHolder; }

private:
    void Count();

    ToolTipPosition m_toolTipPosition = ToolTipPosition::Left;
    engine::Ref<legacy::ToolTipView> m_toolTipView;
    std::string m_cellTemplate;
    engine::Ref<engine::Node> m_itemsHolder;
    engine::Ref<engine::RectTransform> m_mainRect;
    engine::Ref<engine::Node> m_overFlowHolder;
    engine::Ref<engine::ui::Text> m_overFlowIndication;
    glm::vec2 m_bgSize{0, 0};
    int m_numItems = 0;
    int m_numRows = 1;
    int m_numCols = 1;
    int m_numInventoryItems = 0;
    int m_numVoucherItems = 0;
    std::shared_ptr<const IMSGoodsList> m_iMSGoodsList;
};

/// One voucher group: how many vouchers it holds, their value and a live countdown to the earliest expiry, which
/// ticks each second within the last day and every ten minutes before it.
class VoucherView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<VoucherView>& description);

    /// `fromLobby` changes nothing.
    void SetData(std::shared_ptr<const VouchersGroup> voucher, bool fromLobby);

    const engine::Ref<engine::ui::Text>& QuantityText() const { return m_quantityText; }
    const engine::Ref<engine::ui::Text>& TimerText() const { return m_timerText; }
    const engine::Ref<engine::ui::Text>& ValueText() const { return m_valueText; }

protected:
    void OnDisabled() override { StopCountdown(); }

private:
    void StopCountdown();
    engine::Task<> Countdown(engine::CancellationToken token);

    engine::Ref<engine::ui::Text> m_quantityText;
    engine::Ref<engine::ui::Text> m_timerText;
    engine::Ref<engine::ui::Text> m_valueText;
    std::shared_ptr<const VouchersGroup> m_voucher;
    std::unique_ptr<engine::CancellationSource> _countdown;
};

} // namespace zuviva

template <>
struct engine::EnumNames<zuviva::legacy::ToolTipPosition> {
    using T = zuviva::legacy::ToolTipPosition;
    static constexpr std::array values{std::pair{"Left", T::Left}, std::pair{"Right", T::Right}, std::pair{"Up", T::Up},
                                       std::pair{"Down", T::Down}};
};
