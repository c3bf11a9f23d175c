#pragma once

#include "engine/async/Promise.h"
#include "engine/scene/Component.h"
#include "ui/assets/images/SpriteMapAsync.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine::ui {
class Image;
}

namespace zuviva {

/// An image that shows one of several named sprites, switched by key, each loaded when it is first shown. It reads
/// a shared map once one is given, else its own.
class MultiImageAsync : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MultiImageAsync>& description);

    /// The map in force.
    SpriteMapAsync& Sprites() { return _shared ? *_shared : _sprites; }
    const SpriteMapAsync& Sprites() const { return _shared ? *_shared : _sprites; }
    /// Shares `map` from now on; none is logged and changes nothing.
    void SetSprites(std::shared_ptr<SpriteMapAsync> map);
    engine::Ref<engine::ui::Image> Image() const;

    engine::Promise<engine::Sprite> GetSprite(std::string_view key) { return Sprites().GetSpriteAsync(key); }
    /// Hides the image while the sprite loads and shows it again however the load ends; none when it failed, and
    /// the image then keeps the sprite it had.
    engine::Promise<std::optional<engine::Sprite>> SetSprite(std::string_view key);
    /// The country's flag, or the unknown-country flag "ZZ" when the map has none for it.
    engine::Promise<std::optional<engine::Sprite>> SetFlagSprite(std::string_view country);
    void SetImageState(bool on);
    bool ContainsSprite(std::string_view key) const { return Sprites().ContainsSprite(key); }
    const std::vector<std::pair<std::string, SpriteRef>>& GetSprites() const { return Sprites().Entries(); }

private:
    SpriteMapAsync _sprites;
    std::shared_ptr<SpriteMapAsync> _shared;
};

} // namespace zuviva
