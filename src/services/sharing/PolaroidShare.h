#pragma once

#include "engine/async/Task.h"
#include "engine/render/Image.h"
#include "services/sharing/SharingConfig.h"

#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace engine {
class Component;
}

namespace zuviva {

/// Builds the media of a share from its settings.
class MediaShareBase : public std::enable_shared_from_this<MediaShareBase> {
public:
    virtual ~MediaShareBase() = default;
    virtual void Init(const SharingConfig& config) { parameters = config; }
    /// Composes the picture file and calls `onFinish` with the result; the base composes nothing and calls nothing.
    /// A sharer awaits it from a routine of its own, so the work ends with the sharer.
    virtual engine::Task<void> CreateImageFileMedia(std::function<void(bool)> onFinish);
    virtual void CreateVideoFileMedia() {}

protected:
    SharingConfig parameters;
};

/// The share picture: a crop of the screen, framed with a caption, turned, and laid on a background with a top,
/// bottom and logo, saved as a PNG file in the app's data folder. Decorations come from the packaged folder of the
/// event, else from the general one; a decoration that is missing is left out.
class PolaroidShare final : public MediaShareBase {
public:
    /// Reads the drawn screen, rows from the top; by default the running app's window.
    using ScreenReader = std::function<engine::Image()>;

    using MediaShareBase::Init;
    void Init(const SharingConfig& shareParams, engine::Ref<engine::Component> sharer,
              engine::Ref<engine::Node> selection, bool useSwipeAssets, bool rotateImage);
    engine::Task<void> CreateImageFileMedia(std::function<void(bool)> onFinish) override;
    void SetScreenReader(ScreenReader reader) { _readScreen = std::move(reader); }

    bool CroppingSuccess() const { return success; }

    /// Steps from the frame on, over a crop that is already made; saves the result. True when it was saved.
    bool ComposeFromCrop(engine::Image crop);
    /// A random decoration of the sub-folder: from the event's folder, else from the general one.
    std::optional<engine::Image> GetRandomImageFromFolder(const std::string& subFolder,
                                                          const std::string& folderHighPriority,
                                                          const std::string& folderLowPriority);

    engine::Image croppedScreenshot;
    int realworldCroppedwidth = 0;
    int realworldCroppedHeight = 0;

private:
    static engine::Task<void> CreatePolaroid(std::shared_ptr<PolaroidShare> self, std::function<void(bool)> onFinish);
    /// Crops the selection out of the drawn screen; false when there is no screen to read.
    bool ScreenshotCrop();
    std::optional<engine::Image> Decoration(const std::string& subFolder);

    bool success = false;
    engine::Ref<engine::Node> Selection;
    engine::Ref<engine::Component> sharerParent;
    bool doUseSwipeBottomAssets = false;
    bool doRotateImage = false;
    ScreenReader _readScreen;
    std::mt19937 _random{std::random_device{}()};
};

} // namespace zuviva
