#pragma once

namespace engine {
class Node;
}

namespace engine::ui {

/// A child's sizes along one axis as layouts see them.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

/// Lays out the layout groups and size fitters of a tree: all widths first, then all heights, so that texts wrap
/// at the width they will have.
class LayoutRebuilder {
public:
    /// Lays the tree out now, rather than before the next drawing, for callers that read sizes at once.
    static void ForceRebuild(Node& root);
    /// The sizes of a node along `axis` as a layout group above it sees them.
    static LayoutSizes SizesOf(Node& node, int axis);
    /// Whether layouts leave the node out.
    static bool Ignored(Node& node);
};

} // namespace engine::ui
