/*
 * Decides, whenever the rows are refreshed, whether they still fit the viewport, and switches user
 * scrolling and the scrollbar to match. Filling a cell is left to the callback set from outside.
 * Listeners hear of a new visible count after the scrolling state is settled, so they can rely on
 * it.
 */
#include "ui/views/lists/ResizableGridAdapter.h"

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

namespace zuviva {

engine::Ref<engine::RectTransform> ResizableCellViewsHolder::GetViews() const {
    auto cell = root.Lock();
    if (!cell || cell->ChildCount() == 0)
        return {};
    return cell->Child(0)->GetComponent<engine::RectTransform>();
}

void ResizableGridAdapter::Describe(engine::ComponentDescription<ResizableGridAdapter>& description) {
    description.Field("parameters", engine::ui::Inherited<ResizableGridAdapter>(&ResizableGridAdapter::_parameters))
        .Field("autoHandleScrolling", &ResizableGridAdapter::autoHandleScrolling);
}

void ResizableGridAdapter::UpdateCellViewsHolder(CellViewsHolder& holder) {
    if (_onModelViewChange)
        std::ignore = _onModelViewChange(holder.root, holder.itemIndex);
}

void ResizableGridAdapter::OnCellGroupsRefreshed(int previousRows, int rows) {
    GridAdapter::OnCellGroupsRefreshed(previousRows, rows);
    GridParams& params = Params();
    // Rows that fit exactly do not overflow: with 100 high rows in a 300 high viewport, three give
    // false and four give true.
    _overflowState = params.defaultItemSize.y * static_cast<float>(rows) > ViewportHeight();
    if (autoHandleScrolling) {
        if (auto* adapterParams = dynamic_cast<AdapterGridParams*>(&params))
            adapterParams->SetInteractable(_overflowState);
        else
            params.dragEnabled = params.scrollEnabled = _overflowState;
        if (auto bar = params.scrollbar.Lock())
            bar->SetActive(_overflowState);
    }
    const int visible = VisibleItemsCount();
    // The stored count starts at -1, so the first refresh reports even a count of 0.
    if (visible != _prevVisibleItemsCount) {
        _prevVisibleItemsCount = visible;
        onVisibleItemCountChange.Raise(visible, visible);
    }
}

} // namespace zuviva
