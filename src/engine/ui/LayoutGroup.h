#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <utility>

#include <glm/vec4.hpp>

namespace engine::ui {

/// Where children sit in a layout group's spare room.
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// A child's sizes along one axis as layouts see them.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

/// Overrides what layouts take of its node's sizes (negative: not overridden), or takes the node out of them.
class LayoutElement : public Component {
public:
    static void Describe(ComponentDescription<LayoutElement>& description);

    bool IgnoreLayout() const { return _ignoreLayout; }
    glm::vec2 MinSize() const { return _min; }
    glm::vec2 PreferredSize() const { return _preferred; }
    glm::vec2 FlexibleSize() const { return _flexible; }
    void SetPreferredSize(glm::vec2 size) { _preferred = size; }
    void SetMinSize(glm::vec2 size) { _min = size; }
    void SetFlexibleSize(glm::vec2 size) { _flexible = size; }
    void SetIgnoreLayout(bool ignore) { _ignoreLayout = ignore; }

private:
    bool _ignoreLayout = false;
    glm::vec2 _min{-1};
    glm::vec2 _preferred{-1};
    glm::vec2 _flexible{-1};
};

/// Places and sizes the active children of its node, inside its padding (left, right, top, bottom).
class LayoutGroup : public Component {
public:
    glm::vec4 Padding() const { return _padding; }
    void SetPadding(glm::vec4 padding) { _padding = padding; }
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

    glm::vec4 _padding{0};
    float _spacing = 0;
    Alignment _alignment = Alignment::TopLeft;
    bool _controlWidth = false;
    bool _controlHeight = false;
    bool _expandWidth = false;
    bool _expandHeight = false;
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

enum class FitMode { Unconstrained, Min, Preferred };

/// Sizes its own node to what its content asks for, along either axis.
class ContentSizeFitter : public Component {
public:
    static void Describe(ComponentDescription<ContentSizeFitter>& description);

    FitMode Horizontal() const { return _horizontal; }
    FitMode Vertical() const { return _vertical; }
    void SetFit(FitMode horizontal, FitMode vertical) {
        _horizontal = horizontal;
        _vertical = vertical;
    }

private:
    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

/// Lays out the layout groups and size fitters of a tree: all widths first, then all heights, so that texts wrap
/// at the width they will have.
class LayoutRebuilder {
public:
    /// Lays the tree out now, rather than before the next drawing, for callers that read sizes at once.
    static void ForceRebuild(Node& root);
    /// The sizes of a node along `axis` as a layout group above it sees them.
    static LayoutSizes SizesOf(Node& node, int axis);
    static bool Ignored(Node& node);
};

/// Fits its node to the part of the screen clear of notches and rounded corners.
class SafeArea : public Component {
protected:
    void OnLateUpdate() override;
    void OnStart() override { OnLateUpdate(); }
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
template <>
struct EnumNames<ui::FitMode> {
    static constexpr std::array values{std::pair{"unconstrained", ui::FitMode::Unconstrained},
                                       std::pair{"min", ui::FitMode::Min},
                                       std::pair{"preferred", ui::FitMode::Preferred}};
};
} // namespace engine
