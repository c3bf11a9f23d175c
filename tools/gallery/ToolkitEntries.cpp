#include "tools/gallery/ToolkitEntries.h"

#include "app/GameComponents.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SlidingMaskProgressBar.h"

namespace zuviva::gallery {
namespace {

engine::Ref<engine::Node> Panel(engine::Application& app, const char* name) {
    RegisterGameComponents();
    app.Library().Instantiate("gallery/room_backdrop");
    return app.Library().Instantiate(name);
}

void ProgressBars(engine::Application& app) {
    auto panel = Panel(app, "gallery/toolkit_bars");
    auto slide = panel->Find("Box/Slide")->GetComponent<ProgressBar>();
    slide->SetValueAnimated(0.7F, 0.8F, 0.0F);
    slide->SetText("70%");
    auto segments = panel->Find("Box/Segments")->GetComponent<SlidingMaskProgressBar>();
    segments->Setup(394, 0, std::vector<SlidingMaskProgressBar::PointAction>{{0.25F, {}}, {0.5F, {}}, {0.75F, {}}},
                    0.6F);
    segments->StartProgress(0.62F, {}, 0, 0.3F);
}

} // namespace

void AppendToolkitEntries(std::vector<Entry>& entries) {
    entries.push_back({"toolkit_progress_bars", ProgressBars, 2.4});
}

} // namespace zuviva::gallery
