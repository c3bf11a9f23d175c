/*
 * Composes the picture of a share and writes it as a PNG file. CreateImageFileMedia starts a
 * coroutine that deletes the earlier file, waits for the end of the frame, crops the selection out
 * of the screen and hands the crop to ComposeFromCrop. That step adds frame, caption, rotation,
 * background and decorations in this order, each on top of the result so far, and saves. The
 * outcome travels in `success`, which the callback receives. The five-argument Init has to run
 * first, because the crop needs the selection and the sharer that it stores.
 */
#include "services/sharing/PolaroidShare.h"

#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/canvas/Canvas.h"
#include "services/sharing/ImageRotator.h"
#include "services/sharing/SharedMediaHandler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace zuviva {

namespace {

// A coroutine that ends without work, so that the base class has a task its caller can await.
engine::Task<void> Nothing() {
    co_return;
}

} // namespace

engine::Task<void> MediaShareBase::CreateImageFileMedia(std::function<void(bool)> /*onFinish*/) {
    return Nothing();
}

// The base's one-argument Init stores only the settings; the selection then stays empty and
// ScreenshotCrop returns false.
void PolaroidShare::Init(const SharingConfig& shareParams, engine::Ref<engine::Component> sharer,
                         engine::Ref<engine::Node> selection, bool useSwipeAssets, bool rotateImage) {
    MediaShareBase::Init(shareParams);
    sharerParent = std::move(sharer);
    Selection = std::move(selection);
    doUseSwipeBottomAssets = useSwipeAssets;
    doRotateImage = rotateImage;
}

// The coroutine gets a shared pointer to this object, which keeps it alive while the work is
// suspended. The object must therefore be owned by a shared_ptr already; otherwise
// shared_from_this throws.
engine::Task<void> PolaroidShare::CreateImageFileMedia(std::function<void(bool)> onFinish) {
    return CreatePolaroid(std::static_pointer_cast<PolaroidShare>(shared_from_this()), std::move(onFinish));
}

engine::Task<void> PolaroidShare::CreatePolaroid(std::shared_ptr<PolaroidShare> self,
                                                 std::function<void(bool)> onFinish) {
    // The earlier picture goes first, so that a failed run leaves no old file to be taken for the
    // new one. A failure to delete it is ignored.
    std::error_code ignored;
    std::filesystem::remove(engine::Service<engine::DataFolder>().Path() / self->parameters.shareFileName, ignored);
    // With useScreenshot off nothing is composed, and the callback gets `success` as it stands.
    if (self->parameters.useScreenshot) {
        // The screen is read once the frame is completely drawn.
        co_await engine::FrameEnd();
        self->success = self->ScreenshotCrop();
        engine::LogInfo("Crop Screenshot, result = {}", self->success);
        if (self->success) {
            engine::LogInfo("Share Instagram -> CropScreenshot result = {}", self->success);
            // Up to here the flag meant that the crop worked; from here on it means that the file
            // was saved, and ComposeFromCrop sets it from the save.
            self->success = false;
            self->ComposeFromCrop(self->croppedScreenshot);
        }
    }
    // Failure is reported here too, with false; an empty callback is skipped.
    if (onFinish)
        onFinish(self->success);
    engine::LogInfo("finished");
}

bool PolaroidShare::ScreenshotCrop() {
    engine::Image screenshot;
    if (_readScreen)
        screenshot = _readScreen();
    else if (engine::Application* app = engine::Application::Current())
        screenshot = app->Capture();
    if (screenshot.Empty() || !Selection)
        return false;
    // The screen's rows come from the top; the crop counts them from the bottom like the selection's place.
    float scale = 1;
    // The nearest canvas at or above the sharer gives the factor from layout units to screen
    // pixels. Without a canvas the factor stays 1.
    for (engine::Ref<engine::Node> node = sharerParent ? sharerParent->GetNode() : engine::Ref<engine::Node>{}; node;
         node = node->Parent()) {
        if (const auto canvas = node->GetComponent<engine::ui::Canvas>()) {
            scale = canvas->ScaleFactor();
            break;
        }
    }
    const auto rect = Selection->GetComponent<engine::RectTransform>();
    if (!rect)
        return false;
    // Fractions are cut off: at scale 1.5 a selection of 300 by 401 units becomes 450 by 601
    // pixels.
    realworldCroppedwidth = static_cast<int>(scale * rect->SizeDelta().x);
    realworldCroppedHeight = static_cast<int>(scale * rect->SizeDelta().y);
    const auto centre = rect->WorldRect().Center();
    // The offsets are the centre less half the size, so a centre at 540 and a width of 450 start
    // the crop at column 315. CropImage moves in an offset that would leave the screen.
    croppedScreenshot = media::CropImage(screenshot, realworldCroppedwidth, realworldCroppedHeight,
                                         static_cast<int>(centre.x) - realworldCroppedwidth / 2,
                                         static_cast<int>(centre.y) - realworldCroppedHeight / 2);
    return true;
}

std::optional<engine::Image> PolaroidShare::Decoration(const std::string& subFolder) {
    return GetRandomImageFromFolder(subFolder, parameters.eventName, parameters.generalFolder);
}

