/*
 * Fills the gallery with the share and invite button rows and with pictures made from a captured
 * board. The row builders go through Layer, which loads the texts, sets the backdrop and returns
 * the popup layer that the row is hung on. SharePicture takes another path: it builds a board,
 * runs it for a while, captures the screen, has the composer write a picture, then reads that file
 * back and shows it on a popup layer of its own. In both paths the components are registered and
 * the texts loaded before a template is instantiated.
 */
#include "tools/gallery/screens/SharingEntries.h"

#include "app/GameComponents.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/text/TextModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/object/Service.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Ui.h"
#include "engine/ui/graphics/RawImage.h"
#include "services/invites/InviterBase.h"
#include "services/sharing/PolaroidShare.h"
#include "services/sharing/SharedMediaHandler.h"
#include "services/sharing/SocialBase.h"
#include "tools/gallery/match/BoardEntries.h"

#include <algorithm>

namespace zuviva::gallery {
namespace {

// Loads the first language of the list whatever the user's own is, so the list must not be empty.
void LoadTexts() {
    RegisterGameComponents();
    Bg::M().text->Load(TextModel::languages().front());
}

void Backdrop(engine::Application& app) {
    LoadTexts();
    app.Library().Instantiate("gallery/table_backdrop");
}

// The backdrop goes in before the layer, and the layer's node is returned as the parent for a row.
engine::Ref<engine::Node> Layer(engine::Application& app) {
    Backdrop(app);
    return app.Library().Instantiate("gallery/bg_popup_layer");
}

void ShareButtons(engine::Application& app) {
    auto row = app.Library().Instantiate("services/sharing/share_row", Layer(app));
    row->GetComponent<SocialSharerViewBase>()->Init("4821");
}

void InviteButtons(engine::Application& app) {
    auto row = app.Library().Instantiate("services/sharing/invite_row", Layer(app));
    for (const auto& inviter : row->GetComponentsInChildren<InviterBase>(true))
        inviter->Init(4821, "Play Zuviva with me", "Join me on {0}! My code is {1}.");
}

// The frame is on for every look; Rotated and OnBackground each add one thing to it.
enum class Look { Framed, Rotated, OnBackground };

/// The composer's picture of a crowded board in the middle of the screen, shown as large as the screen allows over
/// the match it was taken from.
void SharePicture(engine::Application& app, Look look) {
    LoadTexts();
    BoardCrowded(app);
    // The tiles settle on the board before the screen is read.
    for (int frame = 0; frame < 90; ++frame)
        app.RunFrame();
    // One more layout after the last frame, so that the capture is taken from a laid out screen.
    engine::Service<engine::ui::Ui>().Layout();
    // The capture comes before the popup layer is instantiated, otherwise the layer would be in
    // the picture it is meant to show.
    const engine::Image screen = app.Capture();
    auto layer = app.Library().Instantiate("gallery/bg_popup_layer");
    SharingConfig config;
    config.useFrame = true;
    config.useBackground = look == Look::OnBackground;
    config.rotateImage = look == Look::Rotated;
    config.rotateAngle = 12;
    config.eventName = look == Look::OnBackground ? "HarvestCup" : "";
    PolaroidShare share;
    // The last two arguments repeat useBackground and rotateImage from the config, so a new look
    // has to set both places alike.
    share.Init(config, {}, {}, look == Look::OnBackground, look == Look::Rotated);
    // A 520 by 420 cut about the middle: 260 and 210 are its half sizes, so on a 1280 by 720
    // screen it starts at 380, 150. On a screen smaller than the cut the start would be negative.
    const auto crop = media::CropImage(screen, 520, 420, screen.width / 2 - 260, screen.height / 2 - 210);
    if (!share.ComposeFromCrop(crop))
        return;
    // Reads back what the composer wrote, under the config's default file name, so this can only
    // follow a successful ComposeFromCrop.
    const auto picture = engine::Image::LoadPng(engine::Service<engine::DataFolder>().Path() / config.shareFileName);
    auto node = engine::Node::Create("SharePicture", layer);
    auto rect = node->AddComponent<engine::RectTransform>();
    // Shrinks a picture taller than 660 and never enlarges one: a height of 880 gives 0.75, a
    // height of 500 stays at 1. Both sides take the same factor, which keeps the proportions; the
    // width has no limit of its own.
    const float scale = std::min(1.0f, 660.0f / static_cast<float>(picture.height));
    rect->SetSizeDelta({static_cast<float>(picture.width) * scale, static_cast<float>(picture.height) * scale});
    node->AddComponent<engine::ui::RawImage>()->SetTexture(engine::Texture::FromImage(picture));
}

} // namespace

void AppendSharingEntries(std::vector<Entry>& entries) {
    entries.push_back({"share_buttons", ShareButtons, 0.5});
    entries.push_back({"invite_buttons", InviteButtons, 0.5});
    // An entry's function is given the application alone, so each lambda fixes the look.
    entries.push_back({"share_picture_framed", [](engine::Application& app) { SharePicture(app, Look::Framed); }, 0.5});
    entries.push_back(
        {"share_picture_rotated", [](engine::Application& app) { SharePicture(app, Look::Rotated); }, 0.5});
    entries.push_back(
        {"share_picture_background", [](engine::Application& app) { SharePicture(app, Look::OnBackground); }, 0.5});
}

} // namespace zuviva::gallery
