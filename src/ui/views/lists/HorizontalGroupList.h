#pragma once

#include "engine/async/Task.h"
#include "engine/ui/events/PointerHandlers.h"
#include "engine/ui/graphics/Graphic.h"
#include "ui/views/BgViewBehaviour.h"

#include <functional>
#include <vector>

namespace engine {
class RectTransform;
namespace ui {
class Button;
}
} // namespace engine

namespace zuviva {

/// A view that turns a horizontal swipe into a page change: a drag that passes the threshold to the left goes
/// forward by the step, to the right back by it, and at most once per drag.
class HorizontalDraggableArea : public BgViewBehaviour, public engine::ui::DragHandler {
public:
    template <typename T>
    static void DescribeArea(engine::ComponentDescription<T>& description) {
        description.Field("_swipeThreshold", engine::ui::Inherited<T>(&HorizontalDraggableArea::_swipeThreshold))
            .Field("_step", engine::ui::Inherited<T>(&HorizontalDraggableArea::_step));
    }

    void OnBeginDrag(engine::ui::PointerData& data) override;
    void OnDrag(engine::ui::PointerData& data) override;
    void OnEndDrag(engine::ui::PointerData& data) override;
    virtual engine::Task<> ChangePage(int change) = 0;
    void StartScreenChange() {}

    bool isDragging = false;

protected:
    int _swipeThreshold = 100;
    int _step = 1;
    float _positionOnDragStartX = 0;
};

/// Pages side by side in a container that slides one page width at a time, turned by the next and back buttons or
/// by a swipe.
class HorizontalGroupList : public HorizontalDraggableArea {
public:
    static constexpr float SLIDE_SECONDS = 0.5F;

    static void Describe(engine::ComponentDescription<HorizontalGroupList>& description);

    /// Puts the page after the last one; the next button wakes once there are two.
    void AddPage(const engine::Ref<engine::RectTransform>& page);
    /// Slides to the page `change` away; one outside the list changes nothing and ends at once.
    engine::Task<> ChangePage(int change) override;
    /// Destroys every page and goes back to the start.
    void ResetList();

    int currentPage = 0;
    std::size_t PageCount() const { return _pages.size(); }
    std::function<void(int)> onPageChanged;

protected:
    void OnAdded() override;

private:
    float ContainerWidth() const;
    void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool value) const;

    engine::Ref<engine::ui::Button> _btnNext;
    engine::Ref<engine::ui::Button> _btnBack;
    engine::Ref<engine::RectTransform> _container;
    std::vector<engine::Ref<engine::RectTransform>> _pages;
};

} // namespace zuviva