bool PolaroidShare::ComposeFromCrop(engine::Image crop) {
    using enum OverlayHorizontalPosition;
    engine::Image picture = std::move(crop);
    if (parameters.useFrame) {
        // Without a frame the crop goes on unframed.
        if (auto frame = Decoration(parameters.frameImagesFolder); frame && !picture.Empty()) {
            // The crop is made one sixteenth narrower than the frame and keeps its proportions:
            // with a frame 480 wide, a crop of 900 by 1200 becomes 450 by 600.
            const auto width =
                static_cast<int>(static_cast<float>(frame->width) + static_cast<float>(frame->width) * -0.0625F);
            const auto height = static_cast<int>(static_cast<float>(width) / static_cast<float>(picture.width) *
                                                 static_cast<float>(picture.height));
            picture = media::Resize(picture, width, height);
            // The frame is the base and the crop covers it. The top margin equals the side gap, 15
            // pixels for widths of 480 and 450.
            picture = media::Overlay(*frame, false, picture, picture.width, picture.height, Middle,
                                     OverlayVerticalPosition::Top, (frame->width - picture.width) / 2);
            if (auto caption = Decoration(parameters.frameTextAssetsFolder))
                picture = media::Overlay(picture, false, *caption, caption->width, caption->height, Middle,
                                         OverlayVerticalPosition::Bottom, 0, 0);
        }
    }
    // Both the flag given to Init and the setting must be on. Turning comes before the background,
    // which therefore stays upright.
    if (doRotateImage && parameters.rotateImage)
        picture = ImageRotator().SetRotate(picture, parameters.rotateAngle);
    if (parameters.useBackground) {
        if (auto background = Decoration(parameters.bgImagesFolder)) {
            // The fixed size makes the margins below constant: with h = 819 the picture starts 170
            // rows below the top, the top decoration 74, while the logo stands 124 rows above the
            // bottom.
            const engine::Image ground = media::Resize(*background, 460, 819);
            const int h = ground.height;
            picture = media::Overlay(ground, false, picture, picture.width, picture.height, Middle,
                                     OverlayVerticalPosition::Top, static_cast<int>(h / 4.8));
            if (auto top = Decoration(parameters.topAssetsFolder))
                picture = media::Overlay(picture, false, *top, top->width, top->height, Middle,
                                         OverlayVerticalPosition::Top, h / 11);
            const auto& bottomFolder =
                doUseSwipeBottomAssets ? parameters.bottomSwipeAssetsFolder : parameters.bottomAssetsFolder;
            // This gives 68 rows for the swipe variant and 57 for the other.
            const int bottomMargin = doUseSwipeBottomAssets ? h / 12 : static_cast<int>(h / 14.2);
            if (auto bottom = Decoration(bottomFolder))
                picture = media::Overlay(picture, false, *bottom, bottom->width, bottom->height, Middle,
                                         OverlayVerticalPosition::Bottom, 0, bottomMargin);
            if (auto logo = Decoration(parameters.gameLogoFolder))
                picture = media::Overlay(picture, false, *logo, logo->width, logo->height, Middle,
                                         OverlayVerticalPosition::Bottom, 0, static_cast<int>(h / 6.6));
        }
    }
    success = media::SaveTextureAsPNG(parameters.shareFileName, picture);
    return success;
}

std::optional<engine::Image> PolaroidShare::GetRandomImageFromFolder(const std::string& subFolder,
                                                                     const std::string& folderHighPriority,
                                                                     const std::string& folderLowPriority) {
    auto& content = engine::Service<engine::ContentFolder>();
    // An unnamed, absent, unlistable or empty event folder passes the search on to the general
    // one.
    for (const std::string* folder : {&folderHighPriority, &folderLowPriority}) {
        if (folder->empty())
            continue;
        std::vector<std::filesystem::path> files;
        try {
            const auto path = content.Resolve(parameters.baseImagesFolder + "/" + *folder + "/" + subFolder);
            std::error_code error;
            if (!std::filesystem::is_directory(path, error))
                continue;
            for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
                if (entry.is_regular_file() && entry.path().extension() != ".meta")
                    files.push_back(entry.path());
            }
        } catch (const std::exception& error) {
            engine::LogWarning("Share decorations of {} could not be listed: {}", *folder, error.what());
            continue;
        }
        if (files.empty())
            continue;
        // The order of a directory listing is unspecified; sorting makes the choice depend only on
        // the file names and the random number.
        std::ranges::sort(files);
        // Both bounds are inclusive, hence the minus one. The check for an empty list must stay
        // ahead of it, or the subtraction would wrap around.
        std::uniform_int_distribution<std::size_t> pick(0, files.size() - 1);
        const auto& chosen = files[pick(_random)];
        try {
            return engine::Image::LoadPng(chosen);
        } catch (const engine::ImageError& error) {
            engine::LogWarning("Share decoration left out: {}", error.what());
            // A chosen file that cannot be decoded ends the search; neither another file nor the
            // general folder is tried.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace zuviva
