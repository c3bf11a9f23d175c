#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

/// Clips what is drawn below its node to the node's rectangle, and hides it from the pointer outside it too.
class Mask : public Component {};

} // namespace engine::ui
