/*
 * Swaps a view's placeholder sprites for those of a skin, matching them by name.
 * PopulateDynamicImages walks the nodes and lets an optional DynamicImage on each one override the
 * name and ask for resizing.
 */
#include "ui/assets/DynamicImage.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "ui/assets/MultiImage.h"
#include "ui/widgets/FrameAnimations.h"

#include <glm/geometric.hpp>

namespace zuviva {

void DynamicImage::Describe(engine::ComponentDescription<DynamicImage>& description) {
    description.Field("spriteNameInAtlas", &DynamicImage::_spriteNameInAtlas)
        .Field("setNativeSize", &DynamicImage::_setNativeSize);
}

void DynamicImage::SetNativeSize() {
    if (!_setNativeSize)
        return;
    auto node = GetNode().Lock();
    auto image = node ? node->GetComponent<engine::ui::Image>().Lock() : nullptr;
    auto rect = node ? node->GetComponent<engine::RectTransform>().Lock() : nullptr;
    if (!image || !rect)
        return;
    image->SetNativeSize();
    // The length of the matrix's first column is the node's world scale along x. At scale 2 a
    // sprite 100 wide gets a size of 50 and so still covers 100; a zero scale is skipped to avoid
    // the division.
    const float worldScale = glm::length(glm::vec3(node->WorldMatrix()[0]));
    if (worldScale > 0)
        rect->SetSizeDelta(rect->SizeDelta() / worldScale);
}

void DynamicImage::SetImage(const engine::Sprite& sprite) {
    auto node = GetNode().Lock();
    if (auto image = node ? node->GetComponent<engine::ui::Image>().Lock() : nullptr)
        image->SetSprite(sprite);
}

namespace ImageUtils {

// The first match wins when a name occurs twice. The pointer leads into the skin, so it must not
// outlive it or a change to the vector.
const engine::Sprite* Find(const Skin& skin, std::string_view name) {
    for (const auto& [key, sprite] : skin)
        if (key == name)
            return &sprite;
    return nullptr;
}

void PopulateDynamicImages(engine::Node& root, const Skin* skin) {
    if (!skin) {
        engine::LogError("PopulateDynamicImages: skin is null");
        return;
    }
    root.Walk([&](engine::Node& node) {
        auto image = node.GetComponent<engine::ui::Image>().Lock();
        // A MultiImage or DynamicAnimation on a node without an Image is therefore left alone.
        if (!image)
            return true;
        if (auto multi = node.GetComponent<MultiImage>().Lock()) {
            const auto entries = multi->Sprites().Entries();
            for (const auto& [key, spriteKey] : entries)
                if (const auto* sprite = Find(*skin, spriteKey))
                    (void)multi->RemapBySprite(*sprite, spriteKey);
        }
        auto marker = node.GetComponent<DynamicImage>().Lock();
        std::string name = image->SpriteName();
        if (marker && !marker->SpriteNameInAtlas().empty())
            name = marker->SpriteNameInAtlas();
        if (const auto* sprite = name.empty() ? nullptr : Find(*skin, name)) {
            image->SetSprite(*sprite);
            // Must follow SetSprite, since the size is taken from the image's current sprite.
            if (marker)
                marker->SetNativeSize();
        }
        if (auto animation = node.GetComponent<DynamicAnimation>().Lock(); animation && !animation->Key().empty()) {
            std::vector<engine::Sprite> frames;
            // Frames keep the skin's order, and the key may stand anywhere in a name: coin matches
            // coin_1 and also bitcoin_1. A single match leaves the animation as it was.
            for (const auto& [key, sprite] : *skin)
                if (key.find(animation->Key()) != std::string::npos)
                    frames.push_back(sprite);
            if (frames.size() > 1)
                animation->SetImages(std::move(frames));
        }
        return true;
    });
}

} // namespace ImageUtils
} // namespace zuviva
