#pragma once

#include "tools/gallery/Gallery.h"

#include "engine/async/Task.h"
#include "engine/object/Object.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Application;
namespace ui {
class Dropdown;
}
} // namespace engine

namespace zuviva {
class BgDebugView;
}

namespace zuviva::gallery {

/// The debug view over a popup layer, turned to one of its pages by a press on its tab, as a feature's cheat page
/// is shown.
engine::Ref<BgDebugView> DebugPage(engine::Application& app, std::string_view page);
/// Opens the dropdown's list once it has started, which closes it.
engine::Task<> ShowOnceStarted(engine::Ref<engine::ui::Dropdown> dropdown);

} // namespace zuviva::gallery
