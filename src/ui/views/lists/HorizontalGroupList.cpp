/*
 * Turns swipes and button clicks into page changes on a container that slides sideways. Both go
 * through ChangePage, which refuses targets outside the list. Pages sit at multiples of the
 * container's width, and a page is shown by moving the container the same distance to the left.
 * During a slide both buttons are off; afterwards they are set by the page's place in the list.
 */
#include "ui/views/lists/HorizontalGroupList.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"

namespace zuviva {

void HorizontalDraggableArea::OnBeginDrag(engine::ui::PointerData& data) {
    _positionOnDragStartX = data.position.x;
    isDragging = true;
}

void HorizontalDraggableArea::OnEndDrag(engine::ui::PointerData&) {
    isDragging = false;
}

void HorizontalDraggableArea::OnDrag(engine::ui::PointerData& data) {
    if (!isDragging)
        return;
    // Measured from the start of the drag, so small moves add up: from 400 to 290 is -110, which
    // passes a threshold of 100 and goes forward.
    const float diff = data.position.x - _positionOnDragStartX;
    const auto threshold = static_cast<float>(_swipeThreshold);
    if (diff < -threshold)
        std::ignore = ChangePage(_step);
    else if (diff > threshold)
        std::ignore = ChangePage(-_step);
    else
        return;
    // The remaining moves of this drag now return at the top, until OnBeginDrag sets the flag
    // again.
    isDragging = false;
}

void HorizontalGroupList::Describe(engine::ComponentDescription<HorizontalGroupList>& description) {
    DescribeArea(description);
    description.Required("_btnNext", &HorizontalGroupList::_btnNext)
        .Required("_btnBack", &HorizontalGroupList::_btnBack)
        .Required("_container", &HorizontalGroupList::_container);
}

void HorizontalGroupList::OnAdded() {
    HorizontalDraggableArea::OnAdded();
    if (auto next = _btnNext.Lock())
        _listeners.Add(next->clicked, [this] { std::ignore = ChangePage(1); });
    if (auto back = _btnBack.Lock())
        _listeners.Add(back->clicked, [this] { std::ignore = ChangePage(-1); });
}

float HorizontalGroupList::ContainerWidth() const {
    auto container = _container.Lock();
    return container ? container->Size().x : 0;
}

void HorizontalGroupList::SetInteractable(const engine::Ref<engine::ui::Button>& button, bool value) const {
    if (auto control = button.Lock())
        control->SetInteractable(value);
}

void HorizontalGroupList::AddPage(const engine::Ref<engine::RectTransform>& page) {
    auto container = _container.Lock();
    auto rect = page.Lock();
    if (!container || !rect)
        return;
    auto node = rect->GetNode();
    node->SetParent(container->GetNode(), false);
    node->SetLocalScale({1, 1, 1});
    rect->SetAnchors({0, 1}, {0, 1});
    // The size before the push is the new page's index: at a width of 800 the third page goes to
    // 1600. The width is read now, so pages already placed do not follow a later change of it.
    rect->SetAnchoredPosition({ContainerWidth() * static_cast<float>(_pages.size()), 0});
    _pages.push_back(page);
    if (_pages.size() > 1)
        SetInteractable(_btnNext, true);
}

engine::Task<> HorizontalGroupList::ChangePage(int change) {
    const int page = currentPage + change;
    auto container = _container.Lock();
    // Leaves before the buttons are touched, so a refused change keeps them as they were.
    if (page < 0 || page >= static_cast<int>(_pages.size()) || !container)
        co_return;
    SetInteractable(_btnNext, false);
    SetInteractable(_btnBack, false);
    const float goal = -ContainerWidth() * static_cast<float>(page);
    engine::Tween slide =
        engine::Tweens::MoveAnchoredAxis(container, engine::Axis::X, goal, engine::Seconds(SLIDE_SECONDS));
    co_await slide;
    // Until the slide ends currentPage still names the page being left. It and the buttons are
    // updated before the callback, which therefore sees the finished state.
    currentPage = page;
    SetInteractable(_btnNext, currentPage < static_cast<int>(_pages.size()) - 1);
    SetInteractable(_btnBack, currentPage > 0);
    if (onPageChanged)
        onPageChanged(currentPage);
}

void HorizontalGroupList::ResetList() {
    for (const auto& page : _pages)
        if (auto rect = page.Lock())
            rect->GetNode()->DestroyAndDetach();
    _pages.clear();
    // With no pages there is nowhere to go; AddPage wakes the next button again at the second
    // page. The reset does not call onPageChanged.
    SetInteractable(_btnNext, false);
    SetInteractable(_btnBack, false);
    if (auto container = _container.Lock())
        container->SetAnchoredPosition({0, 0});
    currentPage = 0;
}

} // namespace zuviva
