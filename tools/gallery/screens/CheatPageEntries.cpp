/*
 * Turns the debug view to a page by raising its tab's click, and reopens a dropdown's list after
 * start-up has closed it.
 */
#include "tools/gallery/screens/CheatPageEntries.h"

#include "core/views/BgDebugger.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/Selectable.h"

#include <string>

namespace zuviva::gallery {

engine::Ref<BgDebugView> DebugPage(engine::Application& app, std::string_view page) {
    auto layer = app.Library().Instantiate("gallery/popup_layer");
    auto view = app.Library().Instantiate("core/debug_view", layer)->GetComponent<BgDebugView>().Lock();
    // A page name that matches no entry raises nothing, and the view stays on the page it opened
    // with.
    for (const auto& entry : view->Pages())
        if (entry.page == page)
            if (auto tab = entry.btn.Lock())
                tab->clicked.Raise();
    return view;
}

engine::Task<> ShowOnceStarted(engine::Ref<engine::ui::Dropdown> dropdown) {
    // The dropdown can be gone after these two frames, hence the test before Show.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (dropdown)
        dropdown->Show();
}

} // namespace zuviva::gallery
