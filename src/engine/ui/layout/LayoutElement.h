#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace engine::ui {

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

} // namespace engine::ui
