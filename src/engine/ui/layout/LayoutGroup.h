#pragma once

#include "engine/object/KeptRoom.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

namespace engine::ui {

/// Where children sit in a layout group's spare room.
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Places and sizes the active children of its node, inside its padding (left, right, top, bottom).
class LayoutGroup : public Component {
public:
    glm::vec4 Padding() const { return _padding; }
    void SetPadding(glm::vec4 padding) { _padding = padding; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    void SetAlignment(Alignment alignment) { _alignment = alignment; }
    /// Whether the group sets its children's widths and heights, rather than only placing them.
    void SetControlChildSize(bool width, bool height) {
        _controlWidth = width;
        _controlHeight = height;
    }
    /// Whether controlled children take all the room along each axis, as if each were flexible.
    void SetExpandChildren(bool width, bool height) {
        _expandWidth = width;
        _expandHeight = height;
    }

    /// The group's own sizes along `axis` (0 horizontal, 1 vertical), from its children's.
    virtual LayoutSizes Measure(int axis) = 0;
    /// Sets the children's positions and sizes along `axis` within the node's rectangle.
    virtual void Arrange(int axis) = 0;

protected:
    template <typename T>
    static void DescribeGroup(ComponentDescription<T>& description);

    float AlignmentFactor(int axis) const;

    /// Lists kept from one layout to the next, so that a layout that runs every frame allocates nothing.
    struct Lists {
        std::vector<std::shared_ptr<Node>> children;
        std::vector<LayoutSizes> sizes;
        std::vector<float> lengths;
        void clear() {
            children.clear();
            sizes.clear();
            lengths.clear();
        }
    };
    /// The active children that the group lays out, in order, into `children`.
    static void LaidOutChildren(const Node& node, std::vector<std::shared_ptr<Node>>& children);

    glm::vec4 _padding{0};
    float _spacing = 0;
    Alignment _alignment = Alignment::TopLeft;
    bool _controlWidth = false;
    bool _controlHeight = false;
    bool _expandWidth = false;
    bool _expandHeight = false;
    Lists _lists;
};

/// A row (horizontal) or a column (vertical) of children.
class LinearLayoutGroup : public LayoutGroup {
public:
    LayoutSizes Measure(int axis) override;
    void Arrange(int axis) override;

protected:
    explicit LinearLayoutGroup(int mainAxis) : _mainAxis(mainAxis) {}

private:
    int _mainAxis;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
    static void Describe(ComponentDescription<HorizontalLayoutGroup>& description) { DescribeGroup(description); }
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
    static void Describe(ComponentDescription<VerticalLayoutGroup>& description) { DescribeGroup(description); }
};

/// Cells of one size in rows from the top left; `columns` fixes their number, else as many as fit the width.
class GridLayoutGroup : public LayoutGroup {
public:
    static void Describe(ComponentDescription<GridLayoutGroup>& description);

    void SetCellSize(glm::vec2 size) { _cellSize = size; }
    void SetColumns(int columns) { _columns = columns; }

    LayoutSizes Measure(int axis) override;
    void Arrange(int axis) override;

private:
    int ColumnCount(float width) const;

    glm::vec2 _cellSize{100};
    glm::vec2 _cellSpacing{0};
    int _columns = 0;
};

template <typename T>
void LayoutGroup::DescribeGroup(ComponentDescription<T>& description) {
    description.Field("padding", Inherited<T>(&LayoutGroup::_padding))
        .Field("spacing", Inherited<T>(&LayoutGroup::_spacing))
        .Field("alignment", Inherited<T>(&LayoutGroup::_alignment))
        .Field("controlWidth", Inherited<T>(&LayoutGroup::_controlWidth))
        .Field("controlHeight", Inherited<T>(&LayoutGroup::_controlHeight))
        .Field("expandWidth", Inherited<T>(&LayoutGroup::_expandWidth))
        .Field("expandHeight", Inherited<T>(&LayoutGroup::_expandHeight));
}

} // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::Alignment> {
    static constexpr std::array values{
        std::pair{"top-left", ui::Alignment::TopLeft},        std::pair{"top", ui::Alignment::Top},
        std::pair{"top-right", ui::Alignment::TopRight},      std::pair{"left", ui::Alignment::Left},
        std::pair{"center", ui::Alignment::Center},           std::pair{"right", ui::Alignment::Right},
        std::pair{"bottom-left", ui::Alignment::BottomLeft},  std::pair{"bottom", ui::Alignment::Bottom},
        std::pair{"bottom-right", ui::Alignment::BottomRight}};
};
} // namespace engine
