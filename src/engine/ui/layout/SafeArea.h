#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

/// Fits its node to the part of the screen clear of notches and rounded corners.
class SafeArea : public Component {
protected:
    void OnLateUpdate() override;
    void OnStart() override { OnLateUpdate(); }
};

} // namespace engine::ui
