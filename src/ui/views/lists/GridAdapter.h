#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerHandlers.h"
#include "engine/ui/graphics/Graphic.h"

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
}

namespace zuviva {

/// How a grid lays out and scrolls: the cells' default size, cells per row, the viewport that clips the grid, the
/// content that moves under it, the template each cell is cloned from and the scrollbar, if any.
class GridParams : public engine::Component {
public:
    template <typename T>
    static void DescribeParams(engine::ComponentDescription<T>& description);

    glm::vec2 defaultItemSize{100};
    int columns = 1;
    engine::Ref<engine::RectTransform> viewport;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::Node> cellTemplate;
    engine::Ref<engine::Node> scrollbar;
    /// Whether a drag may start, and whether the content may move.
    bool dragEnabled = true;
    bool scrollEnabled = true;
};

/// The views of one cell: its root, and the item it shows (-1 while it shows none).
struct CellViewsHolder {
    virtual ~CellViewsHolder() = default;
    engine::Ref<engine::Node> root;
    int itemIndex = -1;
};

/// A vertically scrolling grid that keeps only the rows it can show: as the content moves, the row that leaves one
/// edge is filled with the items coming in at the other. Subclasses fill a cell when it is given an item, and hear
/// when the number of rows changed.
class GridAdapter : public engine::Component, public engine::ui::DragHandler {
public:
    /// Shows `count` items from the top.
    void ResetItems(int count);
    int ItemCount() const { return _count; }
    int RowCount() const { return _rows; }
    /// Cells showing an item now.
    int VisibleItemsCount() const;
    float ScrollOffset() const { return _offset; }
    /// Moves the content, kept between the top and the last row.
    void SetScrollOffset(float offset);
    const std::vector<std::unique_ptr<CellViewsHolder>>& Holders() const { return _holders; }

    void OnBeginDrag(engine::ui::PointerData& data) override;
    void OnDrag(engine::ui::PointerData& data) override;
    void OnEndDrag(engine::ui::PointerData& data) override;

protected:
    virtual std::unique_ptr<CellViewsHolder> CreateViewsHolder() { return std::make_unique<CellViewsHolder>(); }
    /// A cell was given another item.
    virtual void UpdateCellViewsHolder(CellViewsHolder& holder) {}
    /// The rows were made again for a new item count.
    virtual void OnCellGroupsRefreshed(int previousRows, int rows) {}

    GridParams& Params() const;
    float ViewportHeight() const;

    engine::Ref<GridParams> _parameters;

private:
    void EnsureHolders(int slots);
    void Refresh();

    std::vector<std::unique_ptr<CellViewsHolder>> _holders;
    int _count = 0;
    int _rows = 0;
    int _slotRows = 0;
    float _offset = 0;
    bool _dragging = false;
};

template <typename T>
void GridParams::DescribeParams(engine::ComponentDescription<T>& description) {
    using engine::ui::Inherited;
    description.Field("defaultItemSize", Inherited<T>(&GridParams::defaultItemSize))
        .Field("columns", Inherited<T>(&GridParams::columns))
        .Required("viewport", Inherited<T>(&GridParams::viewport))
        .Required("content", Inherited<T>(&GridParams::content))
        .Required("cellTemplate", Inherited<T>(&GridParams::cellTemplate))
        .Field("scrollbar", Inherited<T>(&GridParams::scrollbar))
        .Field("dragEnabled", Inherited<T>(&GridParams::dragEnabled))
        .Field("scrollEnabled", Inherited<T>(&GridParams::scrollEnabled));
}

} // namespace zuviva
