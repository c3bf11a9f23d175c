#include "tools/gallery/ToolkitEntries.h"

#include "app/GameComponents.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/render/Atlas.h"
#include "engine/scene/Node.h"
#include "ui/views/AvatarView.h"
#include "ui/views/ColoredFrame.h"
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

/// A card of the frame with a short footer, the avatar showing a picture the user already has, and two plates.
void ProfileCard(engine::Application& app) {
    auto card = Panel(app, "gallery/toolkit_profile");
    card->Find("Frame")->GetComponent<ColoredFrame>()->SetFooterScale(0.6F);
    auto user = std::make_shared<AvatarView::AnonymusUserModel>("", "07");
    if (auto face = app.GetAtlas()->Find("progression/avatars/07"))
        user->SetProfilePicture(std::make_shared<const engine::Sprite>(*face));
    card->Find("Avatar")->GetComponent<AvatarView>()->SetModel(user);
}

} // namespace

void AppendToolkitEntries(std::vector<Entry>& entries) {
    entries.push_back({"toolkit_progress_bars", ProgressBars, 2.4});
    entries.push_back({"toolkit_profile_card", ProfileCard, 0.5});
}

} // namespace zuviva::gallery
