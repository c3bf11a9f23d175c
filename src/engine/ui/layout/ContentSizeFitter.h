#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <utility>

namespace engine::ui {

/// What a size fitter sizes its node to along one axis: nothing, its content's minimum, or its preferred size.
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

} // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::FitMode> {
    static constexpr std::array values{std::pair{"unconstrained", ui::FitMode::Unconstrained},
                                       std::pair{"min", ui::FitMode::Min},
                                       std::pair{"preferred", ui::FitMode::Preferred}};
};
} // namespace engine
