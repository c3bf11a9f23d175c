#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

#include <glm/vec2.hpp>

namespace zuviva {

/// Swaps the pointer to a hand while it hovers the object. It removes itself as soon as it is made, so the
/// hand never shows; the templates that carry it keep their look either way.
class HandCursorView : public engine::Component,
                       public engine::ui::PointerEnterHandler,
                       public engine::ui::PointerExitHandler {
public:
    static constexpr const char* DEFAULT_CURSOR_TEXTURE_RESOURCE_PATH = "kit/hand";

    void SetCursor(bool value);
    void OnPointerEnter(engine::ui::PointerData& data) override;
    void OnPointerExit(engine::ui::PointerData& data) override;

protected:
    void OnCreated() override;
    void OnEnabled() override { _isHovered = false; }
    void OnDisabled() override;

private:
    glm::vec2 _textureOffset{6, 0};
    bool _isHovered = false;
};

} // namespace zuviva
