#pragma once

#include "engine/async/Event.h"
#include "ui/views/lists/GridAdapter.h"

#include <functional>

namespace zuviva {

/// Grid parameters that can stop the user moving the grid at all.
class AdapterGridParams : public GridParams {
public:
    static void Describe(engine::ComponentDescription<AdapterGridParams>& description) { DescribeParams(description); }
    void SetInteractable(bool value) {
        dragEnabled = value;
        scrollEnabled = value;
    }
};

/// A cell whose views are the first child of its root.
struct ResizableCellViewsHolder : CellViewsHolder {
    engine::Ref<engine::RectTransform> GetViews() const;
};

/// A grid that scrolls only while its rows overflow the viewport, and hands each cell it fills to a callback.
class ResizableGridAdapter : public GridAdapter {
public:
    using ModelViewChange = std::function<bool(const engine::Ref<engine::Node>& cell, int itemIndex)>;

    static void Describe(engine::ComponentDescription<ResizableGridAdapter>& description);

    void SetOnModelViewChange(ModelViewChange handler) { _onModelViewChange = std::move(handler); }
    bool overflowState() const { return _overflowState; }

    /// The number of cells showing an item, twice, whenever it changes.
    engine::Event<int, int> onVisibleItemCountChange;
    bool autoHandleScrolling = true;

protected:
    std::unique_ptr<CellViewsHolder> CreateViewsHolder() override {
        return std::make_unique<ResizableCellViewsHolder>();
    }
    void UpdateCellViewsHolder(CellViewsHolder& holder) override;
    void OnCellGroupsRefreshed(int previousRows, int rows) override;

private:
    ModelViewChange _onModelViewChange;
    int _prevVisibleItemsCount = -1;
    bool _overflowState = false;
};

} // namespace zuviva
