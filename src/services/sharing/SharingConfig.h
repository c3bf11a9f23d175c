#pragma once

#include "engine/object/Object.h"
#include "engine/ui/graphics/Image.h"

#include <string>
#include <vector>

namespace engine {
class Node;
namespace ui {
class RawImage;
}
} // namespace engine

namespace zuviva {

/// The settings of a share button and of the picture it composes. Content sets each on the sharer, by its name here.
struct SharingConfig {
    /// The sharing analytics event, and the decoration folder of that event.
    std::string eventName;
    bool preferSelfieIfAvailable = false;
    engine::Ref<engine::ui::RawImage> croppedImageHolderForTests;
    /// The on-screen rectangle that is cropped.
    engine::Ref<engine::Node> croppingArea;
    bool useBackground = false;
    bool useFrame = false;
    bool useSticker = false;
    bool useCaption = false;
    std::string caption;
    bool isVideo = false;
    std::string videoFileName;
    bool useInvitingURL = false;
    bool rotateImage = false;
    float rotateAngle = 0;
    /// Put into the inviting link.
    std::string userID;
    bool useScreenshot = true;
    /// The composed picture's name in the app's data folder.
    std::string shareFileName = "screenshot.png";
    std::string stickerFileName = "sticker.png";
    std::string stickersFolder = "Stickers";
    std::string baseImagesFolder = "Social/Sharing";
    std::string generalFolder = "General";
    std::string gameLogoFolder = "GameLogo";
    std::string bgImagesFolder = "Background";
    std::string frameImagesFolder = "Frame/FrameImage";
    std::string frameTextAssetsFolder = "Frame/FrameTexts";
    std::string topAssetsFolder = "TopAssets";
    std::string bottomAssetsFolder = "BottomAssets";
    std::string bottomSwipeAssetsFolder = "BottomSwipeAssets";
    /// The inviting link, from the remote setting "InviteLink".
    std::string invitingURL;
    /// Sticker pictures, written in content as sprite names with spaces between.
    std::vector<engine::ui::SpriteKey> stickers;
};

} // namespace zuviva
