#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "ui/assets/images/SpriteMap.h"

#include <expected>
#include <map>
#include <memory>
#include <string>

namespace engine::ui {
class Image;
}

namespace zuviva {

/// An image that shows one of several named sprites, switched by key. It reads a shared map until a re-skin
/// changes one of its sprites; from then on it keeps a copy of its own, so the shared map stays as it was.
class MultiImage : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MultiImage>& description);

    /// The map in force.
    const SpriteMap& Sprites() const { return _shared ? *_shared : _sprites; }
    /// Shares `map` from now on and blanks the image until the next `SetSprite`.
    void SetSprites(std::shared_ptr<const SpriteMap> map);
    bool ContainsSprite(std::string_view key) const { return Sprites().ContainsSprite(key); }
    /// Shows the sprite of `key`; an unknown key is logged and leaves the image as it is.
    void SetSprite(std::string_view key);
    /// The country's flag, or the unknown-country flag "ZZ" when the map has none for it.
    void SetFlagSprite(std::string_view country);
    /// Puts `spriteKey` under `key`, and shows it when the image showed the old sprite of that key.
    std::expected<void, std::string> RemapByKey(std::string_view key, std::string spriteKey);
    /// The same for the key whose sprite is `oldSpriteKey`.
    std::expected<void, std::string> RemapBySprite(std::string spriteKey, std::string_view oldSpriteKey);
    /// Puts a sprite from a skin, which is no atlas sprite, under the key whose sprite is `oldSpriteKey`.
    std::expected<void, std::string> RemapBySprite(engine::Sprite sprite, std::string_view oldSpriteKey);

private:
    engine::Ref<engine::ui::Image> Image() const;
    void LeaveShared();

    SpriteMap _sprites;
    std::shared_ptr<const SpriteMap> _shared;
    /// Skin sprites by key; they win over the map's atlas keys.
    std::map<std::string, engine::Sprite, std::less<>> _skinned;
};

} // namespace zuviva
