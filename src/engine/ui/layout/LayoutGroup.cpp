/*
 * Measures and arranges the children of rows, columns and grids, one axis at a time.
 * LayoutRebuilder arranges groups horizontally and then vertically, so heights can rest on settled
 * widths. Measure tells what a group itself needs, and in a row or column it reaches nested groups
 * through LayoutRebuilder::SizesOf. Arrange divides the node's current rectangle and writes the
 * result through Place. Both gather children with LaidOutChildren, whose filter is what lets them
 * dereference a child's rectangle unchecked.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/scene/Node.h"
#include "engine/ui/layout/LayoutElement.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::ui {
namespace {

/// Layout asks it of every laid out node each frame, so it takes no hold: the node keeps its rectangle.
RectTransform* RectOf(const Node& node) {
    return node.FindComponent<RectTransform>();
}

/// Places a child `position` from the parent's left (x) or top (y) edge, `size` long.
void Place(RectTransform& rect, int axis, float position, float size) {
    glm::vec2 anchorMin = rect.AnchorMin();
    glm::vec2 anchorMax = rect.AnchorMax();
    // Both anchors go to the left or top edge before anything else, because the size and position
    // set below are relative to them.
    const float anchor = axis == 0 ? 0.0f : 1.0f;
    if (anchorMin[axis] != anchor || anchorMax[axis] != anchor) {
        anchorMin[axis] = anchorMax[axis] = anchor;
        rect.SetAnchors(anchorMin, anchorMax);
    }
    // The tolerance keeps a settled layout from writing to the rectangle again on each pass.
    if (std::abs(rect.Size()[axis] - size) > 1e-3f)
        rect.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                       size);
    glm::vec2 anchored = rect.AnchoredPosition();
    // The anchored position is the pivot's, and y counts up from the top edge, hence the minus
    // signs. With position 10, size 40 and a pivot of 0.5, x becomes 30 and y becomes -30.
    const float wanted = axis == 0 ? position + rect.Pivot().x * size : -position - (1 - rect.Pivot().y) * size;
    if (std::abs(anchored[axis] - wanted) > 1e-3f) {
        anchored[axis] = wanted;
        rect.SetAnchoredPosition(anchored);
    }
}

float PaddingBefore(glm::vec4 padding, int axis) {
    return axis == 0 ? padding.x : padding.z;
}
float PaddingTotal(glm::vec4 padding, int axis) {
    return axis == 0 ? padding.x + padding.y : padding.z + padding.w;
}

} // namespace

void LayoutGroup::LaidOutChildren(const Node& node, std::vector<std::shared_ptr<Node>>& children) {
    // Only the children list is emptied here; a child that is gone, inactive, without a rectangle
    // or ignored by layouts takes no slot and no spacing.
    children.clear();
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (auto live = node.Child(i).Lock();
            live && live->ActiveSelf() && RectOf(*live) && !LayoutRebuilder::Ignored(*live))
            children.push_back(std::move(live));
}

float LayoutGroup::AlignmentFactor(int axis) const {
    // Relies on the enum's order, three columns by three rows: Right is 5, so x gives 5 % 3 = 2,
    // factor 1, and y gives 5 / 3 = 1, factor 0.5.
    const int index = static_cast<int>(_alignment);
    return static_cast<float>(axis == 0 ? index % 3 : index / 3) / 2;
}

// Sums the children along the main axis and takes the largest across it, then adds spacing and
// padding. Flexible weights get neither.
LayoutSizes LinearLayoutGroup::Measure(int axis) {
    auto node = GetNode().Lock();
    if (!node)
        return {};
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    KeptRoom kept(_lists);
    auto& children = kept.list.children;
    LaidOutChildren(*node, children);
    LayoutSizes total;
    for (const auto& child : children) {
        LayoutSizes sizes = LayoutRebuilder::SizesOf(*child, axis);
        // A child the group does not size can neither shrink nor grow, so its current size counts
        // as both minimum and preferred.
        if (!control)
            sizes.min = sizes.preferred = RectOf(*child)->Size()[axis];
        if (axis == _mainAxis) {
            total.min += sizes.min;
            total.preferred += sizes.preferred;
            total.flexible += sizes.flexible;
        } else {
            total.min = std::max(total.min, sizes.min);
            total.preferred = std::max(total.preferred, sizes.preferred);
            total.flexible = std::max(total.flexible, sizes.flexible);
        }
    }
    // Three children have two gaps. The check also keeps the unsigned size() - 1 from wrapping
    // when there are no children.
    if (axis == _mainAxis && children.size() > 1) {
        total.min += _spacing * static_cast<float>(children.size() - 1);
        total.preferred += _spacing * static_cast<float>(children.size() - 1);
    }
    total.min += PaddingTotal(_padding, axis);
    total.preferred += PaddingTotal(_padding, axis);
    return total;
}

void LinearLayoutGroup::Arrange(int axis) {
    auto node = GetNode().Lock();
    auto rect = node ? RectOf(*node) : nullptr;
    if (!rect)
        return;
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const bool expand = axis == 0 ? _expandWidth : _expandHeight;
    KeptRoom kept(_lists);
    // The three lists run in parallel: sizes[i] and lengths[i] belong to children[i].
    auto& [children, sizes, lengths] = kept.list;
    LaidOutChildren(*node, children);
    const float available = rect->Size()[axis] - PaddingTotal(_padding, axis);
    const float start = PaddingBefore(_padding, axis);

    for (const auto& child : children) {
        LayoutSizes each = LayoutRebuilder::SizesOf(*child, axis);
        if (!control)
            each.min = each.preferred = RectOf(*child)->Size()[axis];
        // Expanding gives a child a weight of at least 1 and keeps a larger one; the weight takes
        // effect only where the group controls the size.
        if (expand)
            each.flexible = std::max(each.flexible, 1.0f);
        sizes.push_back(each);
    }

    // Across the main axis children do not compete for room, so each is sized and aligned on its
    // own.
    if (axis != _mainAxis) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            // Uncontrolled children keep their size. Controlled ones fill the room if flexible,
            // else stay between minimum and preferred: with minimum 20 and preferred 60, room of
            // 100 gives 60, 40 gives 40 and 10 gives 20.
            float size = sizes[i].preferred;
            if (control && (expand || sizes[i].flexible > 0))
                size = std::max(available, sizes[i].min);
            else if (control)
                size = std::clamp(available, sizes[i].min, std::max(sizes[i].preferred, sizes[i].min));
            // A child larger than the room makes the difference negative, so a centred one sticks
            // out equally on both sides.
            Place(*RectOf(*children[i]), axis, start + (available - size) * AlignmentFactor(axis), size);
        }
        return;
    }

    const float spacing = children.size() > 1 ? _spacing * static_cast<float>(children.size() - 1) : 0;
    float minTotal = 0, preferredTotal = 0, flexibleTotal = 0;
    for (const auto& each : sizes) {
        minTotal += each.min;
        preferredTotal += each.preferred;
        flexibleTotal += each.flexible;
    }
    // With minimums 20 and 20, preferred sizes 60 and 100 and a room of 100, shrink is (100 - 40)
    // / (160 - 40) = 0.5 and the lengths are 40 and 60. Below the minimum total it stays at 0, and
    // the children overflow at their minimums.
    const float room = available - spacing;
    // Short of room, children shrink from preferred towards minimum; with room over, flexible ones share it.
    const float shrink = room < preferredTotal && preferredTotal > minTotal
                             ? std::clamp((room - minTotal) / (preferredTotal - minTotal), 0.0f, 1.0f)
                             : 1.0f;
    // The surplus is split by weight: 200 left over between weights 1 and 3 adds 50 and 150.
    const float extra = control && flexibleTotal > 0 ? std::max(room - preferredTotal, 0.0f) : 0;
    float used = 0;
    for (const auto& each : sizes) {
        float length = control ? std::lerp(each.min, each.preferred, shrink) : each.preferred;
        if (extra > 0)
            length += extra * each.flexible / flexibleTotal;
        lengths.push_back(length);
        used += length;
    }
    // Alignment moves the children as one block, and only when room remains; an overflowing row
    // begins at the padding.
    float position = start + std::max(room - used, 0.0f) * AlignmentFactor(axis);
    for (std::size_t i = 0; i < children.size(); ++i) {
        Place(*RectOf(*children[i]), axis, position, lengths[i]);
        position += lengths[i] + _spacing;
    }
}

void GridLayoutGroup::Describe(ComponentDescription<GridLayoutGroup>& description) {
    DescribeGroup(description);
    description.Field("cellSize", &GridLayoutGroup::_cellSize)
        .Field("cellSpacing", &GridLayoutGroup::_cellSpacing)
        .Field("columns", &GridLayoutGroup::_columns);
}

int GridLayoutGroup::ColumnCount(float width) const {
    if (_columns > 0)
        return _columns;
    // One spacing is added because n cells have n - 1 gaps: 320 inside with cells of 100 and gaps
    // of 10 gives 330 / 110 = 3. The small addend keeps rounding from losing a column that just
    // fits, and at least one column remains for callers to divide by.
    const float inner = width - PaddingTotal(_padding, 0);
    return std::max(1, static_cast<int>(std::floor((inner + _cellSpacing.x) / (_cellSize.x + _cellSpacing.x) + 1e-4f)));
}

LayoutSizes GridLayoutGroup::Measure(int axis) {
    auto node = GetNode().Lock();
    auto rect = node ? RectOf(*node) : nullptr;
    if (!rect)
        return {};
    KeptRoom kept(_lists);
    LaidOutChildren(*node, kept.list.children);
    const int count = static_cast<int>(kept.list.children.size());
    int cells = 0;
    // The width is what is being asked for, so without fixed columns a near-square grid is
    // assumed: 5 children give 3 columns.
    if (axis == 0)
        cells = _columns > 0 ? _columns : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    else {
        // Rows depend on the node's present width, so it must be settled first. The division
        // rounds up: 7 children in 3 columns need 3 rows.
        const int columns = ColumnCount(rect->Size().x);
        cells = (count + columns - 1) / columns;
    }
    // Fixed columns beyond the number of children take no room, and an empty grid measures just
    // its padding.
    cells = std::min(cells, std::max(count, 0));
    const float length =
        PaddingTotal(_padding, axis) + cells * _cellSize[axis] + std::max(cells - 1, 0) * _cellSpacing[axis];
    return {.min = length, .preferred = length, .flexible = 0};
}

void GridLayoutGroup::Arrange(int axis) {
    auto node = GetNode().Lock();
    auto rect = node ? RectOf(*node) : nullptr;
    if (!rect)
        return;
    KeptRoom kept(_lists);
    auto& children = kept.list.children;
    LaidOutChildren(*node, children);
    const int count = static_cast<int>(children.size());
    const int columns = ColumnCount(rect->Size().x);
    // Only occupied columns count, so a single short row is aligned by its own width.
    const int used = axis == 0 ? std::min(columns, count) : (count + columns - 1) / columns;
    const float block = used * _cellSize[axis] + std::max(used - 1, 0) * _cellSpacing[axis];
    const float available = rect->Size()[axis] - PaddingTotal(_padding, axis);
    const float start = PaddingBefore(_padding, axis) + std::max(available - block, 0.0f) * AlignmentFactor(axis);
    for (int i = 0; i < count; ++i) {
        // Children fill row by row: with 3 columns, child 4 lands in column 1, row 1. Each takes
        // the cell's size whatever the control flags say.
        const int cell = axis == 0 ? i % columns : i / columns;
        Place(*RectOf(*children[static_cast<std::size_t>(i)]), axis,
              start + cell * (_cellSize[axis] + _cellSpacing[axis]), _cellSize[axis]);
    }
}

} // namespace engine::ui
