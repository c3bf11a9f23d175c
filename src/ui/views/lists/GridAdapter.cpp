/*
 * Scrolls a grid of any length with a small pool of cells that are reused as rows pass through the
 * viewport. ResetItems sizes the content and the pool, SetScrollOffset clamps the offset and moves
 * the content, and Refresh maps the rows in view onto the pool. Drags enter the same path by
 * changing the offset. Refresh indexes a pool sized by the last reset, so a changed column count
 * needs a new ResetItems before the next scroll.
 */
#include "ui/views/lists/GridAdapter.h"

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "ui/geometry/RectTransformExtensions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zuviva {

// Throws rather than returning nothing, so callers use the reference without a check.
GridParams& GridAdapter::Params() const {
    // Without parameters named, those on the grid's own node.
    auto params = _parameters.Lock();
    if (!params)
        params = GetNode()->GetComponent<GridParams>().Lock();
    if (!params)
        throw std::logic_error(GetNode()->Name() + " has no grid parameters");
    return *params;
}

float GridAdapter::ViewportHeight() const {
    auto viewport = Params().viewport.Lock();
    return viewport ? viewport->Size().y : 0;
}

// Counts filled cells of the pool, including those of the extra row that may lie outside the
// viewport.
int GridAdapter::VisibleItemsCount() const {
    return static_cast<int>(std::ranges::count_if(_holders, [](const auto& holder) { return holder->itemIndex >= 0; }));
}

void GridAdapter::ResetItems(int count) {
    const GridParams& params = Params();
    const int columns = std::max(1, params.columns);
    const float itemHeight = std::max(1.0F, params.defaultItemSize.y);
    const int previousRows = _rows;
    _count = std::max(0, count);
    // Rounds up so that a partly filled last row counts: 10 items in 3 columns give (10 + 2) / 3 =
    // 4 rows.
    _rows = (_count + columns - 1) / columns;
    // One row more than fits, so that a row can come in before the one at the other edge has left.
    const int fitting = static_cast<int>(std::ceil(ViewportHeight() / itemHeight)) + 1;
    // With a viewport 250 high and items 100 high, ceil(2.5) + 1 = 4 rows of cells are kept, or
    // fewer if the grid has fewer rows.
    _slotRows = std::min(_rows, fitting);
    if (auto content = params.content.Lock()) {
        // Anchor and pivot lie on the top edge, so the content grows downwards and a positive
        // offset moves it up.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5F, 1});
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                           itemHeight * static_cast<float>(_rows));
    }
    EnsureHolders(_slotRows * columns);
    // Reused cells forget their item, so the refresh below fills them again even where the index
    // stays the same.
    for (auto& holder : _holders)
        holder->itemIndex = -1;
    _offset = 0;
    SetScrollOffset(0);
    OnCellGroupsRefreshed(previousRows, _rows);
}

// Trims or extends the pool at its back, so the holders that stay keep their cloned nodes. Missing
// content or template throws even when no cells are needed.
void GridAdapter::EnsureHolders(int slots) {
    auto content = Params().content.Lock();
    auto cellTemplate = Params().cellTemplate.Lock();
    if (!content || !cellTemplate)
        throw std::logic_error(GetNode()->Name() + " has no content or cell template");
    while (static_cast<int>(_holders.size()) > slots) {
        if (auto root = _holders.back()->root.Lock())
            root->DestroyAndDetach();
        _holders.pop_back();
    }
    while (static_cast<int>(_holders.size()) < slots) {
        auto holder = CreateViewsHolder();
        holder->root = cellTemplate->Clone(content->GetNode());
        holder->root->SetName("Cell" + std::to_string(_holders.size()));
        _holders.push_back(std::move(holder));
    }
}

void GridAdapter::SetScrollOffset(float offset) {
    const GridParams& params = Params();
    const float itemHeight = std::max(1.0F, params.defaultItemSize.y);
    const float overflow = itemHeight * static_cast<float>(_rows) - ViewportHeight();
    // The inner maximum keeps the upper bound from falling below the lower one: 2 rows of 100 in a
    // viewport of 300 overflow by -100, and the offset stays 0.
    _offset = std::clamp(offset, 0.0F, std::max(0.0F, overflow));
    if (auto content = params.content.Lock())
        content->SetAnchoredPosition({0, _offset});
    Refresh();
}

void GridAdapter::Refresh() {
    const GridParams& params = Params();
    const int columns = std::max(1, params.columns);
    const glm::vec2 size = params.defaultItemSize;
    const int firstRow = _slotRows > 0 ? static_cast<int>(_offset / std::max(1.0F, size.y)) : 0;
    for (int r = 0; r < _slotRows; ++r) {
        const int row = firstRow + r;
        for (int column = 0; column < columns; ++column) {
            // The remainder lets a row keep its cells while it stays in view. With 4 slot rows,
            // moving the first row from 2 to 3 leaves rows 3, 4 and 5 in slots 3, 0 and 1, and
            // only slot 2 changes, from row 2 to row 6.
            auto& holder = *_holders[static_cast<std::size_t>((row % _slotRows) * columns + column)];
            const int index = row * columns + column;
            auto root = holder.root.Lock();
            if (!root)
                continue;
            if (index >= _count) {
                root->SetActive(false);
                // The -1 takes the cell out of the visible count and makes it fill again once an
                // item returns to it.
                holder.itemIndex = -1;
                continue;
            }
            root->SetActive(true);
            if (auto rect = root->GetComponent<engine::RectTransform>().Lock()) {
                rect->SetAnchors({0, 1}, {0, 1});
                rect->SetPivot({0, 1});
                rect->SetSizeDelta(size);
                // Rows go down, so y is negative: item 7 in 3 columns is row 2, column 1, and with
                // cells of 100 by 100 it sits at (100, -200).
                rect->SetAnchoredPosition({size.x * static_cast<float>(column), -size.y * static_cast<float>(row)});
            }
            if (holder.itemIndex != index) {
                // Stored before the call, so an override can read from the holder which item to
                // show.
                holder.itemIndex = index;
                UpdateCellViewsHolder(holder);
            }
        }
    }
}

void GridAdapter::OnBeginDrag(engine::ui::PointerData&) {
    _dragging = Params().dragEnabled;
}

void GridAdapter::OnDrag(engine::ui::PointerData& data) {
    auto viewport = Params().viewport.Lock();
    if (!_dragging || !Params().scrollEnabled || !viewport)
        return;
    // The finger's move in the viewport's own units: the content follows it.
    auto now = RectTransformExtensions::ScreenPointToLocalPoint(*viewport, data.position);
    auto before = RectTransformExtensions::ScreenPointToLocalPoint(*viewport, data.position - data.delta);
    // An upward move gives a positive difference and scrolls towards later rows; SetScrollOffset
    // clamps the result at both ends.
    if (now && before)
        SetScrollOffset(_offset + (now->y - before->y));
}

void GridAdapter::OnEndDrag(engine::ui::PointerData&) {
    _dragging = false;
}

} // namespace zuviva
