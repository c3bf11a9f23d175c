#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <optional>

namespace zuviva {

/// Gives a frame a second place on parents narrower than `narrowerThan` (a 4:3 screen, where the panels anchored to
/// the screen's corners come nearer the middle): there it moves by `offset` and its size grows by `grow` (negative to
/// shrink); on wider parents it keeps the place and size it was made with. Only the frame's place and size are its
/// own; its scale stays free for entries and exits.
class NarrowScreenPlacement : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<NarrowScreenPlacement>& description);

    struct Placement {
        glm::vec2 position;
        glm::vec2 size;
        bool operator==(const Placement&) const = default;
    };

    /// Where a frame made at `authored` goes inside a parent `room` wide.
    Placement Place(Placement authored, float room) const;

    glm::vec2 Offset() const { return _offset; }
    /// Moves the frame by `offset` on narrow parents from the next frame on.
    void SetOffset(glm::vec2 offset) { _offset = offset; }

protected:
    void OnStart() override { OnLateUpdate(); }
    void OnLateUpdate() override;

private:
    float _narrowerThan = 0;
    glm::vec2 _offset{0};
    glm::vec2 _grow{0};
    std::optional<Placement> _authored;
};

} // namespace zuviva
