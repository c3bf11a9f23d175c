#pragma once

#include "engine/async/Promise.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace zuviva {

class TexturePackerSkin;

/// Re-dresses its own object with an atlas skin downloaded from a URL: every image under it whose sprite the skin
/// names takes the skin's sprite.
class DynamicSkin : public engine::Component {
public:
    using Loader = std::function<engine::Promise<std::shared_ptr<const TexturePackerSkin>>(std::string url)>;

    /// How skins are fetched; the app points it at its dynamic assets.
    static Loader& SkinLoader();

    /// Resolved at once for an empty URL; fails as the download fails, leaving the object as it was.
    engine::Promise<> Init(const std::string& atlasUrl);
    void ApplySkin();
    bool HasSkin() const { return _skin != nullptr; }

private:
    std::shared_ptr<const TexturePackerSkin> _skin;
};

} // namespace zuviva
