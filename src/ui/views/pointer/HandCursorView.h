#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerHandlers.h"

#include <glm/vec2.hpp>

namespace zuviva {

/// Swaps the pointer to a hand while it hovers the object. It removes itself as soon as it is made, so the
/// hand never shows; the templates that carry it keep their look either way.
class HandCursorView : public engine::Component,
                       public engine::ui::PointerEnterHandler,
                       public engine::ui::PointerExitHandler {
public:
    static constexpr const char* DEFAULT_CURSOR_TEXTURE_RESOURCE_PATH = "kit/hand";

    HandCursorView() = default;

    void SetCursor(bool value);
    void OnPointerEnter(engine::ui::PointerData& data) override;
    void OnPointerExit(engine::ui::PointerData& data) override;

protected:
    explicit HandCursorView(glm::vec2 textureOffset) : _textureOffset(textureOffset) {}
    void OnCreated() override;
    void OnEnabled() override { _isHovered = false; }
    void OnDisabled() override;

private:
    glm::vec2 _textureOffset{6, 0};
    bool _isHovered = false;
};

/// The same hand over an element, pointing from the picture's corner; it too removes itself when it is made.
class CursorOverView final : public HandCursorView {
public:
    CursorOverView() : HandCursorView(glm::vec2{0, 0}) {}
};

} // namespace zuviva
