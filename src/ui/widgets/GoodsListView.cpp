/*
 * Lays out a bundle's goods as a grid of cells, fills each cell, and shows a single voucher group
 * with a running expiry countdown. A grid is built in one pass: the goods are counted, old cells
 * are destroyed, a cell size is measured from the template, and each new cell is sized, filled and
 * placed. Cells are numbered with inventory items first and voucher groups after them, and the
 * stored counts turn that number into a kind and an index. The grid and its cells share one
 * read-only goods list through a shared pointer.
 */
#include "ui/widgets/GoodsListView.h"

#include "common/format/FormatUtils.h"
#include "common/time/DateUtils.h"
#include "core/gamecenter/GameCentersManager.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/text/Text.h"
#include "ui/assets/TemplateRef.h"
#include "ui/geometry/SceneObjects.h"
#include "ui/tooltips/LegacyPlacement.h"

#include <algorithm>
#include <chrono>
#include <tuple>

namespace zuviva {
namespace {

// A node without a RectTransform counts as 0 x 0. Both users cope with that: FitFactor answers 1
// and GetAdjustedCellSize returns the size unscaled.
glm::vec2 SizeOf(const engine::Node& node) {
    auto rect = node.GetComponent<engine::RectTransform>();
    return rect ? rect->Size() : glm::vec2{0, 0};
}

} // namespace

void GoodsListItemView::Describe(engine::ComponentDescription<GoodsListItemView>& description) {
    description.Required("m_coinsHolder", &GoodsListItemView::m_coinsHolder)
        .Required("m_vouchersHolder", &GoodsListItemView::m_vouchersHolder)
        .Required("m_itemsHolder", &GoodsListItemView::m_itemsHolder)
        .Required("m_voucherValue", &GoodsListItemView::m_voucherValue)
        .Required("m_voucherImage", &GoodsListItemView::m_voucherImage);
}

void GoodsListItemView::Init(std::shared_ptr<const IMSGoodsList> iMSGoodsList, GoodsListType goodsListType,
                             int itemIndex) {
    // The rect must be fetched before Visualize, because FitFactor reads the cell's size from it.
    m_rect = GetNode()->GetComponent<engine::RectTransform>();
    m_imsGoodsList = std::move(iMSGoodsList);
    m_goodsListType = goodsListType;
    m_itemIndex = itemIndex;
    Visualize();
}

// The picture's shape alone picks the side: in a 100 x 100 cell, a 200 x 50 picture gives 100 /
// 200 = 0.5 by width and a 50 x 200 one gives 0.5 by height. A square picture goes by height. A
// side of zero or less returns 1, which avoids dividing by zero.
float GoodsListItemView::FitFactor(glm::vec2 size) const {
    const glm::vec2 cell = m_rect ? m_rect->Size() : glm::vec2{0, 0};
    if (size.x <= 0 || size.y <= 0)
        return 1;
    return size.x / size.y > 1 ? cell.x / size.x : cell.y / size.y;
}

void GoodsListItemView::Visualize() {
    const auto holders = Holders();
    if (!m_imsGoodsList)
        return;
    if (m_goodsListType == GoodsListType::Items) {
        if (m_itemIndex < 0 || m_itemIndex >= static_cast<int>(m_imsGoodsList->InventoryItems.size())) {
            engine::LogError("Goods cell {} has no inventory item", m_itemIndex);
            return;
        }
        // Which avatar an item should show is open: every item asks for the same one.
        engine::Ref<engine::Node> avatar;
        if (auto controller = CommonMAvatarController::Instance())
            avatar = controller->GetPrefabByID(kItemAvatarId, m_itemsHolder);
        if (avatar) {
            const float factor = FitFactor(SizeOf(*avatar));
            avatar->SetLocalScale({factor, factor, 0});
        } else {
            // With no avatar to show, up to two children already under the holder are switched on
            // in its place.
            const auto children = m_itemsHolder->Children();
            for (std::size_t i = 0; i < children.size() && i < 2; ++i)
                children[i]->SetActive(true);
        }
    } else if (m_goodsListType == GoodsListType::Vouchers) {
        if (m_itemIndex < 0 || m_itemIndex >= static_cast<int>(m_imsGoodsList->Vouchers.size())) {
            engine::LogError("Goods cell {} has no voucher group", m_itemIndex);
            return;
        }
        const float factor = FitFactor(m_voucherImage->Size());
        m_voucherImage->GetNode()->SetLocalScale({factor, factor, 0});
        m_voucherValue->SetText(std::to_string(m_imsGoodsList->Vouchers[m_itemIndex]->VouchersValue()));
    }
    // The loop index is compared with the kind's number, so the order in Holders() has to follow
    // the values of GoodsListType. The early returns above skip this loop, so a cell without goods
    // or with a bad index keeps its holders as they were.
    for (std::size_t i = 0; i < holders.size(); ++i)
        if (holders[i])
            holders[i]->SetActive(static_cast<int>(i) == static_cast<int>(m_goodsListType));
}

// The tooltip is a plain Field, so ShowToolTip and HideToolTip test it before use. The Required
// references are used without a test.
void GoodsListView::Describe(engine::ComponentDescription<GoodsListView>& description) {
    description.Field("m_toolTipPosition", &GoodsListView::m_toolTipPosition)
        .Field("m_toolTipView", &GoodsListView::m_toolTipView)
        .Required("m_cellTemplate", &GoodsListView::m_cellTemplate)
        .Required("m_itemsHolder", &GoodsListView::m_itemsHolder)
        .Required("m_mainRect", &GoodsListView::m_mainRect)
        .Required("m_overFlowHolder", &GoodsListView::m_overFlowHolder)
        .Required("m_overFlowIndication", &GoodsListView::m_overFlowIndication)
        .Field("m_numRows", &GoodsListView::m_numRows)
        .Field("m_numCols", &GoodsListView::m_numCols)
        .Action("RebuildClickedCenter", &GoodsListView::RebuildClickedCenter)
        .Action("RebuildClickedFlow", &GoodsListView::RebuildClickedFlow)
        .Action("ShowToolTip", &GoodsListView::ShowToolTip)
        .Action("HideToolTip", &GoodsListView::HideToolTip);
}

void GoodsListView::InitGoodsListView(std::shared_ptr<const IMSGoodsList> iMSGoodsList, glm::vec2 bgSize, int col,
                                      int row, bool centerMode) {
    m_iMSGoodsList = std::move(iMSGoodsList);
    m_bgSize = bgSize;
    m_numRows = row;
    m_numCols = col;
    // Counting has to come before building: GetTypeByIndex and GetAdjustedIndex rely on the stored
    // counts. With 3 items and 1 voucher group, cell 3 becomes voucher index 3 - 3 = 0.
    Count();
    BuildMenuItems(m_numItems, centerMode);
}

void GoodsListView::Count() {
    m_numInventoryItems = m_iMSGoodsList ? static_cast<int>(m_iMSGoodsList->InventoryItems.size()) : 0;
    m_numVoucherItems = m_iMSGoodsList ? static_cast<int>(m_iMSGoodsList->Vouchers.size()) : 0;
    m_numItems = m_numInventoryItems + m_numVoucherItems;
}

// Instantiates a throwaway cell to learn the template's size, then scales it by the tighter side.
// A 300 x 200 background with 3 columns and 2 rows has 100 x 100 slots; a 200 x 100 template gives
// max(2, 1) = 2 and so 100 x 50. A smaller template is enlarged in the same way. Rows and columns
// must be at least 1, which BuildMenuItems checks first.
glm::vec2 GoodsListView::GetAdjustedCellSize() {
    HideToolTip();
    auto probe = TemplateRef(m_cellTemplate).Instantiate(m_itemsHolder);
    const glm::vec2 cell = SizeOf(*probe);
    probe->DestroyAndDetach();
    const glm::vec2 slot{m_bgSize.x / static_cast<float>(m_numCols), m_bgSize.y / static_cast<float>(m_numRows)};
    const float scale = std::max(cell.x / slot.x, cell.y / slot.y);
    return scale > 0 ? cell / scale : cell;
}

void GoodsListView::BuildMenuItems(int numItems, bool center) {
    // Content and callers can both set the grid's dimensions, and the code below divides by them.
    // Returning here, before anything is destroyed, leaves the previous cells standing.
    if (m_numRows < 1 || m_numCols < 1) {
        engine::LogError("A goods grid needs a row and a column at least, not {} x {}", m_numRows, m_numCols);
        return;
    }
    SceneObjects::DestroyChildren(*m_itemsHolder);
    // The background is measured afresh on each build, and before GetAdjustedCellSize, which
    // divides this size into slots.
    m_bgSize = m_mainRect->Size();
    const glm::vec2 cellSize = GetAdjustedCellSize();
    const float cw = cellSize.x;
    const float ch = cellSize.y;
    const int cells = m_numRows * m_numCols;

    // Taken before numItems is capped: 8 goods in a 2 x 3 grid show "+2" and fill 6 cells.
    const int overflow = numItems - cells;
    m_overFlowHolder->SetActive(overflow > 0);
    if (overflow > 0)
        m_overFlowIndication->SetText("+" + std::to_string(overflow));
    numItems = std::min(numItems, cells);

    // Centre mode counts just the rows in use and spreads a short last row on its own. Five goods
    // in 3 columns give 2 rows, the last holding 2. A remainder of 0 means the last row is full,
    // hence the switch to m_numCols.
    const int inLastRow = numItems % m_numCols == 0 ? m_numCols : numItems % m_numCols;
    const int rowsLaidOut = center ? (numItems + m_numCols - 1) / m_numCols : m_numRows;
    const float verticalGap = (m_bgSize.y - ch * static_cast<float>(rowsLaidOut)) / static_cast<float>(rowsLaidOut + 1);
    // Space left over is split evenly between and around the columns. With a width of 320 and
    // cells 100 wide, 3 columns leave gaps of 20 / 4 = 5 and 2 columns leave gaps of 120 / 3 = 40.
    const auto horizontalGap = [&](int columns) {
        return (m_bgSize.x - cw * static_cast<float>(columns)) / static_cast<float>(columns + 1);
    };

    for (int r = 0; r < m_numRows; ++r) {
        const bool lastRow = center && r == rowsLaidOut - 1;
        const float gap = horizontalGap(lastRow ? inLastRow : m_numCols);
        for (int c = 0; c < m_numCols; ++c) {
            const int n = r * m_numCols + c;
            if (n >= numItems)
                continue;
            auto cell = TemplateRef(m_cellTemplate).Instantiate(m_itemsHolder);
            cell->SetName("Item " + std::to_string(n));
            cell->SetLocalScale({1, 1, 1});
            // The size has to be set before Init, since Init scales the picture to the cell's
            // current rect.
            if (auto rect = cell->GetComponent<engine::RectTransform>())
                rect->SetSizeDelta({cw, ch});
            if (auto view = cell->GetComponent<GoodsListItemView>())
                view->Init(m_iMSGoodsList, GetTypeByIndex(n), GetAdjustedIndex(n));
            // Positions are cell centres measured from the middle of the background, with y
            // falling as rows go down. At width 320, cell width 100 and gap 40, two columns land
            // at -160 + 40 + 50 = -70 and -160 + 80 + 100 + 50 = 70.
            const float x = -m_bgSize.x / 2 + gap * static_cast<float>(c + 1) + cw * static_cast<float>(c) + cw / 2;
            const float y =
                m_bgSize.y / 2 - ch / 2 - ch * static_cast<float>(r) - verticalGap * static_cast<float>(r + 1);
            legacy::PlaceLocal(*cell, {x, y, 0});
        }
    }
}

void GoodsListView::ShowToolTip() {
    if (m_toolTipView && m_iMSGoodsList)
        m_toolTipView->Init(m_bgSize, m_toolTipPosition, *m_iMSGoodsList);
}

void GoodsListView::HideToolTip() {
    if (m_toolTipView)
        m_toolTipView->HideToolTip();
}

// Replaces the goods and recounts them, but builds no cells; a rebuild action then lays out four,
// the voucher group last.
void GoodsListView::BuildFakeData() {
    auto goods = std::make_shared<IMSGoodsList>();
    goods->InventoryItems = {"Item1", "Item2", "Item3"};
    auto vouchers = std::make_shared<VouchersGroup>();
    vouchers->AddVouchers(Voucher(1000), 2);
    goods->Vouchers.push_back(std::move(vouchers));
    m_iMSGoodsList = std::move(goods);
    Count();
}

void VoucherView::Describe(engine::ComponentDescription<VoucherView>& description) {
    description.Required("m_quantityText", &VoucherView::m_quantityText)
        .Required("m_timerText", &VoucherView::m_timerText)
        .Required("m_valueText", &VoucherView::m_valueText);
}

// The countdown starts only while the node is active in the hierarchy; the two other texts are set
// either way.
void VoucherView::SetData(std::shared_ptr<const VouchersGroup> voucher, bool) {
    if (!IsPresent() || !voucher)
        return;
    m_voucher = std::move(voucher);
    m_quantityText->SetText(std::to_string(m_voucher->Count()));
    m_valueText->SetText(FormatUtils::FormatBuyIn(m_voucher->VouchersValue()));
    if (GetNode()->ActiveInHierarchy()) {
        // The previous countdown is cancelled first, so that two loops do not write the same timer
        // text.
        StopCountdown();
        _countdown = std::make_unique<engine::CancellationSource>();
        std::ignore = Countdown(_countdown->Token());
    }
}

void VoucherView::StopCountdown() {
    if (_countdown)
        _countdown->Cancel();
    _countdown.reset();
}

engine::Task<> VoucherView::Countdown(engine::CancellationToken token) {
    // Either the view's own cancellation or its destruction ends the loop.
    const auto stop = engine::CancellationToken::Linked({token, DestroyToken()});
    while (!stop.IsCanceled()) {
        // The cast cuts towards zero, so the last text is for 0 seconds and the loop ends once a
        // full second has passed since expiry.
        const auto left =
            std::chrono::duration_cast<std::chrono::seconds>(m_voucher->EarliestExpireTime() - engine::Time::Utc())
                .count();
        if (left < 0)
            co_return;
        m_timerText->SetText(DateUtils::ConvertSecondsToDateOrDays(left));
        // The pace is chosen anew on each round: with 86,400 seconds left it still waits 600, and
        // at 85,800 it begins to tick by the second.
        co_await engine::DelayRealtime(engine::Seconds(left < 86400 ? 1 : 600), stop);
    }
}

} // namespace zuviva
