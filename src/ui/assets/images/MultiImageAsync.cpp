/*
 * Shows sprites that are loaded by key on the image of the same node. SetFlagSprite picks the key,
 * SetSprite hides the image and hands the load to the map in force, and a last step turns the
 * image on again.
 */
#include "ui/assets/images/MultiImageAsync.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"

namespace zuviva {

void MultiImageAsync::Describe(engine::ComponentDescription<MultiImageAsync>& description) {
    description.Field("sprites", &MultiImageAsync::_sprites);
}

engine::Ref<engine::ui::Image> MultiImageAsync::Image() const {
    auto node = GetNode().Lock();
    return node ? node->GetComponent<engine::ui::Image>() : engine::Ref<engine::ui::Image>();
}

void MultiImageAsync::SetSprites(std::shared_ptr<SpriteMapAsync> map) {
    if (!map) {
        engine::LogError("spriteMapAsset is null");
        return;
    }
    _shared = std::move(map);
}

void MultiImageAsync::SetImageState(bool on) {
    if (auto image = Image().Lock())
        image->SetEnabled(on);
}

engine::Promise<std::optional<engine::Sprite>> MultiImageAsync::SetSprite(std::string_view key) {
    SetImageState(false);
    // The Ref is locked only when the load ends, so a component gone by then is skipped.
    return Sprites().SetSpriteAsync(key, Image(), true).Finally([self = engine::Ref<MultiImageAsync>::From(*this)] {
        if (auto shown = self.Lock())
            shown->SetImageState(true);
    });
}

engine::Promise<std::optional<engine::Sprite>> MultiImageAsync::SetFlagSprite(std::string_view country) {
    // Only the key is looked up, so a listed flag that fails to load does not fall back to "ZZ".
    return SetSprite(ContainsSprite(country) ? country : std::string_view("ZZ"));
}

} // namespace zuviva
