#pragma once

#include "engine/scene/Component.h"
#include "ui/views/ViewListeners.h"

#include <optional>

#include <glm/vec2.hpp>

namespace engine {
class Node;
class RectTransform;
namespace ui {
class Button;
class CanvasGroup;
} // namespace ui
} // namespace engine

namespace zuviva {

/// One entry of the album's packs or jokers inventory: a button that fades as a whole, a badge that fades on its own,
/// and a body that breathes while the entry holds something and that its opening moves away from its place.
class AlbumInventoryItem : public engine::Component {
public:
    const engine::Ref<engine::ui::Button>& button() const { return _btn; }
    engine::Ref<engine::RectTransform> rect() const;
    /// Its anchored position when it was first shown.
    glm::vec2 originalPos() const { return _originalPos.value_or(glm::vec2{}); }
    virtual void OnClick() = 0;

protected:
    template <typename D>
    static void DescribeItem(engine::ComponentDescription<D>& description) {
        using I = AlbumInventoryItem;
        description.Field("_btn", static_cast<engine::Ref<engine::ui::Button> D::*>(&I::_btn))
            .Field("_canvasGroup", static_cast<engine::Ref<engine::ui::CanvasGroup> D::*>(&I::_canvasGroup))
            .Field("_indicatorCanvasGroup",
                   static_cast<engine::Ref<engine::ui::CanvasGroup> D::*>(&I::_indicatorCanvasGroup))
            .Field("_body", static_cast<engine::Ref<engine::Node> D::*>(&I::_body));
    }

    void OnStart() override;
    /// Finds its own button and canvas group when the template names none, and notes where it stands, once.
    void PrepareItem();
    /// The body bobs gently while the entry holds something, and rests otherwise.
    void SetIdle(bool idle);
    /// Back in its place, upright and whole.
    void ResetPose();

    engine::Ref<engine::ui::Button> _btn;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::CanvasGroup> _indicatorCanvasGroup;
    engine::Ref<engine::Node> _body;

private:
    std::optional<glm::vec2> _originalPos;
    ViewListeners _listeners;
};

} // namespace zuviva
