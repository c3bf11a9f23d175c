#include "engine/ui/layout/LayoutRebuilder.h"

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

std::shared_ptr<RectTransform> RectOf(const Node& node) {
    return node.GetComponent<RectTransform>().Lock();
}

void Pass(Node& node, int axis) {
    if (!node.ActiveSelf())
        return;
    if (auto fitter = node.GetComponent<ContentSizeFitter>().Lock(); fitter && fitter->IsActiveAndEnabled()) {
        const FitMode mode = axis == 0 ? fitter->Horizontal() : fitter->Vertical();
        auto rect = RectOf(node);
        if (mode != FitMode::Unconstrained && rect) {
            const LayoutSizes sizes = LayoutRebuilder::SizesOf(node, axis);
            const float size = mode == FitMode::Min ? sizes.min : sizes.preferred;
            if (std::abs(rect->Size()[axis] - size) > 1e-3f)
                rect->SetSizeWithCurrentAnchors(
                    axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
        }
    }
    if (auto group = node.GetComponent<LayoutGroup>().Lock(); group && group->IsActiveAndEnabled())
        group->Arrange(axis);
    // By index: a list of the children each frame is what the layout would otherwise allocate most.
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (auto live = node.Child(i).Lock())
            Pass(*live, axis);
}

} // namespace

bool LayoutRebuilder::Ignored(Node& node) {
    auto element = node.GetComponent<LayoutElement>().Lock();
    return element && element->IsActiveAndEnabled() && element->IgnoreLayout();
}

LayoutSizes LayoutRebuilder::SizesOf(Node& node, int axis) {
    LayoutSizes sizes;
    auto rect = RectOf(node);
    if (auto group = node.GetComponent<LayoutGroup>().Lock(); group && group->IsActiveAndEnabled()) {
        sizes = group->Measure(axis);
    } else {
        node.ForEachComponent<Graphic>([&](Graphic& graphic) {
            if (!graphic.IsActiveAndEnabled())
                return;
            float preferred = graphic.PreferredSize()[axis];
            // A wrapping text is as tall as its lines at the width it has been given.
            if (auto* text = dynamic_cast<Text*>(&graphic); text && axis == 1 && rect)
                preferred = text->PreferredHeight(rect->Size().x);
            sizes.preferred = std::max(sizes.preferred, preferred);
        });
    }
    if (auto element = node.GetComponent<LayoutElement>().Lock(); element && element->IsActiveAndEnabled()) {
        if (element->MinSize()[axis] >= 0)
            sizes.min = element->MinSize()[axis];
        if (element->PreferredSize()[axis] >= 0)
            sizes.preferred = element->PreferredSize()[axis];
        if (element->FlexibleSize()[axis] >= 0)
            sizes.flexible = element->FlexibleSize()[axis];
    }
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

void LayoutRebuilder::ForceRebuild(Node& root) {
    Pass(root, 0);
    Pass(root, 1);
}

} // namespace engine::ui
