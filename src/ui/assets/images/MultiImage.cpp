/*
 * Switches the image on the same node between the sprites of a map, by key. Lookups go through
 * Sprites(), which prefers the shared map; each remap first calls LeaveShared, so that its write
 * lands in a copy this component owns. Skin sprites sit beside the map in _skinned and are tried
 * before it.
 */
#include "ui/assets/images/MultiImage.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"

namespace zuviva {

void MultiImage::Describe(engine::ComponentDescription<MultiImage>& description) {
    description.Field("sprites", &MultiImage::_sprites);
}

engine::Ref<engine::ui::Image> MultiImage::Image() const {
    auto node = GetNode().Lock();
    return node ? node->GetComponent<engine::ui::Image>() : engine::Ref<engine::ui::Image>();
}

void MultiImage::SetSprites(std::shared_ptr<const SpriteMap> map) {
    if (!map) {
        engine::LogError("spriteMapAsset is null");
        return;
    }
    _shared = std::move(map);
    if (auto image = Image().Lock())
        image->SetSprite(engine::Sprite{});
}

void MultiImage::SetSprite(std::string_view key) {
    auto image = Image().Lock();
    if (!image)
        return;
    // Checked here because SpriteMap::SetSprite would blank the image for a missing key. A skin
    // counts only for a key the map has.
    if (!Sprites().ContainsSprite(key)) {
        engine::LogError("MultiImage --> SetSprite --> There is no image by the name: {}", key);
        return;
    }
    if (auto skinned = _skinned.find(key); skinned != _skinned.end())
        image->SetSprite(skinned->second);
    else
        Sprites().SetSprite(key, *image, true);
}

void MultiImage::SetFlagSprite(std::string_view country) {
    SetSprite(Sprites().ContainsSprite(country) ? country : std::string_view("ZZ"));
}

void MultiImage::LeaveShared() {
    if (!_shared)
        return;
    _sprites = *_shared;
    // Sprites() prefers _shared, so without the reset the remapped copy would not be read.
    _shared.reset();
}

std::expected<void, std::string> MultiImage::RemapByKey(std::string_view key, std::string spriteKey) {
    LeaveShared();
    auto old = _sprites.GetSprite(key);
    if (!old)
        return std::unexpected("spriteMap doesn't contain key:" + std::string(key));
    auto image = Image().Lock();
    if (image && image->SpriteName() == *old)
        image->SetSprite(spriteKey);
    // A skin left under this key would still win over the new sprite in SetSprite.
    _skinned.erase(std::string(key));
    _sprites.Set(std::string(key), std::move(spriteKey));
    return {};
}

std::expected<void, std::string> MultiImage::RemapBySprite(std::string spriteKey, std::string_view oldSpriteKey) {
    LeaveShared();
    // An empty oldSpriteKey means the map already uses spriteKey itself; its key is then mapped to
    // the same name again, which drops the skin there.
    auto key = _sprites.KeyOf(oldSpriteKey.empty() ? std::string_view(spriteKey) : oldSpriteKey);
    if (!key)
        return std::unexpected("no key matches sprite name:" +
                               std::string(oldSpriteKey.empty() ? spriteKey : oldSpriteKey));
    return RemapByKey(*key, std::move(spriteKey));
}

} // namespace zuviva

namespace zuviva {

std::expected<void, std::string> MultiImage::RemapBySprite(engine::Sprite sprite, std::string_view oldSpriteKey) {
    LeaveShared();
    auto key = _sprites.KeyOf(oldSpriteKey);
    if (!key)
        return std::unexpected("no key matches sprite name:" + std::string(oldSpriteKey));
    auto image = Image().Lock();
    if (image && image->SpriteName() == oldSpriteKey)
        image->SetSprite(sprite);
    // The map entry keeps its atlas name, so KeyOf still finds this key by oldSpriteKey later.
    _skinned[*key] = std::move(sprite);
    return {};
}

} // namespace zuviva
