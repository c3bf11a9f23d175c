#include "engine/ui/canvas/CanvasGroup.h"

#include "engine/scene/Node.h"

namespace engine::ui {

void CanvasGroup::Describe(ComponentDescription<CanvasGroup>& description) {
    description.Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::_interactable)
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (auto current = Ref<Node>::From(const_cast<Node&>(node)).Lock(); current; current = current->Parent().Lock()) {
        // Every button asks it of its ancestors each frame: no hold of the groups on the way.
        const auto* group = current->FindComponent<CanvasGroup>();
        if (!group || !group->IsActiveAndEnabled())
            continue;
        if (!group->Interactable())
            return false;
        if (group->IgnoreParentGroups())
            return true;
    }
    return true;
}

} // namespace engine::ui
