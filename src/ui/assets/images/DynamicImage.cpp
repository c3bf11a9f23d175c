/*
 * Swaps the sprites of a node tree for those of a skin, matching them by name.
 * PopulateDynamicImages walks the tree twice: first for images, multi-images and frame animations,
 * then for buttons, whose normal state is read from the image they already show. A DynamicImage on
 * a node supplies other names to look up and may have the image resized afterwards. Names that the
 * skin lacks leave the sprites as they are.
 */
#include "ui/assets/images/DynamicImage.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "ui/assets/images/MultiImage.h"
#include "ui/widgets/FrameAnimations.h"

#include <glm/geometric.hpp>

#include <array>
#include <tuple>

namespace zuviva {

void DynamicImage::Describe(engine::ComponentDescription<DynamicImage>& description) {
    description.Field("spriteNameInAtlas", &DynamicImage::_spriteNameInAtlas)
        .Field("setNativeSize", &DynamicImage::_setNativeSize)
        .Field("spriteName_buttonHighlight", &DynamicImage::_spriteName_buttonHighlight)
        .Field("spriteName_buttonPressed", &DynamicImage::_spriteName_buttonPressed)
        .Field("spriteName_buttonDisabled", &DynamicImage::_spriteName_buttonDisabled);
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
    // The first column's length is the node's x scale in the world, its own scale included, and it
    // serves both axes. Under a scale of 2, a size of 200 by 100 becomes 100 by 50 and is drawn at
    // 200 by 100 again. A scale of zero skips the division.
    const float worldScale = glm::length(glm::vec3(node->WorldMatrix()[0]));
    if (worldScale > 0)
        rect->SetSizeDelta(rect->SizeDelta() / worldScale);
}

// This changes the sprite alone; a caller that wants the size to follow must call SetNativeSize
// afterwards.
void DynamicImage::SetImage(const engine::Sprite& sprite) {
    auto node = GetNode().Lock();
    if (auto image = node ? node->GetComponent<engine::ui::Image>().Lock() : nullptr)
        image->SetSprite(sprite);
}

namespace ImageUtils {

// Names must match exactly, and the first of two equal names wins. The pointer leads into the
// skin, so it lasts only while the skin is neither changed nor destroyed.
const engine::Sprite* Find(const Skin& skin, std::string_view name) {
    for (const auto& [key, sprite] : skin)
        if (key == name)
            return &sprite;
    return nullptr;
}

void SetButtonImages(engine::ui::Button* button, std::optional<engine::Sprite> highlight,
                     std::optional<engine::Sprite> pressed, std::optional<engine::Sprite> disabled) {
    if (!button)
        return;
    // The face it has now, when re-skinned, is its normal state's; before its start it has no target yet. A face
    // still named in the atlas stays named, and its page loads only once the button is drawn.
    auto image = button->TargetGraphic().As<engine::ui::Image>().Lock();
    if (auto node = button->GetNode().Lock(); !image && node)
        image = node->GetComponent<engine::ui::Image>().Lock();
    std::optional<engine::Sprite> normal;
    if (const auto* face = image ? image->KnownSprite() : nullptr)
        normal = *face;
    button->SetSkinSprites({std::move(normal), std::move(highlight), std::move(pressed), std::move(disabled)});
}

namespace {

/// A button that swaps sprites takes the skin's sprites of its states' names, then of its marker's names.
void SkinButton(engine::ui::Button& button, const Skin& skin) {
    using State = engine::ui::Selectable::State;
    // The slots stand for highlighted, pressed and disabled. The states, the marker's names and
    // the arguments of SetButtonImages must all keep this order.
    std::array<std::optional<engine::Sprite>, 3> sprites;
    const std::array states{State::Highlighted, State::Pressed, State::Disabled};
    // A state without a name is left out even if the skin holds an entry under an empty name.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (const auto* found = Find(skin, button.StateSpriteName(states[i]));
            found && !button.StateSpriteName(states[i]).empty())
            sprites[i] = *found;
    // The marker comes second so that its names win: if the skin holds both the state's "hi" and
    // the marker's "gold_hi", the button gets "gold_hi". If it lacks "gold_hi", the sprite found
    // for "hi" stays.
    if (auto node = button.GetNode().Lock())
        if (auto marker = node->GetComponent<DynamicImage>().Lock()) {
            const std::array names{&marker->SpriteNameButtonHighlight(), &marker->SpriteNameButtonPressed(),
                                   &marker->SpriteNameButtonDisabled()};
            for (std::size_t i = 0; i < names.size(); ++i)
                if (const auto* found = names[i]->empty() ? nullptr : Find(skin, *names[i]))
                    sprites[i] = *found;
        }
    SetButtonImages(&button, sprites[0], sprites[1], sprites[2]);
}

} // namespace

void PopulateDynamicImages(engine::Node& root, const Skin* skin, bool multiImagesAndAnimations) {
    // A null skin leaves the view untouched, while an empty one is accepted and simply matches
    // nothing.
    if (!skin) {
        engine::LogError("PopulateDynamicImages: skin is null");
        return;
    }
    root.Walk([&](engine::Node& node) {
        auto image = node.GetComponent<engine::ui::Image>().Lock();
        // Nodes without an Image are passed over whole, so a MultiImage or DynamicAnimation on
        // them is not re-skinned either.
        if (!image)
            return true;
        if (auto multi = multiImagesAndAnimations ? node.GetComponent<MultiImage>().Lock() : nullptr) {
            // The loop runs over its own copy of the entries, so remapping can change the
            // component's table without disturbing the iteration.
            const auto entries = multi->Sprites().Entries();
            for (const auto& [key, spriteKey] : entries)
                if (const auto* sprite = Find(*skin, spriteKey))
                    std::ignore = multi->RemapBySprite(*sprite, spriteKey); // a key left out keeps its sprite
        }
        auto marker = node.GetComponent<DynamicImage>().Lock();
        std::string name = image->SpriteName();
        // The marker's name replaces the sprite's own outright. If the skin lacks it, the image
        // stays as it is, even when the skin holds the sprite's own name.
        if (marker && !marker->SpriteNameInAtlas().empty())
            name = marker->SpriteNameInAtlas();
        if (const auto* sprite = name.empty() ? nullptr : Find(*skin, name)) {
            // The new sprite goes in first, because SetNativeSize takes its measure from the
            // sprite the image holds.
            image->SetSprite(*sprite);
            if (marker)
                marker->SetNativeSize();
        }
        if (auto animation = multiImagesAndAnimations ? node.GetComponent<DynamicAnimation>().Lock() : nullptr;
            animation && !animation->Key().empty()) {
            // Frames match by substring and keep the skin's order: the key "walk" takes "walk_01"
            // and also "hero_walk_02". An empty key would match every sprite, hence the check
            // above. A single match makes no animation, so the old frames then stay.
            std::vector<engine::Sprite> frames;
            for (const auto& [key, sprite] : *skin)
                if (key.find(animation->Key()) != std::string::npos)
                    frames.push_back(sprite);
            if (frames.size() > 1)
                animation->SetImages(std::move(frames));
        }
        return true;
    });
    // After the images, so that a button keeps its re-skinned face as its normal state.
    root.Walk([&](engine::Node& node) {
        // A button's target graphic can sit on another node, perhaps one visited later, so the
        // whole first walk has to finish before any button reads its face. Buttons with other
        // transitions are left alone.
        if (auto button = node.GetComponent<engine::ui::Button>().Lock();
            button && button->GetTransition() == engine::ui::Transition::SpriteSwap)
            SkinButton(*button, *skin);
        return true;
    });
}

} // namespace ImageUtils
} // namespace zuviva
