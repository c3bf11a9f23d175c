#pragma once

#include "engine/scene/FieldCodec.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::ui {
class Image;
}

namespace zuviva {

/// Sprites of the atlas by a key of the view's own (a state, a country, a goods type), in content order.
/// A map with a prefix also finds every atlas sprite named by the prefix and the key, as the flag map does with
/// "flags/" and a country code.
class SpriteMap {
public:
    SpriteMap() = default;
    explicit SpriteMap(std::vector<std::pair<std::string, std::string>> entries, std::string prefix = {});

    /// "Country Flags Atlas": every flag of the atlas by its country code, with "ZZ" for an unknown country.
    static const SpriteMap& CountryFlags();
    /// A shared map by name, or none.
    static const SpriteMap* Named(std::string_view name);

    /// The atlas key of the sprite, or none (logged when `warnWhenMissing`).
    std::optional<std::string> GetSprite(std::string_view key, bool warnWhenMissing = false) const;
    bool ContainsSprite(std::string_view key) const;
    /// Shows the sprite of `key` on the image; a missing key leaves it blank.
    void SetSprite(std::string_view key, engine::ui::Image& image, bool warnWhenMissing) const;
    /// Stores `spriteKey` under `key`, keeping the key's place when it is there already.
    void Set(std::string key, std::string spriteKey);
    /// The key whose sprite is `spriteKey`, first in order.
    std::optional<std::string> KeyOf(std::string_view spriteKey) const;

    const std::vector<std::pair<std::string, std::string>>& Entries() const { return _entries; }
    bool operator==(const SpriteMap&) const = default;

private:
    std::vector<std::pair<std::string, std::string>> _entries;
    std::string _prefix;
};

} // namespace zuviva

namespace engine {
/// Written as "key=sprite" pairs between semicolons, or "@Name" for a shared map; every sprite is checked.
template <>
struct FieldCodec<zuviva::SpriteMap> {
    static zuviva::SpriteMap Parse(std::string_view text, BindContext& context);
};
} // namespace engine
